/*
 * Builds the student record from one reply object and turns its stored codes into display texts.
 * initWithDictionary reads every key through one local lambda, so each field gets the same text
 * conversion. The static name lists are built once and shared by the lookups, and each lookup
 * returns an empty text for a code outside its range.
 */
#include "profile/PersonalMsgModel.h"

#include "util/TextValue.h"

#include <QStringList>

PersonalMsgModel PersonalMsgModel::initWithDictionary(const QJsonObject &dic)
{
    // The lambda captures the object by reference and turns the C-string key into a QString, so
    // each field read is a single call.
    auto t = [&dic](const char *key) { return TextValue::text(dic, QString::fromLatin1(key)); };
    PersonalMsgModel m;
    m.telephone = t("telephone");
    m.logo = t("logo");
    m.nickname = t("nickname");
    m.name = t("name");
    m.gender = t("gender");
    m.birthday = t("birthday");
    m.height = t("height");
    m.weight = t("weight");
    m.email = t("email");
    m.isstudent = t("isstudent");
    m.provincename = t("provincename");
    m.province = t("province");
    m.nameCity = t("cityname");
    m.city = t("city");
    m.areaname = t("areaname");
    m.area = t("area");
    m.schoolid = t("schoolid");
    m.schoolname = t("schoolname");
    m.departmentname = t("departmentname");
    m.departmentid = t("departmentid");
    m.degreeid = t("degreeid");
    m.degreename = t("degreename");
    m.majorname = t("majorname");
    m.majorid = t("majorid");
    // Only the first four characters are kept, so "2016-09-01" becomes "2016". Anything shorter
    // than four characters, the empty text included, leaves the year empty.
    const QString year = t("enrollmentyear");
    m.enrollmentyear = year.size() < 4 ? QString() : year.left(4);
    m.foreignid = t("foreignid");
    m.foreignname = t("foreignname");
    m.otherforeign = t("otherforeign");
    // The level is kept as a number, because foreignLevelText checks it against the range 1 to 3.
    m.foreignlevel = TextValue::integerValue(t("foreignlevel"));
    m.selfappraisalids = t("self_appraisalids");
    m.selfappraisalnames = t("labelcontents");
    m.updatetime = t("updatetime");
    m.userid = t("userid");
    m.password = t("password");
    m.createtime = t("createtime");
    m.balance = t("balance");
    m.earnestmoney = t("earnestmoney");
    m.points = t("points");
    m.freetime = t("freetime");
    m.healthcard = t("healthcard");
    m.expectsalaryday = t("expectsalaryday");
    m.expectsalaryhour = t("expectsalaryhour");
    m.cardreverse = t("cardreverse");
    m.cardobverse = t("cardobverse");
    m.cardcode = t("cardcode");
    m.studentcard = t("studentcard");
    m.studentcardcode = t("studentcardcode");
    m.certification = t("certification");
    m.salesname = t("salesname");
    m.salescode = t("salescode");
    return m;
}

bool PersonalMsgModel::isMale() const
{
    // The reading is left to TextValue::boolValue. The field itself stays a text, so callers can
    // still tell an unchosen value, which is empty, from a chosen one.
    return TextValue::boolValue(gender);
}

bool PersonalMsgModel::isStudent() const
{
    return TextValue::boolValue(isstudent);
}

QString PersonalMsgModel::genderText(bool male)
{
    return male ? QStringLiteral("男") : QStringLiteral("女");
}

QString PersonalMsgModel::studentText(bool student)
{
    return student ? QStringLiteral("是") : QStringLiteral("否");
}

const QStringList &PersonalMsgModel::degreeNames()
{
    // This is a function-local static, built on the first call and returned by reference, so a
    // caller may keep the reference for the life of the program.
    static const QStringList names{QStringLiteral("初中"), QStringLiteral("高中"), QStringLiteral("大专"),
                                   QStringLiteral("本科"), QStringLiteral("硕士"), QStringLiteral("博士")};
    return names;
}

const QStringList &PersonalMsgModel::foreignLevelNames()
{
    static const QStringList names{QStringLiteral("日常问候"), QStringLiteral("工作交流"), QStringLiteral("学术交流")};
    return names;
}

QString PersonalMsgModel::degreeText(const QString &degreeid)
{
    bool ok = false;
    const int code = degreeid.toInt(&ok);
    // The id must parse as an integer from 1 to the list size. "4" gives index 3, 本科, while "0",
    // "7" or "abc" give the empty text.
    return ok && code >= 1 && code <= degreeNames().size() ? degreeNames().at(code - 1) : QString();
}

QString PersonalMsgModel::foreignLevelText(qint64 level)
{
    // The range check runs on the 64-bit value before the narrowing to int, so a huge level cannot
    // wrap into the valid range. 2 gives 工作交流.
    return level >= 1 && level <= foreignLevelNames().size() ? foreignLevelNames().at(int(level) - 1) : QString();
}

QString PersonalMsgModel::certificationText(const QString &certification)
{
    static const QStringList names{QStringLiteral("未认证"), QStringLiteral("待认证"), QStringLiteral("已认证"),
                                   QStringLiteral("认证失败")};
    const qint64 code = TextValue::integerValue(certification);
    // Unlike the other lookups, these codes start at 0: "0" gives 未认证, "2" gives 已认证 and "3" gives
    // 认证失败. Negative or larger codes give the empty text.
    return code >= 0 && code < names.size() ? names.at(int(code)) : QString();
}
