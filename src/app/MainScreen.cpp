/*
 * Builds the four-tab main screen and registers that builder with CJTool. Each tab is one of the
 * four screens, added through CJTool::tabBar with its title and its normal and highlighted image
 * names.
 */
#include "app/MainScreen.h"

#include "jobs/CJHomeViewController.h"
#include "messages/CJMessageViewController.h"
#include "platform/AppWindow.h"
#include "platform/TabBarController.h"
#include "profile/CJMeViewController.h"
#include "util/CJTool.h"
#include "util/Look.h"
#include "work/CJWorkViewController.h"

namespace MainScreen {

void show()
{
    auto *tabs = new TabBarController;
    tabs->setObjectName(QStringLiteral("mainTabs"));
    tabs->setTintColor(Look::accentBlue());
    CJTool::tabBar(tabs, new CJHomeViewController, QStringLiteral("首页"), QStringLiteral("homen"),
                   QStringLiteral("homeh"));
    CJTool::tabBar(tabs, new CJWorkViewController, QStringLiteral("工作"), QStringLiteral("workn"),
                   QStringLiteral("workh"));
    CJTool::tabBar(tabs, new CJMessageViewController, QStringLiteral("消息"), QStringLiteral("msgn"),
                   QStringLiteral("msgh"));
    CJTool::tabBar(tabs, new CJMeViewController, QStringLiteral("我的"), QStringLiteral("myn"), QStringLiteral("myh"));
    // Without a key window the tabs are built but never become a root screen.
    if (AppWindow *window = AppWindow::keyWindow())
        window->setRootScreen(tabs);
    tabs->setSelectedIndex(0);
}

void install()
{
    // Only a function pointer is handed over, so each call of show() builds a new tab controller.
    CJTool::setMainScreenBuilder(&show);
}

}  // namespace MainScreen
