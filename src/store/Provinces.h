#pragma once

#include <QString>

// One row of the region database's "provinces" table.
struct Provinces
{
    QString provinceCode;
    QString provinceName;

    Provinces() = default;
    Provinces(const QString &code, const QString &name) : provinceCode(code), provinceName(name) {}

    friend bool operator==(const Provinces &, const Provinces &) = default;
};
