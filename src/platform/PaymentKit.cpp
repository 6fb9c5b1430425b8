/*
 * Implements the desktop payment kit. createPayment records a pending charge by id, presents a
 * sheet showing the channel and amount, and turns the user's choice into a result URL. That URL
 * comes back through PaymentKit::instance().handleOpenUrl, the same entry an incoming URL uses.
 * handleOpenUrl removes the pending entry, closes the sheet and calls the completion once. A
 * confirmed charge that names a desktop provider first posts to that provider's notify URL and
 * succeeds only on a 2xx reply.
 */
#include "platform/PaymentKit.h"

#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Http.h"
#include "platform/Replaceable.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/SheetVeil.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

using Slot = Replaceable<PaymentKit, DesktopPaymentKit>;

PaymentKit &PaymentKit::instance()
{
    return Slot::instance();
}

void PaymentKit::setInstance(std::unique_ptr<PaymentKit> kit)
{
    Slot::set(std::move(kit));
}

namespace {

// The host of every result URL; handleOpenUrl turns down any URL with another host.
const QString resultHost = QStringLiteral("result");

// The sheet of the desktop kit: a dimmed screen with a white panel at the bottom.
class PaymentSheet final : public Screen
{
public:
    // answer is called at most once, with "success" or "cancel", and never after close.
    PaymentSheet(QString channel, QString amount, std::function<void(const QString &)> answer)
        : m_channel(std::move(channel)), m_amount(std::move(amount)), m_answer(std::move(answer))
    {
        setObjectName(QStringLiteral("PaymentSheet"));
        setPresentationStyle(PresentationStyle::OverFullScreen);
        setTransitionStyle(TransitionStyle::CrossDissolve);
    }

protected:
    void viewDidLoad() override
    {
        // Laid out in screen units: a veil covering the whole screen, with a 220-high white panel
        // along its bottom edge.
        const qreal W = Geometry::screenWidth();
        const qreal H = Geometry::screenHeight();
        auto *veil = new SheetVeil(this);
        veil->setGeometry(rect());
        // Black at alpha 77 of 255, which dims what lies beneath by about 30%.
        veil->setColor(QColor(0, 0, 0, 77));
        veil->show();

        auto *panel = new QWidget(veil);
        panel->setObjectName(QStringLiteral("paymentPanel"));
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, Qt::white);
        panel->setPalette(pal);
        Geometry::setFrame(panel, 0, H - 220, W, 220);
        veil->setPanel(panel);
        panel->show();

        auto label = [panel](const QString &text, qreal size, const QColor &color, const QRectF &frame,
                             const QString &name) {
            auto *l = new QLabel(text, panel);
            l->setObjectName(name);
            // Plain text, so channel names and amounts taken from the charge are never read as
            // rich text.
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignCenter);
            l->setFont(Geometry::systemFont(size));
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color);
            l->setPalette(p);
            Geometry::setFrame(l, frame);
            l->show();
            return l;
        };
        label(m_channel, 16, QColor(40, 40, 40), QRectF(0, 20, W, 24), QStringLiteral("paymentChannel"));
        label(m_amount, 30, QColor(40, 40, 40), QRectF(0, 56, W, 40), QStringLiteral("paymentAmount"));

        auto button = [this, panel](const QString &title, const QColor &bg, const QColor &fg, const QRectF &frame,
                                    const QString &name, const QString &result) {
            auto *b = new Button(panel);
            b->setObjectName(name);
            b->setTitle(title);
            b->setTitleColor(fg);
            b->setBackgroundColor(bg);
            b->setCornerRadius(8);
            b->setFont(Geometry::systemFont(16));
            Geometry::setFrame(b, frame);
            b->show();
            // Each button carries its own result string; finish ignores every click after the
            // first.
            QObject::connect(b, &QAbstractButton::clicked, this, [this, result]() { finish(result); });
        };
        button(QStringLiteral("确认支付"), QColor(23, 178, 235), Qt::white, QRectF(20, 112, W - 40, 44),
               QStringLiteral("payConfirmBtn"), QStringLiteral("success"));
        button(QStringLiteral("取消"), QColor(245, 245, 245), QColor(80, 80, 80), QRectF(20, 164, W - 40, 44),
               QStringLiteral("payCancelBtn"), QStringLiteral("cancel"));
        // A tap outside the panel counts as a cancel.
        QObject::connect(veil, &SheetVeil::tappedOutside, this, [this]() { finish(QStringLiteral("cancel")); });
    }

public:
    // Closes the sheet without an answer (the payment was resolved elsewhere).
    void close()
    {
        // Shares m_done with finish: whichever runs first wins, so a sheet closed by handleOpenUrl
        // never answers afterwards.
        if (m_done)
            return;
        m_done = true;
        dismissScreen(true);
    }

private:
    void finish(const QString &result)
    {
        if (m_done)
            return;
        m_done = true;
        // Copied to a local so the answer is not called through a member of the sheet after
        // dismissScreen.
        auto answer = m_answer;
        dismissScreen(true);
        if (answer)
            answer(result);
    }

    QString m_channel;
    QString m_amount;
    std::function<void(const QString &)> m_answer;
    bool m_done = false;
};

}  // namespace

QUrl DesktopPaymentKit::resultUrl(const QString &scheme, const QString &chargeId, const QString &result)
{
    QUrl url;
    url.setScheme(scheme + QStringLiteral(".payment"));
    url.setHost(resultHost);
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("charge"), chargeId);
    query.addQueryItem(QStringLiteral("result"), result);
    url.setQuery(query);
    return url;
}

QString DesktopPaymentKit::channelName(const QString &channel)
{
    // Two known channel codes get display names; any other code is shown as it is.
    if (channel == QLatin1String("alipay"))
        return QStringLiteral("支付宝");
    if (channel == QLatin1String("wx"))
        return QStringLiteral("微信支付");
    return channel;
}

QString DesktopPaymentKit::amountText(const QJsonValue &amountInFen)
{
    // The amount is in fen, hundredths of a yuan: 1999 or "1999" shows as ¥19.99. A string that is
    // not a number converts to 0 and shows ¥0.00.
    const double fen = amountInFen.isString() ? amountInFen.toString().toDouble() : amountInFen.toDouble();
    return QStringLiteral("¥%1").arg(fen / 100.0, 0, 'f', 2);
}

void DesktopPaymentKit::createPayment(const QJsonObject &charge, Screen *presenting, const QString &scheme,
                                      Completion completion)
{
    // Going through a QVariant accepts a numeric id as well as a string one.
    const QString id = charge.value(QStringLiteral("id")).toVariant().toString();
    // An empty id, a charge already pending, or an empty scheme is refused. For a duplicate id the
    // existing pending entry is left untouched.
    if (id.isEmpty() || m_pending.contains(id) || scheme.isEmpty()) {
        // Not a charge this kit can pay: answered as a failure, later, like any result.
        Scheduler::after(nullptr, 0, [completion]() {
            if (completion)
                completion(QStringLiteral("fail"), QJsonObject{{QStringLiteral("code"), QStringLiteral("invalid_charge")}});
        });
        return;
    }
    // Entered before the sheet exists so handleOpenUrl can find the charge; the sheet is attached
    // below.
    m_pending.insert(id, Pending{scheme, std::move(completion), {}});

    Screen *host = presenting;
    // Without a presenting screen, the key window's top screen hosts the sheet.
    if (!host && AppWindow::keyWindow())
        host = AppWindow::keyWindow()->topScreen();
    const QJsonObject provider = charge.value(QStringLiteral("credential")).toObject().value(QStringLiteral("desktop")).toObject();
    // deliver holds no pointer to the kit and reaches it through PaymentKit::instance(), so a
    // result arriving after the sheet is gone still settles the pending charge there.
    auto deliver = [scheme, id, provider](const QString &result) {
        const auto answer = [scheme, id](const QString &text) {
            PaymentKit::instance().handleOpenUrl(resultUrl(scheme, id, text));
        };
        // A charge that names where its payment is reported is paid once the
        // service has been told; one that names nothing is answered at once.
        if (result == QLatin1String("success") && !provider.isEmpty())
            reportPaid(provider, id, [answer](bool told) { answer(told ? QStringLiteral("success") : QStringLiteral("fail")); });
        else
            answer(result);
    };
    if (!host) {
        // With no screen to present on, the charge is cancelled at once through deliver, which
        // also clears its pending entry.
        deliver(QStringLiteral("cancel"));
        return;
    }
    auto *sheet = new PaymentSheet(channelName(charge.value(QStringLiteral("channel")).toString()),
                                   amountText(charge.value(QStringLiteral("amount"))), deliver);
    // Recorded so that handleOpenUrl can close the sheet when the result arrives some other way.
    m_pending[id].sheet = sheet;
    host->presentScreen(sheet, true);
}

void DesktopPaymentKit::reportPaid(const QJsonObject &provider, const QString &chargeId,
                                   std::function<void(bool told)> done)
{
    // StrictMode turns malformed URLs into invalid ones. The report goes out only for an http or
    // https URL with a host and a non-empty token.
    const QUrl notifyUrl(provider.value(QStringLiteral("notify_url")).toString(), QUrl::StrictMode);
    const QString token = provider.value(QStringLiteral("token")).toString();
    const QString scheme = notifyUrl.scheme();
    if (!notifyUrl.isValid() || notifyUrl.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || token.isEmpty()) {
        // A report that cannot be sent fails later, never inside the call.
        Scheduler::after(nullptr, 0, [done]() { done(false); });
        return;
    }
    // Both values are percent-encoded, so an & or = in either cannot split the form; for example,
    // id "a&b" is sent as charge=a%26b.
    const QByteArray form = "charge=" + QUrl::toPercentEncoding(chargeId) + "&token=" + QUrl::toPercentEncoding(token);
    QNetworkRequest request(notifyUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = Http::manager().post(request, form);
    QPointer<QNetworkReply> guard(reply);
    // After reportTimeoutMs a reply still running is aborted. Aborting finishes the reply with an
    // error, so done still runs once, with false.
    Scheduler::Handle timer = Scheduler::after(reply, reportTimeoutMs, [guard]() {
        if (guard && guard->isRunning())
            guard->abort();
    });
    // mutable lets the lambda cancel its copy of the timer handle.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timer, done]() mutable {
        timer.cancel();
        // deleteLater leaves the reply usable for the reads that follow.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Success needs both no network error and a status from 200 to 299. A missing status reads
        // as 0 and fails.
        done(reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299);
    });
}

bool DesktopPaymentKit::handleOpenUrl(const QUrl &url)
{
    // Only result URLs are handled: host "result" with a scheme ending in ".payment". Anything
    // else returns false for other handlers.
    if (url.host() != resultHost || !url.scheme().endsWith(QLatin1String(".payment")))
        return false;
    const QUrlQuery query(url);
    const QString id = query.queryItemValue(QStringLiteral("charge"), QUrl::FullyDecoded);
    auto it = m_pending.find(id);
    // The scheme must also match the one the charge was created with, so a URL under another app's
    // scheme cannot settle it.
    if (it == m_pending.end() || url.scheme() != it->scheme + QStringLiteral(".payment"))
        return false;
    const Completion completion = it->completion;
    const QPointer<Screen> sheet = it->sheet;
    // Erased before the callbacks, so a second URL for the same charge returns false and calls
    // nothing.
    m_pending.erase(it);
    if (sheet)
        static_cast<PaymentSheet *>(sheet.data())->close();
    const QString result = query.queryItemValue(QStringLiteral("result"), QUrl::FullyDecoded);
    // An empty result counts as "fail"; any other result text, such as "cancel", is passed on as
    // it is.
    if (completion)
        completion(result.isEmpty() ? QStringLiteral("fail") : result, QJsonObject());
    return true;
}
