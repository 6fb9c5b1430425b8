// The pages that shared links open: a job shared from its detail (studentUser
// "toShareJob") and a student's referral link ("/share/register.html"). Every
// text that comes from the request or the world is escaped into the page.
#include "DemoRecord.h"
#include "DemoService.h"

using DemoRecord::text;

namespace {

QString orDefault(const QString &value, const QString &fallback)
{
    // Whitespace-only text counts as empty, but a value with real text is returned untrimmed.
    return value.trimmed().isEmpty() ? fallback : value;
}

// "13800138000" as "138****8000"; anything shorter is shown as it is.
QString maskedTelephone(const QString &telephone)
{
    // Length is counted in UTF-16 units; any length other than 11, longer ones included, is shown
    // whole.
    return telephone.size() == 11 ? telephone.left(3) + QStringLiteral("****") + telephone.right(4) : telephone;
}

// salarytype 1, 2 and 3 add a per-hour, per-day and per-order unit, e.g. salary 20 with type 2
// gives "20元/天"; any other or missing type gives the bare salary.
QString payText(const QJsonObject &job)
{
    const QString salary = text(job, QStringLiteral("salary"));
    const QString type = text(job, QStringLiteral("salarytype"));
    if (type == QLatin1String("1"))
        return salary + QStringLiteral("元/时");
    if (type == QLatin1String("2"))
        return salary + QStringLiteral("元/天");
    if (type == QLatin1String("3"))
        return salary + QStringLiteral("元/单");
    return salary;
}

}  // namespace

ServiceReply demoPage(const QString &title, const QStringList &paragraphs, int status)
{
    // Title and paragraphs are HTML-escaped before substitution, so callers pass plain text; the
    // title fills both %1 placeholders, in the tab title and the heading.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>%1</title>\n</head>\n<body>\n<h2>%1</h2>\n")
                       .arg(title.toHtmlEscaped());
    for (const QString &p : paragraphs)
        html += QStringLiteral("<p>%1</p>\n").arg(p.toHtmlEscaped());
    // A fixed closing paragraph follows the given ones, and the page is sent as UTF-8 HTML with
    // the caller's status.
    html += QStringLiteral("<p>演示服务的页面</p>\n</body>\n</html>\n");
    return ServiceReply::raw(status, html.toUtf8(), "text/html;charset=UTF-8");
}

void installShareOperations(DemoService &service)
{
    // A shared job (fetched with GET, the job code in the address).
    service.addOperation(QStringLiteral("studentUser"), QStringLiteral("toShareJob"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString code = r.field(QStringLiteral("jobcode"));
        // An empty code is treated as not found without a lookup, since find would otherwise match
        // the first job that has no jobcode.
        const int i = code.isEmpty() ? -1 : s.find(QStringLiteral("jobs"), QStringLiteral("jobcode"), code);
        // The 404 page repeats the requested code, escaped by demoPage.
        if (i < 0)
            return demoPage(QStringLiteral("岗位不存在"),
                            {QStringLiteral("没有找到岗位%1,它可能已经下架。").arg(code)}, 404);
        const QJsonObject job = s.table(QStringLiteral("jobs")).at(i).toObject();
        const QString start = text(job, QStringLiteral("jobstartdate"));
        const QString end = text(job, QStringLiteral("jobenddate"));
        const QString from = text(job, QStringLiteral("jobstarttime"));
        const QString to = text(job, QStringLiteral("jobendtime"));
        // City, area and address are joined without separators; when all three are empty,
        // orDefault shows the placeholder text instead.
        const QString place = text(job, QStringLiteral("cityname")) + text(job, QStringLiteral("areaname"))
                              + text(job, QStringLiteral("address"));
        // Only the start date and start time decide between a range and the placeholder, so a
        // start with no end shows as "start~".
        return demoPage(orDefault(text(job, QStringLiteral("jobname")), QStringLiteral("兼职岗位")),
                        {orDefault(text(job, QStringLiteral("busfullname")), QStringLiteral("用人单位")),
                         QStringLiteral("日期:") + (start.isEmpty() ? QStringLiteral("日期不限") : start + QLatin1Char('~') + end),
                         QStringLiteral("时间:") + (from.isEmpty() ? QStringLiteral("时间不限") : from + QLatin1Char('~') + to),
                         QStringLiteral("地点:") + orDefault(place, QStringLiteral("工作地点不限")),
                         QStringLiteral("报酬:") + payText(job),
                         text(job, QStringLiteral("jobdescription")),
                         QStringLiteral("打开Plok,搜索“%1”即可查看岗位并报名。").arg(text(job, QStringLiteral("jobname")))});
    });

    // A referral link: who invites, and how to join.
    service.addPage(QStringLiteral("/share/register.html"), [](DemoService &s, const RecordedRequest &r) {
        // An unknown or absent referrer still gets the page with a generic inviter; a known one is
        // named by nickname or, when that is blank, by the masked telephone.
        const int i = s.find(QStringLiteral("students"), QStringLiteral("userid"), r.field(QStringLiteral("referrer")));
        QString who = QStringLiteral("你的朋友");
        if (i >= 0) {
            const QJsonObject student = s.table(QStringLiteral("students")).at(i).toObject();
            who = orDefault(text(student, QStringLiteral("nickname")), maskedTelephone(text(student, QStringLiteral("telephone"))));
        }
        return demoPage(QStringLiteral("加入Plok"),
                        {QStringLiteral("%1邀请你加入Plok。").arg(who),
                         QStringLiteral("在Plok里有自由职业、公益、兼职、实习、推广等等工作,我们一起来吧。"),
                         QStringLiteral("打开Plok,在登录页点击“立即注册”,用手机号和短信验证码即可注册。")});
    });
}
