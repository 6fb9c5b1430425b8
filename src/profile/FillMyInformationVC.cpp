#include "profile/FillMyInformationVC.h"

#include "platform/NavigationController.h"
#include "util/CJTool.h"
#include "util/HudNotice.h"
#include "util/TopBar.h"

FillMyInformationVC::FillMyInformationVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FillMyInformationVC"));
}

void FillMyInformationVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("完善个人信息"), [this]() { returnBtn(); });
}

void FillMyInformationVC::returnBtn()
{
    if (m_pushWhere == 2 || m_pushWhere == 3) {
        HudNotice::hideHUD();
        if (NavigationController *nav = navigationController())
            nav->popScreen(true);
        return;
    }
    CJTool::gotoMain();
}
