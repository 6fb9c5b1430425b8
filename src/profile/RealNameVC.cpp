#include "profile/RealNameVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

RealNameVC::RealNameVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("RealNameVC"));
}

void RealNameVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("实名认证"), {});
}
