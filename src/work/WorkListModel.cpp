/*
 * Reads the shared job fields with JobRecord::readFields, then adds the two Work-tab ids, workid
 * and settlementid, as text.
 */
#include "work/WorkListModel.h"

#include "jobs/JobRecord.h"
#include "util/TextValue.h"

WorkListModel WorkListModel::initWithDic(const QJsonObject &dic)
{
    WorkListModel m;
    JobRecord::readFields(m, dic);
    m.workid = TextValue::text(dic, QStringLiteral("workid"));
    m.settlementid = TextValue::text(dic, QStringLiteral("settlementid"));
    return m;
}
