// The student record and its codes, the submission's checks, the list records of
// the choice sheet, and the picture picker with its photo album.
#include "test_profile_support.h"

#include "platform/ImagePicker.h"
#include "profile/FillMyInformationVC.h"
#include "profile/LanguageModel.h"
#include "profile/PersonalMsgModel.h"
#include "profile/SelfAssessment.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Parses a JSON literal into an object. Text that does not parse as a JSON object gives an empty
// object, which the record readers treat as a reply with no fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A record that passes every submission check, so each checks row overwrites only the fields it
// names and its expected notice comes from that change alone. It is a non-student ("0"), so no
// school is needed, and it has a city, so the place check passes.
PersonalMsgModel valid()
{
    PersonalMsgModel m;
    m.nickname = "小满";
    m.name = "林小满";
    m.gender = "0";
    m.isstudent = "0";
    m.nameCity = "上海市";
    return m;
}

}  // namespace

class ProfileRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs the shared process setup once, before any test function.
    void initTestCase() { initTestProcess(); }

    // An empty reply must leave every text field empty and the level at zero. A missing gender
    // must then read as not male, and a missing student flag as not student.
    void emptyRecord()
    {
        const PersonalMsgModel m = PersonalMsgModel::initWithDictionary({});
        for (const QString &t : {m.telephone, m.logo, m.nickname, m.gender, m.nameCity, m.enrollmentyear,
                                 m.selfappraisalids, m.selfappraisalnames, m.password, m.salescode})
            QVERIFY(t.isEmpty());
        QCOMPARE(m.foreignlevel, 0);
        QVERIFY(!m.isMale());
        QVERIFY(!m.isStudent());
    }

    // One field read from a reply record.
    void readings_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // A full date gives its year, so "2015-09-01" reads as "2015". A three-character value
        // such as "201" gives nothing at all.
        QTest::newRow("year from a date") << R"j({"enrollmentyear":"2015-09-01"})j" << "enrollmentyear" << "2015";
        QTest::newRow("year") << R"j({"enrollmentyear":"2015"})j" << "enrollmentyear" << "2015";
        QTest::newRow("year too short") << R"j({"enrollmentyear":"201"})j" << "enrollmentyear" << "";
        // A numeric year is turned into text, so 2014 reads as "2014". A JSON null reads as empty.
        QTest::newRow("year as number") << R"j({"enrollmentyear":2014})j" << "enrollmentyear" << "2014";
        QTest::newRow("year null") << R"j({"enrollmentyear":null})j" << "enrollmentyear" << "";
        // foreignlevel is an int and the readings compare QString::number of it. Empty text and
        // words such as "high" both end up as 0, so both rows expect "0".
        QTest::newRow("level text") << R"j({"foreignlevel":"2"})j" << "foreignlevel" << "2";
        QTest::newRow("level number") << R"j({"foreignlevel":2})j" << "foreignlevel" << "2";
        QTest::newRow("level empty") << R"j({"foreignlevel":""})j" << "foreignlevel" << "0";
        QTest::newRow("level words") << R"j({"foreignlevel":"high"})j" << "foreignlevel" << "0";
        QTest::newRow("gender number") << R"j({"gender":1})j" << "gender" << "1";
        // When a reply carries both keys, the city comes from cityname and the reply's own
        // nameCity key is not used.
        QTest::newRow("cityname remapped") << R"j({"cityname":"上海市","nameCity":"北京市"})j" << "nameCity" << "上海市";
        // The reply's labelcontents key fills selfappraisalnames, and self_appraisalids fills
        // selfappraisalids.
        QTest::newRow("labels remapped") << R"j({"labelcontents":"守时,细心"})j" << "selfappraisalnames" << "守时,细心";
        QTest::newRow("label ids remapped") << R"j({"self_appraisalids":"7,8"})j" << "selfappraisalids" << "7,8";
        // A key spelled like the record's own field is ignored, so only the renamed reply key
        // fills selfappraisalids.
        QTest::newRow("ids not under own name") << R"j({"selfappraisalids":"7"})j" << "selfappraisalids" << "";
        // The placeholder texts "(null)" and "<null>" read as empty, the same as a JSON null.
        QTest::newRow("(null) email") << R"j({"email":"(null)"})j" << "email" << "";
        QTest::newRow("<null> email") << R"j({"email":"<null>"})j" << "email" << "";
        QTest::newRow("null email") << R"j({"email":null})j" << "email" << "";
        // A numeric balance becomes text: 12.5 reads as "12.5".
        QTest::newRow("number balance") << R"j({"balance":12.5})j" << "balance" << "12.5";
        // A birthday keeps the whole date; only enrollmentyear is cut down to a year.
        QTest::newRow("date kept") << R"j({"birthday":"2004-05-18"})j" << "birthday" << "2004-05-18";
    }
    void readings()
    {
        QFETCH(QString, reply);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The reply column is a QString, so it is turned back into UTF-8 bytes for json().
        const PersonalMsgModel m = PersonalMsgModel::initWithDictionary(json(reply.toUtf8().constData()));
        // Maps each column name to the field read from the record, with the int level turned into
        // text so a single QString compare covers every row. A field name missing from this table
        // would compare against an empty string.
        const QHash<QString, QString> fields{{"enrollmentyear", m.enrollmentyear},
                                             {"foreignlevel", QString::number(m.foreignlevel)},
                                             {"gender", m.gender},
                                             {"nameCity", m.nameCity},
                                             {"selfappraisalnames", m.selfappraisalnames},
                                             {"selfappraisalids", m.selfappraisalids},
                                             {"email", m.email},
                                             {"balance", m.balance},
                                             {"birthday", m.birthday}};
        QCOMPARE(fields.value(field), expected);
    }

    void codeTexts()
    {
        // The gender code reaches genderText through isMale. A numeric 1 and a text "0" are both
        // accepted, and they give the two different texts.
        QCOMPARE(PersonalMsgModel::genderText(PersonalMsgModel::initWithDictionary(json(R"j({"gender":1})j")).isMale()),
                 QString("男"));
        QCOMPARE(PersonalMsgModel::genderText(PersonalMsgModel::initWithDictionary(json(R"j({"gender":"0"})j")).isMale()),
                 QString("女"));
        QCOMPARE(PersonalMsgModel::genderText(false), QString("女"));
        QCOMPARE(PersonalMsgModel::studentText(true), QString("是"));
        // Degree codes run from "1" to "6", each with its own text. "7" is outside that range and
        // gives an empty string.
        QCOMPARE(PersonalMsgModel::degreeText("1"), QString("初中"));
        QCOMPARE(PersonalMsgModel::degreeText("6"), QString("博士"));
        QCOMPARE(PersonalMsgModel::degreeText("7"), QString());
        // Foreign level 3 has a text, while level 0 gives none. An empty certification code and
        // code "3" each map to their own text.
        QCOMPARE(PersonalMsgModel::foreignLevelText(3), QString("学术交流"));
        QCOMPARE(PersonalMsgModel::foreignLevelText(0), QString());
        QCOMPARE(PersonalMsgModel::certificationText(""), QString("未认证"));
        QCOMPARE(PersonalMsgModel::certificationText("3"), QString("认证失败"));
    }

    void listRecords()
    {
        // A numeric foreignid 1 comes back as the text "1". An empty object leaves the code empty,
        // and a null labelid reads as empty.
        const LanguageModel l = LanguageModel::initWith(json(R"j({"foreignname":"英语","foreignid":1})j"));
        QCOMPARE(l.languageName, QString("英语"));
        QCOMPARE(l.languageCode, QString("1"));
        QCOMPARE(LanguageModel::initWith({}).languageCode, QString());
        const SelfAssessment s = SelfAssessment::initWith(json(R"j({"labelcontent":"守时","labelid":"7"})j"));
        QCOMPARE(s.labelcontent, QString("守时"));
        QCOMPARE(s.labelid, QString("7"));
        QCOMPARE(SelfAssessment::initWith(json(R"j({"labelid":null})j")).labelid, QString());
    }

    // The checks in their order: the first failing one is the notice.
    void checks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("notice");
        // With an empty field column the loop below sets nothing, so the unchanged valid record
        // must give an empty notice.
        QTest::newRow("valid") << "" << "" << "";
        // Clearing both nickname and name still gives the nickname notice, which shows that
        // nickname is checked before name.
        QTest::newRow("no nickname (and no name)") << "nickname+name" << "" << "请输入昵称!";
        QTest::newRow("no name") << "name" << "" << "请输入姓名!";
        QTest::newRow("no gender") << "gender" << "" << "请选择你的性别!";
        // Heights from 50 to 300 pass, both ends included. Trailing text after the number, as in
        // "175cm", is accepted. Fractions count, so 49.5 and 300.5 fail, and so do 0 and plain
        // words.
        QTest::newRow("height 50") << "height" << "50" << "";
        QTest::newRow("height 300") << "height" << "300" << "";
        QTest::newRow("height 175cm") << "height" << "175cm" << "";
        QTest::newRow("height 49.5") << "height" << "49.5" << "请输入正确的身高!";
        QTest::newRow("height 300.5") << "height" << "300.5" << "请输入正确的身高!";
        QTest::newRow("height 0") << "height" << "0" << "请输入正确的身高!";
        QTest::newRow("height words") << "height" << "tall" << "请输入正确的身高!";
        // 20 is the lowest weight shown to pass, and 19.9 just under it fails.
        QTest::newRow("weight 20") << "weight" << "20" << "";
        QTest::newRow("weight 19.9") << "weight" << "19.9" << "请输入正确的体重!";
        QTest::newRow("email") << "email" << "a@b.cn" << "";
        QTest::newRow("email without at") << "email" << "ab.cn" << "邮箱格式错误!";
        QTest::newRow("no student choice") << "isstudent" << "" << "请选择你身份信息!";
        QTest::newRow("no place") << "nameCity" << "" << "请选择你所在的城市!";
        // Marking the valid record as a student without a school reaches the school notice,
        // because its city already passes the place check.
        QTest::newRow("student without school") << "isstudent" << "1" << "请选择你所在的学校!";
    }
    void checks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, notice);
        PersonalMsgModel m = valid();
        // "nickname+name" splits into two fields that both get the row's value. An empty field
        // string gives no parts under SkipEmptyParts, so the record stays valid.
        for (const QString &f : field.split('+', Qt::SkipEmptyParts)) {
            // Chooses the member to overwrite. Any name that matches none of the listed fields
            // falls through to nameCity.
            QString *target = f == "nickname" ? &m.nickname : f == "name" ? &m.name : f == "gender" ? &m.gender
                              : f == "height" ? &m.height : f == "weight" ? &m.weight : f == "email" ? &m.email
                              : f == "isstudent" ? &m.isstudent : &m.nameCity;
            *target = value;
        }
        QCOMPARE(FillMyInformationVC::checkRecord(m), notice);
    }

    void placeChecks()
    {
        PersonalMsgModel m = valid();
        // Clearing the city alone would fail the place check. The district set on the next line is
        // what lets the record pass.
        m.nameCity.clear();
        m.areaname = "徐汇区";  // a district alone passes
        QCOMPARE(FillMyInformationVC::checkRecord(m), QString());
        m.isstudent = "0";
        m.schoolname.clear();  // a non-student needs no school
        QCOMPARE(FillMyInformationVC::checkRecord(m), QString());
    }

    // ---- the picture picker ----

    void pickerLibraryCrop()
    {
        // Each picker test makes its own harness, so the picker's current-instance state starts
        // clear.
        AppHarness h;
        // In scripted mode present opens no dialog. The answer comes only when the test calls
        // deliver or cancel on the returned picker.
        ImagePicker::setScripted(true);
        QImage wide(200, 100, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        QImage got;
        int answers = 0;
        // Passing true asks for editing, and the expected result is a 200x100 picture cropped to a
        // 100x100 square. Until it answers, the returned picker is the current one.
        ImagePicker *picker = ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, nullptr,
                                                   [&](const QImage &image) { got = image, ++answers; });
        QVERIFY(picker);
        QCOMPARE(ImagePicker::current(), picker);
        // One delivery must run the callback exactly once and clear the current picker.
        picker->deliver(wide);
        QCOMPARE(answers, 1);
        QCOMPARE(got.size(), QSize(100, 100));
        QVERIFY(!ImagePicker::current());

        // Without editing the picture comes as it is; cancelling answers a null image.
        ImagePicker::present(ImagePicker::Source::PhotoLibrary, false, nullptr, [&](const QImage &image) {
            got = image, ++answers;
        })->deliver(wide);
        QCOMPARE(got.size(), QSize(200, 100));
        // Cancelling still calls the callback, with a null image. answers reaches 3 across the
        // three presents.
        ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, nullptr, [&](const QImage &image) {
            got = image, ++answers;
        })->cancel();
        QCOMPARE(answers, 3);
        QVERIFY(got.isNull());

        // A context gone first drops the answer.
        auto *context = new QObject;
        // The picker is tied to a context object. Deleting the context before delivery means the
        // callback never runs, so answers stays at 3.
        picker = ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, context,
                                      [&](const QImage &) { ++answers; });
        delete context;
        picker->deliver(wide);
        QCOMPARE(answers, 3);
        // The crop for 30x90: the side is the shorter edge, 30, and the top is (90 − 30) / 2 = 30,
        // giving QRect(0, 30, 30, 30).
        QCOMPARE(ImagePicker::centredSquare(QSize(30, 90)), QRect(0, 30, 30, 30));
    }

    void pickerCamera()
    {
        AppHarness h;
        ImagePicker::setScripted(true);
        // With the override cleared the test expects no camera, so present returns null for Camera
        // and the empty callback is never used.
        ImagePicker::setCameraAvailableForTests(std::nullopt);
        QVERIFY(!ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera));
        QVERIFY(!ImagePicker::present(ImagePicker::Source::Camera, true, nullptr, {}));

        // Forces the camera to count as available for the rest of this test.
        ImagePicker::setCameraAvailableForTests(true);
        QTemporaryDir dir;
        // The album folder cannot be made: a file stands in its way.
        QFile blocker(dir.filePath("album"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ImagePicker::setPhotoAlbumPath(dir.filePath("album/photos"));
        QImage shot(80, 60, QImage::Format_ARGB32);
        shot.fill(Qt::blue);
        QImage got;
        ImagePicker *picker = ImagePicker::present(ImagePicker::Source::Camera, true, nullptr,
                                                   [&](const QImage &image) { got = image; });
        // A shot that cannot be saved gives no answer, and the picker stays current so it can try
        // again.
        picker->deliver(shot);
        // Not saved: dropped, and the camera stays open.
        QVERIFY(got.isNull());
        QCOMPARE(ImagePicker::current(), picker);

        // The "pictures" folder does not exist yet. The next delivery must create it and save
        // exactly one PNG inside.
        ImagePicker::setPhotoAlbumPath(dir.filePath("pictures"));
        picker->deliver(shot);
        // The answer is the centred 60x60 crop, while the saved file keeps the full 80x60 shot.
        QCOMPARE(got.size(), QSize(60, 60));
        const QStringList saved = QDir(dir.filePath("pictures")).entryList({"*.png"});
        QCOMPARE(saved.size(), 1);
        QCOMPARE(QImage(dir.filePath("pictures/") + saved.first()).size(), QSize(80, 60));

        // Restores both overrides so later tests see the default camera availability and album
        // path.
        ImagePicker::setCameraAvailableForTests(std::nullopt);
        ImagePicker::setPhotoAlbumPath(QString());
    }

    // The photo library's file dialog speaks the app's language and opens on the
    // album folder when there is one, else on the home folder (looking makes no
    // folder), its name field empty in both cases.
    void pickerLibraryDialog_data()
    {
        QTest::addColumn<bool>("albumExists");
        QTest::newRow("album folder") << true;
        QTest::newRow("no album folder yet") << false;
    }
    void pickerLibraryDialog()
    {
        QFETCH(bool, albumExists);
        AppHarness h;
        // Unscripted, present opens a real QFileDialog as a child of the harness window.
        ImagePicker::setScripted(false);
        QTemporaryDir dir;
        const QString album = dir.filePath("Pictures");
        // The album folder is made only when the row asks for it. Otherwise the test later checks
        // that the folder still does not exist, so opening the dialog must not create it.
        if (albumExists)
            QVERIFY(QDir().mkpath(album));
        ImagePicker::setPhotoAlbumPath(album);
        // The optional tells an answer that never came apart from an answer carrying a null image.
        std::optional<QImage> got;
        QVERIFY(ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, nullptr,
                                     [&](const QImage &image) { got = image; }));
        auto *dialog = h.window()->findChild<QFileDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        const QStringList filters = dialog->nameFilters();
        QCOMPARE(filters.size(), 1);
        // There must be one filter, labelled and listing several patterns, with png among them.
        QVERIFY2(filters.first().startsWith("图片 (*.") && filters.first().contains(" *.png"),
                 qPrintable(filters.first()));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        // Both paths go through canonicalFilePath, so a temporary or home folder reached through a
        // link still compares equal.
        const QString shown = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        QCOMPARE(shown, QFileInfo(albumExists ? album : QDir::homePath()).canonicalFilePath());
        QCOMPARE(QFileInfo::exists(album), albumExists);
        // "fileNameEdit" is the object name of the name field in QFileDialog's own widget dialog.
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QCOMPARE(name->text(), QString());

        // Rejecting the dialog answers with a null image and clears the current picker.
        dialog->reject();
        QVERIFY(got && got->isNull());
        QVERIFY(!ImagePicker::current());
        ImagePicker::setPhotoAlbumPath(QString());
    }

    // The chooser's file list in the student's language: a picture's size, type and
    // date as Qt formats them for Chinese (China), each read whole in a dialog that
    // lies on the screen wherever the app's window is.
    void pickerLibraryListInChinese_data()
    {
        QTest::addColumn<bool>("windowAtRightEdge");
        QTest::newRow("window at the left") << false;
        QTest::newRow("window at the right edge") << true;
    }
    void pickerLibraryListInChinese()
    {
        QFETCH(bool, windowAtRightEdge);
        AppHarness h;
        if (windowAtRightEdge) {
            QWidget *window = h.window();
            // Moves the window so the right edge of its frame meets the right edge of the
            // available area. The wait covers a move that the window system applies late.
            const QRect available = window->screen()->availableGeometry();
            window->move(available.x() + available.width() - window->frameGeometry().width(), window->y());
            QVERIFY(AppHarness::waitFor([&]() { return window->frameGeometry().right() == available.right(); }));
        }
        ImagePicker::setScripted(false);
        QTemporaryDir dir;
        const QString album = dir.filePath("Pictures");
        QVERIFY(QDir().mkpath(album));
        const QString path = QDir(album).filePath("photo.png");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path, "PNG"));
        // A fixed modification time lets the date column be compared against one exact formatted
        // string.
        const QDateTime modified(QDate(2026, 12, 13), QTime(9, 5));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        ImagePicker::setPhotoAlbumPath(album);
        QVERIFY(ImagePicker::present(ImagePicker::Source::PhotoLibrary, true, nullptr, [](const QImage &) {}));
        auto *dialog = h.window()->findChild<QFileDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        // The dialog's QFileSystemModel supplies column 0 for the name, 1 for the size, 2 for the
        // type and 3 for the date.
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);

        // The list fills from a thread: the name first, the rest after it.
        const auto shown = [&](int column) { return model->index(path).siblingAtColumn(column).data().toString(); };
        // Waits until both the type and the date columns are filled. If the wait times out, the
        // message shows the name column.
        QVERIFY2(AppHarness::waitFor([&]() { return !shown(2).isEmpty() && !shown(3).isEmpty(); }),
                 qPrintable(shown(0)));
        QCOMPARE(shown(0), QString("photo.png"));
        // The size shows as a byte count with the locale's unit, taken from the file's real size.
        QCOMPARE(shown(1), QString("%1 字节").arg(QFileInfo(path).size()));
        const QString type = shown(2);
        // The type must name PNG and contain at least one Han character, showing it was
        // translated.
        QVERIFY2(type.contains("PNG") && type.contains(QRegularExpression("\\p{Han}")), qPrintable(type));
        // The date must equal the Chinese (China) short format of the fixed time.
        QCOMPARE(shown(3), QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
        verifyPictureChooserFits(dialog);

        dialog->reject();
        ImagePicker::setPhotoAlbumPath(QString());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ProfileRecordTest)
#include "test_profile_record.moc"
