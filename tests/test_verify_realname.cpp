// Real-name verification: the form for students and others, the lock that a
// stored submission or a verified record puts on it, clearing it, the checks before
// sending, the chain of uploads and the final modification, and a chain that stops
// on a refused upload.
#include "test_profile_support.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/GridView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/ProgressHud.h"
#include "platform/TextField.h"
#include "profile/IdCardCell.h"
#include "profile/RealNameVC.h"
#include "util/UIKongJian.h"

#include <QJsonArray>
#include <QJsonObject>

// Registers ServiceReply as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(ServiceReply)

namespace {

QImage picture(const QColor &color)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Starts from a record with every field empty and certification "0". Keys in fields are inserted
// over it, replacing any default with the same key.
QJsonObject record(const QJsonObject &fields = {})
{
    QJsonObject r{{"userid", "10001"}, {"name", ""}, {"cardcode", ""}, {"studentcardcode", ""},
                  {"cardobverse", ""}, {"cardreverse", ""}, {"studentcard", ""}, {"certification", "0"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

}  // namespace

class VerifyRealNameTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    // A QPointer so that vc reads null once the screen is deleted. cleanup clears it before the
    // harness goes away.
    QPointer<RealNameVC> vc;

    void open(bool student, const QJsonObject &fields = {})
    {
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record(fields)}));
        openWithReply(student);
    }
    // The student flag is set before the push because the load decides how many slots the form
    // shows. The load request must be sent before the test goes on.
    void openWithReply(bool student)
    {
        vc = new RealNameVC;
        vc->setIsStudent(student);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(vc, false);
        QVERIFY(h->waitForRequests("getStudentUserInfo"));
        h->advance(0);
    }

    TextField *field(const QString &name) { return vc->findChild<TextField *>(name); }
    QString state() { return vc->findChild<QLabel *>("jinDuLab")->text(); }
    Button *sure() { return vc->findChild<Button *>("sureBtn"); }
    // Null when the item has no cell or the cell is not an IdCardCell.
    IdCardCell *slot(int i) { return qobject_cast<IdCardCell *>(vc->collectionView()->cellForItem(i)); }

    void tapSlot(int i)
    {
        IdCardCell *cell = slot(i);
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(0);
    }
    // Answers the source alert with button 2 ahead of the tap so the picker opens, then hands it
    // the picture.
    void pick(int i, const QImage &image)
    {
        AlertView::setNextAnswer(2);
        tapSlot(i);
        QVERIFY(ImagePicker::current());
        ImagePicker::current()->deliver(image);
        h->advance(0);
    }
    // Sets all three fields, including the student number, which is hidden for non-students.
    void fill(const QString &name, const QString &cardcode, const QString &number = {})
    {
        field("nameTxt")->setText(name);
        field("haomaTxt")->setText(cardcode);
        field("xuehaoTxt")->setText(number);
    }

    // The requests sent other than the load, compared against entries such as uploadImages:4.
    QStringList operations() const { return sentOperations(*h, "getStudentUserInfo"); }

private slots:
    void initTestCase() { initProfileProcess(); }
    void init() { QVERIFY(startSignedIn(h)); }
    void cleanup()
    {
        vc = nullptr;
        h.reset();
    }

    // Students get three slots and the student-number row, others two slots and
    // none; the record fills the form, and a null-like value reads as empty.
    void formForStudentsAndOthers_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("student") << true << QStringList{"身份证正面", "身份证反面", "学生证"};
        QTest::newRow("other") << false << QStringList{"身份证正面", "身份证反面"};
    }
    void formForStudentsAndOthers()
    {
        QFETCH(bool, student);
        QFETCH(QStringList, captions);
        // A JSON null card number and a "<null>" student number both show as empty fields.
        open(student, {{"name", "林小满"}, {"cardcode", QJsonValue::Null}, {"studentcardcode", "<null>"}});
        QCOMPARE(h->service().lastRequest("getStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", "10001"}}));
        QCOMPARE(vc->collectionView()->numberOfItems(), captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(slot(i)->tishiLab()->text(), captions.at(i));
            QVERIFY(slot(i)->isEmptySlot());
            QVERIFY(slot(i)->addImage()->isVisibleTo(slot(i)));
            QVERIFY(!slot(i)->clickRemove()->isVisibleTo(slot(i)));
        }
        QCOMPARE(field("xuehaoTxt")->isVisibleTo(vc), student);
        QCOMPARE(field("nameTxt")->text(), QString("林小满"));
        QCOMPARE(field("haomaTxt")->text(), QString());
        QCOMPARE(field("xuehaoTxt")->text(), QString());
        QCOMPARE(state(), QString("未认证"));
        QCOMPARE(sure()->currentTitle(), QString("上传"));
        QVERIFY(!vc->isLocked());
    }

    void stateLabel_data()
    {
        QTest::addColumn<QJsonValue>("certification");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        // Certification values map as follows: empty gives 未认证, "1" gives 待认证, 2 (as a number)
        // gives 已认证, "3" gives 认证失败 and "7" falls to 未审核. Only the verified state changes the
        // button's title.
        QTest::newRow("empty") << QJsonValue("") << "未认证" << "上传";
        QTest::newRow("waiting") << QJsonValue("1") << "待认证" << "上传";
        QTest::newRow("verified") << QJsonValue(2) << "已认证" << "已认证";
        QTest::newRow("failed") << QJsonValue("3") << "认证失败" << "上传";
        QTest::newRow("unknown") << QJsonValue("7") << "未审核" << "上传";
    }
    void stateLabel()
    {
        QFETCH(QJsonValue, certification);
        QFETCH(QString, label);
        QFETCH(QString, button);
        open(true, {{"certification", certification}});
        QCOMPARE(state(), label);
        QCOMPARE(sure()->currentTitle(), button);
    }

    // A stored front photo locks the form; slots ignore taps; "修改" clears the
    // form for a new submission without sending anything.
    void storedSubmissionIsLocked()
    {
        const QString front = "http://127.0.0.1:1/front.png";
        // A stored front photo locks the form with the "修改" button even though the state is
        // waiting.
        open(true, {{"name", "林小满"}, {"cardcode", "310101200405180024"}, {"studentcardcode", "2023001"},
                    {"cardobverse", front}, {"certification", "1"}});
        QVERIFY(vc->isLocked());
        QCOMPARE(sure()->currentTitle(), QString("修改"));
        for (const char *name : {"nameTxt", "haomaTxt", "xuehaoTxt"})
            QVERIFY(field(name)->isReadOnly());
        // The slot keeps the stored address itself as its entry and hides its add image.
        QCOMPARE(slot(0)->imgorurl().toString(), front);
        QVERIFY(!slot(0)->addImage()->isVisibleTo(slot(0)));
        const int alerts = int(AlertView::shown().size());
        tapSlot(0);
        QCOMPARE(AlertView::shown().size(), alerts);

        QVERIFY(clickIn(vc, "sureBtn"));
        h->advance(0);
        QVERIFY(!vc->isLocked());
        QCOMPARE(sure()->currentTitle(), QString("上传"));
        for (const char *name : {"nameTxt", "haomaTxt", "xuehaoTxt"}) {
            QVERIFY(!field(name)->isReadOnly());
            QCOMPARE(field(name)->text(), QString());
        }
        for (int i = 0; i < 3; ++i)
            QVERIFY(slot(i)->isEmptySlot());
        // After clearing, the state label reads 待认证 even though nothing has been sent.
        QCOMPARE(state(), QString("待认证"));
        QVERIFY(operations().isEmpty());
        pick(1, picture(Qt::red));
        // A new pick replaces the slot's entry with a QImage instead of an address.
        QCOMPARE(vc->slotEntry(1).typeId(), QMetaType::QImage);
    }

    // A verified record: the button reads "已认证" and does nothing.
    void verifiedRecordIgnoresTheButton()
    {
        open(false, {{"cardobverse", "http://127.0.0.1:1/a.png"}, {"certification", "2"}, {"name", "林小满"}});
        QCOMPARE(sure()->currentTitle(), QString("已认证"));
        // Calling the handler directly shows the verified form ignores it: the fields are not
        // cleared and the form stays locked.
        vc->sureBtn();
        h->advance(0);
        QCOMPARE(field("nameTxt")->text(), QString("林小满"));
        QVERIFY(vc->isLocked());
        QVERIFY(operations().isEmpty());
    }

    // A failed load (a handled reply without a record, a refusal, the service out of
    // reach) leaves the empty form open for input: its empty slots show and take a
    // picture.
    void failedLoadLeavesTheEmptyForm_data()
    {
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<bool>("shownFailure");
        // An ok reply with no record and a refusal both show the load-failure HUD. A 503 shows
        // none, but all three leave the same empty form with the 未审核 state.
        QTest::newRow("no record") << ServiceReply::ok({}) << true;
        QTest::newRow("refused") << ServiceReply::refused("x") << true;
        QTest::newRow("out of reach") << ServiceReply::raw(503, "busy") << false;
    }
    void failedLoadLeavesTheEmptyForm()
    {
        QFETCH(ServiceReply, reply);
        QFETCH(bool, shownFailure);
        h->service().setReply("getStudentUserInfo", reply);
        openWithReply(true);
        QCOMPARE(h->shownHudTexts().contains("加载失败!"), shownFailure);
        QCOMPARE(state(), QString("未审核"));
        QVERIFY(!vc->isLocked());
        QCOMPARE(field("nameTxt")->text(), QString());
        QCOMPARE(vc->collectionView()->numberOfItems(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(slot(i) && slot(i)->isVisible());
            QVERIFY(slot(i)->isEmptySlot());
        }
        // Alerts are reset so the first alert recorded is the picture-source one raised by the
        // pick.
        AlertView::resetForTests();
        pick(1, picture(Qt::blue));
        QCOMPARE(AlertView::shown().first().title, QString("选择图片来源"));
        QVERIFY(!slot(1)->isEmptySlot());
        QVERIFY(slot(0)->isEmptySlot());
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cardcode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("toast");
        // Each row fills every field except the one under test, so exactly one check fails. Photos
        // are not checked before sending.
        QTest::newRow("no name") << true << "" << "3101" << "1" << "请输入真实姓名";
        QTest::newRow("no card number") << false << "林小满" << "" << "" << "请输入身份证号";
        QTest::newRow("no student number") << true << "林小满" << "3101" << "" << "请输入你的学号!";
    }
    void checksBeforeSending()
    {
        QFETCH(bool, student);
        QFETCH(QString, name);
        QFETCH(QString, cardcode);
        QFETCH(QString, number);
        QFETCH(QString, toast);
        open(student);
        fill(name, cardcode, number);
        QVERIFY(clickIn(vc, "sureBtn"));
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList{toast});
        QVERIFY(operations().isEmpty());
    }

    // Students: front, back and student card one after the other, then the texts
    // with the waiting state; a slot without a new picture sends an empty part.
    // Others: two uploads, and the hidden student number as the record holds it.
    void submissionChain_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("number");
        // Uploads go one after another as types 4, 5 and 6 for the front, back and student card,
        // and the texts are sent only after the last one.
        QTest::newRow("student") << true
                                 << QStringList{"uploadImages:4", "uploadImages:5", "uploadImages:6",
                                                "modifyStudentUserInfo"}
                                 << "2023001";
        QTest::newRow("other") << false
                               << QStringList{"uploadImages:4", "uploadImages:5", "modifyStudentUserInfo"}
                               << "kept";
    }
    void submissionChain()
    {
        QFETCH(bool, student);
        QFETCH(QStringList, expected);
        QFETCH(QString, number);
        h->service().setReply("uploadImages", ServiceReply::ok());
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        open(student, {{"studentcardcode", "kept"}});
        pick(0, picture(Qt::red));
        if (student)
            pick(2, picture(Qt::blue));
        field("nameTxt")->setText("林小满");
        field("haomaTxt")->setText("310101200405180024");
        if (student)
            field("xuehaoTxt")->setText("2023001");

        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        h->advance(0);
        QCOMPARE(operations(), expected);
        const QList<RecordedRequest> uploads = h->service().requestsFor("uploadImages");
        for (const RecordedRequest &r : uploads) {
            QCOMPARE(r.field("userid"), QString("10001"));
            QCOMPARE(r.files.size(), 1);
            QCOMPARE(r.files.first().name, QString("file1"));
        }
        QCOMPARE(QImage::fromData(uploads.at(0).files.first().data).pixelColor(12, 12), QColor(Qt::red));
        // The back slot got no picture, so its part carries data that does not decode to an image.
        QVERIFY(QImage::fromData(uploads.at(1).files.first().data).isNull());
        if (student)
            QCOMPARE(QImage::fromData(uploads.at(2).files.first().data).pixelColor(12, 12), QColor(Qt::blue));
        QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", "10001"},
                                         {"name", "林小满"},
                                         {"cardcode", "310101200405180024"},
                                         {"studentcardcode", number},
                                         {"certification", "1"}}));
        QVERIFY(h->shownHudTexts().contains("上传成功"));
        QCOMPARE(state(), QString("待认证"));
        QVERIFY(vc->isLocked());
        QCOMPARE(sure()->currentTitle(), QString("修改"));
        QVERIFY(field("nameTxt")->isReadOnly());
    }

    // A refused upload stops the chain where it is; the form stays as it was, and
    // the next tap starts again from the front.
    void refusedUploadStopsTheChain_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("expected");
        // The chain stops at the refused type: a refused front sends one upload, a refused student
        // card sends three, and the texts are never sent.
        QTest::newRow("front") << "4" << QStringList{"uploadImages:4"};
        QTest::newRow("back") << "5" << QStringList{"uploadImages:4", "uploadImages:5"};
        QTest::newRow("student card") << "6"
                                      << QStringList{"uploadImages:4", "uploadImages:5", "uploadImages:6"};
    }
    void refusedUploadStopsTheChain()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, expected);
        h->service().setOperationHandler("uploadImages", [failing](const RecordedRequest &r) {
            return r.field("type") == failing ? ServiceReply::refused("上传失败") : ServiceReply::ok();
        });
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        open(true);
        pick(0, picture(Qt::red));
        fill("林小满", "3101", "2023001");
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("uploadImages", int(expected.size())));
        // The extra 100 ms gives any request that would wrongly follow the refusal time to appear
        // before the list is compared.
        h->advance(100);
        QCOMPARE(operations(), expected);
        QVERIFY(h->shownHudTexts().contains("上传失败!"));
        QVERIFY(!vc->isLocked());
        QCOMPARE(field("nameTxt")->text(), QString("林小满"));
        QCOMPARE(vc->slotEntry(0).typeId(), QMetaType::QImage);

        // With the record cleared and uploads now accepted, the next tap restarts the chain at the
        // front upload, type 4.
        h->service().clearRequests();
        h->service().setReply("uploadImages", ServiceReply::ok());
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(operations().first(), QString("uploadImages:4"));
    }
};

QTEST_MAIN(VerifyRealNameTest)
#include "test_verify_realname.moc"
