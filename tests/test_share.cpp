// The share sheet: what it shares for a job and for the referral link, its targets,
// its presentation, and its closing on every report of the share kit.
#include "support/TestSupport.h"

#include "jobdetail/ShareButton.h"
#include "jobdetail/ShareViewController.h"
#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/SheetVeil.h"
#include "util/UIKongJian.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

// Registers these types with the meta-type system so they can travel in QVariant test-data columns
// and through QFETCH; closesOnEveryReport_data carries a whole QList<ShareKit::State> per row.
Q_DECLARE_METATYPE(ShareKit::Platform)
Q_DECLARE_METATYPE(ShareKit::State)
Q_DECLARE_METATYPE(QList<ShareKit::State>)

namespace {

// Every field holds a well-formed value so each test changes only the fields it checks. The start
// time carries seconds and the end time does not; the "full" row of jobContent shows both ending
// up as hours and minutes.
ShareJobFields sampleJob()
{
    ShareJobFields job;
    job.jobstartdate = "2016-05-03";
    job.jobenddate = "2016-05-10";
    job.jobstarttime = "09:00:00";
    job.jobendtime = "18:00";
    job.address = "海淀区中关村大街1号";
    job.jobcode = "J2001";
    job.buslogo = "http://pics.example/logo.png";
    job.jobname = "展会引导员";
    return job;
}

// A key the sheet did not set gives an empty QVariant and so an empty string, so a missing
// parameter shows up as a plain mismatch in QCOMPARE.
QString param(const ShareViewController *sheet, const char *key)
{
    return sheet->shareParams().value(QString::fromLatin1(key)).toString();
}

}  // namespace

// Drives a share sheet through its content, its four targets, its slide-in and slide-out, and the
// reports of the share kit, all against the harness's fake clock and fake kit.
class ShareTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test function by init and dropped in cleanup, so the recorded shares and
    // the clock belong to one test only.
    std::unique_ptr<AppHarness> h;
    // Guarded, so it reads as null once the screen is destroyed. present pushes a new host
    // whenever it is null, and cleanup nulls it before the harness goes.
    QPointer<Screen> host;

    // Presents a sheet the way its openers do: configured, then presented without animation.
    ShareViewController *present(int type, const ShareJobFields &job = sampleJob(), const QString &link = {})
    {
        // Only the first sheet of a test makes the host, so several sheets in one test, as in
        // targetsInOrder, are presented from the same screen.
        if (!host)
            host = h->pushOnFreshStack<Screen>();
        auto *sheet = new ShareViewController;
        // All three setters run before presentScreen. jobContent reads shareParams right after
        // present without advancing time, so the parameters have to be built by the time
        // presentation returns.
        sheet->setShareType(type);
        sheet->setJobdetailModel(job);
        sheet->setZhuceUrl(link);
        host->presentScreen(sheet, false);
        return sheet;
    }

    ShareViewController *presentShown(int type = 1)
    {
        ShareViewController *sheet = present(type);
        // The panel waits showDelayMs below the screen and then slides for slideMs, so after this
        // sum it is at rest and its buttons are clicked where they finally sit.
        h->advance(ShareViewController::showDelayMs + ShareViewController::slideMs);
        return sheet;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // The link built for a job carries this id; jobLinkAndDefaultPicture expects userid=10001
        // in its query.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    }
    void cleanup()
    {
        host = nullptr;
        h.reset();
    }

    // ---- content ----

    void jobContent_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        // From 2016-05-03 and 2016-05-10 the year is dropped, giving 05-03~05-10. The start time
        // 09:00:00 loses its seconds, and the end time 18:00 comes from sampleJob.
        QTest::newRow("full") << "2016-05-03" << "2016-05-10" << "09:00:00" << "中关村"
                              << "时间:05-03~05-10 09:00~18:00\n地点:中关村";
        // The end date 2016-5-1 is not in zero-padded form. The whole date part then falls back to
        // the fixed text, even though the start date is well formed.
        QTest::newRow("short end date") << "2016-05-03" << "2016-5-1" << "09:00" << "中关村"
                                        << "时间:日期不限 09:00~18:00\n地点:中关村";
        // The start time 9:00 lacks its leading zero. The whole time part falls back in the same
        // way, and the dates are kept.
        QTest::newRow("short start time") << "2016-05-03" << "2016-05-10" << "9:00" << "中关村"
                                          << "时间:05-03~05-10 时间不限\n地点:中关村";
        // With every field empty, each of the three parts takes its fallback text, the place line
        // included.
        QTest::newRow("nothing known") << "" << "" << "" << "" << "时间:日期不限 时间不限\n地点:工作地点不限";
    }
    void jobContent()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startTime);
        QFETCH(QString, address);
        QFETCH(QString, text);
        ShareJobFields job = sampleJob();
        job.jobstartdate = start;
        job.jobenddate = end;
        job.jobstarttime = startTime;
        job.address = address;
        ShareViewController *sheet = present(1, job);
        QCOMPARE(param(sheet, ShareKit::textKey), text);
        QCOMPARE(param(sheet, ShareKit::titleKey), QString("展会引导员"));
        QCOMPARE(sheet->shareParams().value(ShareKit::imagesKey).toStringList(),
                 QStringList{"http://pics.example/logo.png"});
        // A job share always asks for the Auto content type; only the text, title and picture
        // depend on the job.
        QCOMPARE(sheet->shareParams().value(ShareKit::typeKey).toInt(), int(ShareKit::ContentType::Auto));
    }

    void jobLinkAndDefaultPicture()
    {
        ShareJobFields job = sampleJob();
        job.buslogo.clear();
        ShareViewController *sheet = present(1, job);
        // The url parameter is stored as a QUrl. shareUrlStr must be exactly its fully encoded
        // string, so both always describe the same link.
        const QUrl link = sheet->shareParams().value(ShareKit::urlKey).toUrl();
        QCOMPARE(sheet->shareUrlStr(), link.toString(QUrl::FullyEncoded));
        // The path comes from ServiceConfig::studentUrl, and the query is checked apart from it
        // below.
        QCOMPARE(link.toString(QUrl::RemoveQuery), ServiceConfig::studentUrl("studentUser.h8").toString());
        const QUrlQuery query(link);
        // Exactly three items in this order: a fixed reqCode, the logged-in user id, and the job's
        // code.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"reqCode", "toShareJob"}, {"userid", "10001"}, {"jobcode", "J2001"}}));
        // An empty buslogo falls back to the fixed logo path on the service host.
        QCOMPARE(sheet->shareParams().value(ShareKit::imagesKey).toStringList(),
                 QStringList{ServiceConfig::hostUrl("/images/ht-qgzximg/logo1.png").toString()});
    }

    // A job code cannot add or change a parameter of the link.
    void jobLinkEncodesValues()
    {
        ShareJobFields job = sampleJob();
        // The code holds &, =, +, a space, # and a non-ASCII letter. Left raw, & would start a
        // fourth query item and # would cut the query short.
        job.jobcode = "J1&userid=2+3 #x=岗";
        ShareViewController *sheet = present(1, job);
        const QUrlQuery query(sheet->shareParams().value(ShareKit::urlKey).toUrl());
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(query.queryItemValue("userid", QUrl::FullyDecoded), QString("10001"));
        QCOMPARE(query.queryItemValue("jobcode", QUrl::FullyDecoded), job.jobcode);
        // A raw '+' is read as a space by form decoders, so it has to appear percent-encoded; a
        // space may not appear raw either.
        QVERIFY(!sheet->shareUrlStr().contains('+'));
        QVERIFY(!sheet->shareUrlStr().contains(' '));
    }

    void referralContent()
    {
        const QString link = "http://127.0.0.1:1/student/studentUser.h8?reqCode=toRegister&code=AB12";
        // Type 2 ignores the job for its link: the given link is used unchanged as both the url
        // parameter and shareUrlStr.
        ShareViewController *sheet = present(2, sampleJob(), link);
        QCOMPARE(param(sheet, ShareKit::textKey),
                 QString("我在玩Plok,里面有自由职业、公益、兼职、实习、推广等等,我们一起来吧"));
        QCOMPARE(sheet->shareParams().value(ShareKit::urlKey).toUrl(), QUrl(link));
        QCOMPARE(sheet->shareUrlStr(), link);
        QCOMPARE(sheet->shareParams().value(ShareKit::imagesKey).toStringList(),
                 QStringList{ServiceConfig::hostUrl("/images/ht-qgzximg/logo1.png").toString()});
        // Only the prefix is fixed; the test requires just that something follows it.
        QVERIFY(param(sheet, ShareKit::titleKey).startsWith("Plok-"));
        QVERIFY(param(sheet, ShareKit::titleKey).size() > 5);
    }

    void unknownTypeSharesNothing()
    {
        // Only types 1 and 2 build parameters; 3 leaves the map empty.
        ShareViewController *sheet = present(3);
        QVERIFY(sheet->shareParams().isEmpty());
    }

    // ---- targets and layout ----

    void targetPositions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("xs");
        // For each width the gap between buttons equals the left margin. At 375 the first button
        // sits at 23 and each next one is 83 further on, a 60-wide button plus a 23 gap. At 320
        // that is 12 and 72, and at 414 it is 30 and 90.
        QTest::newRow("375") << 375 << QList<int>{23, 106, 189, 272};
        QTest::newRow("320") << 320 << QList<int>{12, 84, 156, 228};
        QTest::newRow("414") << 414 << QList<int>{30, 120, 210, 300};
    }
    void targetPositions()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, xs);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ShareViewController::targetX(width, i), xs[i]);
    }

    void targetsInOrder()
    {
        // Tags 1000 to 1003 map to these platforms in this order, and each has the title at the
        // same index below.
        const QList<ShareKit::Platform> expected{ShareKit::Platform::QQFriends, ShareKit::Platform::QZone,
                                                 ShareKit::Platform::WeChatChat, ShareKit::Platform::WeChatMoments};
        const QStringList titles{"QQ", "QQ空间", "微信", "朋友圈"};
        for (int i = 0; i < 4; ++i) {
            QPointer<ShareViewController> sheet = presentShown();
            // Buttons are named "share" followed by their tag, 1000 + i.
            auto *button = sheet->findChild<ShareButton *>(QStringLiteral("share%1").arg(1000 + i));
            QVERIFY(button);
            QCOMPARE(button->titleLab()->text(), titles[i]);
            QCOMPARE(button->titleLab()->palette().color(QPalette::WindowText), QColor(120, 120, 120));
            // The frame is checked against targetX at width 414, the width of the harness screen.
            // Every button is 60 wide and 90 tall, 56 below the panel top.
            QCOMPARE(Geometry::frame(button), QRectF(ShareViewController::targetX(414, i), 56, 60, 90));
            QVERIFY(clickIn(sheet, button->objectName()));
            // Each tap records exactly one share, and it carries the sheet's own parameters.
            QCOMPARE(h->shareKit().shares.size(), i + 1);
            QCOMPARE(h->shareKit().shares.last().platform, expected[i]);
            QCOMPARE(h->shareKit().shares.last().parameters, sheet->shareParams());
            // The sheet starts closing on the kit's report, not on the tap itself (see
            // lateFailureAfterClosing). After one slide it is destroyed and the guard reads null,
            // so each loop presents a new sheet.
            h->advance(ShareViewController::slideMs);
            QVERIFY(!sheet);
        }
        // Other tags share nothing.
        ShareViewController *sheet = presentShown();
        // Tags outside 1000 to 1003 are ignored: no share is recorded and the sheet does not start
        // to close.
        sheet->ClickShare(1004);
        sheet->ClickShare(999);
        QCOMPARE(h->shareKit().shares.size(), 4);
        QVERIFY(!sheet->isClosing());
    }

    // ---- presentation ----

    void slidesInAfterADelay()
    {
        const qreal H = Geometry::screenHeight();
        ShareViewController *sheet = present(1);
        // Over-full-screen presentation keeps the host drawn beneath the sheet, which the next
        // check relies on.
        QCOMPARE(sheet->presentationStyle(), Screen::PresentationStyle::OverFullScreen);
        QVERIFY(host->isVisible());
        // The 220-high panel starts just below the bottom edge, at full screen width, with a fully
        // transparent veil.
        QCOMPARE(Geometry::frame(sheet->panel()), QRectF(0, H, Geometry::screenWidth(), 220));
        QCOMPARE(sheet->veil()->color().alpha(), 0);
        // One millisecond before the delay ends the panel has not moved, so the slide starts only
        // once showDelayMs has passed.
        h->advance(ShareViewController::showDelayMs - 1);
        QCOMPARE(Geometry::frame(sheet->panel()).top(), H);
        // After the delay and one full slide, the panel has risen by its own 220 height and the
        // veil has reached black at 0.3 alpha.
        h->advance(1 + ShareViewController::slideMs);
        QCOMPARE(Geometry::frame(sheet->panel()).top(), H - 220);
        QCOMPARE(sheet->veil()->color(), Geometry::rgb(0, 0, 0, 0.3));
        // The cancel button is inset 10 on each side and spans 165 to 211 inside the 220 panel.
        QCOMPARE(Geometry::frame(sheet->quXiao()), QRectF(10, 165, Geometry::screenWidth() - 20, 46));
        QCOMPARE(sheet->quXiao()->title(), QString("取消"));
    }

    void tapsOnTheSheet_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("closes");
        // Taps on the veil and on cancel close the sheet. Taps on the panel outside the buttons
        // and on the card are absorbed.
        QTest::newRow("dimmed area") << "veil" << true;
        QTest::newRow("between card and cancel") << "gap" << false;
        QTest::newRow("card title") << "card" << false;
        QTest::newRow("cancel") << "cancel" << true;
    }
    void tapsOnTheSheet()
    {
        QFETCH(QString, where);
        QFETCH(bool, closes);
        QPointer<ShareViewController> sheet = presentShown();
        const int panelTop = Geometry::screenHeight() - 220;
        // In the panel, y 160 lies just above the cancel button, which starts at 165, so it hits
        // the bare gap; y 18 lies inside the card.
        if (where == "veil")
            QTest::mouseClick(sheet->veil(), Qt::LeftButton, {}, QPoint(200, 200));
        else if (where == "gap")
            QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(200, 160));
        else if (where == "card")
            QTest::mouseClick(sheet->msgView(), Qt::LeftButton, {}, QPoint(200, 18));
        else
            QVERIFY(clickIn(sheet, "quXiao"));
        Q_UNUSED(panelTop);
        QCOMPARE(sheet->isClosing(), closes);
        // Halfway through the slide-out the panel is below its resting top of screen height minus
        // 220, but the sheet still exists.
        h->advance(ShareViewController::slideMs / 2);
        if (closes) {
            QVERIFY(Geometry::frame(sheet->panel()).top() > Geometry::screenHeight() - 220);
            // Once the slide ends the sheet is destroyed, and the host is left visible with
            // nothing presented on it.
            h->advance(ShareViewController::slideMs);
            QVERIFY(!sheet);
            QVERIFY(host->isVisible());
            QVERIFY(!host->presentedScreen());
        } else {
            QVERIFY(sheet);
        }
        // None of these taps reaches the kit.
        QVERIFY(h->shareKit().shares.isEmpty());
    }

    // ---- reports of the kit ----

    void closesOnEveryReport_data()
    {
        QTest::addColumn<QList<ShareKit::State>>("states");
        QTest::addColumn<bool>("alert");
        using S = ShareKit::State;
        // Success, cancel and begin each close the sheet silently. A failure closes it and shows
        // one alert, and so does a failure that follows a begin, although the sheet is already
        // closing after the begin.
        QTest::newRow("success") << QList<S>{S::Success} << false;
        QTest::newRow("cancel") << QList<S>{S::Cancel} << false;
        QTest::newRow("failure") << QList<S>{S::Fail} << true;
        QTest::newRow("begin") << QList<S>{S::Begin} << false;
        QTest::newRow("begin, then failure") << QList<S>{S::Begin, S::Fail} << true;
    }
    void closesOnEveryReport()
    {
        QFETCH(QList<ShareKit::State>, states);
        QFETCH(bool, alert);
        // Set before presenting, so the kit's answers are in place when the target is tapped.
        h->shareKit().answers = states;
        QPointer<ShareViewController> sheet = presentShown();
        QVERIFY(clickIn(sheet, "share1002"));
        // The sheet is already closing when the click returns, so in these rows the report reaches
        // the sheet during the tap.
        QVERIFY(sheet->isClosing());
        h->advance(ShareViewController::slideMs);
        QVERIFY(!sheet);
        if (alert) {
            // Exactly one alert, with a fixed title, message and single button.
            QCOMPARE(AlertView::shown().size(), 1);
            const AlertView::Record &r = AlertView::shown().first();
            QCOMPARE(r.title, QString("分享失败!"));
            QCOMPARE(r.message, QString("Error:\n可能尚未安装客户端\n或者客户端版本过低"));
            QCOMPARE(r.buttons, QStringList{"确定"});
        } else {
            QVERIFY(AlertView::shown().isEmpty());
        }
    }

    // A report that comes after the sheet has gone still shows the failure.
    void lateFailureAfterClosing()
    {
        // With no answers queued the share stays pending, so the tap leaves the sheet open; cancel
        // closes it instead.
        h->shareKit().answers.clear();
        QPointer<ShareViewController> sheet = presentShown();
        QVERIFY(clickIn(sheet, "share1000"));
        QVERIFY(!sheet->isClosing());
        QVERIFY(clickIn(sheet, "quXiao"));
        h->advance(ShareViewController::slideMs);
        QVERIFY(!sheet);
        // The failure arrives after the sheet is destroyed and the alert still appears, so showing
        // it must not depend on the sheet.
        h->shareKit().answerPending(ShareKit::State::Fail);
        QCOMPARE(AlertView::shown().size(), 1);
    }

    // The desktop kit puts the text and the link on the clipboard and reports success.
    void desktopKitCopiesToClipboard()
    {
        DesktopShareKit kit;
        QVariantMap params;
        // The link holds an encoded '+' (%2B) to show that it is copied in encoded form.
        ShareKit::setupShareParams(params, "时间:日期不限\n地点:中关村", {}, QUrl("http://h/s?a=1&b=%2B"), "T",
                                   ShareKit::ContentType::Auto);
        QList<ShareKit::State> states;
        // The callback runs before share returns, so states can be checked right after the call.
        kit.share(ShareKit::Platform::QQFriends, params, [&](ShareKit::State s, const QString &) { states << s; });
        QCOMPARE(states, QList<ShareKit::State>{ShareKit::State::Success});
        // The clipboard gets the text, a newline, then the link with %2B left as it is.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("时间:日期不限\n地点:中关村\nhttp://h/s?a=1&b=%2B"));
    }
};

QTEST_MAIN(ShareTest)
#include "test_share.moc"
