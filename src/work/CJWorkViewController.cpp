#include "work/CJWorkViewController.h"

#include "util/Look.h"
#include "util/TopBar.h"

CJWorkViewController::CJWorkViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJWorkViewController"));
}

void CJWorkViewController::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("工作"), {});
}
