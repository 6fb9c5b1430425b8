#pragma once

#include <QJsonObject>
#include <QString>

// One foreign language of the service's list.
struct LanguageModel
{
    QString languageName;  // "foreignname"
    QString languageCode;  // "foreignid"

    static LanguageModel initWith(const QJsonObject &dic);
};
