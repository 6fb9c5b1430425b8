/*
 * Turns service records into rows, and reads the number out of a distance text: "相距1.2km" is read
 * as 1.2.
 */
#include "jobs/JobRows.h"

#include "util/TextValue.h"

#include <QRegularExpression>

float JobRowText::distanceNumber(const QString &text)
{
    static const QRegularExpression notNumber(QStringLiteral("[^0-9.]"));
    QString digits = text;
    digits.remove(notNumber);
    return float(TextValue::doubleValue(digits));
}

WorkJianModel JobRows::derive(const QJsonObject &record)
{
    WorkJianModel m = WorkJianModel::initWithDic(record);
    m.setStateFromWindow();
    return m;
}

void JobRows::addRecords(const QJsonArray &records)
{
    // A value that is not an object becomes an empty record.
    for (const QJsonValue &record : records)
        add(derive(record.toObject()));
}
