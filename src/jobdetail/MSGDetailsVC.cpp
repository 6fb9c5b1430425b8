#include "jobdetail/MSGDetailsVC.h"

#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"

MSGDetailsVC::MSGDetailsVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MSGDetailsVC"));
}

void MSGDetailsVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("职位详情"), [this]() { returnBtn(); });
}

void MSGDetailsVC::returnBtn()
{
    HudNotice::hideHUD();
    if (auto *nav = navigationController())
        nav->popScreen(true);
}
