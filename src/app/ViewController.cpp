/*
 * Decides the first screen: with no stored user id it embeds the login screen as a child,
 * otherwise it opens the main screen 100 ms later.
 */
#include "app/ViewController.h"

#include "account/CJLandViewController.h"
#include "platform/Scheduler.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

ViewController::ViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ViewController"));
}

void ViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const QVariant userId = UIKongJian::takeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
    // An invalid QVariant means nothing is stored under the key.
    if (!userId.isValid()) {
        addChildScreen(new CJLandViewController);
        return;
    }
    // Any stored value counts, the empty text included.
    Scheduler::after(this, 100, [this]() { zhuye(); });
}

void ViewController::zhuye()
{
    CJTool::gotoMain();
}
