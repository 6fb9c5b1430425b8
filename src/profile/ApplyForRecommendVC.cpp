#include "profile/ApplyForRecommendVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

ApplyForRecommendVC::ApplyForRecommendVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ApplyForRecommendVC"));
}

void ApplyForRecommendVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("申请保送"), {});
}
