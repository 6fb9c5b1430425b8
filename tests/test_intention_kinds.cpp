// The job intention: the kinds the service lists, the stored choice shown again,
// and the save with its 5-second guard.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "profile/PartTimeJobIntentionVC.h"
#include "util/UIKongJian.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Builds the list the service returns for loadJobPostList. It makes one record per id, in the
// given order, with postid as a string and postname "岗位" plus the id. So ids "7","3" become
// buttons titled "岗位7","岗位3".
QJsonArray kindsOf(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{"postid", id}, {"postname", "岗位" + id}});
    return list;
}

}  // namespace

class IntentionKindsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Guarded pointers, so that once navigation deletes the screen the tests see null rather than
    // a dangling address.
    QPointer<NavigationController> nav;
    QPointer<PartTimeJobIntentionVC> screen;

    // The kinds reply and the stored choice must both be in place before the push, because the
    // screen asks for the list when it is shown. The wait makes the kind buttons exist before any
    // check looks for them.
    void open(const QString &stored, const QJsonArray &kinds)
    {
        h->service().setReply("loadJobPostList", ServiceReply::ok(kinds));
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        screen = new PartTimeJobIntentionVC;
        screen->setYiXiangCode(stored);
        nav->pushScreen(screen, false);
        QVERIFY(h->waitForRequests("loadJobPostList"));
    }

    // Kind buttons are found by the object-name prefix "kindBtn", in findChildren order, which the
    // tests treat as the order of the kinds.
    QList<Button *> kindButtons() const
    {
        QList<Button *> buttons;
        for (Button *b : screen->findChildren<Button *>()) {
            if (b->objectName().startsWith("kindBtn"))
                buttons.append(b);
        }
        return buttons;
    }
    QStringList chosenTitles() const
    {
        QStringList titles;
        for (Button *b : kindButtons()) {
            if (b->isSelected())
                titles.append(b->title());
        }
        return titles;
    }
    Button *sure() const { return screen->findChild<Button *>("sureBtn"); }
    // Number of save requests recorded so far; the throttling test uses it to prove that a tap was
    // ignored.
    int saves() const { return h->requestCount("modifyStudentUserInfo"); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Every save is expected to carry userid 10001, which is read from this stored value.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        // Saves succeed unless a test registers another reply before tapping.
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
    }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    // The stored ids come back chosen in the order of the kinds; saving unchanged
    // sends them in that order.
    void restore_data()
    {
        QTest::addColumn<QJsonArray>("kinds");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shownKinds");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("sent");
        // Stored "3,7" against kinds listed as 7 then 3: both come back chosen. An unchanged save
        // sends "7,3", the list order, not the stored order.
        QTest::newRow("order of the kinds") << kindsOf({"7", "3"}) << "3,7" << QStringList{"岗位7", "岗位3"}
                                            << QStringList{"岗位7", "岗位3"} << "7,3";
        QTest::newRow("unknown id dropped") << kindsOf({"1", "2"}) << "2,9" << QStringList{"岗位1", "岗位2"}
                                            << QStringList{"岗位2"} << "2";
        // Splitting ",5,," yields empty pieces, and none of them may select the kind whose id is
        // "0".
        QTest::newRow("empty pieces name nothing")
            << kindsOf({"0", "5"}) << ",5,," << QStringList{"岗位0", "岗位5"} << QStringList{"岗位5"} << "5";
        // A duplicated stored id chooses the single button once, yet the save repeats it as "4,4".
        QTest::newRow("named twice") << kindsOf({"4"}) << "4,4" << QStringList{"岗位4"} << QStringList{"岗位4"}
                                     << "4,4";
        // The two records put ahead of "6" have no usable id (missing, or null) and get no button.
        // The appended record has the number 8 as id and a null name, so its button is titled ""
        // and stored "8" still matches it.
        QJsonArray odd = kindsOf({"6"});
        odd.prepend(QJsonObject{{"postname", "无编号"}});
        odd.prepend(QJsonObject{{"postid", QJsonValue::Null}, {"postname", "空编号"}});
        odd.append(QJsonObject{{"postid", 8}, {"postname", QJsonValue::Null}});
        QTest::newRow("records without id skipped, nulls emptied")
            << odd << "6,8" << QStringList{"岗位6", ""} << QStringList{"岗位6", ""} << "6,8";
    }
    void restore()
    {
        QFETCH(QJsonArray, kinds);
        QFETCH(QString, stored);
        QFETCH(QStringList, shownKinds);
        QFETCH(QStringList, chosen);
        QFETCH(QString, sent);
        open(stored, kinds);
        QStringList titles;
        for (Button *b : kindButtons())
            titles.append(b->title());
        QCOMPARE(titles, shownKinds);
        QCOMPARE(chosenTitles(), chosen);
        // Saving without any tap shows how the restored choice is written back.
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        const RecordedRequest r = h->service().lastRequest("modifyStudentUserInfo");
        QCOMPARE(r.fields, (QMap<QString, QString>{{"userid", "10001"}, {"jobintension", sent}}));
    }

    // Taps toggle kinds on and off; the save carries them in the order chosen,
    // shows its success and goes back after 1.6 s.
    void chooseAndSave()
    {
        open("2", kindsOf({"1", "2", "3"}));
        // Stored "2" starts chosen. Taps on 3 (on), 2 (off) and 1 (on) leave kinds 1 and 3. Titles
        // read back in list order, 岗位1 then 岗位3, while the save sends "3,1", the order of the
        // taps.
        QVERIFY(clickIn(screen, "kindBtn3"));
        QVERIFY(clickIn(screen, "kindBtn2"));
        QVERIFY(clickIn(screen, "kindBtn1"));
        // Colours are read only after the choose animation has run its full length.
        h->advance(PartTimeJobIntentionVC::chooseAnimationMs);
        QCOMPARE(chosenTitles(), (QStringList{"岗位1", "岗位3"}));
        Button *one = screen->findChild<Button *>("kindBtn1");
        QCOMPARE(one->backgroundColor(), QColor(23, 178, 235));
        QCOMPARE(screen->findChild<Button *>("kindBtn2")->backgroundColor(), QColor(Qt::white));
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").field("jobintension"), QString("3,1"));
        QVERIFY(h->hudTexts().contains("提交成功!"));
        // One millisecond before backAfterSuccessMs the screen is still on top; the last
        // millisecond pops it.
        h->advance(PartTimeJobIntentionVC::backAfterSuccessMs - 1);
        QCOMPARE(nav->topScreen(), screen.data());
        h->advance(1);
        QVERIFY(nav->topScreen() != screen.data());
    }

    // "确定" stays disabled for 5 s after every tap: a refused save, an empty choice.
    void throttling()
    {
        // A refused save still starts the guard, so the guard does not depend on success.
        h->service().setReply("modifyStudentUserInfo", ServiceReply::refused("no"));
        open("1", kindsOf({"1", "2"}));
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QVERIFY(h->hudTexts().contains("修改失败!"));
        QVERIFY(!sure()->isEnabled());
        // Two taps during the guard, at its start and at its last millisecond, must both be
        // ignored.
        QTest::mouseClick(sure(), Qt::LeftButton);
        h->advance(PartTimeJobIntentionVC::sureDisabledMs - 1);
        QTest::mouseClick(sure(), Qt::LeftButton);
        // A predicate that never holds just runs the event loop for 100 ms, long enough for a
        // wrongly sent request to be recorded.
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(saves(), 1);
        h->advance(1);
        QVERIFY(sure()->isEnabled());
        QCOMPARE(nav->topScreen(), screen.data());  // the choice stays

        // Every kind switched off: nothing is sent, and the guard holds again.
        QVERIFY(clickIn(screen, "kindBtn1"));
        // With the only stored kind switched off, the tap shows "请选择!" instead of sending. It
        // still disables the button for the full sureDisabledMs.
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->hudTexts().contains("请选择!"));
        QVERIFY(!sure()->isEnabled());
        h->advance(PartTimeJobIntentionVC::sureDisabledMs);
        QVERIFY(sure()->isEnabled());
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(saves(), 1);
    }

    // "确定" lies 50 points below the last row of kinds; without kinds it is alone.
    void layout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sureY");
        QTest::newRow("none") << 0 << 50;
        // Seven kinds fill rows of three, so the third row starts at 8 + 2 × 44 = 96 and "确定" sits
        // at 96 + 50 = 146. With no kinds it sits at 50.
        QTest::newRow("seven") << 7 << 8 + 2 * 44 + 50;
    }
    void layout()
    {
        QFETCH(int, count);
        QFETCH(int, sureY);
        QStringList ids;
        for (int i = 1; i <= count; ++i)
            ids << QString::number(i);
        open("", kindsOf(ids));
        QCOMPARE(kindButtons().size(), count);
        QCOMPARE(Geometry::frame(sure()).y(), qreal(sureY));
        if (count == 7) {
            // Three slots share the screen width less 32 points, which is four 8-point gaps. The
            // seventh button opens the third row at (8, 96). The sixth is third in its row, at 8 +
            // 2 × (slotW + 8) rounded to a whole point.
            const qreal slotW = (Geometry::screenWidth() - 32) / 3.0;
            QCOMPARE(Geometry::frame(kindButtons().at(6)).topLeft(), QPointF(8, 96));
            QCOMPARE(Geometry::frame(kindButtons().at(5)).x(), qreal(qRound(8 + 2 * (slotW + 8))));
        } else {
            // An empty kinds list still leaves "确定" tappable, and the tap asks for a choice.
            QVERIFY(clickIn(screen, "sureBtn"));
            QVERIFY(h->hudTexts().contains("请选择!"));
        }
    }

    // The screen is opened by hand instead of through open(), so that a refused reply can be
    // registered for the kinds request.
    void kindsRefused()
    {
        h->service().setReply("loadJobPostList", ServiceReply::refused("x"));
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        screen = new PartTimeJobIntentionVC;
        nav->pushScreen(screen, false);
        QVERIFY(h->waitForRequests("loadJobPostList"));
        QVERIFY(h->hudTexts().contains("获取兼职列表失败!"));
        // After a refused list the screen has no "确定" button at all.
        QVERIFY(!sure());
        // The kinds request carries jobtype "1" as its only field.
        QCOMPARE(h->service().lastRequest("loadJobPostList").fields, (QMap<QString, QString>{{"jobtype", "1"}}));
    }
};

QTEST_MAIN(IntentionKindsTest)
#include "test_intention_kinds.moc"
