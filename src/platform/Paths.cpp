/*
 * Finds the app's folders through QStandardPaths and creates or tightens them to owner-only
 * permissions. documents and caches create their folder on each call through makePrivateFolder,
 * while securePrivateFolders resets the modes of existing folders and their contents. resource
 * resolves bundled files from an override, then the environment, then the executable's folder.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

namespace {
// Empty until setResourceDir is called; while it is empty, resource falls back to the other
// lookups.
QString g_resourceDir;
}

QString appData()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString documents()
{
    const QString dir = appData() + QStringLiteral("/Documents");
    makePrivateFolder(dir);
    return dir;
}

QString caches()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    makePrivateFolder(dir);
    return dir;
}

bool makePrivateFolder(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    // Walks up from dir, collecting the missing ancestors outermost first so that each mkdir finds
    // its parent. For /a/b/c with only /a present, missing becomes [/a/b, /a/b/c].
    QStringList missing;
    QString path = QDir::cleanPath(dir);
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        // At the top of the tree a path is its own parent, so the walk stops there.
        if (parent == path)
            break;
        path = parent;
    }
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &folder : std::as_const(missing)) {
        // A failed mkdir is accepted when a directory is there anyway.
        if (!QDir().mkdir(folder, owner) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(dir).isDir();
}

void securePrivateFolders()
{
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (QFileInfo(cache).isDir())
        QFile::setPermissions(cache, owner);
    // The data folder is small (settings, small files, messages): all of it.
    const QString data = appData();
    if (!QFileInfo(data).isDir())
        return;
    QFile::setPermissions(data, owner);
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Symbolic links are skipped, so their targets keep their permissions.
        if (info.isSymLink())
            continue;
        QFile::setPermissions(info.filePath(), info.isDir() ? owner : privateFile);
    }
}

QString resource(const QString &name, const QString &type)
{
    // The first non-empty source wins: setResourceDir, then PLOK_RESOURCE_DIR, then <exe
    // dir>/resources. For example, name "address" with type "db" gives <dir>/address.db; an empty
    // type adds no dot.
    QString dir = g_resourceDir;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("PLOK_RESOURCE_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    return dir + QLatin1Char('/') + name + (type.isEmpty() ? QString() : QLatin1Char('.') + type);
}

void setResourceDir(const QString &dir)
{
    g_resourceDir = dir;
}

}  // namespace Paths
