#include "account/CJRegisterViewController.h"

#include "util/TopBar.h"

CJRegisterViewController::CJRegisterViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJRegisterViewController"));
}

void CJRegisterViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("注册"), [this]() { backButtonClick(); });
}

void CJRegisterViewController::backButtonClick()
{
    dismissScreen(false);
}
