#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// One uploaded file part of a multipart request.
struct UploadedPart
{
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// A request as the service received it.
struct RecordedRequest
{
    QString path;       // "/student/job.h8"
    QString module;     // "job"
    QString operation;  // the reqCode
    QByteArray contentType;
    QByteArray body;
    QMap<QString, QString> fields;  // form fields or multipart text parts
    QList<UploadedPart> files;
    QList<QPair<QByteArray, QByteArray>> headers;

    QString field(const QString &key) const { return fields.value(key); }
};

// What the service answers.
struct ServiceReply
{
    enum class Delivery {
        Now,    // answer at once
        Never,  // keep the connection open and never answer
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json;charset=UTF-8";
    Delivery delivery = Delivery::Now;

    // A handled reply: bflag 1, success true, the records under "defaultAList".
    static ServiceReply ok(const QJsonArray &records = {}, const QString &msg = {});
    // A refused reply: bflag 1, success false, the message.
    static ServiceReply refused(const QString &msg);
    static ServiceReply json(const QJsonObject &object, int status = 200);
    static ServiceReply raw(int status, const QByteArray &body, const QByteArray &contentType = "text/html");
    static ServiceReply never();
};

// The HTTP side of the stand-in service: parses requests under "/student/"
// ("<module>.h8?reqCode=<op>", form or multipart bodies), records them and hands
// them to a handler; other paths are served as static files from a folder.
class StandInService : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<ServiceReply(const RecordedRequest &)>;

    explicit StandInService(QObject *parent = nullptr);
    ~StandInService() override;

    // Listens on the address (port 0: any free port); returns the port or 0.
    quint16 listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", the part before "/student/".
    QString baseUrl() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Static files for paths outside "/student/" (pages, pictures).
    void setStaticRoot(const QString &folder) { m_staticRoot = folder; }
    // A page made for each request of one path outside "/student/" (the address's
    // query in the request's fields), answered before any static file.
    void setPage(const QString &path, Handler handler) { m_pages.insert(path, std::move(handler)); }

    QList<RecordedRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // How many requests of the operation (of any, when none is named) are held unanswered.
    int heldCount(const QString &operation = {}) const;
    // Answers the held requests of the operation (those a never() reply kept back),
    // oldest first, with the reply; only those `which` accepts when it is given.
    // Returns how many were answered. A test uses it to let an answer come when it
    // chooses, and so in the order it chooses.
    int answerHeld(const QString &operation, const ServiceReply &reply,
                   const std::function<bool(const RecordedRequest &)> &which = {});

    // Parsing, public for tests of the service itself.
    static QMap<QString, QString> parseForm(const QByteArray &body);
    static bool parseMultipart(const QByteArray &contentType, const QByteArray &body, QMap<QString, QString> &fields,
                               QList<UploadedPart> &files);

signals:
    void requestReceived(const RecordedRequest &request);

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    void serveStatic(const QString &path, QHttpServerResponder &&responder);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    Handler m_handler;
    QString m_staticRoot;
    QMap<QString, Handler> m_pages;
    QList<RecordedRequest> m_requests;
    struct Held
    {
        RecordedRequest request;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    std::vector<Held> m_held;
};
