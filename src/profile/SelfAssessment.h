#pragma once

#include <QJsonObject>
#include <QString>

// One self-appraisal label of the service's list.
struct SelfAssessment
{
    QString labelcontent;  // "labelcontent"
    QString labelid;       // "labelid"

    static SelfAssessment initWith(const QJsonObject &dic);
};
