#pragma once

#include <QString>
#include <QUrl>

// Where the service lives: scheme, host and port, the part before "/student/".
// The build setting PLOK_SERVICE_URL gives the default; the environment variable
// PLOK_SERVICE_URL overrides it; tests set it directly.
namespace ServiceConfig {

QString baseUrl();
void setBaseUrl(const QString &url);  // empty: back to the environment or the build default

// base + "/student/" + path, e.g. studentUrl("job.h8?reqCode=getJobByCondition").
QUrl studentUrl(const QString &path);
// A page or picture on the service's host: base + path ("/ht-qysj/yonghuxieyi.html").
QUrl hostUrl(const QString &path);

}  // namespace ServiceConfig
