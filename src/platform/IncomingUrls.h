#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;

// Delivery of URLs opened from outside. The first instance is the process that
// holds the lock on a file beside the socket (the lock goes with its process); it
// takes a URL from its command line and listens on a local socket (private to the
// user) for the URLs handed to later instances, which pass them on and exit.
// Each connection carries one URL, optionally ended by a newline, and is read
// until the sender closes it; one that carries only a newline asks the running
// instance to show its window (a later start without a URL).
class IncomingUrls final : public QObject
{
    Q_OBJECT

public:
    explicit IncomingUrls(const QString &serverName, QObject *parent = nullptr);
    ~IncomingUrls() override;

    // The URL among the arguments (the first one with a scheme such as "tembrook://").
    static QString urlFromArguments(const QStringList &arguments);
    // Takes the first instance's lock; false when a live process holds it.
    bool claimFirstInstance();
    // Hands the URL to a running instance; true when one took it. URLs longer
    // than maxUrlBytes are not sent.
    bool sendToRunningInstance(const QString &url, int timeoutMs = 1000) const;
    // Asks a running instance to show its window; true when one took the request.
    bool askRunningInstanceToShow(int timeoutMs = 1000) const;
    // Starts listening for later URLs (claiming the lock first when needed);
    // false when another instance holds the lock or the socket cannot be made.
    bool listen();

    // The URL a connection carried: its bytes as UTF-8 without one trailing
    // newline; nothing when it is empty, too long or not UTF-8. Control
    // characters stay in, for the receiver to refuse.
    static std::optional<QString> urlFromMessage(const QByteArray &message);

    static constexpr int maxUrlBytes = 8192;
    // A connection that has not closed by then is dropped.
    static constexpr qint64 connectionMs = 5000;

signals:
    void urlReceived(const QString &url);
    void showRequested();

private:
    bool send(const QByteArray &message, int timeoutMs) const;

    QString m_name;
    QLocalServer *m_server = nullptr;
    int m_lockFd = -1;
};
