// A walk from the Me tab through the settings against the demo service, saving a
// screenshot of each screen (looked at, not compared).
#include "support/TestSupport.h"
#include "test_me_support.h"

#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/TabBarController.h"
#include "profile/AboutUsVC.h"
#include "profile/CJMeViewController.h"
#include "profile/FeedBackVC.h"
#include "profile/JionOursVC.h"
#include "profile/SetVC.h"
#include "util/UIKongJian.h"
#include "widgets/CitySelectView.h"

#include <QFileInfo>
#include <QLabel>

// Walks from the Me tab into the settings, about, feedback and cooperation screens on the demo
// service, screenshotting each. Each test gets a fresh harness with user 10001 stored; the test
// launches the app, answers the home tab's city alert and selects tab 3. Every later screen is
// reached from the settings table and read from the top of the Me tab's navigation stack. Feedback
// and the cooperation request are sent, and each is checked by its request being answered and by
// the stack returning to settings.
class MeTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Null if the root is not a tab controller or the selected tab is not a navigation controller.
    NavigationController *meStack() const
    {
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        return tabs ? qobject_cast<NavigationController *>(tabs->selectedScreen()) : nullptr;
    }

    // Clicks row 0 of the given settings section and returns the new top screen, or null if it is
    // not a `T`, which the callers' checks catch.
    template <typename T>
    T *openRow(SetVC *set, int section)
    {
        QTest::mouseClick(set->tableView()->cellForRow({section, 0}), Qt::LeftButton);
        h->advance(400);
        return qobject_cast<T *>(meStack()->topScreen());
    }

    void back()
    {
        meStack()->popScreen(false);
        // Advancing by 0 lets the pop's queued work run before the next step reads the stack.
        h->advance(0);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), "NSUSERID");
    }
    void cleanup() { h.reset(); }

    void meAndSettings()
    {
        h->launch();
        h->advance(100);
        // The home tab's question about the city (no location here) is answered first.
        QVERIFY(AppHarness::waitFor([&]() {
            // Steps the clock until the home tab's city alert appears; choice 0 then dismisses it.
            h->advance(0);
            return AlertView::current() != nullptr;
        }));
        AlertView::current()->answer(0);
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        QVERIFY(tabs);
        // Tab 3 holds the Me stack.
        tabs->setSelectedIndex(3);
        QVERIFY(answered(*h, "getStudentUserInfo"));
        auto *me = qobject_cast<CJMeViewController *>(meStack()->topScreen());
        QVERIFY(me);
        // The nickname stored for user 10001 in the demo service.
        QCOMPARE(me->nicknameLab()->text(), QString("小满"));
        // The head picture comes from the demo service.
        AppHarness::waitFor([&]() {
            // The condition is never true, so this always runs the full 600 ms while answers, the
            // head picture among them, come in.
            h->advanceAfterAnswers(50);
            return false;
        }, 600);
        h->advance(3000);
        h->shot("me-01-tab");

        // Item 7 of the Me grid opens the settings.
        me->didSelectItem(me->collectionView(), 7);
        h->advance(400);
        auto *set = qobject_cast<SetVC *>(meStack()->topScreen());
        QVERIFY(set);
        h->shot("me-02-settings");

        // Settings sections: 4 for about, 2 for feedback, 3 for joining.
        auto *about = openRow<AboutUsVC>(set, 4);
        QVERIFY(about);
        h->shot("me-03-about");
        back();

        auto *feedback = openRow<FeedBackVC>(set, 2);
        QVERIFY(feedback);
        h->shot("me-04-feedback-empty");
        // Feedback about three boxes long, read to its end: the box scrolls.
        feedback->textView()->setPlainText(QStringLiteral(
            "用了一个学期，整体很方便，找到了两份周末的兼职，也想提几点建议：\n"
            "一、希望能按距离筛选兼职。现在列表里有不少岗位离学校很远，坐地铁要一个多小时，来回车费比工资还多，每次都要点进去看地址才知道，能不能在列表上直接显示距离，再加一个“三公里以内”“五公里以内”的筛选？\n"
            "二、希望能按时间筛选。我们平时要上课，只有周末和晚上有空，很多岗位写的是工作日白天，报了名才发现去不了，只好取消，怕影响信用。如果能只看周末或者晚上的岗位就好了。\n"
            "三、报名以后的状态能不能更清楚一点。有一次商家一直没有回复，我不知道是没看到还是没通过，等了一个星期才去问。希望商家超过几天没处理时能提醒一下，或者自动告诉我结果。\n"
            "四、工资结算的时间希望写在岗位详情里。有的岗位当天结，有的月底才结，提现的时候也不知道什么时候能到账，希望能在钱包里看到每一笔的进度。\n"
            "五、评价商家的时候希望能写得长一点，也能看到别的同学对同一家店的评价，这样报名之前心里有底。\n"
            "六、有些岗位要求穿统一的衣服或者带健康证，最好在报名前就写清楚，不要到了现场才说，白跑一趟很浪费时间。\n"
            "七、希望能收藏感兴趣的岗位，过几天再来看，现在只能截图保存，找起来很麻烦。\n"
            "最后，消息太多的时候找不到重要的通知，希望能把录用通知置顶或者用颜色标出来。谢谢你们的辛苦，希望越做越好！"));
        // Moving the cursor to the end scrolls the box, so the shot shows the end of the long
        // text.
        feedback->textView()->moveCursor(QTextCursor::End);
        h->shot("me-05-feedback");
        QVERIFY(clickIn(feedback, "sureBtn"));
        QVERIFY(answered(*h, "addFeedbackInfo"));
        h->advance(400);
        h->shot("me-06-feedback-sent");
        // Within these 2000 ms after sending, the feedback screen is expected to pop back to
        // settings.
        h->advance(2000);
        QCOMPARE(meStack()->topScreen(), set);

        auto *join = openRow<JionOursVC>(set, 3);
        QVERIFY(join);
        QVERIFY(clickIn(join, "selectBtn"));
        // The click's queued work runs first, then one slide duration for the city picker to
        // finish sliding in.
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        h->shot("me-07-cooperation-city");
        join->findChild<CitySelectView *>()->cancel();
        h->advance(CitySelectView::slideMs);
        // Sets the city directly after the picker is cancelled; the text is province name,
        // province code, city name, city code.
        join->cityChosen(QStringLiteral("广东省,440000,深圳市,440300"));
        join->textView()->setPlainText(QStringLiteral("我在学校社团负责外联，想在深圳的高校推广。"));
        h->shot("me-08-cooperation");
        QVERIFY(clickIn(join, "sureBtn"));
        QVERIFY(answered(*h, "applyCooperation"));
        h->advance(400);
        QCOMPARE(meStack()->topScreen(), set);
        // The sent request adds exactly one row to the demo's cooperations table.
        QCOMPARE(h->demo()->table("cooperations").size(), 1);
    }
};

QTEST_MAIN(MeTourTest)
#include "test_tour_me.moc"
