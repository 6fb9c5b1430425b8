#include "jobs/CJHomeViewController.h"

#include "util/Look.h"
#include "util/TopBar.h"

CJHomeViewController::CJHomeViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJHomeViewController"));
}

void CJHomeViewController::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("首页"), {});
}
