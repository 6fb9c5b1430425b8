#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens URLs in other applications: web pages, telephone numbers, the maps application.
// Tests replace the handler to record what would be opened.
namespace UrlOpener {

bool open(const QUrl &url);
// Shows a place in the maps application (a standard map at the coordinate).
bool openInMaps(double latitude, double longitude, const QString &name);

using Handler = std::function<bool(const QUrl &)>;
// Replaces the platform's handler (QDesktopServices); an empty handler restores it.
void setHandler(Handler handler);

}  // namespace UrlOpener
