/*
 * Sends form-encoded or multipart POSTs built from ServiceConfig::studentUrl and turns each reply
 * into one callback. The public request methods differ only in the path they build and in their
 * FailureStyle; all go through send, which posts, schedules a timeout that aborts a still-running
 * reply, and classifies the outcome when the reply finishes. Timeouts, non-2xx statuses and
 * network errors show a toast and, for the Module and Upload styles, call the unreachable
 * callback. A reply that arrives is parsed into a DataModel and goes to finish when isHandled,
 * otherwise to fail with its msg.
 */
#include "net/NetworkRequestObj.h"

#include "net/SendGuard.h"
#include "net/ServiceConfig.h"
#include "platform/Http.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Applies only to transport failures, where it sets the order of the unreachable callback and the
// toast; FreePath logs the path and never calls unreachable.
enum class FailureStyle {
    Module,   // unreachable callback, then the toast
    Upload,   // the toast, then the unreachable callback
    FreePath  // the toast only
};

// Status texts in the app's language.
QString statusText(int status)
{
    switch (status) {
    case 100: return QStringLiteral("继续");
    case 101: return QStringLiteral("切换协议");
    case 300: return QStringLiteral("多种选择");
    case 301: return QStringLiteral("已永久移动");
    case 302: return QStringLiteral("已找到");
    case 303: return QStringLiteral("参见其他");
    case 304: return QStringLiteral("未修改");
    case 305: return QStringLiteral("使用代理");
    case 307: return QStringLiteral("临时重定向");
    case 400: return QStringLiteral("错误请求");
    case 401: return QStringLiteral("未授权");
    case 402: return QStringLiteral("需要付款");
    case 403: return QStringLiteral("禁止访问");
    case 404: return QStringLiteral("未找到");
    case 405: return QStringLiteral("方法不允许");
    case 406: return QStringLiteral("不可接受");
    case 407: return QStringLiteral("需要代理身份验证");
    case 408: return QStringLiteral("请求超时");
    case 409: return QStringLiteral("冲突");
    case 410: return QStringLiteral("已不存在");
    case 411: return QStringLiteral("需要长度");
    case 412: return QStringLiteral("前提条件失败");
    case 413: return QStringLiteral("请求过大");
    case 414: return QStringLiteral("请求的网址过长");
    case 415: return QStringLiteral("不支持的媒体类型");
    case 416: return QStringLiteral("请求的范围无法满足");
    case 417: return QStringLiteral("预期失败");
    case 500: return QStringLiteral("服务器内部错误");
    case 501: return QStringLiteral("未实现");
    case 502: return QStringLiteral("错误网关");
    case 503: return QStringLiteral("服务不可用");
    case 504: return QStringLiteral("网关超时");
    case 505: return QStringLiteral("不支持的版本");
    default: break;
    }
    // Codes without their own text fall back to their hundred's class: 418 gives the client-error
    // text, while 600 or 0 fall through every range to the server-error text.
    if (status >= 100 && status < 200)
        return QStringLiteral("信息");
    if (status >= 200 && status < 300)
        return QStringLiteral("成功");
    if (status >= 300 && status < 400)
        return QStringLiteral("已重定向");
    if (status >= 400 && status < 500)
        return QStringLiteral("客户端错误");
    return QStringLiteral("服务器错误");
}

// One exchange: sends, waits at most 60 s, then reports once.
void send(const QString &path, const QByteArray &contentType, const QByteArray &body, QHttpMultiPart *multipart,
          FinishBlock finish, FailBlock fail, FailBlock unreachable, FailureStyle style)
{
    QNetworkRequest request(ServiceConfig::studentUrl(path));
    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = Http::manager().post(request, multipart);
        // Parenting the multipart to the reply frees it along with the reply's deleteLater.
        multipart->setParent(reply);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        reply = Http::manager().post(request, body);
    }

    // Shared between the timeout lambda and the finished handler; abort makes the reply emit
    // finished, and this flag lets the handler report the timeout text instead of the abort error.
    auto timedOut = std::make_shared<bool>(false);
    // A form's send lasts until its answer has been handled.
    SendGuard::Hold sending = SendGuard::current();
    // The QPointer lets the scheduled lambda do nothing if the reply is already gone.
    QPointer<QNetworkReply> guard(reply);
    Scheduler::Handle timer = Scheduler::after(reply, NetworkRequestObj::timeoutMs, [guard, timedOut]() {
        // Only a reply that is still running is aborted; one that has already finished is left
        // alone.
        if (guard && guard->isRunning()) {
            *timedOut = true;
            guard->abort();
        }
    });

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, timer, timedOut, finish, fail, unreachable, style, sending]() mutable {
        // Cancelling keeps the timeout from firing once the answer is being handled.
        timer.cancel();
        // std::exchange empties the captured hold and hands it to the Resume for the rest of this
        // handler.
        const SendGuard::Resume resume(std::exchange(sending, {}));
        // deleteLater defers deletion, so the reply can still be read further down in this
        // handler.
        reply->deleteLater();
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // With no status attribute the status is 0, which skips the status check and leaves only
        // the error check.
        const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
        QString failure;
        bool failed = false;
        // The timeout is checked first because an aborted reply also reports an error; next a
        // non-2xx status, e.g. 404 gives statusFailureText(404), and last any other network error.
        if (*timedOut) {
            failed = true;
            failure = NetworkRequestObj::timeoutText();
        } else if (status != 0 && (status < 200 || status > 299)) {
            failed = true;
            failure = NetworkRequestObj::statusFailureText(status);
        } else if (reply->error() != QNetworkReply::NoError) {
            failed = true;
            failure = reply->errorString();
        }

        // The busy display is hidden before any callback, on success and on failure alike.
        HudNotice::hideHUD();
        if (failed) {
            const QString notice = UIKongJian::replaceNull(failure);
            switch (style) {
            case FailureStyle::Module:
                if (unreachable)
                    unreachable(QStringLiteral(""));
                UIKongJian::showMessage(notice);
                break;
            case FailureStyle::Upload:
                UIKongJian::showMessage(notice);
                if (unreachable)
                    unreachable(QStringLiteral(""));
                break;
            case FailureStyle::FreePath:
                qWarning("request failed: %s: %s", qPrintable(reply->url().path()), qPrintable(notice));
                UIKongJian::showMessage(notice);
                break;
            }
            // Returning here keeps a failed exchange from being parsed or reaching finish or fail.
            return;
        }
        // An unparsable body gives the empty envelope, which is not handled, so fail is called
        // with an empty msg.
        const DataModel model = DataModel::fromBody(reply->readAll());
        if (model.isHandled()) {
            if (finish)
                finish(model);
        } else if (fail) {
            fail(model.msg);
        }
    });
}

void moduleRequest(const QString &module, const QString &reqCode, const Params &params, FinishBlock finish,
                   FailBlock fail, FailBlock unreachable)
{
    // For example, module "job" with reqCode "x" posts to the path "job.h8?reqCode=x".
    send(module + QStringLiteral(".h8?reqCode=") + reqCode, "application/x-www-form-urlencoded",
         NetworkRequestObj::formBody(params), nullptr, std::move(finish), std::move(fail), std::move(unreachable),
         FailureStyle::Module);
}

}  // namespace

QByteArray NetworkRequestObj::formBody(const Params &params)
{
    QByteArray body;
    // Pairs are joined with & in Params iteration order, with keys and values percent-encoded; {a:
    // "1 2", b: "3"} gives a=1%202&b=3.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
    }
    return body;
}

QString NetworkRequestObj::statusFailureText(int status)
{
    // For example, 404 gives the 404 text followed by (404) inside the full-width brackets.
    return QStringLiteral("请求失败：%1（%2）").arg(statusText(status)).arg(status);
}

QString NetworkRequestObj::timeoutText()
{
    return QStringLiteral("请求超时。");
}

void NetworkRequestObj::USERJOBRequestWithURL(const QString &reqCode, const Params &parameterDic,
                                              FinishBlock finishBlock, FailBlock requestFail,
                                              FailBlock cantFindServer)
{
    moduleRequest(QStringLiteral("userJob"), reqCode, parameterDic, std::move(finishBlock), std::move(requestFail),
                  std::move(cantFindServer));
}

void NetworkRequestObj::JOBRequestWithURL(const QString &reqCode, const Params &parameterDic, FinishBlock finishBlock,
                                          FailBlock requestFail, FailBlock cantFindServer)
{
    moduleRequest(QStringLiteral("job"), reqCode, parameterDic, std::move(finishBlock), std::move(requestFail),
                  std::move(cantFindServer));
}

void NetworkRequestObj::STUDENTUSERequestWithURL(const QString &reqCode, const Params &parameterDic,
                                                 FinishBlock finishBlock, FailBlock requestFail,
                                                 FailBlock cantFindServer)
{
    moduleRequest(QStringLiteral("studentUser"), reqCode, parameterDic, std::move(finishBlock),
                  std::move(requestFail), std::move(cantFindServer));
}

void NetworkRequestObj::ACCOUNTRequestWithURL(const QString &reqCode, const Params &parameterDic,
                                              FinishBlock finishBlock, FailBlock requestFail,
                                              FailBlock cantFindServer)
{
    moduleRequest(QStringLiteral("studentAccount"), reqCode, parameterDic, std::move(finishBlock),
                  std::move(requestFail), std::move(cantFindServer));
}

void NetworkRequestObj::requestAndupFileWithUrl(const QString &reqCode, const Params &parameterDic, const QImage &Img,
                                                FinishBlock finishBlock, FailBlock requestFail,
                                                FailBlock cantFindServer)
{
    // The multipart has no parent until send posts it and parents it to the reply.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Each parameter becomes its own form-data part with a UTF-8 body, in Params iteration order.
    for (auto it = parameterDic.cbegin(); it != parameterDic.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toUtf8());
        multipart->append(part);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded as PNG into memory and sent as the part named file1.
    Img.save(&buffer, "PNG");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file1\"; filename=\"123.png\""));
    file.setBody(png);
    multipart->append(file);
    // Uploads always go to the studentUser module; contentType and body stay empty because the
    // multipart post supplies its own.
    send(QStringLiteral("studentUser.h8?reqCode=") + reqCode, {}, {}, multipart, std::move(finishBlock),
         std::move(requestFail), std::move(cantFindServer), FailureStyle::Upload);
}

void NetworkRequestObj::URLRequeset(const QString &path, const Params &dic, FinishBlock finishBlock,
                                    FailBlock requestFail)
{
    // No unreachable callback is passed, so a transport failure only logs and shows the toast.
    send(path, "application/x-www-form-urlencoded", formBody(dic), nullptr, std::move(finishBlock),
         std::move(requestFail), {}, FailureStyle::FreePath);
}
