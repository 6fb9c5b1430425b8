#pragma once

#include <QJsonObject>
#include <QString>

// One bound withdrawal account of the account reply.
struct MyWalletModel
{
    QString accountname;  // the holder's name as bound
    QString userid;       // the owner's user id
    QString type;         // "1" Alipay, "2" WeChat
    QString accountid;    // the account id

    static MyWalletModel initWithDictionary(const QJsonObject &record);
};

// The account itself (balance, earnest money and points) as the service keeps it.
struct WalletDetailsModel
{
    QString balance;
    QString accountid;
    QString earnestmoney;
    QString points;

    static WalletDetailsModel initWithDictionary(const QJsonObject &record);
};
