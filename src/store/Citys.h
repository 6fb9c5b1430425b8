#pragma once

#include <QString>

// One row of the region database's "cities" table. A municipality (北京市, 上海市,
// 天津市, 重庆市) has one city row carrying its own name.
struct Citys
{
    QString provinceCode;
    QString cityCode;
    QString cityName;

    Citys() = default;
    Citys(const QString &code, const QString &cityCode, const QString &name)
        : provinceCode(code), cityCode(cityCode), cityName(name)
    {
    }

    friend bool operator==(const Citys &, const Citys &) = default;
};
