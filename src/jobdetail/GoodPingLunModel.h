#pragma once

#include <QJsonObject>

// A company's shares of good, middle and bad evaluations, each a fraction of 1
// (0.8 is 80 %); 0 when the reply has no value.
struct GoodPingLunModel
{
    float goodpercent = 0;
    float inpercent = 0;
    float badpercent = 0;

    static GoodPingLunModel initWithDictionary(const QJsonObject &dict);
};
