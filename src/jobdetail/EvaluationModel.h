#pragma once

#include <QJsonObject>
#include <QString>

// One evaluation that a student gave: texts of the reply record, nulls emptied.
struct EvaluationModel
{
    QString content;
    QString commenttime;
    QString level;  // number of stars, as digit text
    QString name;
    QString logo;

    static EvaluationModel initWithDictionary(const QJsonObject &dict);
};
