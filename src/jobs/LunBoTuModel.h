#pragma once

#include <QJsonObject>
#include <QString>

// A banner of the home tab, or one line of a banner's detail. Every value is text,
// with missing and null values empty.
struct LunBoTuModel
{
    // A banner (job "getHomeLbt").
    QString title;
    QString image;
    QString imageid;
    QString serialno;
    QString city;
    QString province;
    QString cityName;
    // A detail line (job "getHomeLbtDetail").
    QString Dimageid;
    QString Ddetailimg;
    QString Ddetails;
    QString Ddetailid;

    static LunBoTuModel initWithdict(const QJsonObject &dict);
    static LunBoTuModel initWithDetailMsg(const QJsonObject &dict);
};
