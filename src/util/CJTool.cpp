#include "util/CJTool.h"

#include "jobs/CJHomeViewController.h"
#include "messages/CJMessageViewController.h"
#include "platform/AppWindow.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "profile/CJMeViewController.h"
#include "util/Look.h"
#include "work/CJWorkViewController.h"

void CJTool::gotoMain()
{
    auto *tabs = new TabBarController;
    tabs->setObjectName(QStringLiteral("mainTabs"));
    tabs->setTintColor(Look::accentBlue());
    tabBar(tabs, new CJHomeViewController, QStringLiteral("首页"), QStringLiteral("homen"), QStringLiteral("homeh"));
    tabBar(tabs, new CJWorkViewController, QStringLiteral("工作"), QStringLiteral("workn"), QStringLiteral("workh"));
    tabBar(tabs, new CJMessageViewController, QStringLiteral("消息"), QStringLiteral("msgn"), QStringLiteral("msgh"));
    tabBar(tabs, new CJMeViewController, QStringLiteral("我的"), QStringLiteral("myn"), QStringLiteral("myh"));
    if (AppWindow *window = AppWindow::keyWindow())
        window->setRootScreen(tabs);
    tabs->setSelectedIndex(0);
}

void CJTool::tabBar(TabBarController *tabBarController, Screen *addUIVC, const QString &andTitle,
                    const QString &imgN, const QString &imgH)
{
    addUIVC->tabItem().image = Images::named(imgN);
    addUIVC->tabItem().selectedImage = Images::named(imgH);
    addUIVC->tabItem().title = andTitle;
    auto *nav = new NavigationController(addUIVC);
    nav->setNavigationBarHidden(true);
    nav->tabItem() = addUIVC->tabItem();
    tabBarController->addTab(nav);
}
