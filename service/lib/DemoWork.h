#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class DemoService;
class QJsonArray;
class QJsonObject;

// The demo world's applications (table "applications", one record per application
// of a student: "registerid", "workid", "settlementid", "userid", "jobcode",
// "state" "1" to "7", "workingdate" with the working days joined by ",", each
// "yyyy-MM-dd" and optionally a blank and a time span, "signDates" and "missDates",
// the contact fields and any job field that overrides the job's own record in
// table "jobs"). Dates in the data file may be written relative to today as
// "today", "today+3" or "today-2"; they are fixed the first time the table is used.
//
// Each job's sign-in QR code, a PNG picture of "<jobcode>&<today>", is served at
// "<service>/student/signInQr.h8?reqCode=<jobcode>".

// The day the demo world takes as today (by default the system's date). Tests set
// it to the app's clock.
void setDemoWorkToday(const QDate &day);
QDate demoWorkToday();

// The table "applications" with its relative dates fixed.
QJsonArray &demoApplications(DemoService &s);

// The index in demoApplications() of the student's application to the job, or -1.
int demoFindApplication(DemoService &s, const QString &userId, const QString &jobCode);

// A job record ("jobcode") as the student sees it in any list: "isApply" "1" when
// they have applied for the job, "0" otherwise.
void demoMarkApplied(DemoService &s, const QString &userId, QJsonObject &job);

// A PNG picture of a QR code holding the text (empty when it cannot be drawn).
QByteArray demoQrPng(const QString &text, int moduleSize = 8);
