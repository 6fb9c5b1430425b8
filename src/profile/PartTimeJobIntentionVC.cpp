#include "profile/PartTimeJobIntentionVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

PartTimeJobIntentionVC::PartTimeJobIntentionVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("PartTimeJobIntentionVC"));
}

void PartTimeJobIntentionVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("兼职意向"), {});
}
