#pragma once

#include "platform/Screen.h"

class WebView;

// One web page under the standard top bar. The opener sets the title, the page's
// address and how the screen was opened (intoWay 1 presented, 2 pushed). The back
// button first walks back through the pages visited inside the screen, then closes
// the screen the way it was opened.
class WebVC final : public Screen
{
    Q_OBJECT

public:
    explicit WebVC(QWidget *parent = nullptr);
    ~WebVC() override;

    void setTitleWeb(const QString &title) { m_titleWeb = title; }
    QString titleWeb() const { return m_titleWeb; }
    void setUrlWeb(const QString &url) { m_urlWeb = url; }
    QString urlWeb() const { return m_urlWeb; }
    void setIntoWay(int way) { m_intoWay = way; }
    int intoWay() const { return m_intoWay; }

    WebView *webView() const { return m_webView; }

    void creatNavigationBarAndTitle(const QString &title);
    void returnBtn();

    // The web view's reports.
    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoad(const QString &error);

protected:
    void viewDidLoad() override;

private:
    QString m_titleWeb;
    QString m_urlWeb;
    int m_intoWay = 0;
    WebView *m_webView = nullptr;
};
