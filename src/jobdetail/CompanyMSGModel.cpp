/*
 * Fills a CompanyMSGModel from a JSON reply object by walking a table that pairs each reply key
 * with a pointer to the string member it fills. TextValue::text turns each value into text, so the
 * struct needs no code of its own per field. Adding a field takes one more table entry, with the
 * key spelled exactly as the service sends it.
 */
#include "jobdetail/CompanyMSGModel.h"

#include "util/TextValue.h"

CompanyMSGModel CompanyMSGModel::initWithDictionary(const QJsonObject &dict)
{
    CompanyMSGModel m;
    // Pairs a reply key with a pointer to a member, so a single loop can write any string field of
    // the model.
    struct Field
    {
        const char *key;
        QString CompanyMSGModel::*member;
    };
    // The table is static, so it is built once and shared by every call. Keys must match the reply
    // exactly, including spellings such as "provice" and "idchardpositive", or the member stays as
    // TextValue::text returns for a missing key.
    static const Field fields[] = {
        {"buslogo", &CompanyMSGModel::buslogo},
        {"bustype", &CompanyMSGModel::bustype},
        {"areaname", &CompanyMSGModel::areaname},
        {"updatetime", &CompanyMSGModel::updatetime},
        {"deposit", &CompanyMSGModel::deposit},
        {"userid", &CompanyMSGModel::userid},
        {"buscontent", &CompanyMSGModel::buscontent},
        {"buslicense", &CompanyMSGModel::buslicense},
        {"provicename", &CompanyMSGModel::provicename},
        {"busimgcertification", &CompanyMSGModel::busimgcertification},
        {"idchardpositive", &CompanyMSGModel::idchardpositive},
        {"city", &CompanyMSGModel::city},
        {"busimg3", &CompanyMSGModel::busimg3},
        {"createtime", &CompanyMSGModel::createtime},
        {"busimg1", &CompanyMSGModel::busimg1},
        {"busimg2", &CompanyMSGModel::busimg2},
        {"balance", &CompanyMSGModel::balance},
        {"username", &CompanyMSGModel::username},
        {"area", &CompanyMSGModel::area},
        {"buscode", &CompanyMSGModel::buscode},
        {"rztype", &CompanyMSGModel::rztype},
        {"oncertification", &CompanyMSGModel::oncertification},
        {"busscale", &CompanyMSGModel::busscale},
        {"regionalname", &CompanyMSGModel::regionalname},
        {"points", &CompanyMSGModel::points},
        {"catename", &CompanyMSGModel::catename},
        {"busfullname", &CompanyMSGModel::busfullname},
        {"idchardopposite", &CompanyMSGModel::idchardopposite},
        {"bushomepage", &CompanyMSGModel::bushomepage},
        {"cateid", &CompanyMSGModel::cateid},
        {"provice", &CompanyMSGModel::provice},
        {"hdpj", &CompanyMSGModel::hdpj},
        {"zprs", &CompanyMSGModel::zprs},
        {"isdelete", &CompanyMSGModel::isdelete},
        {"zpgw", &CompanyMSGModel::zpgw},
        {"failurereason", &CompanyMSGModel::failurereason},
        {"certification", &CompanyMSGModel::certification},
        {"email", &CompanyMSGModel::email},
        {"address", &CompanyMSGModel::address},
        {"telephoneqh", &CompanyMSGModel::telephoneqh},
        {"staffid", &CompanyMSGModel::staffid},
        {"cityname", &CompanyMSGModel::cityname},
        {"telephone", &CompanyMSGModel::telephone},
        {"isFocus", &CompanyMSGModel::isFocus},
        {"busimg", &CompanyMSGModel::busimg},
    };
    // The expression m.*(f.member) picks the member of m that the entry points at. Every key in
    // the table is ASCII, which is why the Latin-1 conversion is enough.
    for (const Field &f : fields)
        m.*(f.member) = TextValue::text(dict, QString::fromLatin1(f.key));
    return m;
}
