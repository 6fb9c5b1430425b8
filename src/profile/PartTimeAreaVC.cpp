#include "profile/PartTimeAreaVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

PartTimeAreaVC::PartTimeAreaVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("PartTimeAreaVC"));
}

void PartTimeAreaVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("兼职区域"), {});
}
