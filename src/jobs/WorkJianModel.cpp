/*
 * Builds a job row from a service record, then derives its application-state text. The window's
 * dates are checked first, and the applied flag last, so each later rule overrides the one before
 * it.
 */
#include "jobs/WorkJianModel.h"

#include "jobs/JobRecord.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

WorkJianModel WorkJianModel::initWithDic(const QJsonObject &dic)
{
    WorkJianModel m;
    JobRecord::readFields(m, dic);
    // An empty tag text is replaced by the fixed placeholder, so the row always has some tag text
    // to show.
    if (m.labelnames.isEmpty())
        m.labelnames = QStringLiteral("无岗位说明");
    m.isApply = TextValue::boolValue(TextValue::text(dic, QStringLiteral("isApply")));
    return m;
}

void WorkJianModel::setStateFromWindow()
{
    // Both dates need at least ten characters. A shorter or empty date skips the window check and
    // leaves the state as it was built.
    if (applystartdate.size() >= 10 && applyenddate.size() >= 10) {
        // Only the first ten characters of the end date are compared, so a time part after the
        // date plays no part.
        if (UIKongJian::compearNowTime(applyenddate.left(10)) == 1)
            baoMingState = QStringLiteral("报名结束");
        // A window opening later than now wins over a past last day.
        if (UIKongJian::compearNowTime(applystartdate) == -1)
            baoMingState = QStringLiteral("未开始");
    }
    // Applying overrides both window states: an applied job reads "已报名" even when its window is
    // closed or not yet open.
    if (isApply)
        baoMingState = QStringLiteral("已报名");
}
