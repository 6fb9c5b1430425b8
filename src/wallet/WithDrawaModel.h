#pragma once

#include <QJsonObject>
#include <QString>

// One account transaction. The texts are the values as the service sent them,
// unreplaced: a missing key reads "(null)", a null "<null>".
struct WithDrawaModel
{
    QString amounts;
    QString tradename;
    QString userid;
    QString isdelete;
    QString tradeway;
    QString ordercode;
    QString tradetime;
    QString tradetype;
    QString tradestate;  // "0" pending, "1" completed, "2" failed
    bool isselect = false;
    qint64 tag = 0;

    static WithDrawaModel initWithJiaoYI(const QJsonObject &record);
    // "状态:待完成", "状态:已完成", "状态:交易失败" or nothing, by the state's integer value.
    static QString stateText(const QString &tradestate);
};

// One points record.
struct IntegralSubsidiaryModel
{
    QString timeStr;   // "msgtime"
    QString jiFenStr;  // "jifen"
    QString msgStr;    // "msgcontent"
    bool isselected = false;
    qint64 tag = 0;

    static IntegralSubsidiaryModel initWithDictionary(const QJsonObject &dic);
};
