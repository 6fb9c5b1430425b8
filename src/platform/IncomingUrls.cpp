#include "platform/IncomingUrls.h"

#include "platform/Scheduler.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray lockPath(const QString &serverName)
{
    return QFile::encodeName(serverName + QStringLiteral(".lock"));
}
}  // namespace

IncomingUrls::IncomingUrls(const QString &serverName, QObject *parent) : QObject(parent), m_name(serverName) {}

IncomingUrls::~IncomingUrls()
{
    if (m_lockFd >= 0) {
        // Removed while still locked, so that no later start locks a file on its way out.
        ::unlink(lockPath(m_name).constData());
        ::close(m_lockFd);
    }
}

QString IncomingUrls::urlFromArguments(const QStringList &arguments)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    for (int i = 1; i < arguments.size(); ++i) {
        if (scheme.match(arguments[i]).hasMatch())
            return arguments[i];
    }
    return {};
}

std::optional<QString> IncomingUrls::urlFromMessage(const QByteArray &message)
{
    QByteArray bytes = message;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.isEmpty() || bytes.size() > maxUrlBytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString url = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return url;
}

bool IncomingUrls::claimFirstInstance()
{
    if (m_lockFd >= 0)
        return true;
    // The kernel drops the lock with the process that holds it, so a lock left by
    // a process that is gone never stands in the way, and nothing waits for the disk.
    const QByteArray path = lockPath(m_name);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        // The instance that held it removes the file as it ends: the lock counts
        // only on the file that is still there.
        struct stat locked;
        struct stat current;
        if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &current) == 0 && locked.st_dev == current.st_dev
            && locked.st_ino == current.st_ino) {
            m_lockFd = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

bool IncomingUrls::sendToRunningInstance(const QString &url, int timeoutMs) const
{
    const QByteArray data = url.toUtf8();
    if (data.isEmpty() || data.size() > maxUrlBytes)
        return false;
    return send(data + '\n', timeoutMs);
}

bool IncomingUrls::askRunningInstanceToShow(int timeoutMs) const
{
    return send(QByteArrayLiteral("\n"), timeoutMs);
}

bool IncomingUrls::send(const QByteArray &message, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool IncomingUrls::listen()
{
    if (m_server)
        return m_server->isListening();
    if (!claimFirstInstance())
        return false;
    // Holding the lock, any socket by that name was left by an instance that is gone.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    // Only this user's processes may hand us URLs.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            auto tooLong = std::make_shared<bool>(false);
            QPointer<QLocalSocket> guard(socket);
            Scheduler::after(socket, connectionMs, [guard, tooLong]() {
                if (guard) {
                    *tooLong = true;  // never finished: nothing is delivered
                    guard->abort();
                }
            });
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, tooLong]() {
                buffer->append(socket->readAll());
                if (buffer->size() > maxUrlBytes + 1) {
                    *tooLong = true;
                    buffer->clear();
                    socket->abort();
                }
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer, tooLong]() {
                socket->deleteLater();
                if (*tooLong)
                    return;
                buffer->append(socket->readAll());
                if (*buffer == "\n")
                    emit showRequested();
                else if (const std::optional<QString> url = urlFromMessage(*buffer))
                    emit urlReceived(*url);
            });
        }
    });
    return true;
}
