#include "platform/IncomingUrls.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStringList>

IncomingUrls::IncomingUrls(const QString &serverName, QObject *parent) : QObject(parent), m_name(serverName) {}

IncomingUrls::~IncomingUrls() = default;

QString IncomingUrls::urlFromArguments(const QStringList &arguments)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    for (int i = 1; i < arguments.size(); ++i) {
        if (scheme.match(arguments[i]).hasMatch())
            return arguments[i];
    }
    return {};
}

bool IncomingUrls::sendToRunningInstance(const QString &url, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray data = url.toUtf8().left(maxUrlBytes) + '\n';
    socket.write(data);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool IncomingUrls::listen()
{
    m_server = new QLocalServer(this);
    // Only this user's processes may hand us URLs.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by an instance that crashed: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
                if (socket->bytesAvailable() > maxUrlBytes + 1 && !socket->canReadLine()) {
                    socket->abort();
                    return;
                }
                while (socket->canReadLine()) {
                    const QString url = QString::fromUtf8(socket->readLine()).trimmed();
                    if (!url.isEmpty())
                        emit urlReceived(url);
                }
            });
        }
    });
    return true;
}
