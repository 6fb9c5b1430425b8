#include "account/CJRetrieveViewController.h"

#include "util/TopBar.h"

CJRetrieveViewController::CJRetrieveViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJRetrieveViewController"));
}

void CJRetrieveViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("密码重置"), [this]() { backButtonClick(); });
}

void CJRetrieveViewController::backButtonClick()
{
    dismissScreen(false);
}
