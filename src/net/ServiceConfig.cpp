/*
 * Builds the service's URLs from a base chosen in order: the override from setBaseUrl, then the
 * environment variable (read on each call), then the build setting.
 */
#include "net/ServiceConfig.h"

#include "BuildConfig.h"

namespace ServiceConfig {

namespace {
QString g_override;

QString trimmed(QString url)
{
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
}  // namespace

QString baseUrl()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString env = qEnvironmentVariable("PLOK_SERVICE_URL");
    if (!env.isEmpty())
        return trimmed(env);
    return trimmed(QString::fromUtf8(BuildConfig::serviceUrl));
}

void setBaseUrl(const QString &url)
{
    g_override = trimmed(url);
}

QUrl studentUrl(const QString &path)
{
    return QUrl(baseUrl() + QStringLiteral("/student/") + path, QUrl::TolerantMode);
}

QUrl hostUrl(const QString &path)
{
    return QUrl(baseUrl() + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path),
                QUrl::TolerantMode);
}

}  // namespace ServiceConfig
