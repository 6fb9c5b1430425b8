#pragma once

#include <QJsonObject>
#include <QString>

// The student's record: personal data, place, school, languages, self-appraisal,
// verification pictures and state, and a few account values. Every field is a
// text with nulls emptied, except foreignlevel (0 none, 1 to 3 a level).
//
// The reply keys are the field names except "cityname" (nameCity),
// "self_appraisalids" (selfappraisalids) and "labelcontents" (selfappraisalnames).
struct PersonalMsgModel
{
    QString telephone;
    QString logo;
    QString nickname;
    QString name;
    QString gender;  // "0" female, "1" male, empty: not chosen
    QString birthday;
    QString height;
    QString weight;
    QString email;
    QString isstudent;  // "1" a student, "0" not, empty: not chosen
    QString provincename;
    QString province;
    QString nameCity;
    QString city;
    QString areaname;
    QString area;
    QString schoolid;
    QString schoolname;
    QString departmentname;
    QString departmentid;
    QString degreeid;
    QString degreename;
    QString majorname;
    QString majorid;
    QString enrollmentyear;
    QString foreignid;  // "0" for a typed language
    QString foreignname;
    QString otherforeign;
    qint64 foreignlevel = 0;
    QString selfappraisalids;
    QString selfappraisalnames;
    QString updatetime;
    QString userid;
    QString password;
    QString createtime;
    QString balance;
    QString earnestmoney;
    QString points;
    QString freetime;
    QString healthcard;
    QString expectsalaryday;
    QString expectsalaryhour;
    QString cardreverse;
    QString cardobverse;
    QString cardcode;
    QString studentcard;
    QString studentcardcode;
    QString certification;
    QString salesname;
    QString salescode;

    // From one record of the reply of getStudentUserInfo; keys it does not know are ignored.
    static PersonalMsgModel initWithDictionary(const QJsonObject &dic);

    // The yes-or-no readings of gender and isstudent.
    bool isMale() const;
    bool isStudent() const;

    // The texts of the codes, the empty text for an unknown code.
    static QString genderText(bool male);          // 女 / 男
    static QString studentText(bool student);      // 否 / 是
    static QString degreeText(const QString &degreeid);
    static QString foreignLevelText(qint64 level);
    static QString certificationText(const QString &certification);
    // The education levels in order; level i has the code i + 1.
    static const QStringList &degreeNames();
    static const QStringList &foreignLevelNames();
};

#include <QList>
#include <QVariant>

#include <memory>

// The record as the resume screens share it: the editor opened from the preview
// edits the preview's own record.
using SharedPersonalMsg = std::shared_ptr<PersonalMsgModel>;

// The resume's personal photos, shared between the preview and the editor: a
// stored photo is the text "<user picture id>|<address>", a new one a QImage.
using PhotoList = QList<QVariant>;
using SharedPhotoList = std::shared_ptr<PhotoList>;
