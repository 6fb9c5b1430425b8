#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Delivery of URLs opened from outside: the first instance takes a URL from its
// command line and listens on a local socket (private to the user) for the URLs
// handed to later instances, which pass them on and exit.
class IncomingUrls final : public QObject
{
    Q_OBJECT

public:
    explicit IncomingUrls(const QString &serverName, QObject *parent = nullptr);
    ~IncomingUrls() override;

    // The URL among the arguments (the first one with a scheme such as "tembrook://").
    static QString urlFromArguments(const QStringList &arguments);
    // Hands the URL to a running instance; true when one took it.
    bool sendToRunningInstance(const QString &url, int timeoutMs = 1000) const;
    // Starts listening for later URLs; false when the name is taken.
    bool listen();

    static constexpr int maxUrlBytes = 8192;

signals:
    void urlReceived(const QString &url);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
