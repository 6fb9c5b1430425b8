/*
 * Builds the reply envelope from a raw body or a parsed JSON value, reading each field through
 * TextValue, and reads single records back out of its defaultAList array.
 */
#include "net/DataModel.h"

#include "util/TextValue.h"

#include <QJsonDocument>

DataModel DataModel::initWithDictionary(const QJsonValue &reply)
{
    DataModel model;
    // A non-object reply keeps the defaults, bflag 0 and success false, so isHandled is false for
    // it.
    if (!reply.isObject())
        return model;
    const QJsonObject o = reply.toObject();
    model.bflag = TextValue::integerValue(TextValue::text(o, QStringLiteral("bflag")));
    model.prompt = TextValue::text(o, QStringLiteral("prompt"));
    model.msg = TextValue::text(o, QStringLiteral("msg"));
    model.success = TextValue::boolValue(TextValue::text(o, QStringLiteral("success")));
    // A missing or non-array defaultAList leaves successDataAry empty, so recordCount is 0.
    const QJsonValue list = o.value(QStringLiteral("defaultAList"));
    if (list.isArray())
        model.successDataAry = list.toArray();
    return model;
}

DataModel DataModel::fromBody(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Both a parse error and a top-level array give the empty envelope without reaching
    // initWithDictionary.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return initWithDictionary(doc.object());
}

QJsonObject DataModel::record(int index) const
{
    if (index < 0 || index >= successDataAry.size())
        return {};
    const QJsonValue v = successDataAry.at(index);
    return v.isObject() ? v.toObject() : QJsonObject();
}
