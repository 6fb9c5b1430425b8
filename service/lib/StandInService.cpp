/*
 * A local HTTP server that stands in for the real service, recording each request and answering it
 * through one handler. Every URL goes through the server's missing handler into handle():
 * "/student/<module>.h8?reqCode=<op>" becomes a RecordedRequest with form, multipart and query
 * fields, while other paths go to registered pages or to files under a static root. A handler may
 * return ServiceReply::never(), which parks the responder in m_held until answerHeld() writes a
 * reply for it. ServiceReply's builders make the JSON envelope with "bflag", "success", "msg",
 * "prompt" and "defaultAList".
 */
#include "StandInService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

ServiceReply ServiceReply::ok(const QJsonArray &records, const QString &msg)
{
    // "bflag" is 1 for refusals too; only "success" tells the two kinds of reply apart.
    return json({{QStringLiteral("bflag"), 1},
                 {QStringLiteral("success"), true},
                 {QStringLiteral("msg"), msg},
                 {QStringLiteral("prompt"), QString()},
                 {QStringLiteral("defaultAList"), records}});
}

ServiceReply ServiceReply::refused(const QString &msg)
{
    return json({{QStringLiteral("bflag"), 1},
                 {QStringLiteral("success"), false},
                 {QStringLiteral("msg"), msg},
                 {QStringLiteral("prompt"), QString()},
                 {QStringLiteral("defaultAList"), QJsonArray()}});
}

ServiceReply ServiceReply::json(const QJsonObject &object, int status)
{
    ServiceReply r;
    r.status = status;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

ServiceReply ServiceReply::raw(int status, const QByteArray &body, const QByteArray &contentType)
{
    ServiceReply r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

// Status and body are left at their defaults; only the delivery flag matters, because handle()
// parks such a request instead of writing a reply.
ServiceReply ServiceReply::never()
{
    ServiceReply r;
    r.delivery = Delivery::Never;
    return r;
}

StandInService::StandInService(QObject *parent) : QObject(parent), m_server(std::make_unique<QHttpServer>())
{
    // With no routes registered, every request reaches the missing handler, so handle() does all
    // of the routing.
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        handle(request, std::move(responder));
    });
}

StandInService::~StandInService()
{
    // Held responders are destroyed here in the destructor body, before any member, including the
    // server, is torn down.
    m_held.clear();
}

int StandInService::heldCount(const QString &operation) const
{
    // An empty operation counts every held request, whatever its operation.
    return int(std::count_if(m_held.begin(), m_held.end(),
                             [&](const Held &held) { return operation.isEmpty() || held.request.operation == operation; }));
}

int StandInService::answerHeld(const QString &operation, const ServiceReply &reply,
                               const std::function<bool(const RecordedRequest &)> &which)
{
    int answered = 0;
    for (auto it = m_held.begin(); it != m_held.end();) {
        // When which is empty, every held request of the operation is answered.
        if (it->request.operation != operation || (which && !which(it->request))) {
            ++it;
            continue;
        }
        // The responder is moved out first because erase() destroys the Held entry, and erase()
        // returns the next iterator so the loop can go on.
        std::unique_ptr<QHttpServerResponder> responder = std::move(it->responder);
        it = m_held.erase(it);
        responder->write(reply.body, reply.contentType, static_cast<QHttpServerResponder::StatusCode>(reply.status));
        ++answered;
    }
    return answered;
}

quint16 StandInService::listen(const QHostAddress &address, quint16 port)
{
    // QHttpServer::listen returns the bound port, or 0 when binding fails; port 0 in the call asks
    // the system for a free port.
    m_port = m_server->listen(address, port);
    return m_port;
}

QString StandInService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QMap<QString, QString> StandInService::parseForm(const QByteArray &body)
{
    QMap<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // '+' is turned into a space before percent decoding, so an encoded "%2B" still comes out
        // as a literal plus; a pair without '=' gives an empty value, and a repeated key keeps its
        // last value.
        key.replace('+', ' ');
        value.replace('+', ' ');
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return fields;
}

bool StandInService::parseMultipart(const QByteArray &contentType, const QByteArray &body,
                                    QMap<QString, QString> &fields, QList<UploadedPart> &files)
{
    static const QRegularExpression boundaryRe(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto m = boundaryRe.match(QString::fromLatin1(contentType));
    if (!m.hasMatch())
        return false;
    // Each part starts at "--" plus the boundary; e.g. boundary=abc gives "--abc", and "--abc--"
    // closes the body.
    const QByteArray delimiter = "--" + m.captured(1).toLatin1();
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    static const QRegularExpression nameRe(QStringLiteral("name=\"([^\"]*)\""));
    static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
    while (true) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the closing delimiter, so parsing ends
        // successfully there.
        if (body.mid(pos, 2) == "--")
            return true;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            return false;
        // A part's content runs up to the CRLF before the next delimiter, so that CRLF is not part
        // of the content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            return false;
        const QByteArray headers = body.mid(pos, headerEnd - pos);
        const QByteArray content = body.mid(headerEnd + 4, next - (headerEnd + 4));
        QString name, fileName, type;
        bool hasFile = false;
        for (const QByteArray &line : headers.split('\n')) {
            const QString text = QString::fromUtf8(line.trimmed());
            if (text.startsWith(QLatin1String("content-disposition"), Qt::CaseInsensitive)) {
                if (auto nm = nameRe.match(text); nm.hasMatch())
                    name = nm.captured(1);
                if (auto fm = fileRe.match(text); fm.hasMatch()) {
                    fileName = fm.captured(1);
                    hasFile = true;
                }
            } else if (text.startsWith(QLatin1String("content-type"), Qt::CaseInsensitive)) {
                type = text.section(QLatin1Char(':'), 1).trimmed();
            }
        }
        // Parts whose Content-Disposition has a filename become uploaded files with their raw
        // bytes; other parts become text fields, and a repeated name keeps its last value.
        if (hasFile)
            files.append({name, fileName, type, content});
        else
            fields.insert(name, QString::fromUtf8(content));
        // Skipping the CRLF puts pos on the next delimiter, which the next loop step steps over.
        pos = next + 2;
    }
}

void StandInService::handle(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QString path = request.url().path();
    // Paths outside "/student/" are answered by a page registered for the exact path, or else by a
    // static file, and they are never recorded.
    if (!path.startsWith(QLatin1String("/student/"))) {
        const auto page = m_pages.constFind(path);
        if (page == m_pages.constEnd()) {
            serveStatic(path, std::move(responder));
            return;
        }
        RecordedRequest rec;
        rec.path = path;
        for (const auto &item : QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded))
            rec.fields.insert(item.first, item.second);
        const ServiceReply reply = (*page)(rec);
        responder.write(reply.body, reply.contentType, static_cast<QHttpServerResponder::StatusCode>(reply.status));
        return;
    }
    RecordedRequest rec;
    rec.path = path;
    // E.g. "/student/userJob.h8" gives module "userJob"; the operation comes from the reqCode
    // query item.
    QString module = path.mid(int(qstrlen("/student/")));
    if (module.endsWith(QLatin1String(".h8")))
        module.chop(3);
    rec.module = module;
    rec.operation = QUrlQuery(request.url()).queryItemValue(QStringLiteral("reqCode"), QUrl::FullyDecoded);
    rec.headers = request.headers();
    rec.contentType = request.value("Content-Type");
    rec.body = request.body();
    // A multipart body without a boundary, or a malformed one, leaves only the fields that were
    // parsed before parsing stopped.
    if (rec.contentType.startsWith("multipart/form-data"))
        parseMultipart(rec.contentType, rec.body, rec.fields, rec.files);
    else
        rec.fields = parseForm(rec.body);
    // Fields may also come in the address (a picture fetched with GET); the body's win.
    const QList<QPair<QString, QString>> queryItems = QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded);
    for (const auto &item : queryItems) {
        if (item.first != QLatin1String("reqCode") && !rec.fields.contains(item.first))
            rec.fields.insert(item.first, item.second);
    }
    // The request is recorded and announced before the handler runs, so a test sees it even when
    // its reply is held.
    m_requests.append(rec);
    emit requestReceived(rec);

    const ServiceReply reply = m_handler ? m_handler(rec) : ServiceReply::raw(404, "no handler");
    if (reply.delivery == ServiceReply::Delivery::Never) {
        // The responder is moved to the heap so it outlives this call; the client gets no reply
        // until answerHeld() writes one.
        m_held.push_back(Held{rec, std::make_unique<QHttpServerResponder>(std::move(responder))});
        return;
    }
    responder.write(reply.body, reply.contentType, static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

void StandInService::serveStatic(const QString &path, QHttpServerResponder &&responder)
{
    if (m_staticRoot.isEmpty()) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    // Only files inside the root are served.
    const QString root = QDir(m_staticRoot).canonicalPath();
    // The request path is cleaned under a leading "/" and both paths are made canonical, so ".."
    // segments and symbolic links are resolved before the prefix check; a missing file has an
    // empty canonical path and gets 404.
    const QString target = QFileInfo(root + QDir::cleanPath(QLatin1Char('/') + path)).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty() || !target.startsWith(root + QLatin1Char('/'))
        || !QFileInfo(target).isFile()) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    const QByteArray type = QMimeDatabase().mimeTypeForFile(target).name().toLatin1();
    // HTML types get an explicit UTF-8 charset; other types are sent as the MIME database names
    // them.
    responder.write(file.readAll(), type.endsWith("html") ? type + ";charset=UTF-8" : type);
}
