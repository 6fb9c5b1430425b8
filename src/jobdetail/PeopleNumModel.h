#pragma once

#include <QJsonObject>
#include <QString>

// One student that a company hired: texts of the reply record, nulls emptied.
struct PeopleNumModel
{
    QString logo;
    QString name;
    QString schoolname;
    QString registertime;

    static PeopleNumModel initWithDictionary(const QJsonObject &dict);
};
