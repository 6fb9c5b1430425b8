/*
 * Stores one JSON list per message kind in a per-user folder under Documents. fileName maps the
 * kind to a file name, and folderPath builds the folder from the stored user id. The private
 * filePath joins the two and gives the empty text when either part is empty, which WriteMsg and
 * returnMsgArray treat as failure. WriteMsg creates the folder, skips writing when the file
 * already holds the same bytes, and otherwise replaces the file through QSaveFile. returnMsgArray
 * reads the file back through msgArrayFromContents.
 */
#include "store/WriteAllMsg.h"

#include "platform/Paths.h"
#include "util/UIKongJian.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Letters, digits, "-" and "_" only (the empty id too): such an id cannot lead the
// folder name out of the Documents folder.
bool isPlainToken(const QString &id)
{
    // Only ASCII ranges are tested, so any non-ASCII letter in the id makes it unusable.
    for (const QChar c : id) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

QString filePath(int msgType)
{
    const QString name = WriteAllMsg::fileName(msgType);
    if (name.isEmpty())
        return QString();
    const QString folder = WriteAllMsg::folderPath();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name;
}

}  // namespace

QString WriteAllMsg::fileName(int msgType)
{
    switch (msgType) {
    case 0:
        return QStringLiteral("focusmsg.plist");
    case 1:
        return QStringLiteral("applymsg.plist");
    case 2:
        return QStringLiteral("wagemsg.plist");
    case 3:
        return QStringLiteral("withdeawalmsg.plist");
    case 4:
        return QStringLiteral("systemmsg.plist");
    default:
        return QString();
    }
}

QString WriteAllMsg::folderPath()
{
    const QString userId = UIKongJian::huoquUserid();
    if (!isPlainToken(userId))
        return QString();
    return Paths::documents() + QLatin1Char('/') + userId + QStringLiteral("AllMsgFolder");
}

bool WriteAllMsg::WriteMsg(const QJsonArray &msgArray, int msgType)
{
    const QString path = filePath(msgType);
    if (path.isEmpty())
        return false;
    if (!Paths::makePrivateFolder(WriteAllMsg::folderPath()))
        return false;
    const QByteArray json = QJsonDocument(msgArray).toJson(QJsonDocument::Indented);
    // A copy that already holds this list is not written again.
    if (QFile current(path); current.size() == json.size() && current.open(QIODevice::ReadOnly)
                             && current.readAll() == json)
        return true;
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the previous list in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(Paths::privateFile);
    // Any byte count short of the full size counts as failure, and cancelWriting discards the
    // temporary file.
    if (file.write(json) != json.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QJsonArray WriteAllMsg::returnMsgArray(int msgType)
{
    const QString path = filePath(msgType);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return msgArrayFromContents(file.readAll());
}

QJsonArray WriteAllMsg::msgArrayFromContents(const QByteArray &contents)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(contents, &error);
    // Valid JSON whose top level is an object or a scalar also gives the empty list.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    return doc.array();
}
