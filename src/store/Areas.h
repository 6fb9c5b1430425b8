#pragma once

#include <QString>

// One row of the region database's "areas" table: a district or county of a city.
struct Areas
{
    QString cityCode;
    QString areaCode;
    QString areaName;

    Areas() = default;
    Areas(const QString &cityCode, const QString &areaCode, const QString &name)
        : cityCode(cityCode), areaCode(areaCode), areaName(name)
    {
    }

    friend bool operator==(const Areas &, const Areas &) = default;
};
