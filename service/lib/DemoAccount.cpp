// Account operations of the demo world: table "students".
#include "DemoRecord.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString students = QStringLiteral("students");

// Accepts exactly eleven digits with a leading 1, anchored at both ends: "13812345678" passes,
// while "+8613812345678" or a ten-digit number fails. Only sendMsgCode, register and the telephone
// change in modifyStudentUserInfo use it; login and the lookups do not.
bool isMobileNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^1\\d{10}$"));
    return pattern.match(text).hasMatch();
}

// Passwords the world learns are kept salted and hashed (DemoRecord::isPasswordDigest),
// since the world may be kept in a file.
QString hashedPassword(const QString &password)
{
    // The salt is a fresh 64-bit random number written in hex, so it holds no '$' and the three
    // parts of "sha256$salt$digest" split apart again in passwordMatches. The digest covers the
    // salt bytes followed by the UTF-8 password.
    const QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const QByteArray hash = QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("sha256$%1$%2").arg(QString::fromLatin1(salt), QString::fromLatin1(hash.toHex()));
}

bool passwordMatches(const QJsonObject &student, const QString &given)
{
    // toVariant().toString() reads a stored number as text too, and a missing password as an empty
    // string.
    const QString stored = student.value(QStringLiteral("password")).toVariant().toString();
    if (DemoRecord::isPasswordDigest(stored)) {
        // parts.at(1) is taken as the salt and parts.at(2) as the hex digest, the layout
        // hashedPassword writes. The given password is hashed with the same salt, and the two hex
        // texts are compared.
        const QStringList parts = stored.split(QLatin1Char('$'));
        const QByteArray hash =
            QCryptographicHash::hash(parts.at(1).toLatin1() + given.toUtf8(), QCryptographicHash::Sha256);
        return QString::fromLatin1(hash.toHex()) == parts.at(2);
    }
    // A stored value that is not a digest is compared with the given password as plain text.
    return stored == given;
}

// Writes one field of a student record back into the table.
void setField(DemoService &s, int index, const QString &key, const QString &value)
{
    // QJsonArray::at hands back a copy, so the record is changed as a copy and put back with
    // replace; without that last step the table would keep the old value. index must be a valid
    // row, as find returns it.
    QJsonArray &rows = s.table(students);
    QJsonObject student = rows.at(index).toObject();
    student.insert(key, value);
    rows.replace(index, student);
}

}  // namespace

void installAccountOperations(DemoService &service)
{
    const QString module = QStringLiteral("studentUser");

    // The number is looked up first and the password checked second, so each failure has its own
    // message. The reply carries the password as the client sent it, not the stored digest.
    service.addOperation(module, QStringLiteral("login"), [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("telephone"), r.field(QStringLiteral("telephone")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("该手机号尚未注册"));
        const QJsonObject student = s.table(students).at(i).toObject();
        if (!passwordMatches(student, r.field(QStringLiteral("password"))))
            return ServiceReply::refused(QStringLiteral("密码错误"));
        return ServiceReply::ok({QJsonObject{{QStringLiteral("userid"), student.value(QStringLiteral("userid"))},
                                             {QStringLiteral("telephone"), student.value(QStringLiteral("telephone"))},
                                             {QStringLiteral("password"), r.field(QStringLiteral("password"))}}},
                                QStringLiteral("登录成功"));
    });

    // Handled when the number is free; refused when a student has it.
    service.addOperation(module, QStringLiteral("checkStudentUserByPhone"),
                         [](DemoService &s, const RecordedRequest &r) {
        if (s.find(students, QStringLiteral("telephone"), r.field(QStringLiteral("telephone"))) >= 0)
            return ServiceReply::refused(QStringLiteral("该手机号已注册"));
        return ServiceReply::ok({}, QStringLiteral("该手机号未注册"));
    });

    // The demo world has no SMS gateway: the text message itself is the reply's
    // message, the way it would appear on the phone.
    service.addOperation(module, QStringLiteral("sendMsgCode"), [](DemoService &s, const RecordedRequest &r) {
        const QString telephone = r.field(QStringLiteral("telephone"));
        if (!isMobileNumber(telephone))
            return ServiceReply::refused(QStringLiteral("手机号格式有误"));
        // bounded(1000000) gives 0 to 999999, padded to six digits with leading zeros: 4217
        // becomes "004217". The code goes out both in the text message and as "randomCode" in the
        // reply, and whether the number is registered is not checked.
        const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10,
                                                      QLatin1Char('0'));
        const QString text = QStringLiteral("【Plok】验证码%1,请勿告诉他人").arg(code);
        s.sendTextMessage(telephone, text);
        return ServiceReply::ok({QJsonObject{{QStringLiteral("randomCode"), code}}}, text);
    });

    service.addOperation(module, QStringLiteral("register"), [](DemoService &s, const RecordedRequest &r) {
        const QString telephone = r.field(QStringLiteral("telephone"));
        const QString password = r.field(QStringLiteral("password"));
        // The checks run in this order: format, then empty password, then taken number, so a
        // malformed number is reported before a duplicate one. Nothing is written until all of
        // them pass.
        if (!isMobileNumber(telephone))
            return ServiceReply::refused(QStringLiteral("手机号格式有误"));
        if (password.isEmpty())
            return ServiceReply::refused(QStringLiteral("密码不能为空"));
        if (s.find(students, QStringLiteral("telephone"), telephone) >= 0)
            return ServiceReply::refused(QStringLiteral("该手机号已注册"));
        // The new row stores only the hashed password, with empty name and nickname for
        // modifyStudentUserInfo to fill later.
        const QString userId = s.nextId(students, QStringLiteral("userid"));
        s.table(students).append(QJsonObject{{QStringLiteral("userid"), userId},
                                             {QStringLiteral("telephone"), telephone},
                                             {QStringLiteral("password"), hashedPassword(password)},
                                             {QStringLiteral("name"), QString()},
                                             {QStringLiteral("nickname"), QString()}});
        // The service spells this key so.
        return ServiceReply::ok({QJsonObject{{QStringLiteral("uesrid"), userId}}}, QStringLiteral("注册成功"));
    });

    service.addOperation(module, QStringLiteral("getStudentUserIdByPhone"),
                         [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("telephone"), r.field(QStringLiteral("telephone")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("该手机号尚未注册"));
        return ServiceReply::ok(
            {QJsonObject{{QStringLiteral("userid"), s.table(students).at(i).toObject().value(QStringLiteral("userid"))}}});
    });

    // With "oldPassword" (the password change) the current password must match;
    // without it (the reset after an SMS code) the new one is set.
    service.addOperation(module, QStringLiteral("modifyStudentUserPassword"),
                         [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("userid"), r.field(QStringLiteral("userid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QString password = r.field(QStringLiteral("password"));
        if (password.isEmpty())
            return ServiceReply::refused(QStringLiteral("密码不能为空"));
        const QJsonObject student = s.table(students).at(i).toObject();
        // The presence of the key decides the mode, not its value: an "oldPassword" that is sent
        // empty still has to match the stored password.
        if (r.fields.contains(QStringLiteral("oldPassword"))
            && !passwordMatches(student, r.field(QStringLiteral("oldPassword"))))
            return ServiceReply::refused(QStringLiteral("原密码错误"));
        // Both modes store the new password hashed.
        setField(s, i, QStringLiteral("password"), hashedPassword(password));
        return ServiceReply::ok({}, QStringLiteral("修改成功"));
    });

    // Changes the fields sent for the student; a new number must be free.
    service.addOperation(module, QStringLiteral("modifyStudentUserInfo"), [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(students, QStringLiteral("userid"), r.field(QStringLiteral("userid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // The telephone checks come before any write, so a refused request leaves the record
        // untouched. A holder equal to i lets a student resend their own number.
        if (r.fields.contains(QStringLiteral("telephone"))) {
            const QString telephone = r.field(QStringLiteral("telephone"));
            if (!isMobileNumber(telephone))
                return ServiceReply::refused(QStringLiteral("手机号格式有误"));
            const int holder = s.find(students, QStringLiteral("telephone"), telephone);
            if (holder >= 0 && holder != i)
                return ServiceReply::refused(QStringLiteral("该手机号已注册"));
        }
        for (auto it = r.fields.constBegin(); it != r.fields.constEnd(); ++it) {
            // Every other sent key is written as text, including keys the record did not have.
            // userid and password are skipped, so the row's key cannot change and no password is
            // stored unhashed.
            if (it.key() == QLatin1String("userid") || it.key() == QLatin1String("password"))
                continue;
            setField(s, i, it.key(), it.value());
        }
        // The preferred area is a district or a distance, never both.
        const QString district = QStringLiteral("xzarea"), distance = QStringLiteral("distarea");
        // Sending only "xzarea" empties "distarea", and the reverse. When both or neither are
        // sent, what the loop wrote stands.
        if (r.fields.contains(district) && !r.fields.contains(distance))
            setField(s, i, distance, QString());
        else if (r.fields.contains(distance) && !r.fields.contains(district))
            setField(s, i, district, QString());
        return ServiceReply::ok({}, QStringLiteral("修改成功"));
    });
}
