// A company's hired students: loading by the company's code, the rows, and the
// outcomes without a code, with an empty list and with a refusal.
#include "test_company_support.h"

#include "jobdetail/CumulativePeopleNumCell.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"

#include <QJsonObject>

Q_DECLARE_METATYPE(ServiceReply)

class PeopleTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    CumulativePeopleNumVC *open(const QString &code)
    {
        // Sets the company code in the setup callback before the screen goes on.
        return pushSetUp<CumulativePeopleNumVC>(*h, [&](CumulativePeopleNumVC *s) { s->setCompanyCode(code); });
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("rows");
        // The second student has a null school and no time, to exercise the empty-label case.
        const QJsonArray two{QJsonObject{{"name", "王晓明"}, {"schoolname", "北京理工大学"},
                                         {"registertime", "2026-11-27 10:02:11"}, {"logo", ""}},
                             QJsonObject{{"name", "李佳怡"}, {"schoolname", QJsonValue::Null}}};
        // With no code, nothing is sent, even though a reply with two students is scripted.
        QTest::newRow("no code") << "" << ServiceReply::ok(two) << "查找出错!" << 0;
        QTest::newRow("empty list") << "B1001" << ServiceReply::ok({}) << "" << 0;
        // A refusal's own message becomes the hud text.
        QTest::newRow("refused") << "B1001" << ServiceReply::refused("公司不存在") << "公司不存在" << 0;
        QTest::newRow("two students") << "B1001" << ServiceReply::ok(two) << "" << 2;
    }
    void outcomes()
    {
        QFETCH(QString, code);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, notice);
        QFETCH(int, rows);
        h->service().setReply("getEmployedStudentByBuscode", reply);
        CumulativePeopleNumVC *screen = open(code);
        if (code.isEmpty()) {
            h->advance(50);
            // Checks that no request of any operation went out, not just this one.
            QCOMPARE(h->service().requests().size(), 0);
        } else {
            QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
            QVERIFY(h->waitForRequests("getEmployedStudentByBuscode"));
            const RecordedRequest r = h->service().lastRequest("getEmployedStudentByBuscode");
            QCOMPARE(r.module, QString("userJob"));
            QCOMPARE(r.fields, (QMap<QString, QString>{{"buscode", code}}));
        }
        // The loading hud has been replaced by the outcome's notice. Success and an empty list
        // leave no hud.
        QCOMPARE(h->shownHudTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // Each student is a section of its own, so the section count equals the data count.
        QCOMPARE(screen->tableView()->numberOfSections(), rows);
        QCOMPARE(screen->dataArray().size(), rows);
        if (rows == 0)
            return;
        QCOMPARE(screen->tableView()->rectForRow({0, 0}).height(), 60.0);
        // 70 = the 60-point row plus a 10-point section footer.
        QCOMPARE(screen->tableView()->rectForSection(0).height(), 70.0);  // with its footer
        // Lets the table lay out, so cellForRow returns built cells.
        h->advance(50);
        auto *first = qobject_cast<CumulativePeopleNumCell *>(screen->tableView()->cellForRow({0, 0}));
        auto *second = qobject_cast<CumulativePeopleNumCell *>(screen->tableView()->cellForRow({1, 0}));
        QVERIFY(first && second);
        QCOMPARE(first->nameLab()->text(), QString("王晓明"));
        QCOMPARE(first->schoolLab()->text(), QString("北京理工大学"));
        QCOMPARE(first->timeLab()->text(), QString("2026-11-27 10:02:11"));
        // An empty logo falls back to the bundled placeholder image.
        QCOMPARE(first->touXiangImg()->image(), Images::named("imglogo"));
        // A missing school or time leaves its label empty.
        QCOMPARE(second->schoolLab()->text(), QString());
        QCOMPARE(second->timeLab()->text(), QString());
    }

    void rowLayout()
    {
        CumulativePeopleNumCell cell;
        cell.resize(414, 60);
        PeopleNumModel m;
        // Markup in the name must show verbatim as plain text.
        m.name = "<b>王</b>";
        // Sixty copies of one character make the school name long enough to reach its right limit.
        m.schoolname = QString(60, QChar(0x5B66));
        m.registertime = "2026-11-27 10:02:11";
        cell.setNumMdl(m);
        QCOMPARE(cell.nameLab()->textFormat(), Qt::PlainText);
        QCOMPARE(cell.nameLab()->text(), m.name);
        QCOMPARE(Geometry::frame(cell.touXiangImg()), QRectF(10, 8, 44, 44));
        const QRectF school = Geometry::frame(cell.schoolLab());
        // The school label starts 60 points in, just past the 10 + 44 avatar, and sits below the
        // name label, which ends at 27.
        QCOMPARE(school.left(), 60.0);
        QCOMPARE(school.top(), 33.0);
        QCOMPARE(school.right(), 414.0 - 60);  // a long school name stops 60 points short
        QCOMPARE(Geometry::frame(cell.nameLab()).bottom(), 27.0);
        QCOMPARE(Geometry::frame(cell.timeLab()).right(), 414.0 - 6);
        // The time label is centred at 30, the middle of the 60-point row.
        QCOMPARE(Geometry::frame(cell.timeLab()).center().y(), 30.0);
    }
};

QTEST_MAIN(PeopleTest)
#include "test_company_people.moc"
