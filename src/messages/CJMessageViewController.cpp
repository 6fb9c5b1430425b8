#include "messages/CJMessageViewController.h"

#include "util/Look.h"
#include "util/TopBar.h"

CJMessageViewController::CJMessageViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJMessageViewController"));
}

void CJMessageViewController::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, QStringLiteral("消息"), {});
}
