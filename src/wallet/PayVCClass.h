#pragma once

#include <QJsonObject>
#include <QString>

// One payment channel as the payment screen lists it.
struct PayVCClass
{
    QString logoStr;  // image name of the channel's logo
    QString mainStr;  // the channel's name
    QString viceStr;  // a recommendation line
    QString YESORNO;  // "1" when chosen, "0" when not

    static PayVCClass initWithDictionary(const QJsonObject &dic);
};

// Payment keys of a merchant account, as a record. The client holds no such data:
// nothing creates one.
struct ZhiFuBaoModel
{
    QString publicKey;
    QString Key;
    QString privateKey;
    QString PID;
    QString ordercode;
    QString email;

    static ZhiFuBaoModel initWithDictionary(const QJsonObject &dic);
};
