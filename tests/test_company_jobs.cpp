// A company's posted jobs: the two tabs with their counts, the query, the rows'
// application states, late answers of a tab no longer chosen, and opening a job.
#include "test_company_support.h"

#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/MSGDetailsVC.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ProgressHud.h"

#include <QJsonObject>

Q_DECLARE_METATYPE(ServiceReply)

namespace {

// Builds one job record with a code, a name and the same business code that open() uses by
// default.
QJsonObject job(const QString &code, const QString &name = "展会引导员")
{
    return QJsonObject{{"jobcode", code}, {"jobname", name}, {"buscode", "B02"}};
}

// Keeps the input order, so the result of codes() can be compared directly with the list given
// here.
QJsonArray jobs(const QStringList &codes)
{
    QJsonArray out;
    for (const QString &c : codes)
        out.append(job(c));
    return out;
}

// Answers the job query by its job type.
void scriptTabs(ScriptedService &service, const QJsonArray &publicJobs, const QJsonArray &socialJobs)
{
    // Replaces any earlier script for the query and answers each request by its own fields.
    // jobtype "2" gets the public-welfare list. Any other value, a missing one included, gets the
    // social list. The arrays are captured by value, so they outlive this call.
    service.setOperationHandler("getJobByCondition", [=](const RecordedRequest &r) {
        return ServiceReply::ok(r.field("jobtype") == "2" ? publicJobs : socialJobs);
    });
}

}  // namespace

class CompanyJobsTest : public QObject
{
    Q_OBJECT

private:
    // init() makes a fresh harness and cleanup() resets it. Scripts, recorded requests and hud
    // texts therefore never carry over between test functions or data rows.
    std::unique_ptr<AppHarness> h;

    // Pushes the screen with its business code and total head count set inside the setup callback.
    // The defaults "B02" and "5" match the business code in job() and the counts checked below.
    CumulativeHiringJobsVC *open(const QString &code = "B02", const QString &all = "5")
    {
        return pushSetUp<CumulativeHiringJobsVC>(*h, [&](CumulativeHiringJobsVC *s) {
            s->setBusCode(code);
            s->setAllNumPeople(all);
        });
    }

    // Reads the job codes in row order from the screen's data, so a test sees both which rows
    // landed and their order.
    static QStringList codes(const CumulativeHiringJobsVC *screen)
    {
        QStringList out;
        for (const WorkJianModel &j : screen->dataAry().rows())
            out << j.jobcode;
        return out;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void countsAndQueries()
    {
        scriptTabs(h->service(), jobs({"J1", "J2"}), jobs({"J9"}));
        CumulativeHiringJobsVC *screen = open();
        // Before any answer arrives, the public tab shows a count of zero and the hud shows its
        // loading text.
        QCOMPARE(screen->publicWelfare()->title(), QString("公益岗位(0)"));
        QCOMPARE(h->shownHudTexts(), QStringList{"公益岗位..."});
        QVERIFY(h->waitForRequests("getJobByCondition"));
        const RecordedRequest first = h->service().lastRequest("getJobByCondition");
        QCOMPARE(first.module, QString("job"));
        // The first query is for jobtype "2" with isRecord "1" and the screen's business code.
        QCOMPARE(first.fields, (QMap<QString, QString>{{"isRecord", "1"}, {"jobtype", "2"}, {"buscode", "B02"}}));
        QCOMPARE(screen->publicWelfare()->title(), QString("公益岗位(2)"));
        // The social count is derived, not asked for: a total of 5 minus the 2 public jobs gives 3
        // before the social tab is ever queried.
        QCOMPARE(screen->social()->title(), QString("社会兼职(3)"));
        // Lets the queued work run so the answered rows reach the table.
        h->advance(0);
        QCOMPARE(codes(screen), (QStringList{"J1", "J2"}));
        QCOMPARE(screen->tableView()->numberOfRows(0), 2);
        QCOMPARE(Geometry::frame(screen->tableView()).top(), 104.0);

        QVERIFY(clickIn(screen, "social"));
        QCOMPARE(h->shownHudTexts(), QStringList{"社会兼职..."});
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(h->service().lastRequest("getJobByCondition").fields,
                 (QMap<QString, QString>{{"isRecord", "1"}, {"jobtype", "1"}, {"buscode", "B02"}}));
        // The social answer's own count of 1 replaces the derived 3, while the public count stays
        // at 2.
        QCOMPARE(screen->social()->title(), QString("社会兼职(1)"));
        QCOMPARE(screen->publicWelfare()->title(), QString("公益岗位(2)"));
        h->advance(0);
        QCOMPARE(codes(screen), QStringList{"J9"});

        QVERIFY(clickIn(screen, "publicWelfare"));
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        // Going back to public welfare derives the social count from the total again, 5 - 2 = 3,
        // which drops the 1 the social answer had set.
        QCOMPARE(screen->social()->title(), QString("社会兼职(3)"));
        // Tapping the chosen tab asks again.
        QVERIFY(clickIn(screen, "publicWelfare"));
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        h->advance(0);
        QCOMPARE(codes(screen), (QStringList{"J1", "J2"}));
    }

    // The derived social count stops at zero. Total 1 minus 2 public would be -1, an empty total
    // counts as nothing, and 2 minus 2 is 0.
    void socialCountNeverNegative_data()
    {
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("social");
        QTest::newRow("fewer than public") << "1" << "社会兼职(0)";
        QTest::newRow("missing") << "" << "社会兼职(0)";
        QTest::newRow("equal") << "2" << "社会兼职(0)";
    }
    void socialCountNeverNegative()
    {
        QFETCH(QString, all);
        QFETCH(QString, social);
        // The social list is empty, so the title can only come from the derived value.
        scriptTabs(h->service(), jobs({"J1", "J2"}), {});
        CumulativeHiringJobsVC *screen = open("B02", all);
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(screen->social()->title(), social);
    }

    void emptyRefusedAndNoCode()
    {
        // Without a business code the screen sends no query and shows a failure hud. The later
        // Click3() also sends nothing.
        CumulativeHiringJobsVC *screen = open("");
        h->advance(50);
        QCOMPARE(h->shownHudTexts(), QStringList{"查找失败!"});
        QCOMPARE(h->requestCount("getJobByCondition"), 0);
        screen->Click3();
        QCOMPARE(h->requestCount("getJobByCondition"), 0);

        h->service().setReply("getJobByCondition", ServiceReply::ok(jobs({"J1"})));
        screen = open();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        h->advance(0);
        QCOMPARE(codes(screen), QStringList{"J1"});
        // Waits long enough for the previous hud to go, so the next check sees only the new text.
        h->advance(2000);

        h->service().setReply("getJobByCondition", ServiceReply::refused("忙"));
        QVERIFY(clickIn(screen, "social"));
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"获取失败!"});
        // A refused query keeps the rows that were already shown.
        QCOMPARE(codes(screen), QStringList{"J1"});  // the rows stay
        h->advance(2000);

        // An empty answer gives a toast instead of a hud, sets the social count to 0 and empties
        // the table.
        h->service().setReply("getJobByCondition", ServiceReply::ok({}));
        QVERIFY(clickIn(screen, "social"));
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        QCOMPARE(h->toasts(), QStringList{"当前公司未发布过此类岗位"});
        QCOMPARE(screen->social()->title(), QString("社会兼职(0)"));
        QCOMPARE(screen->tableView()->numberOfRows(0), 0);
    }

    // The rows of a tab no longer chosen never land, and its count never overwrites
    // the one the shown tab's own answer set, whatever order the answers take: every
    // answer is held, then let go by job type in the row's order.
    void lateAnswersOfTheOtherTabDropped_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("order");  // job types, first answered first
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("socialTitle");
        QTest::newRow("social shown, public-welfare answer last")
            << QStringList{"social"} << QStringList{"1", "2"} << QStringList{"J9"} << "社会兼职(1)";
        QTest::newRow("social shown, social answer last")
            << QStringList{"social"} << QStringList{"2", "1"} << QStringList{"J9"} << "社会兼职(1)";
        QTest::newRow("public welfare shown again, social answer last")
            << QStringList{"social", "publicWelfare"} << QStringList{"2", "1"} << QStringList{"J1", "J2"}
            << "社会兼职(3)";
        QTest::newRow("public welfare shown again, public-welfare answers last")
            << QStringList{"social", "publicWelfare"} << QStringList{"1", "2"} << QStringList{"J1", "J2"}
            << "社会兼职(3)";
    }
    void lateAnswersOfTheOtherTabDropped()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, order);
        QFETCH(QStringList, rows);
        QFETCH(QString, socialTitle);
        // Every query is held unanswered, so the loop below decides the order in which the answers
        // arrive.
        h->service().setOperationHandler("getJobByCondition", [](const RecordedRequest &) { return ServiceReply::never(); });
        CumulativeHiringJobsVC *screen = open();
        // Counts the queries sent: one on opening, plus one for each tap.
        int asked = 1;
        QVERIFY(h->waitForRequests("getJobByCondition", asked));
        for (const QString &tab : taps) {
            QVERIFY(clickIn(screen, tab));
            QVERIFY(h->waitForRequests("getJobByCondition", ++asked));
        }
        // Checks that every query is still held before any answer is released.
        QCOMPARE(h->service().heldCount("getJobByCondition"), asked);
        for (const QString &jobType : order) {
            const QJsonArray records = jobType == "2" ? jobs({"J1", "J2"}) : jobs({"J9"});
            // Releases every held query of this job type with matching records. When public
            // welfare is tapped again, two public queries are held (opening and re-tap) and both
            // go together. The count must be above zero, so each listed type was really asked.
            QVERIFY(h->service().answerHeld("getJobByCondition", ServiceReply::ok(records),
                                            [&](const RecordedRequest &r) { return r.field("jobtype") == jobType; })
                    > 0);
            QVERIFY(h->waitForAnswers("getJobByCondition"));
        }
        h->advance(0);
        QCOMPARE(codes(screen), rows);
        QCOMPARE(screen->publicWelfare()->title(), QString("公益岗位(2)"));
        // Social reads 1 only while that tab is shown. Once public welfare is shown again, the
        // derived 3 stands even when the social answer comes last.
        QCOMPARE(screen->social()->title(), socialTitle);
    }

    void applicationStates_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("state");
        QTest::newRow("window over") << "2026-12-01" << "2026-12-11 18:00" << "报名结束";
        QTest::newRow("window ahead") << "2026-12-13" << "2026-12-20" << "未开始";
        QTest::newRow("open") << "2026-12-01" << "2026-12-20" << "报名中";
        QTest::newRow("short date") << "2026-12-1" << "2026-12-11" << "报名中";
    }
    // The expected states depend on the date the test process runs at. An end that carries a time
    // of day still closes the window, and a start with a one-digit day still yields an open one.
    void applicationStates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, state);
        WorkJianModel j = WorkJianModel::initWithDic(
            QJsonObject{{"applystartdate", start}, {"applyenddate", end}, {"isApply", "1"}});
        // The state is preset to the open one, so the rows that expect another state show that the
        // call overwrote it.
        j.baoMingState = "报名中";
        CumulativeHiringJobsVC::applyWindowState(j);
        QCOMPARE(j.baoMingState, state);
    }

    void openingAJob()
    {
        scriptTabs(h->service(), jobs({"J1"}), {});
        CumulativeHiringJobsVC *screen = open();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        h->advance(0);
        // Selecting the first row pushes the details screen for that row's job.
        screen->didSelectRow(screen->tableView(), {0, 0});
        auto *detail = qobject_cast<MSGDetailsVC *>(screen->navigationController()->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->jobCode(), QString("J1"));
        // companyAllow is checked only if the details type declares it. Otherwise the
        // requires-expression removes the check at compile time.
        [](auto *screen) {
            if constexpr (requires { screen->companyAllow(); })
                QVERIFY(screen->companyAllow());
        }(detail);
        // The distance handed on is the row's own xiangJu.
        QCOMPARE(detail->distJuli(), screen->dataAry().at(0).xiangJu);
    }
};

QTEST_MAIN(CompanyJobsTest)
#include "test_company_jobs.moc"
