/*
 * Sends each URL to a replaceable handler kept in a function-local static, or to QDesktopServices
 * when that handler is empty. openInMaps builds an OpenStreetMap address whose query marks the
 * coordinate and whose fragment centres the map there.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace UrlOpener {

namespace {
Handler &handler()
{
    static Handler h;
    return h;
}
}  // namespace

bool open(const QUrl &url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

bool openInMaps(double latitude, double longitude, const QString &name)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mlat"), QString::number(latitude, 'f', 6));
    query.addQueryItem(QStringLiteral("mlon"), QString::number(longitude, 'f', 6));
    url.setQuery(query);
    // The fragment reads zoom/latitude/longitude, each coordinate with six decimals.
    url.setFragment(QStringLiteral("map=16/%1/%2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6));
    Q_UNUSED(name);
    return open(url);
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

}  // namespace UrlOpener
