#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Paths {

namespace {
QString g_resourceDir;
}

QString appData()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString documents()
{
    const QString dir = appData() + QStringLiteral("/Documents");
    QDir().mkpath(dir);
    return dir;
}

QString resource(const QString &name, const QString &type)
{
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
