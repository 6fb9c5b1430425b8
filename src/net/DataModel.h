#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The reply envelope of every server call.
class DataModel
{
public:
    qint64 bflag = 0;          // "bflag": 1 means handled
    QString prompt = QStringLiteral("");  // "prompt"
    QString msg = QStringLiteral("");     // "msg": the text shown on failure
    bool success = false;      // "success"
    QJsonArray successDataAry; // "defaultAList": the records; screens may change them

    // From the parsed reply; anything but a JSON object gives the empty envelope.
    static DataModel initWithDictionary(const QJsonValue &reply);
    // From a raw reply body; a body that is not JSON gives the empty envelope.
    static DataModel fromBody(const QByteArray &body);

    // bflag 1 and success true.
    bool isHandled() const { return bflag == 1 && success; }
    // Record i of successDataAry; an empty record when out of range or not an object.
    QJsonObject record(int index) const;
    int recordCount() const { return int(successDataAry.size()); }
};
