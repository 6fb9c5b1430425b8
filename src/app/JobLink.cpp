#include "app/JobLink.h"

#include <QStringList>

namespace JobLink {

Reading read(const QString &url)
{
    const QString malformed = QStringLiteral("接收的数据格式错误!");
    for (const QChar c : url) {
        if (c.category() == QChar::Other_Control)
            return {QString(), malformed};
    }
    // The piece after the first "//", up to a second one if there is one.
    const QStringList pieces = url.split(QStringLiteral("//"));
    const QString piece = pieces.size() > 1 ? pieces.at(1) : QString();
    if (!piece.startsWith(QLatin1String("jobcode=")))
        return {QString(), malformed};
    const QStringList parts = piece.split(QLatin1Char('='));
    const QString jobCode = parts.size() > 1 ? parts.at(1) : QString();
    if (jobCode.isEmpty())
        return {QString(), QStringLiteral("未发现对应岗位编号!")};
    return {jobCode, QString()};
}

}  // namespace JobLink
