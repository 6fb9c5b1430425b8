// A walk through the share sheet and a company's pages against the demo service,
// saving a screenshot of each (looked at, not compared).
#include "support/TestSupport.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "jobdetail/ShareViewController.h"
#include "platform/ImageLoader.h"
#include "util/UIKongJian.h"

// Opens the share sheet and four company pages against the demo service and saves a screenshot of
// each. Each test gets a fresh demo harness with user 10001 stored, pushes one screen onto a fresh
// stack after setting its inputs, waits until the service has seen the requests that screen makes,
// lets pictures load and advances the clock, then takes the shot. Only request counts, a table and
// a list's row count are checked; the pictures are looked at.
class CompanyTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Gives the pictures of the demo host a moment to arrive.
    static void settlePictures() { AppHarness::settle(400); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        // Any failure to start on the demo service stops the test here.
        QVERIFY(startOnDemo(h));
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    }
    void cleanup() { h.reset(); }

    void shareSheet()
    {
        Screen *host = h->pushOnFreshStack<Screen>();
        host->setBackgroundColor(Qt::white);
        auto *sheet = new ShareViewController;
        ShareJobFields job;
        job.jobname = "展会引导员";
        job.jobcode = "J2001";
        // Set before the job fields and before presenting, so the sheet has its type when it is
        // shown.
        sheet->setShareType(1);
        sheet->setJobdetailModel(job);
        host->presentScreen(sheet, false);
        // The sum of the sheet's show delay and its slide, so the screenshot catches the sheet
        // fully in place.
        h->advance(ShareViewController::showDelayMs + ShareViewController::slideMs);
        h->shot("company-01-share-sheet");
    }

    void companyProfile()
    {
        auto *page = new CompanyProfileVC;
        page->setCompanyName("申城会展服务有限公司");
        page->setBusCode("B02");
        h->pushOnFreshStack(page);
        // The table is checked only after the company info request, so by then the page has had
        // its answer.
        QVERIFY(h->waitForRequests("getBusInfoByBuscode"));
        QVERIFY(page->tableView());
        settlePictures();
        h->advance(2000);
        h->shot("company-02-profile");
        // Brings section 2 to the bottom of the view so the second shot shows the pictures lower
        // down the profile.
        page->tableView()->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
        settlePictures();
        h->shot("company-03-profile-pictures");
    }

    void evaluations()
    {
        auto *vc = new HistoricalEvaluationVC;
        vc->setTypeForm(1);
        vc->setCodeCompany("B02");
        h->pushOnFreshStack(vc);
        QVERIFY(h->waitForRequests("getBusCommentByBuscode"));
        QVERIFY(h->waitForRequests("getBusCommentLevelByBuscode"));
        settlePictures();
        h->advance(2000);
        h->shot("company-04-evaluations");
    }

    void postedJobs()
    {
        auto *vc = new CumulativeHiringJobsVC;
        // B04 here, unlike the B02 of the other pages, so this list has posted jobs to show.
        vc->setBusCode("B04");
        vc->setAllNumPeople("18");
        h->pushOnFreshStack(vc);
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // The request count says only that the list was asked for; this waits for rows to arrive.
        QVERIFY(AppHarness::waitFor([&]() { return vc->dataAry().count() > 0; }));
        settlePictures();
        h->advance(2000);
        h->shot("company-05-posted-jobs");
    }

    void hiredStudents()
    {
        auto *vc = new CumulativePeopleNumVC;
        vc->setCompanyCode("B02");
        h->pushOnFreshStack(vc);
        QVERIFY(h->waitForRequests("getEmployedStudentByBuscode"));
        settlePictures();
        h->advance(2000);
        h->shot("company-06-hired-students");
    }
};

QTEST_MAIN(CompanyTourTest)
#include "test_tour_company.moc"
