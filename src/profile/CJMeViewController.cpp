#include "profile/CJMeViewController.h"

#include "util/Look.h"
#include "util/TopBar.h"

CJMeViewController::CJMeViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJMeViewController"));
}

void CJMeViewController::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("我的"), {});
}
