#include "profile/JobCustomVC.h"

#include "util/Look.h"
#include "util/TopBar.h"

JobCustomVC::JobCustomVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("JobCustomVC"));
}

void JobCustomVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("岗位定制"), {});
}
