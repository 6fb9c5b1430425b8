#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkReply;
class QTextBrowser;

// A small web page view on QTextBrowser: it loads http and https pages through
// the app's HTTP client and shows their HTML (or plain text). It runs no scripts
// and loads no sub-resources (pictures, style sheets), local or remote. A click
// on a link opens the linked http(s) page in the view; a link to an anchor of the
// page scrolls there; other links are ignored. A vertical drag scrolls the page
// (DragScroller) and opens no link. The view keeps its own page history for
// goBack().
class WebView final : public QWidget
{
    Q_OBJECT

public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // Loads a page; the address becomes the current one at once, and the page
    // before it goes into the history. Only http and https are loaded.
    void loadUrl(const QUrl &url);
    QUrl url() const { return m_current; }
    bool isLoading() const { return !m_reply.isNull(); }

    bool canGoBack() const { return !m_back.isEmpty(); }
    // Loads the previous page of the history (nothing when there is none).
    void goBack();
    // The pages before the current one, oldest first.
    QList<QUrl> backHistory() const { return m_back; }

    void setBackgroundColor(const QColor &color);
    // The text view that shows the page.
    QTextBrowser *browser() const { return m_browser; }
    // The plain text of the page shown.
    QString pageText() const;

    static constexpr int timeoutMs = 60000;
    static constexpr qint64 maxPageBytes = 4 * 1024 * 1024;

signals:
    void didStartLoad(const QUrl &url);
    void didFinishLoad(const QUrl &url);
    void didFailLoad(const QUrl &url, const QString &error);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void navigate(const QUrl &url, bool remember);
    void linkClicked(const QUrl &link);
    void replyFinished(QNetworkReply *reply);
    void fail(const QUrl &url, const QString &error);
    void cancelPending();

    QTextBrowser *m_browser = nullptr;
    QUrl m_current;
    QList<QUrl> m_back;
    QPointer<QNetworkReply> m_reply;
};
