/*
 * Sets the app up at launch and routes URLs that open it. didFinishLaunchingWithOptions() colours
 * the window and registers the share kit. openURL() sends links in the app's scheme to a delayed
 * yanchishow() when a user id is stored, and everything else to the payment kit. yanchishow()
 * reads the job code through JobLink and pushes a job detail screen onto the navigation stack of
 * the selected tab.
 */
#include "app/AppDelegate.h"

#include "BuildConfig.h"
#include "app/JobLink.h"
#include "jobdetail/MSGDetailsVC.h"
#include "platform/AppWindow.h"
#include "platform/NavigationController.h"
#include "platform/PaymentKit.h"
#include "platform/Scheduler.h"
#include "platform/ShareKit.h"
#include "platform/TabBarController.h"
#include "util/UIKongJian.h"

#include <QUrl>

AppDelegate::AppDelegate(QObject *parent) : QObject(parent) {}

bool AppDelegate::didFinishLaunchingWithOptions()
{
    // The window may be unset or already destroyed; share registration still happens.
    if (m_window)
        m_window->setBackgroundColor(Qt::white);
    registShare();
    return true;
}

void AppDelegate::registShare()
{
    using Platform = ShareKit::Platform;
    // The first callback connects each platform's SDK classes; the second supplies its keys from
    // BuildConfig. The QQ cases share one entry and the WeChat cases share another.
    ShareKit::instance().registerApp(
        QString::fromUtf8(BuildConfig::shareAppKey),
        {Platform::WeChatMoments, Platform::WeChatChat, Platform::QQFriends},
        [](Platform platform, ShareKit::Connector &connector) {
            switch (platform) {
            case Platform::QQFriends:
            case Platform::QZone:
                connector.connectQQ(QStringLiteral("QQApiInterface"), QStringLiteral("TencentOAuth"));
                break;
            case Platform::WeChatMoments:
            case Platform::WeChatChat:
                connector.connectWeChat(QStringLiteral("WXApi"));
                break;
            }
        },
        [](Platform platform) -> QVariantMap {
            switch (platform) {
            case Platform::QQFriends:
            case Platform::QZone:
                return {{QStringLiteral("appId"), QString::fromUtf8(BuildConfig::qqAppId)},
                        {QStringLiteral("appKey"), QString::fromUtf8(BuildConfig::qqAppKey)},
                        {QStringLiteral("authType"), QStringLiteral("both")}};
            case Platform::WeChatMoments:
            case Platform::WeChatChat:
                return {{QStringLiteral("appId"), QString::fromUtf8(BuildConfig::wechatAppId)},
                        {QStringLiteral("appSecret"), QString::fromUtf8(BuildConfig::wechatAppSecret)}};
            }
            // Reached only for a platform value that the switch does not name.
            return {};
        });
}

bool AppDelegate::openURL(const QString &url)
{
    // Scheme links return true even when no one is logged in, so the payment kit never sees them.
    if (url.startsWith(QLatin1String(scheme))) {
        if (!UIKongJian::huoquUserid().isEmpty()) {
            if (m_window)
                m_window->endEditing();
            // Editing ends first; the delayed call runs after 500 ms with the delegate as context.
            Scheduler::after(this, 500, [this, url]() { yanchishow(url); });
        } else {
            UIKongJian::showMessage(QStringLiteral("请先登录!"));
        }
        return true;
    }
    return PaymentKit::instance().handleOpenUrl(QUrl(url));
}

void AppDelegate::yanchishow(const QString &url)
{
    const JobLink::Reading link = JobLink::read(url);
    if (!link.problem.isEmpty()) {
        UIKongJian::showMessage(link.problem);
        return;
    }
    const QString jobCode = link.jobCode;
    // The root must be a TabBarController whose selected tab is a NavigationController; otherwise
    // the link is dropped without a notice.
    auto *tabs = m_window ? qobject_cast<TabBarController *>(m_window->rootScreen()) : nullptr;
    auto *nav = tabs ? qobject_cast<NavigationController *>(tabs->selectedScreen()) : nullptr;
    if (!nav)
        return;
    auto *detail = new MSGDetailsVC;
    detail->setHidesBottomBarWhenPushed(true);
    detail->setJobCode(jobCode);
    detail->setDistJuli(QStringLiteral("相距0km"));
    nav->pushScreen(detail, true);
}
