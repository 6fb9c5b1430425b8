/*
 * Builds a followed-company record from one reply object, reading each field through
 * TextValue::text; the record's id comes from the key "id".
 */
#include "profile/EnterpriseModel.h"

#include "util/TextValue.h"

EnterpriseModel EnterpriseModel::initWithDictionary(const QJsonObject &dict)
{
    auto text = [&dict](const char *key) { return TextValue::text(dict, QString::fromLatin1(key)); };
    EnterpriseModel m;
    m.buslogo = text("buslogo");
    m.AEPid = text("id");
    m.userid = text("userid");
    m.code = text("code");
    m.type = text("type");
    m.busfullname = text("busfullname");
    return m;
}
