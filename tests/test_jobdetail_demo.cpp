// The job detail against the demo world: its answers follow what the student does
// (following, applying), and a walk that saves screenshots of the detail (hired and
// not hired), the date choice and the date sheet.
#include "support/TestSupport.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobdetail/SelectApplyDate.h"
#include "jobdetail/ToApplyForJobVC.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "util/UIKongJian.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Drives the job detail screen against the demo service, so each check reads back what the demo
// tables hold after the student acts. Every test gets a fresh harness. It switches to the demo
// service, stores the student id under the key the screens read, and appends two extra jobs.
// openDetail builds a new navigation stack each time and waits until one more getJobByCode request
// has been counted, so a reopened detail reflects the tables as they are at that moment. The walk
// applies through the date sheet, marks the application hired by hand and saves numbered
// screenshots along the way.
const QString userId = QStringLiteral("10001");

}  // namespace

class DetailDemoTest : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so the demo tables and the added jobs start over for
    // every test.
    std::unique_ptr<AppHarness> h;
    // A QPointer, so it reads as null rather than dangling if the navigation controller it names
    // is destroyed.
    QPointer<NavigationController> nav;

    // Every screenshot goes through here, so each image is taken after the same two-second wait on
    // the harness clock.
    void shot(const QString &name)
    {
        h->advance(2000);  // the notices have gone
        h->shot(name);
    }

    // Two jobs of the demo city: one with working dates, one without.
    void addJobs()
    {
        // Taken by reference, so the appended records land in the demo service's own table where
        // getJobByCode finds them.
        QJsonArray &jobs = h->demo()->table("jobs");
        // Dates come from the real current date, so TOUR1's window (three days back to five days
        // ahead) is open whenever the test runs, and its working days start two days out.
        const QDate today = QDate::currentDate();
        // jobstate 1 plus a working-date range sends the apply button to the date-choice screen,
        // and screenmsg1 0 skips the earnest-money check.
        jobs.append(QJsonObject{{"jobcode", "TOUR1"},
                                {"jobname", "周末商场新品推广"},
                                {"buslogo", ""},
                                {"salary", "150"},
                                {"salarytype", "2"},
                                {"settlementtime", "1"},
                                {"cityname", "上海市"},
                                {"areaname", "黄浦区"},
                                {"address", "南京东路100号"},
                                {"labelnames", "形象好,周末"},
                                {"starNum", "4.5"},
                                {"isCheng", "1"},
                                {"screenmsg1", "0"},
                                {"jobstate", "1"},
                                {"jobcontinuous", "0"},
                                {"imgs", "/upload/jobs/desc-1.svg,/upload/jobs/desc-2.svg,/upload/jobs/desc-3.svg"},
                                {"applystartdate", today.addDays(-3).toString("yyyy-MM-dd")},
                                {"applyenddate", today.addDays(5).toString("yyyy-MM-dd")},
                                {"jobstartdate", today.addDays(2).toString("yyyy-MM-dd")},
                                {"jobenddate", today.addDays(5).toString("yyyy-MM-dd")}});
        // An empty jobstate and no working dates, so applying registers at once through
        // registerJob without the apply screen.
        jobs.append(QJsonObject{{"jobcode", "TOUR2"},
                                {"jobname", "展会签到引导"},
                                {"salary", "20"},
                                {"salarytype", "1"},
                                {"cityname", "上海市"},
                                {"areaname", "浦东新区"},
                                {"address", "世纪大道1号"},
                                {"jobstate", ""},
                                {"screenmsg1", "0"},
                                {"applystartdate", today.addDays(-3).toString("yyyy-MM-dd")},
                                {"applyenddate", today.addDays(5).toString("yyyy-MM-dd")}});
    }

    MSGDetailsVC *openDetail(const QString &code)
    {
        // A fresh controller with a blank root each time, so the detail is always the second
        // screen and any earlier stack is replaced, not pushed onto.
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *detail = new MSGDetailsVC;
        detail->setJobCode(code);
        // Set as the lists set it; the detail copies this text into the model's xiangJu.
        detail->setDistJuli(QStringLiteral("相距2.35km"));
        nav->pushScreen(detail, false);
        // Waits for the count to rise by one over its current value, because several opens happen
        // in one test and an absolute count of 1 would already be met on a reopen.
        h->waitForRequests("getJobByCode", h->requestCount("getJobByCode") + 1);
        return detail;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Fails the test at once if the demo service can't be used, before addJobs writes into its
        // tables.
        QVERIFY(h->useDemoService());
        // The screens read the student id from this key, and the follows and applications rows are
        // matched against the same id.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        addJobs();
    }
    void cleanup()
    {
        h.reset();
    }

    void unknownJob()
    {
        // NOPE is in no demo table, so the load yields no model and the not-found notice shows.
        MSGDetailsVC *detail = openDetail("NOPE");
        QVERIFY(!detail->detailMd());
        QVERIFY(h->hudTexts().contains("未找到数据!"));
    }

    // A job the student applied for is found from the Work tab too, with the
    // application's own job fields and its dates fixed relative to today.
    void jobOfAnApplication()
    {
        // J9001 is not among the added jobs; it has to be found through the demo data's existing
        // application for it.
        MSGDetailsVC *detail = openDetail("J9001");
        QVERIFY(detail->detailMd());
        QCOMPARE(detail->detailMd()->jobname, QString("国际车展引导员"));
        QVERIFY(detail->detailMd()->isApply);
        // Passes only if the literal text today in the stored date has been replaced by a real
        // date before the detail gets it.
        QVERIFY(!detail->detailMd()->jobstartdate.contains("today"));
        // The job's company code must match a row of the companies table.
        QVERIFY(h->demo()->find("companies", "buscode", detail->detailMd()->buscode) >= 0);
    }

    void followingIsRemembered()
    {
        MSGDetailsVC *detail = openDetail("TOUR2");
        QVERIFY(detail->detailMd());
        QVERIFY(!detail->guanXinJob()->isSelected());
        // The button turns selected only once the focusPosition reply is in, and the follows table
        // then holds exactly one row.
        QVERIFY(h->click("guanXinJob"));
        QVERIFY(h->waitForRequests("focusPosition"));
        QVERIFY(detail->guanXinJob()->isSelected());
        QCOMPARE(h->demo()->table("follows").size(), 1);

        // Reopening reloads the record, so here the selected state comes from the stored follow
        // rather than from the earlier tap.
        detail = openDetail("TOUR2");
        QVERIFY(detail->guanXinJob()->isSelected());
        QVERIFY(h->click("guanXinJob"));
        QVERIFY(h->waitForRequests("deleteFocusPosition"));
        QVERIFY(!detail->guanXinJob()->isSelected());
        QCOMPARE(h->demo()->table("follows").size(), 0);
    }

    void directApplicationWaitsToBeHired()
    {
        // TOUR2 has no working dates, so the tap registers directly without an apply screen.
        MSGDetailsVC *detail = openDetail("TOUR2");
        QVERIFY(h->click("shenQingJob"));
        QVERIFY(h->waitForRequests("registerJob"));
        QCOMPARE(detail->shenQingJob()->title(), QString("已报名"));
        const int i = h->demo()->find("applications", "jobcode", "TOUR2");
        QVERIFY(i >= 0);
        const QJsonObject app = h->demo()->table("applications").at(i).toObject();
        QCOMPARE(app.value("userid").toString(), userId);
        QCOMPARE(app.value("jobcode").toString(), QString("TOUR2"));
        // A direct application is stored with state 1; the walk below changes it to 2 to mark the
        // student hired.
        QCOMPARE(app.value("state").toString(), QString("1"));
        QVERIFY(!app.value("registerid").toString().isEmpty());

        // A reopen reads isApply and the state text back from the stored application, while
        // isEmploy stays false at state 1.
        detail = openDetail("TOUR2");
        QVERIFY(detail->detailMd()->isApply);
        QCOMPARE(detail->detailMd()->baoMingState, QString("已报名"));
        QVERIFY(!detail->detailMd()->isEmploy);
    }

    // A job of the demo city keeps its logo as a path on the demo host: the detail,
    // like the job list, gives the full address, and so does the Work tab's list once
    // the student has applied for it.
    void logoIsAFullAddress()
    {
        // J1001 comes from the demo data; its logo is stored as a path beginning with a slash, and
        // the expected address is the demo base URL followed by that path.
        const int j = h->demo()->find("jobs", "jobcode", "J1001");
        QVERIFY(j >= 0);
        const QString path = h->demo()->table("jobs").at(j).toObject().value("buslogo").toString();
        QVERIFY(path.startsWith('/'));
        const QString logo = h->demo()->baseUrl() + path;

        MSGDetailsVC *detail = openDetail("J1001");
        QVERIFY(detail->detailMd());
        QCOMPARE(detail->detailMd()->buslogo, logo);

        // The added application carries an empty logo, so a full address in the list can only come
        // from the job record.
        h->demo()->table("applications").append(QJsonObject{
            {"registerid", "59001"}, {"userid", userId}, {"jobcode", "J1001"}, {"state", "1"}, {"buslogo", ""}});
        QJsonArray records;
        bool answered = false;
        // Sent directly, not through the Work tab. All three callbacks set answered, so the wait
        // ends on success, refusal or failure alike, and only success fills records.
        NetworkRequestObj::USERJOBRequestWithURL(
            "getRegisterJobByCondition", {{"userid", userId}, {"postStatus", "1"}},
            [&](const DataModel &m) {
                records = m.successDataAry;
                answered = true;
            },
            [&](const QString &) { answered = true; }, [&](const QString &) { answered = true; });
        QVERIFY(AppHarness::waitFor([&]() { return answered; }));
        QStringList logos;
        for (const QJsonValue &r : std::as_const(records)) {
            if (r.toObject().value("jobcode").toString() == "J1001")
                logos << r.toObject().value("buslogo").toString();
        }
        // Exactly one J1001 entry is expected, and it must carry the same full address as the
        // detail.
        QCOMPARE(logos, QStringList{logo});
    }

    // The walk, with screenshots.
    void tour()
    {
        MSGDetailsVC *detail = openDetail("TOUR1");
        QVERIFY(detail->detailMd());
        QVERIFY(!detail->detailMd()->isEmploy);
        // A condition that never holds turns waitFor into a plain 300 ms pause.
        AppHarness::waitFor([]() { return false; }, 300);  // pictures
        shot("jobdetail-01-detail");
        // Section 5 row 0 is the tips row at the end of the table, so this shows the bottom of the
        // detail.
        detail->tableView()->scrollToRow({5, 0}, TableView::ScrollPosition::Bottom, false);
        AppHarness::waitFor([]() { return false; }, 300);
        shot("jobdetail-02-detail-end");

        QVERIFY(h->click("shenQingJob"));
        h->advance(500);
        auto *apply = qobject_cast<ToApplyForJobVC *>(nav->topScreen());
        QVERIFY(apply);
        shot("jobdetail-03-date-choice");
        // The sheet exists only after openDateSheet; its buttons are then found inside it by
        // object name.
        apply->openDateSheet();
        h->advance(300);
        QVERIFY(apply->dateSheet());
        QVERIFY(clickIn(apply->dateSheet(), "dateButton"));
        shot("jobdetail-04-date-sheet");
        // Choosing every date and confirming fills the apply screen's date string, which becomes
        // the stored workingdate.
        QVERIFY(clickIn(apply->dateSheet(), "chooseAll"));
        QVERIFY(clickIn(apply->dateSheet(), "sureBtn"));
        h->advance(300);
        shot("jobdetail-05-dates-chosen");
        QVERIFY(clickIn(apply, "sureBtn"));
        QVERIFY(h->waitForRequests("registerJob"));
        const int i = h->demo()->find("applications", "jobcode", "TOUR1");
        QVERIFY(i >= 0);
        const QJsonObject app = h->demo()->table("applications").at(i).toObject();
        // The stored workingdate must equal upDateStr exactly.
        QCOMPARE(app.value("workingdate").toString(), apply->upDateStr());
        // Longer than the 1.6 s plus 0.5 s after which a successful apply screen returns to the
        // detail, as the detail tests check.
        h->advance(2200);

        // Hired for the job: the contacts show.
        QJsonArray &apps = h->demo()->table("applications");
        // QJsonArray holds values, so the record is copied, changed and written back with replace;
        // changing the copy alone would leave the table as it was.
        QJsonObject hired = apps.at(i).toObject();
        hired.insert("state", "2");
        apps.replace(i, hired);
        // The reload sees state 2 as hired: section 2 grows from three rows to six, with four
        // contact rows in place of the one notice row.
        detail = openDetail("TOUR1");
        QVERIFY(detail->detailMd()->isEmploy);
        QCOMPARE(detail->tableView()->numberOfRows(2), 6);
        // Row 5 is the last contact row; centring it brings the contacts into the shot.
        detail->tableView()->scrollToRow({2, 5}, TableView::ScrollPosition::Middle, false);
        AppHarness::waitFor([]() { return false; }, 300);
        shot("jobdetail-06-detail-hired");
    }
};

QTEST_MAIN(DetailDemoTest)
#include "test_jobdetail_demo.moc"
