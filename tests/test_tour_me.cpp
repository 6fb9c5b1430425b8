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

class MeTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    NavigationController *meStack() const
    {
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        return tabs ? qobject_cast<NavigationController *>(tabs->selectedScreen()) : nullptr;
    }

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
            h->advance(0);
            return AlertView::current() != nullptr;
        }));
        AlertView::current()->answer(0);
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        QVERIFY(tabs);
        tabs->setSelectedIndex(3);
        QVERIFY(answered(*h, "getStudentUserInfo"));
        auto *me = qobject_cast<CJMeViewController *>(meStack()->topScreen());
        QVERIFY(me);
        QCOMPARE(me->nicknameLab()->text(), QString("小满"));
        // The head picture comes from the demo service.
        AppHarness::waitFor([&]() {
            h->advance(50);
            return false;
        }, 600);
        h->advance(3000);
        h->shot("me-01-tab");

        me->didSelectItem(me->collectionView(), 7);
        h->advance(400);
        auto *set = qobject_cast<SetVC *>(meStack()->topScreen());
        QVERIFY(set);
        h->shot("me-02-settings");

        auto *about = openRow<AboutUsVC>(set, 4);
        QVERIFY(about);
        h->shot("me-03-about");
        back();

        auto *feedback = openRow<FeedBackVC>(set, 2);
        QVERIFY(feedback);
        h->shot("me-04-feedback-empty");
        feedback->textView()->setPlainText(QStringLiteral("希望能按距离筛选周末的兼职。"));
        h->shot("me-05-feedback");
        QVERIFY(clickIn(feedback, "sureBtn"));
        QVERIFY(answered(*h, "addFeedbackInfo"));
        h->advance(400);
        h->shot("me-06-feedback-sent");
        h->advance(2000);
        QCOMPARE(meStack()->topScreen(), set);

        auto *join = openRow<JionOursVC>(set, 3);
        QVERIFY(join);
        QVERIFY(clickIn(join, "selectBtn"));
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        h->shot("me-07-cooperation-city");
        join->findChild<CitySelectView *>()->cancel();
        h->advance(CitySelectView::slideMs);
        join->cityChosen(QStringLiteral("广东省,440000,深圳市,440300"));
        join->textView()->setPlainText(QStringLiteral("我在学校社团负责外联，想在深圳的高校推广。"));
        h->shot("me-08-cooperation");
        QVERIFY(clickIn(join, "sureBtn"));
        QVERIFY(answered(*h, "applyCooperation"));
        h->advance(400);
        QCOMPARE(meStack()->topScreen(), set);
        QCOMPARE(h->demo()->table("cooperations").size(), 1);
    }
};

QTEST_MAIN(MeTourTest)
#include "test_tour_me.moc"
