// Student record and resume operations of the demo world: tables "students"
// (shared with the account operations), "pictures" (personal photos), "schools",
// "languages" and "appraisalLabels". Uploaded pictures are kept in the world's
// table "uploads" (their bytes in base64, with their content type) and served back
// under "/student/upload.h8?reqCode=<id>".
#include "DemoRecord.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Names of the tables this file reads and writes.
const QString students = QStringLiteral("students");
const QString pictures = QStringLiteral("pictures");
const QString uploads = QStringLiteral("uploads");

QString text(const QJsonObject &record, const QString &key)
{
    // Missing keys give empty text, which later lookups treat as "no value".
    return record.value(key).toVariant().toString();
}

// Addresses in the tables may be paths on the service's host.
QString absolute(DemoService &s, const QString &address)
{
    // Only paths starting with "/" get the base address in front; other addresses, and empty text,
    // are returned unchanged.
    if (address.startsWith(QLatin1Char('/')))
        return s.baseUrl() + address;
    return address;
}

// Code to name of the region data set the client's region picker uses.
const QHash<QString, QString> &regionNames(const QString &dataDir)
{
    // Filled on the first call only. loaded is set before the files are read, so missing files are
    // not retried, and later calls return the same map whatever dataDir they pass.
    static QHash<QString, QString> names;
    static bool loaded = false;
    if (loaded)
        return names;
    loaded = true;
    // The region files are looked for two folders above the data directory.
    const QString folder = dataDir + QStringLiteral("/../../resources/region/");
    // provinces: code,name; cities: province,code,name; areas: city,code,name
    const QList<QPair<QString, int>> files{{QStringLiteral("provinces.csv"), 0},
                                           {QStringLiteral("cities.csv"), 1},
                                           {QStringLiteral("areas.csv"), 1}};
    // codeColumn is 0 for provinces and 1 for cities and areas, and the name is the next column. A
    // city row "P,C,N" maps C to N.
    for (const auto &[file, codeColumn] : files) {
        QFile f(folder + file);
        // A file that cannot be opened is skipped, and its codes then have no names.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        in.readLine();  // header
        while (!in.atEnd()) {
            // A plain comma split with no quoting; rows with too few columns are skipped, and a
            // repeated code keeps the later name.
            const QStringList cols = in.readLine().split(QLatin1Char(','));
            if (cols.size() > codeColumn + 1)
                names.insert(cols.at(codeColumn), cols.at(codeColumn + 1));
        }
    }
    return names;
}

QString lookup(DemoService &s, const QString &table, const QString &idField, const QString &id,
               const QString &nameField)
{
    const int i = s.find(table, idField, id);
    // Empty text when no row has the id.
    return i < 0 ? QString() : text(s.table(table).at(i).toObject(), nameField);
}

// The record as the service sends it: names joined to the stored codes. A password
// kept as a digest is never handed out: the record then carries none, and the
// service alone judges a current password.
QJsonObject recordReply(DemoService &s, QJsonObject student)
{
    // The password is blanked rather than removed, so the key is still present in the reply.
    if (DemoRecord::isPasswordDigest(text(student, QStringLiteral("password"))))
        student.insert(QStringLiteral("password"), QString());
    static const QStringList degrees{QStringLiteral("初中"), QStringLiteral("高中"), QStringLiteral("大专"),
                                     QStringLiteral("本科"), QStringLiteral("硕士"), QStringLiteral("博士")};
    // degreeid 1 to 6 indexes the list: 4 gives "本科". Anything else, including empty text, gives
    // an empty name.
    const int degree = text(student, QStringLiteral("degreeid")).toInt();
    student.insert(QStringLiteral("degreename"), degree >= 1 && degree <= 6 ? degrees.at(degree - 1) : QString());
    const QString foreignId = text(student, QStringLiteral("foreignid"));
    // A foreignid below 1 ("0", "-1" or empty) gets no language name.
    student.insert(QStringLiteral("foreignname"),
                   foreignId.toInt() >= 1 ? lookup(s, QStringLiteral("languages"), QStringLiteral("foreignid"),
                                                    foreignId, QStringLiteral("foreignname"))
                                          : QString());
    QStringList labels;
    // An unknown label id adds an empty entry, so ids "1,9" with 9 unknown give the first label
    // followed by a trailing ",".
    for (const QString &id : text(student, QStringLiteral("self_appraisalids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        labels << lookup(s, QStringLiteral("appraisalLabels"), QStringLiteral("labelid"), id,
                         QStringLiteral("labelcontent"));
    student.insert(QStringLiteral("labelcontents"), labels.join(QLatin1Char(',')));
    // Region codes absent from the map give empty names.
    const auto &regions = regionNames(s.dataDir());
    student.insert(QStringLiteral("provincename"), regions.value(text(student, QStringLiteral("province"))));
    student.insert(QStringLiteral("cityname"), regions.value(text(student, QStringLiteral("city"))));
    student.insert(QStringLiteral("areaname"), regions.value(text(student, QStringLiteral("area"))));
    // Picture fields are sent as full addresses; empty ones stay empty.
    for (const char *key : {"logo", "healthcard", "cardobverse", "cardreverse", "studentcard"})
        student.insert(QLatin1String(key), absolute(s, text(student, QLatin1String(key))));
    return student;
}

void setField(DemoService &s, int index, const QString &key, const QString &value)
{
    // The table holds values, so the record is copied, changed and written back into the same row;
    // index must be a valid row.
    QJsonArray &rows = s.table(students);
    QJsonObject student = rows.at(index).toObject();
    student.insert(key, value);
    rows.replace(index, student);
}

bool incomplete(const QJsonObject &student)
{
    // The student counts as incomplete when any one of the four fields is empty.
    for (const char *key : {"nickname", "name", "gender", "isstudent"}) {
        if (text(student, QLatin1String(key)).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

void installProfileOperations(DemoService &service)
{
    const QString module = QStringLiteral("studentUser");

    service.addOperation(module, QStringLiteral("getStudentUserInfo"), [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("userid"), r.field(QStringLiteral("userid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        return ServiceReply::ok({recordReply(s, s.table(students).at(i).toObject())});
    });

    // Refused with "1" while the basic data are missing.
    service.addOperation(module, QStringLiteral("checkStudentUserInfo"), [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("userid"), r.field(QStringLiteral("userid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QJsonObject student = s.table(students).at(i).toObject();
        // The bare refusal text "1" is what marks missing basic data.
        if (incomplete(student))
            return ServiceReply::refused(QStringLiteral("1"));
        // The screens read whether the student is one from the first record.
        return ServiceReply::ok({QJsonObject{{QStringLiteral("userid"), text(student, QStringLiteral("userid"))},
                                             {QStringLiteral("isstudent"), text(student, QStringLiteral("isstudent"))}}});
    });

    // Type 1 avatar, 2 personal photo, 3 health certificate, 4 and 5 the identity
    // card's front and back, 6 the student card.
    service.addOperation(module, QStringLiteral("uploadImages"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const int i = s.find(students, QStringLiteral("userid"), userId);
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // When several parts are named "file1", the last one is used.
        const UploadedPart *file = nullptr;
        for (const UploadedPart &part : r.files) {
            if (part.name == QLatin1String("file1"))
                file = &part;
        }
        if (!file || file->data.isEmpty())
            return ServiceReply::refused(QStringLiteral("没有收到图片"));
        const QString id = s.nextId(uploads, QStringLiteral("uploadid"));
        // The bytes are stored as base64 text in the table; a part without a content type is
        // stored as image/png.
        s.table(uploads).append(QJsonObject{
            {QStringLiteral("uploadid"), id},
            {QStringLiteral("type"), file->contentType.isEmpty() ? QStringLiteral("image/png") : file->contentType},
            {QStringLiteral("data"), QString::fromLatin1(file->data.toBase64())}});
        const QString address = QStringLiteral("/student/upload.h8?reqCode=") + id;
        // Type 2 is not in this map because a personal photo becomes a new pictures row rather
        // than a student field.
        static const QHash<QString, QString> fields{{QStringLiteral("1"), QStringLiteral("logo")},
                                                    {QStringLiteral("3"), QStringLiteral("healthcard")},
                                                    {QStringLiteral("4"), QStringLiteral("cardobverse")},
                                                    {QStringLiteral("5"), QStringLiteral("cardreverse")},
                                                    {QStringLiteral("6"), QStringLiteral("studentcard")}};
        const QString type_ = r.field(QStringLiteral("type"));
        if (type_ == QLatin1String("2")) {
            s.table(pictures).append(QJsonObject{
                {QStringLiteral("userpictureid"), s.nextId(pictures, QStringLiteral("userpictureid"))},
                {QStringLiteral("userid"), userId},
                {QStringLiteral("picture"), address}});
        } else if (fields.contains(type_)) {
            setField(s, i, fields.value(type_), address);
        } else {
            return ServiceReply::refused(QStringLiteral("图片类型错误"));
        }
        // The reply gives the stored path as a full address.
        return ServiceReply::ok({QJsonObject{{QStringLiteral("picture"), absolute(s, address)}}},
                                QStringLiteral("上传成功"));
    });

    service.addModule(QStringLiteral("upload"), [](DemoService &s, const RecordedRequest &r) {
        // The request's operation name is taken as the upload id; an unknown id decodes to no
        // bytes and gets a 404.
        const int i = s.find(uploads, QStringLiteral("uploadid"), r.operation);
        const QJsonObject upload = i < 0 ? QJsonObject() : s.table(uploads).at(i).toObject();
        const QByteArray data = QByteArray::fromBase64(text(upload, QStringLiteral("data")).toLatin1());
        if (data.isEmpty())
            return ServiceReply::raw(404, "not found", "text/plain");
        return ServiceReply::raw(200, data, text(upload, QStringLiteral("type")).toLatin1());
    });

    service.addOperation(module, QStringLiteral("getStudentUserPicture"), [](DemoService &s, const RecordedRequest &r) {
        QJsonArray rows;
        for (const QJsonValue &v : s.table(pictures)) {
            QJsonObject p = v.toObject();
            // Only the requesting user's pictures are returned, with full addresses.
            if (text(p, QStringLiteral("userid")) != r.field(QStringLiteral("userid")))
                continue;
            p.insert(QStringLiteral("picture"), absolute(s, text(p, QStringLiteral("picture"))));
            rows.append(p);
        }
        return ServiceReply::ok(rows);
    });

    // "userpictureids": the ids joined by ",".
    service.addOperation(module, QStringLiteral("deleteStudentUserPictureMulti"),
                         [](DemoService &s, const RecordedRequest &r) {
        // The ids are not trimmed, so they must match stored ids exactly; rows are removed from
        // the end so indexes stay valid.
        const QStringList ids = r.field(QStringLiteral("userpictureids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (ids.isEmpty())
            return ServiceReply::refused(QStringLiteral("请选择要删除的照片"));
        QJsonArray &rows = s.table(pictures);
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            if (ids.contains(text(rows.at(i).toObject(), QStringLiteral("userpictureid"))))
                rows.removeAt(i);
        }
        return ServiceReply::ok({}, QStringLiteral("删除成功"));
    });

    // Schools whose name contains the text (all for the empty text).
    service.addOperation(module, QStringLiteral("getAllSchools"), [](DemoService &s, const RecordedRequest &r) {
        const QString wanted = r.field(QStringLiteral("schoolname"));
        QJsonArray rows;
        for (const QJsonValue &v : s.table(QStringLiteral("schools"))) {
            // Case-sensitive match; empty text is contained in every name, so all schools are
            // returned.
            if (text(v.toObject(), QStringLiteral("schoolname")).contains(wanted))
                rows.append(v);
        }
        return ServiceReply::ok(rows);
    });

    service.addOperation(module, QStringLiteral("getForeign"), [](DemoService &s, const RecordedRequest &) {
        // The whole table is sent as stored.
        return ServiceReply::ok(s.table(QStringLiteral("languages")));
    });

    service.addOperation(module, QStringLiteral("loadAppraisalLabels"), [](DemoService &s, const RecordedRequest &) {
        // The whole table is sent as stored.
        return ServiceReply::ok(s.table(QStringLiteral("appraisalLabels")));
    });
}
