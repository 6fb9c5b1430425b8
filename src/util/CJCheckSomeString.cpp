/*
 * Both checks pass their pattern to UIKongJian::judgeSelectionExpression, which anchors it, so the
 * whole text must match.
 */
#include "util/CJCheckSomeString.h"

#include "util/UIKongJian.h"

bool CJCheckSomeString::checkPhoneNum(const QString &text)
{
    return UIKongJian::judgeSelectionExpression(QStringLiteral("1[34578][0-9]{9}"), text);
}

bool CJCheckSomeString::checkEmailNum(const QString &text)
{
    return UIKongJian::judgeSelectionExpression(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"),
                                                text);
}
