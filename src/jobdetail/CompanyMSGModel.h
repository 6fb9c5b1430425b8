#pragma once

#include <QJsonObject>
#include <QString>

// A company's record as the service returns it. Every field is the text of the
// reply value under the same key, nulls and missing values emptied.
struct CompanyMSGModel
{
    QString buslogo, bustype, areaname, updatetime, deposit, userid;
    QString buscontent;  // the introduction
    QString buslicense, provicename, busimgcertification, idchardpositive, city, busimg3, createtime, busimg1,
        busimg2, balance, username, area;
    QString buscode;  // the company's code
    QString rztype, oncertification, busscale, regionalname, points, catename, busfullname, idchardopposite,
        bushomepage, cateid, provice;
    QString hdpj;  // evaluations received
    QString zprs;  // students hired
    QString isdelete;
    QString zpgw;  // jobs posted
    QString failurereason, certification, email, address, telephoneqh, staffid, cityname, telephone;
    QString isFocus;  // "1": the student follows the company
    QString busimg;   // picture addresses joined by ","

    static CompanyMSGModel initWithDictionary(const QJsonObject &dict);
};
