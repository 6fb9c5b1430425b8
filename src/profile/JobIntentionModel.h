#pragma once

#include <QJsonObject>
#include <QString>

// One kind of post a student may want, from a record of job "loadJobPostList".
// Both values are texts with nulls emptied; a record without an id gives a model
// without one (hasPostid() false), which the screens leave out.
struct JobIntentionModel
{
    QString postid;
    QString postname;

    static JobIntentionModel initWithDictionary(const QJsonObject &record);
    bool hasPostid() const { return !postid.isEmpty(); }
};
