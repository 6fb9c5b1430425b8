// A walk through the share sheet and a company's pages against the demo service,
// saving a screenshot of each (looked at, not compared).
#include "support/TestSupport.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "jobdetail/ShareViewController.h"
#include "platform/ImageLoader.h"
#include "util/UIKongJian.h"

#include <QFileInfo>

class CompanyTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    void shot(const QString &name)
    {
        h->advance(0);
        const QString path = h->screenshot(name);
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // Gives the pictures of the demo host a moment to arrive.
    void settlePictures() { AppHarness::waitFor([]() { return false; }, 400); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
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
        sheet->setShareType(1);
        sheet->setJobdetailModel(job);
        host->presentScreen(sheet, false);
        h->advance(ShareViewController::showDelayMs + ShareViewController::slideMs);
        shot("company-01-share-sheet");
    }

    void companyProfile()
    {
        auto *page = new CompanyProfileVC;
        page->setCompanyName("汇远会展服务有限公司");
        page->setBusCode("B1001");
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        nav->pushScreen(page, false);
        QVERIFY(h->waitForRequests("getBusInfoByBuscode"));
        QVERIFY(page->tableView());
        settlePictures();
        h->advance(2000);
        shot("company-02-profile");
        page->tableView()->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
        settlePictures();
        shot("company-03-profile-pictures");
    }

    void evaluations()
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new HistoricalEvaluationVC;
        vc->setTypeForm(1);
        vc->setCodeCompany("B1001");
        nav->pushScreen(vc, false);
        QVERIFY(h->waitForRequests("getBusCommentByBuscode"));
        QVERIFY(h->waitForRequests("getBusCommentLevelByBuscode"));
        settlePictures();
        h->advance(2000);
        shot("company-04-evaluations");
    }

    void hiredStudents()
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new CumulativePeopleNumVC;
        vc->setCompanyCode("B1001");
        nav->pushScreen(vc, false);
        QVERIFY(h->waitForRequests("getEmployedStudentByBuscode"));
        settlePictures();
        h->advance(2000);
        shot("company-06-hired-students");
    }
};

QTEST_MAIN(CompanyTourTest)
#include "test_tour_company.moc"
