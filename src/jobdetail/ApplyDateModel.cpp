#include "jobdetail/ApplyDateModel.h"

// Missing keys give empty texts. The selection always starts as "0", whatever the dictionary
// holds.
ApplyDateModel ApplyDateModel::initWithDictionary(const QMap<QString, QString> &dict)
{
    ApplyDateModel model;
    model.strdate = dict.value(QStringLiteral("strdate"));
    model.strweek = dict.value(QStringLiteral("strweek"));
    model.strtime = dict.value(QStringLiteral("strtime"));
    model.datetime = dict.value(QStringLiteral("datetime"));
    model.isSelect = QStringLiteral("0");
    return model;
}
