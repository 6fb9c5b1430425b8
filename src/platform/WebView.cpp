/*
 * Shows http(s) pages in a QTextBrowser that refuses every resource request, fetching only the
 * page itself through the shared network manager. navigate() is the one path for loadUrl(),
 * goBack() and link clicks: it cancels any pending reply, updates the history and current address,
 * and starts a request that replyFinished() turns into HTML or plain text. m_reply marks the one
 * live request; any reply that is not m_reply is ignored when it finishes. Every outcome is
 * reported through didStartLoad, didFinishLoad or didFailLoad, and a failure leaves the previous
 * content on screen.
 */
#include "platform/WebView.h"

#include "platform/DragScroller.h"
#include "platform/Http.h"
#include "platform/ScrollIndicator.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextBrowser>

namespace {

// Shows the page only: every resource the page names (pictures, style sheets) is
// left out, so a page can neither reach the network nor read local files.
class PageBrowser final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // Returning an empty value for every type and name is what keeps images and style sheets out
    // of the page.
    QVariant loadResource(int type, const QUrl &name) override
    {
        Q_UNUSED(type);
        Q_UNUSED(name);
        return {};
    }
};

bool isWebScheme(const QUrl &url)
{
    // The scheme is lowercased, so "HTTPS" passes the same way as "https".
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString decode(const QByteArray &body, const QByteArray &contentType)
{
    // The charset of the header wins; then what the page itself declares; then UTF-8.
    const int at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        // The index comes from the lowercased copy, but the name is cut from the original.
        // Example: 'text/html; Charset="ISO-8859-1"; x' gives ISO-8859-1 once it is trimmed and
        // unquoted.
        QByteArray name = contentType.mid(at + 8);
        const int end = name.indexOf(';');
        if (end >= 0)
            name.truncate(end);
        name = name.trimmed();
        if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        // An unknown charset name makes the decoder invalid, and decoding then falls through to
        // the page's own declaration.
        if (decoder.isValid())
            return decoder.decode(body);
    }
    // encodingForHtml looks at the body (a byte order mark or a meta charset); with neither, UTF-8
    // is used.
    const auto encoding = QStringConverter::encodingForHtml(body);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(body);
}

}  // namespace

WebView::WebView(QWidget *parent) : QWidget(parent), m_browser(new PageBrowser(this))
{
    m_browser->setObjectName(QStringLiteral("webBrowser"));
    // With both off, the browser never navigates by itself, and every click comes to
    // linkClicked().
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    ScrollIndicator::attach(m_browser);
    DragScroller::attach(m_browser);
    // The browser fills the view; resizeEvent() keeps it that way.
    m_browser->setGeometry(rect());
    connect(m_browser, &QTextBrowser::anchorClicked, this, &WebView::linkClicked);
}

WebView::~WebView()
{
    // Disconnects and aborts a pending reply, so its signals never reach a destroyed view.
    cancelPending();
}

void WebView::setBackgroundColor(const QColor &color)
{
    // Without this, the Window colour would not be painted behind the browser.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    // The page's ground is the browser's viewport's: it gets the colour too.
    m_browser->setPalette(pal);
    m_browser->viewport()->setPalette(pal);
}

QString WebView::pageText() const
{
    return m_browser->toPlainText();
}

void WebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_browser->setGeometry(rect());
}

void WebView::loadUrl(const QUrl &url)
{
    navigate(url, true);
}

void WebView::goBack()
{
    if (m_back.isEmpty())
        return;
    // The address is taken off the history and loaded with remember false, so the page being left
    // is dropped, not pushed again.
    navigate(m_back.takeLast(), false);
}

void WebView::linkClicked(const QUrl &link)
{
    // Relative links resolve against the current address. Example: a link "#notes" becomes the
    // current address with that fragment.
    const QUrl target = m_current.resolved(link);
    // A link inside the page only scrolls.
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == m_current.adjusted(QUrl::RemoveFragment)) {
        m_browser->scrollToAnchor(target.fragment());
        return;
    }
    if (!isWebScheme(target))
        return;
    navigate(target, true);
}

void WebView::cancelPending()
{
    if (QNetworkReply *reply = m_reply.data()) {
        // The pointer is cleared and the signals disconnected before abort(), so the finished
        // signal that abort emits does not run replyFinished() for this reply.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        // deleteLater, because cancelPending can be called from the reply's own downloadProgress
        // signal.
        reply->deleteLater();
    }
}

void WebView::navigate(const QUrl &url, bool remember)
{
    cancelPending();
    // The first page has no predecessor, so no empty address enters the history.
    if (remember && !m_current.isEmpty())
        m_back.append(m_current);
    // Set before the checks, so url() shows the address even when it is rejected right away.
    m_current = url;
    emit didStartLoad(url);
    if (!url.isValid() || !isWebScheme(url)) {
        fail(url, QStringLiteral("Unsupported address"));
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = Http::manager().get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // Comparing with m_reply skips reports from a reply that has already been replaced. The
        // limit is 4 MiB, 4194304 bytes.
        if (received > maxPageBytes && m_reply == reply) {
            const QUrl url = m_current;
            cancelPending();
            fail(url, QStringLiteral("Page too large"));
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() { replyFinished(reply); });
}

void WebView::replyFinished(QNetworkReply *reply)
{
    // Every finished reply is freed here, including one that has been replaced.
    reply->deleteLater();
    if (m_reply != reply)
        return;
    m_reply = nullptr;
    // Kept before a redirect can change m_current, so failures name the address that was asked
    // for.
    const QUrl requested = m_current;
    if (reply->error() != QNetworkReply::NoError) {
        fail(requested, reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status attribute reads as 0 and fails as "HTTP status 0".
    if (status < 200 || status > 299) {
        fail(requested, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // Example: "text/html; charset=utf-8" gives "text/html".
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    const QByteArray body = reply->readAll();
    // A second size check, on the whole body that was read.
    if (body.size() > maxPageBytes) {
        fail(requested, QStringLiteral("Page too large"));
        return;
    }
    // Redirects end at the address the page came from.
    if (reply->url().isValid())
        m_current = reply->url();
    // With no type, or any type that contains "html" (including application/xhtml+xml), the body
    // is read as HTML; other text/ types are shown as plain text.
    if (mime.isEmpty() || mime.contains("html")) {
        m_browser->setHtml(decode(body, contentType));
    } else if (mime.startsWith("text/")) {
        m_browser->setPlainText(decode(body, contentType));
    } else {
        fail(requested, QStringLiteral("Unsupported content"));
        return;
    }
    emit didFinishLoad(m_current);
}

void WebView::fail(const QUrl &url, const QString &error)
{
    // Only the signal is emitted: the browser keeps what it showed before, and the history is
    // unchanged.
    emit didFailLoad(url, error);
}
