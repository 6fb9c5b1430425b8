#include "wallet/SincerityGoldVC.h"

#include "platform/NavigationController.h"
#include "util/Look.h"
#include "util/TopBar.h"

SincerityGoldVC::SincerityGoldVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("SincerityGoldVC"));
}

void SincerityGoldVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("诚意金"), [this]() { returnBtn(); });
}

void SincerityGoldVC::returnBtn()
{
    if (auto *nav = navigationController())
        nav->popScreen(true);
}
