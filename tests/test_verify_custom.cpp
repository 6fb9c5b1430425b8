// The job-customisation hub with its marks and hand-over to the row screens, the
// free-time form (restoring, choosing, saving, unlocking), a free-time round trip
// over the demo world, and the health certificate with its lock and upload.
#include "test_profile_support.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"
#include "platform/TableView.h"
#include "profile/ChooseWeekView.h"
#include "profile/FreeTimeVC.h"
#include "profile/HealthCertificateVC.h"
#include "profile/JobCustomVC.h"
#include "profile/PartTimeAreaVC.h"
#include "profile/PartTimeJobIntentionVC.h"
#include "util/UIKongJian.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// A 24x24 solid square. The upload tests identify which picture was sent by its centre pixel at
// (12, 12).
QImage picture(const QColor &color)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Encodes the picture as PNG bytes in memory, for use as the raw body the service returns for a
// picture address.
QByteArray png(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

}  // namespace

class VerifyCustomTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Waits for one more load request than already counted. This works both on a first open and
    // when an earlier test step already fetched; the result of the wait is not checked here.
    JobCustomVC *openHub()
    {
        auto *hub = h->pushOnFreshStack<JobCustomVC>();
        h->waitForRequests("getPostCustomInfo", h->requestCount("getPostCustomInfo") + 1);
        h->advance(0);
        return hub;
    }

    // Reads the detail label of a row. It returns "?" when the row has no cell, so a missing row
    // shows up as a mismatch instead of a crash.
    QString mark(JobCustomVC *hub, int row)
    {
        TableViewCell *cell = hub->tableView()->cellForRow({0, row});
        return cell ? cell->findChild<QLabel *>("detailLabel")->text() : QString("?");
    }

    // Clicks the centre of the row, then advances 400 ms so the pushed screen has finished
    // arriving before the caller reads it.
    void tapRow(JobCustomVC *hub, int row)
    {
        TableViewCell *cell = hub->tableView()->cellForRow({0, row});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(400);
    }

    // Null when the visible screen is of another type, which turns a wrong navigation into a
    // failed check.
    template <typename T>
    T *top()
    {
        return qobject_cast<T *>(h->visibleScreen());
    }

    // The stored string is set before the push so the form restores from it when it loads. The
    // fresh host screen underneath gives the back button somewhere to return to.
    FreeTimeVC *openFreeTime(const QString &stored)
    {
        auto *vc = new FreeTimeVC;
        vc->setTimeString(stored);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(vc, false);
        h->advance(0);
        return vc;
    }

    // The chosen toggles of the boxes, as entries.
    static QStringList chosen(FreeTimeVC *vc)
    {
        QStringList entries;
        for (int day = 1; day <= 7; ++day) {
            for (const char *code : {"1", "2", "3"}) {
                if (vc->dayBox(day)->toggleForCode(code)->isSelected())
                    entries << QString("%1-%2").arg(day).arg(code);
            }
        }
        return entries;
    }

    void toggle(FreeTimeVC *vc, int day, const char *code)
    {
        QTest::mouseClick(vc->dayBox(day)->toggleForCode(code), Qt::LeftButton);
        h->advance(300);
    }

    // As with the free-time form, the address is set before the push so the screen restores it
    // when it loads.
    HealthCertificateVC *openHealth(const QString &address)
    {
        auto *vc = new HealthCertificateVC;
        vc->setImageurlStr(address);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(vc, false);
        h->advance(0);
        return vc;
    }

private slots:
    void initTestCase() { initProfileProcess(); }
    // Each test starts signed in, which is why the requests checked below carry the userid 10001.
    void init() { QVERIFY(startSignedIn(h)); }
    void cleanup() { h.reset(); }

    // ---- the hub ----

    void hubMarks_data()
    {
        QTest::addColumn<QJsonArray>("records");
        QTest::addColumn<QStringList>("marks");
        const QString no = "未完成", yes = "已完成";
        QTest::newRow("no record") << QJsonArray{} << QStringList{no, no, no, no};
        // The area row counts as done here from xzarea alone, even though distarea is empty.
        QTest::newRow("all set") << QJsonArray{QJsonObject{{"freetime", "1-1"},
                                                           {"healthcard", "http://x/h.png"},
                                                           {"jobintension", "3,4"},
                                                           {"xzarea", "310104"},
                                                           {"distarea", ""}}}
                                 << QStringList{yes, yes, yes, yes};
        // A picture name without http leaves the health row undone. The area row is done because
        // distarea is set, even though xzarea is empty, so either area field is enough.
        QTest::newRow("bare picture name, distance only")
            << QJsonArray{QJsonObject{{"healthcard", "h.png"}, {"xzarea", ""}, {"distarea", "5"}}}
            << QStringList{no, no, no, yes};
        // Any healthcard value containing http counts as set, even a path. A JSON null, "<null>"
        // and "(null)" all count as unset.
        QTest::newRow("http inside, nulls") << QJsonArray{QJsonObject{{"freetime", QJsonValue::Null},
                                                                      {"healthcard", "/img/http/h.png"},
                                                                      {"jobintension", "<null>"},
                                                                      {"xzarea", "(null)"}}}
                                            << QStringList{no, yes, no, no};
    }
    void hubMarks()
    {
        QFETCH(QJsonArray, records);
        QFETCH(QStringList, marks);
        h->service().setReply("getPostCustomInfo", ServiceReply::ok(records));
        JobCustomVC *hub = openHub();
        // The load sends only the user id.
        QCOMPARE(h->service().lastRequest("getPostCustomInfo").fields, (QMap<QString, QString>{{"userid", "10001"}}));
        QCOMPARE(hub->tableView()->numberOfRows(0), 4);
        QStringList titles, shown;
        for (int row = 0; row < 4; ++row) {
            titles << hub->tableView()->cellForRow({0, row})->findChild<QLabel *>("titleLabel")->text();
            shown << mark(hub, row);
        }
        QCOMPARE(titles, QStringList({"空闲时间", "健康证", "兼职意向", "兼职区域"}));
        QCOMPARE(shown, marks);
    }

    // Each row hands its stored value to its screen; back on the hub the marks are
    // fetched again.
    void hubOpensRowsWithStoredValues()
    {
        // jobintension is a number here. It reaches the intention screen as the string "34".
        h->service().setReply("getPostCustomInfo",
                              ServiceReply::ok({QJsonObject{{"freetime", "1-1"},
                                                            {"healthcard", "http://127.0.0.1:1/h.png"},
                                                            {"jobintension", 34},
                                                            {"xzarea", "310104"},
                                                            {"distarea", "5"}}}));
        JobCustomVC *hub = openHub();
        tapRow(hub, 0);
        QCOMPARE(top<FreeTimeVC>()->timeString(), QString("1-1"));
        QVERIFY(clickIn(top<FreeTimeVC>(), "backButton"));
        h->advance(400);
        // Coming back from the free-time form fetches the record again, which brings the total
        // number of load requests to 2.
        QVERIFY(h->waitForRequests("getPostCustomInfo", 2));
        tapRow(hub, 1);
        QCOMPARE(top<HealthCertificateVC>()->imageurlStr(), QString("http://127.0.0.1:1/h.png"));
        top<HealthCertificateVC>()->returnBtn();
        h->advance(400);
        tapRow(hub, 2);
        QCOMPARE(top<PartTimeJobIntentionVC>()->yiXiangCode(), QString("34"));
        top<PartTimeJobIntentionVC>()->navigationController()->popScreen(false);
        h->advance(0);
        tapRow(hub, 3);
        QCOMPARE(top<PartTimeAreaVC>()->xzarea(), QString("310104"));
        QCOMPARE(top<PartTimeAreaVC>()->distarea(), QString("5"));
    }

    // A failed first load leaves the marks empty and opens rows with empty values.
    void hubAfterFailedLoad()
    {
        // A refused first load leaves the hub with no marks at all: mark reads an empty label, not
        // the undone text.
        h->service().setReply("getPostCustomInfo", ServiceReply::refused("失败"));
        JobCustomVC *hub = openHub();
        QCOMPARE(mark(hub, 0), QString());
        QVERIFY(hub->wanshanAry().isEmpty());
        tapRow(hub, 1);
        auto *health = top<HealthCertificateVC>();
        QVERIFY(health);
        QCOMPARE(health->imageurlStr(), QString());
    }

    // ---- free time ----

    void freeTimeRestore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("locked");
        // An empty string leaves the form unlocked with the "确定" button. Any other stored string
        // locks it and shows "修改", even when nothing in it marks a box.
        QTest::newRow("empty") << "" << QStringList{} << false;
        QTest::newRow("two entries") << "1-1,3-2" << QStringList{"1-1", "3-2"} << true;
        // "9-1" has a day out of range, "1-4" a code out of range and "3" no dash, so only 7-3
        // marks a box. The form still locks because the string is not empty.
        QTest::newRow("unknown pieces") << "9-1,1-4,3,7-3" << QStringList{"7-3"} << true;
        // A duplicated entry marks its box only once.
        QTest::newRow("repeated") << "1-1,1-1" << QStringList{"1-1"} << true;
    }
    void freeTimeRestore()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, marked);
        QFETCH(bool, locked);
        FreeTimeVC *vc = openFreeTime(stored);
        QCOMPARE(chosen(vc), marked);
        QCOMPARE(vc->isLocked(), locked);
        QCOMPARE(vc->findChild<Button *>("sureBtn")->currentTitle(), locked ? QString("修改") : QString("确定"));
        QCOMPARE(vc->dayBox(7)->weekDayLab()->text(), QString("周日"));
        // A locked form ignores the toggles.
        toggle(vc, 2, "1");
        // The toggle on day 2 code 1 takes effect only on an unlocked form.
        QCOMPARE(chosen(vc).contains("2-1"), !locked);
    }

    // Entries travel in the order chosen; a save locks the form.
    void freeTimeSaves()
    {
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        FreeTimeVC *vc = openFreeTime("");
        QVERIFY(clickIn(vc, "sureBtn"));
        // Saving with nothing chosen shows a HUD message and sends no request.
        h->advance(0);
        QVERIFY(h->shownHudTexts().contains("请选择时间!"));
        toggle(vc, 2, "3");
        toggle(vc, 1, "1");
        toggle(vc, 5, "2");
        toggle(vc, 5, "2");  // off again
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        h->advance(0);
        // Toggling 5-2 twice leaves it out, and the remaining entries keep their click order
        // 2-3,1-1 rather than sorted order.
        QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", "10001"}, {"freetime", "2-3,1-1"}}));
        QVERIFY(h->shownHudTexts().contains("修改成功!"));
        QVERIFY(vc->isLocked());
        // The form is locked after the save, so this toggle is ignored and the list of entries
        // stays as sent.
        toggle(vc, 3, "1");
        QCOMPARE(vc->dataDayAry(), QStringList({"2-3", "1-1"}));
    }

    // Stored pieces that mark nothing are sent again ahead of new ones; switching
    // off a repeated entry removes every copy.
    void freeTimeKeepsStoredPieces()
    {
        h->service().setReply("modifyStudentUserInfo", ServiceReply::refused("失败"));
        // The stored string holds an entry that marks nothing (9-1) and a duplicate (1-1, 1-1).
        // The first tap on the locked form only unlocks it and sends nothing.
        FreeTimeVC *vc = openFreeTime("9-1,1-1,1-1");
        QVERIFY(clickIn(vc, "sureBtn"));  // unlocks
        h->advance(0);
        QVERIFY(!vc->isLocked());
        QVERIFY(h->service().requests().isEmpty());
        // Switching 1-1 off removes both copies and leaves 9-1. 3-2 is then added after it, so the
        // save sends 9-1,3-2.
        toggle(vc, 1, "1");
        QCOMPARE(vc->dataDayAry(), QStringList({"9-1"}));
        toggle(vc, 3, "2");
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        h->advance(0);
        QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").field("freetime"), QString("9-1,3-2"));
        QVERIFY(h->shownHudTexts().contains("修改失败!"));
        // A refused save keeps the form unlocked so the user can try again.
        QVERIFY(!vc->isLocked());
    }

    // Over the demo world: saved on the form, marked on the hub, restored on reopening.
    void freeTimeRoundTrip()
    {
        // The demo service keeps what is saved, so the hub's second load and the reopened form
        // both see the saved free time.
        QVERIFY(h->useDemoService());
        JobCustomVC *hub = openHub();
        QCOMPARE(mark(hub, 0), QString("未完成"));
        tapRow(hub, 0);
        FreeTimeVC *vc = top<FreeTimeVC>();
        QVERIFY(vc);
        toggle(vc, 6, "1");
        toggle(vc, 3, "3");
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QVERIFY(clickIn(vc, "backButton"));
        QVERIFY(h->waitForRequests("getPostCustomInfo", 2));
        h->advance(400);
        QCOMPARE(mark(hub, 0), QString("已完成"));
        tapRow(hub, 0);
        vc = top<FreeTimeVC>();
        // The stored string keeps the save order 6-1,3-3, while chosen reads the boxes by day and
        // gives 3-3, 6-1.
        QCOMPARE(vc->timeString(), QString("6-1,3-3"));
        QCOMPARE(chosen(vc), QStringList({"3-3", "6-1"}));
        QVERIFY(vc->isLocked());
    }

    // ---- health certificate ----

    void healthProgressText_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << qint64(2048) << "正在加载:0.00%";
        // The percentage has two decimals, so 1 of 3 shows 33.33%. A negative expected size drops
        // the percentage altogether.
        QTest::newRow("a third") << qint64(1) << qint64(3) << "正在加载:33.33%";
        QTest::newRow("done") << qint64(2048) << qint64(2048) << "正在加载:100.00%";
        QTest::newRow("size unknown") << qint64(500) << qint64(-1) << "正在加载...";
    }
    void healthProgressText()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, expected);
        QFETCH(QString, text);
        QCOMPARE(HealthCertificateVC::progressText(received, expected), text);
    }

    // Without a stored picture: the placeholder, "上传", and a note until a picture
    // is chosen; an address that only contains "http" counts as none.
    void healthWithoutStoredPicture_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        // Unlike the hub, which marks an address containing http as done, this form treats
        // "/img/http.png" as no picture and shows the placeholder.
        QTest::newRow("http inside") << "/img/http.png";
    }
    void healthWithoutStoredPicture()
    {
        QFETCH(QString, address);
        HealthCertificateVC *vc = openHealth(address);
        QVERIFY(!vc->isLocked());
        QCOMPARE(vc->findChild<Button *>("sureBtn")->currentTitle(), QString("上传"));
        QCOMPARE(vc->healthImg()->image(), Images::named("upimg"));
        // With no picture chosen, the button only toasts and sends nothing.
        QVERIFY(clickIn(vc, "sureBtn"));
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList{"请选择图片"});
        QVERIFY(h->service().requests().isEmpty());
    }

    // A stored picture loads with the hint back afterwards; the lock keeps the
    // picture from being tapped until "修改", which brings back the placeholder.
    void healthStoredPictureIsLocked()
    {
        // The service answers the healthpic request with a green PNG, and the address points at
        // the service's own base url.
        h->service().setReply("healthpic", ServiceReply::raw(200, png(picture(Qt::green)), "image/png"));
        const QString address = h->service().baseUrl() + "/student/studentUser.h8?reqCode=healthpic";
        HealthCertificateVC *vc = openHealth(address);
        QVERIFY(vc->isLocked());
        QCOMPARE(vc->findChild<Button *>("sureBtn")->currentTitle(), QString("修改"));
        // The loaded picture is told apart from the upload placeholder by comparing images.
        QVERIFY(AppHarness::waitFor([&]() { return vc->healthImg()->image() != Images::named("upimg"); }));
        QCOMPARE(vc->tiShiLab()->text(), HealthCertificateVC::hintText());
        // Alerts are counted before the tap. The same count afterwards shows that the locked
        // picture did not open the picture-source alert.
        const int alerts = int(AlertView::shown().size());
        QTest::mouseClick(vc->findChild<Button *>("addImg"), Qt::LeftButton);
        h->advance(0);
        QCOMPARE(AlertView::shown().size(), alerts);

        // The first tap on "修改" unlocks the form and resets the placeholder without a request. The
        // second tap is then a plain upload attempt with no picture, so it only toasts.
        QVERIFY(clickIn(vc, "sureBtn"));
        h->advance(0);
        QVERIFY(!vc->isLocked());
        QCOMPARE(vc->healthImg()->image(), Images::named("upimg"));
        QVERIFY(clickIn(vc, "sureBtn"));
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList{"请选择图片"});
        QCOMPARE(h->service().requestsFor("uploadImages").size(), 0);
    }

    // A chosen picture goes up as type "3"; a refusal keeps it for another try, a
    // success goes back 1.6 s later.
    void healthUpload()
    {
        int answer = 0;
        // The counter makes the first upload fail and every later one succeed.
        h->service().setOperationHandler("uploadImages", [&answer](const RecordedRequest &) {
            return answer++ == 0 ? ServiceReply::refused("失败") : ServiceReply::ok();
        });
        auto *host = h->pushOnFreshStack<Screen>();
        auto *vc = new HealthCertificateVC;
        host->navigationController()->pushScreen(vc, false);
        h->advance(0);
        // The QPointer becomes null once the screen is deleted, which is how the test sees the
        // screen leave after a success.
        QPointer<HealthCertificateVC> guard(vc);
        // Answers the source alert with button 2 ahead of time, which is the choice that opens the
        // image picker checked just below.
        AlertView::setNextAnswer(2);
        QVERIFY(clickIn(vc, "addImg"));
        h->advance(0);
        QVERIFY(ImagePicker::current());
        ImagePicker::current()->deliver(picture(Qt::red));
        h->advance(0);
        QVERIFY(!vc->chosenImage().isNull());

        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("uploadImages"));
        h->advance(0);
        QVERIFY(h->shownHudTexts().contains("上传失败!"));
        // A refused upload keeps the chosen picture, so the next tap can send it again.
        QVERIFY(!vc->chosenImage().isNull());

        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("uploadImages", 2));
        h->advance(0);
        const RecordedRequest upload = h->service().lastRequest("uploadImages");
        QCOMPARE(upload.fields, (QMap<QString, QString>{{"userid", "10001"}, {"type", "3"}}));
        // The centre pixel being red shows that the picture delivered to the picker is the one
        // sent.
        QCOMPARE(QImage::fromData(upload.files.first().data).pixelColor(12, 12), QColor(Qt::red));
        QVERIFY(h->shownHudTexts().contains("上传成功"));
        // The screen is still there at 1.5 s and gone by 2.0 s, which brackets a return at 1.6 s.
        h->advance(1500);
        QVERIFY(guard);
        h->advance(500);
        QVERIFY(!guard);
    }
};

QTEST_MAIN(VerifyCustomTest)
#include "test_verify_custom.moc"
