// Banner and campus-gate operations of the demo world: tables "banners" and
// "bannerdetails"; picture paths in them are served by the demo's own host.
#include "DemoService.h"

#include <QJsonObject>

namespace {

// toVariant().toString() turns a JSON number into its text, so a "city" or "imageid" stored as a
// number still compares with the request's text field.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// A path of the demo's www folder becomes an address on its host.
QJsonObject withHost(const DemoService &s, QJsonObject record, const QString &key)
{
    // The record is taken by value and the changed copy returned. Only a value starting with '/'
    // gets baseUrl() in front, so "/img/a.png" becomes baseUrl() + "/img/a.png", while a full
    // address is left as is.
    const QString path = text(record, key);
    if (path.startsWith(QLatin1Char('/')))
        record.insert(key, s.baseUrl() + path);
    return record;
}

}  // namespace

void installDiscoveryOperations(DemoService &service)
{
    service.addOperation(QStringLiteral("job"), QStringLiteral("getHomeLbt"),
                         [](DemoService &s, const RecordedRequest &request) {
                             QJsonArray rows;
                             for (const QJsonValue &row : s.table(QStringLiteral("banners"))) {
                                 const QJsonObject banner = row.toObject();
                                 // Banners are kept only for an exact match of the requested city,
                                 // in table order; no match gives an ok reply with an empty list.
                                 if (text(banner, QStringLiteral("city")) == request.field(QStringLiteral("city")))
                                     rows.append(withHost(s, banner, QStringLiteral("image")));
                             }
                             return ServiceReply::ok(rows);
                         });
    service.addOperation(QStringLiteral("job"), QStringLiteral("getHomeLbtDetail"),
                         [](DemoService &s, const RecordedRequest &request) {
                             QJsonArray rows;
                             for (const QJsonValue &row : s.table(QStringLiteral("bannerdetails"))) {
                                 const QJsonObject line = row.toObject();
                                 // Every detail line of the requested banner is returned, each
                                 // with its "detailimg" path made an address on the host.
                                 if (text(line, QStringLiteral("imageid")) == request.field(QStringLiteral("imageid")))
                                     rows.append(withHost(s, line, QStringLiteral("detailimg")));
                             }
                             return ServiceReply::ok(rows);
                         });
    // Schools taking part: the demo student's record says whether its school does.
    service.addOperation(QStringLiteral("studentUser"), QStringLiteral("isOpenSchool"),
                         [](DemoService &s, const RecordedRequest &request) {
                             const int i = s.find(QStringLiteral("students"), QStringLiteral("userid"),
                                                  request.field(QStringLiteral("userid")));
                             if (i < 0)
                                 return ServiceReply::refused(QStringLiteral("用户不存在"));
                             const QJsonObject student = s.table(QStringLiteral("students")).at(i).toObject();
                             // Only the exact text "0" refuses; a student record without
                             // "schoolopen", or with any other value, gets a plain ok.
                             if (text(student, QStringLiteral("schoolopen")) == QLatin1String("0"))
                                 return ServiceReply::refused(QStringLiteral("你所在的学校暂未开通校内兼职"));
                             return ServiceReply::ok();
                         });
}
