#include "profile/FreeTimeVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

FreeTimeVC::FreeTimeVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FreeTimeVC"));
}

void FreeTimeVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("空闲时间"), {});
}
