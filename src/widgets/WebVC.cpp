/*
 * A screen that puts one web view below the top bar and lets the view's load signals switch the
 * network activity indicator on and off. The top bar's back action either steps back in the web
 * history or closes the screen the way m_intoWay says. The opener's setters must run before
 * viewDidLoad, because that is where the title and address are read.
 */
#include "widgets/WebVC.h"

#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/NetworkActivityIndicator.h"
#include "platform/WebView.h"
#include "util/Look.h"
#include "util/TopBar.h"

WebVC::WebVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("WebVC"));
}

WebVC::~WebVC()
{
    // A page still loading when the screen goes takes the indicator with it.
    if (m_webView && m_webView->isLoading())
        NetworkActivityIndicator::setVisible(false);
}

void WebVC::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    // m_titleWeb and m_urlWeb are read only here, so changing them after the view loads has no
    // effect.
    creatNavigationBarAndTitle(m_titleWeb);

    m_webView = new WebView(this);
    m_webView->setObjectName(QStringLiteral("WEBView"));
    m_webView->setBackgroundColor(Qt::white);
    // The frame comes from the screen size, not from this screen's rect, and starts under the
    // 64-point bar.
    Geometry::setFrame(m_webView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    connect(m_webView, &WebView::didStartLoad, this, [this]() { webViewDidStartLoad(); });
    connect(m_webView, &WebView::didFinishLoad, this, [this]() { webViewDidFinishLoad(); });
    connect(m_webView, &WebView::didFailLoad, this,
            [this](const QUrl &, const QString &error) { webViewDidFailLoad(error); });
    m_webView->loadUrl(QUrl(m_urlWeb));
}

void WebVC::creatNavigationBarAndTitle(const QString &title)
{
    TopBar::add(this, title, [this]() { returnBtn(); }, 30);
}

void WebVC::webViewDidStartLoad()
{
    NetworkActivityIndicator::setVisible(true);
}

void WebVC::webViewDidFinishLoad()
{
    NetworkActivityIndicator::setVisible(false);
}

void WebVC::webViewDidFailLoad(const QString &error)
{
    // A page that does not load shows no notice.
    Q_UNUSED(error);
    NetworkActivityIndicator::setVisible(false);
}

void WebVC::returnBtn()
{
    // The indicator goes off before any back step, since a page may still be loading.
    NetworkActivityIndicator::setVisible(false);
    if (m_webView && m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    // An m_intoWay of 1 dismisses without animation and 2 pops with animation; any other value,
    // including the default 0, leaves the back button doing nothing once the history is used up.
    if (m_intoWay == 1) {
        dismissScreen(false);
    } else if (m_intoWay == 2) {
        if (NavigationController *nav = navigationController())
            nav->popScreen(true);
    }
}
