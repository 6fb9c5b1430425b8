// The evaluation history in its company and student modes, the shares panel, the
// rows and the back-to-top button.
#include "test_company_support.h"

#include "jobdetail/EvaluationCell.h"
#include "jobdetail/GoodPingLunModel.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"

#include <QJsonObject>

// Registers ServiceReply with the meta-type system so it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(ServiceReply)

namespace {

// Builds n evaluation records numbered from 0 in name and content, each with level 4, an empty
// logo and the same time, as the reply body for the comment requests.
QJsonArray comments(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"name", QStringLiteral("同学%1").arg(i)}, {"level", 4}, {"logo", ""},
                               {"commenttime", "2026-11-28 18:20"},
                               {"content", QStringLiteral("第%1条评价,工作安排清楚,结算及时。").arg(i)}});
    return out;
}

// inpercent is a numeric string while the others are numbers, so the shares record must parse
// both; 0.8 here drives the 80% texts and the good bar's width below.
const QJsonObject shares{{"goodpercent", 0.8}, {"inpercent", "0.15"}, {"badpercent", 0.05}};

}  // namespace

class EvaluationsTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt logged in by init and dropped by cleanup, so each slot starts with no recorded
    // requests and no screens.
    std::unique_ptr<AppHarness> h;

    // A negative typeForm leaves the mode unset, which studentMode shows behaves like mode 2; the
    // code defaults to "B1001", the buscode the company requests are expected to carry.
    HistoricalEvaluationVC *open(int typeForm, const QString &code = "B1001")
    {
        return pushSetUp<HistoricalEvaluationVC>(*h, [&](HistoricalEvaluationVC *s) {
            if (typeForm >= 0)
                s->setTypeForm(typeForm);
            s->setCodeCompany(code);
        });
    }

    // Prefers the label's "plainText" property over text(), and returns "(missing)" when no label
    // has the name, so a failed compare prints something readable.
    static QString plainTextOf(QWidget *scope, const char *name)
    {
        auto *label = scope->findChild<QLabel *>(QString::fromLatin1(name));
        if (!label)
            return "(missing)";
        const QVariant plain = label->property("plainText");
        return plain.isValid() ? plain.toString() : label->text();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = loggedInHarness(); }
    void cleanup() { h.reset(); }

    // ---- records ----

    void shareRecord()
    {
        const GoodPingLunModel m = GoodPingLunModel::initWithDictionary(shares);
        QCOMPARE(m.goodpercent, 0.8f);
        QCOMPARE(m.inpercent, 0.15f);
        QCOMPARE(m.badpercent, 0.05f);
        // A null percent and a missing key both read as 0.
        const GoodPingLunModel none = GoodPingLunModel::initWithDictionary({{"goodpercent", QJsonValue::Null}});
        QCOMPARE(none.goodpercent, 0.0f);
        QCOMPARE(none.inpercent, 0.0f);
        // Shares are fractions of 1, shown as a percent with a space before the sign.
        QCOMPARE(HistoricalEvaluationVC::percentNumber(0.8f), QString("80 %"));
        QCOMPARE(HistoricalEvaluationVC::percentNumber(0.0f), QString("0 %"));
    }

    void cellFilling_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("shownName");
        // The star image is "star-" followed by twice the level: 3 gives star-6, 5 gives star-10,
        // and an empty level gives star-0.
        QTest::newRow("three stars") << "3" << "王同学" << "star-6" << "王同学";
        QTest::newRow("no level, no name") << "" << "" << "star-0" << "无";
        QTest::newRow("five, markup name") << "5" << "<i>x</i>" << "star-10" << "<i>x</i>";
    }
    void cellFilling()
    {
        QFETCH(QString, level);
        QFETCH(QString, name);
        QFETCH(QString, star);
        QFETCH(QString, shownName);
        EvaluationCell cell;
        cell.resize(414, 100);
        EvaluationModel m = EvaluationModel::initWithDictionary({{"level", level}, {"name", name}, {"content", "好"}});
        cell.setEvaluationModel(m);
        QCOMPARE(cell.starName(), star);
        QCOMPARE(cell.startImg()->image(), Images::named(star));
        QCOMPARE(cell.titleLab()->text(), shownName);
        // Plain text format keeps a markup name like "<i>x</i>" shown literally instead of
        // rendered.
        QCOMPARE(cell.titleLab()->textFormat(), Qt::PlainText);
        QCOMPARE(Geometry::frame(cell.touXiangImg()), QRectF(8, 10, 50, 50));
        QCOMPARE(cell.touXiangImg()->image(), Images::named("imglogo"));
        // The text starts at 68, which is the avatar's top of 10 plus its height of 50 plus 8.
        QCOMPARE(Geometry::frame(cell.detailMsgLab()).topLeft(), QPointF(8, 68));
    }

    void rowHeights()
    {
        EvaluationModel empty;
        // A row with no content is 80 high; content adds its wrapped height at the width less 8 on
        // each side, so 414 wraps at 398.
        QCOMPARE(EvaluationCell::heightFor(empty, 414), 80.0);
        EvaluationModel longer;
        longer.content = QString(200, QChar(0x597D));
        const qreal h = EvaluationCell::heightFor(longer, 414);
        QCOMPARE(h, Geometry::textSize(longer.content, Geometry::systemFont(14), 414 - 16).height() + 80);
        QVERIFY(h > 120);
    }

    // ---- company mode ----

    void companyWithoutCode()
    {
        // With an empty company code no request is sent; only the "暂无评论!" notice shows once 50 ms
        // have passed.
        open(1, "");
        h->advance(50);
        QCOMPARE(h->shownHudTexts(), QStringList{"暂无评论!"});
        QCOMPARE(h->service().requests().size(), 0);
    }

    // Both requests go out at once, each with the company's code only.
    void companyShowsRowsAndShares()
    {
        h->service().setReply("getBusCommentByBuscode", ServiceReply::ok(comments(3)));
        // The shares request never answers, so the table is built from the comments alone and the
        // shares stay at their zero texts.
        h->service().setReply("getBusCommentLevelByBuscode", ServiceReply::never());
        HistoricalEvaluationVC *screen = open(1);
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QVERIFY(h->waitForRequests("getBusCommentByBuscode"));
        QVERIFY(h->waitForRequests("getBusCommentLevelByBuscode"));
        for (const char *op : {"getBusCommentByBuscode", "getBusCommentLevelByBuscode"}) {
            const RecordedRequest r = h->service().lastRequest(op);
            QCOMPARE(r.module, QString("userJob"));
            QCOMPARE(r.fields, (QMap<QString, QString>{{"buscode", "B1001"}}));
        }
        TableView *table = screen->tableView();
        // There is one section per evaluation; the first header holds the shares panel at a third
        // of the 414 width, and the second is a 10-high gap.
        QCOMPARE(table->numberOfSections(), 3);
        QCOMPARE(table->rectForHeader(0).height(), 414 / 3.0);
        QCOMPARE(table->rectForHeader(1).height(), 10.0);
        QCOMPARE(plainTextOf(table, "goodShareLabel"), QString("0 %"));
        // The panel's large text keeps the space before the sign ("0 %") while the row values have
        // none ("0%").
        QCOMPARE(plainTextOf(table, "goodValue"), QString("0%"));
        QVERIFY(!screen->goodModel());

        // With the shares answered too.
        h->service().setReply("getBusCommentLevelByBuscode", ServiceReply::ok({shares}));
        // This is a second screen on the same harness, so the waits below count two requests of
        // each kind.
        screen = open(1);
        QVERIFY(h->waitForRequests("getBusCommentByBuscode", 2));
        QVERIFY(h->waitForRequests("getBusCommentLevelByBuscode", 2));
        QVERIFY(screen->goodModel());
        h->advance(50);
        table = screen->tableView();
        QCOMPARE(table->numberOfSections(), 3);
        QCOMPARE(plainTextOf(table, "goodShareLabel"), QString("80 %"));
        QCOMPARE(plainTextOf(table, "goodValue"), QString("80%"));
        QCOMPARE(plainTextOf(table, "middleValue"), QString("15%"));
        QCOMPARE(plainTextOf(table, "badValue"), QString("5%"));
        const qreal tw = Geometry::textSize("好评", Geometry::systemFont(14)).width();
        // Widest bar: three fifths of 414 is 248.4, less 35 and the width of "好评". The good bar
        // takes 0.8 of that and starts 20 past the text, within 1 pixel.
        const qreal barMax = 3 * 414 / 5.0 - 35 - tw;
        auto *good = table->findChild<ImageView *>("goodBar");
        QVERIFY(good);
        QVERIFY(qAbs(Geometry::frame(good).width() - barMax * 0.8f) <= 1);
        QVERIFY(qAbs(Geometry::frame(good).left() - (tw + 20)) <= 1);
    }

    void companyEmptyOrRefused_data()
    {
        QTest::addColumn<ServiceReply>("commentsReply");
        QTest::addColumn<ServiceReply>("sharesReply");
        QTest::addColumn<QString>("notice");
        // An empty comment list gives "暂无评论" even when shares came; refusals show no notice; an
        // empty shares list leaves no share record.
        QTest::newRow("no evaluations") << ServiceReply::ok({}) << ServiceReply::ok({shares}) << "暂无评论";
        QTest::newRow("refused") << ServiceReply::refused("no") << ServiceReply::refused("no") << "";
        QTest::newRow("shares without record") << ServiceReply::ok(comments(1)) << ServiceReply::ok({}) << "";
    }
    void companyEmptyOrRefused()
    {
        QFETCH(ServiceReply, commentsReply);
        QFETCH(ServiceReply, sharesReply);
        QFETCH(QString, notice);
        h->service().setReply("getBusCommentByBuscode", commentsReply);
        h->service().setReply("getBusCommentLevelByBuscode", sharesReply);
        HistoricalEvaluationVC *screen = open(1);
        QVERIFY(h->waitForRequests("getBusCommentByBuscode"));
        QVERIFY(h->waitForRequests("getBusCommentLevelByBuscode"));
        h->advance(50);
        // The reply that comes second may already be fading the notice out.
        if (notice.isEmpty())
            QCOMPARE(h->shownHudTexts(), QStringList());
        else
            QVERIFY(h->hudTexts().contains(notice));
        // Any share record present can only be the one built from shares.
        QVERIFY(!screen->goodModel() || screen->goodModel()->goodpercent == 0.8f);
        // Without rows the table has no sections and no shares panel at all; with rows but no
        // share record the panel shows zeros.
        if (screen->dataAry().isEmpty()) {
            QCOMPARE(screen->tableView()->numberOfSections(), 0);
            QVERIFY(!screen->tableView()->findChild<QWidget *>("sharesPanel"));
        } else {
            QVERIFY(!screen->goodModel());
            QCOMPARE(plainTextOf(screen->tableView(), "goodShareLabel"), QString("0 %"));
        }
    }

    // ---- student mode ----

    void studentMode_data()
    {
        QTest::addColumn<int>("typeForm");
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("rows");
        // -1 leaves the mode unset and still takes the student path, as 2 does.
        QTest::newRow("unset, empty") << -1 << ServiceReply::ok({}) << "暂无评论" << 0;
        QTest::newRow("two, refused") << 2 << ServiceReply::refused("忙") << "" << 0;
        QTest::newRow("two, records") << 2 << ServiceReply::ok(comments(2)) << "" << 2;
    }
    void studentMode()
    {
        QFETCH(int, typeForm);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, notice);
        QFETCH(int, rows);
        h->service().setReply("getStuCommentByUserid", reply);
        HistoricalEvaluationVC *screen = open(typeForm);
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QVERIFY(h->waitForRequests("getStuCommentByUserid"));
        // The student request carries only the userid field, and no company request is made.
        QCOMPARE(h->service().lastRequest("getStuCommentByUserid").fields,
                 (QMap<QString, QString>{{"userid", "10001"}}));
        QCOMPARE(h->requestCount("getBusCommentByBuscode"), 0);
        h->advance(50);
        QCOMPARE(h->shownHudTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(screen->tableView()->numberOfSections(), rows);
        // In student mode every header is the 10-high gap and no shares panel is built.
        if (rows)
            QCOMPARE(screen->tableView()->rectForHeader(0).height(), 10.0);
        QVERIFY(!screen->tableView()->findChild<QWidget *>("sharesPanel"));
    }

    // ---- back to the top ----

    void backToTopButton()
    {
        // Twelve rows make the table tall enough to scroll past an offset of 100.
        h->service().setReply("getBusCommentByBuscode", ServiceReply::ok(comments(12)));
        h->service().setReply("getBusCommentLevelByBuscode", ServiceReply::ok({shares}));
        HistoricalEvaluationVC *screen = open(1);
        QVERIFY(h->waitForRequests("getBusCommentByBuscode"));
        TableView *table = screen->tableView();
        Button *top = screen->zhiDingButton();
        QVERIFY(!top->isVisible());
        // The button is 40 square, 10 from the right and 40 above the bottom of the 414 by 736
        // screen.
        QCOMPARE(Geometry::frame(top), QRectF(414 - 50, 736 - 80, 40, 40));

        // An offset of exactly 100 is not enough; it must exceed 100 and the scroll must have
        // ended.
        table->setContentOffset({0, 100});
        QVERIFY(!top->isVisible());
        emit table->scrollEnded();
        QVERIFY(!top->isVisible());
        table->setContentOffset({0, 101});
        QVERIFY(!top->isVisible());  // only when scrolling comes to rest
        emit table->scrollEnded();
        QVERIFY(top->isVisible());

        QVERIFY(clickIn(screen, "zhiDingBtn"));
        // Clicking hides the button at once and scrolls back; advancing 1000 ms lets the scroll
        // reach 0.
        QVERIFY(!top->isVisible());
        h->advance(1000);
        QCOMPARE(table->contentOffset().y(), 0.0);
    }
};

// Generates main; the moc include below is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(EvaluationsTest)
#include "test_company_evaluations.moc"
