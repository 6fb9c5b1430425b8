// The toast and the busy, success and error displays.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ProgressHud.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

// Toasts and the busy, success and error displays are checked through a fresh harness per test,
// reading their texts from the harness and their boxes from the window's overlay layer.
class NoticesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Returns the index-th toast box among the overlay's direct children named "toast", in child
    // order, or null when there are not that many.
    QWidget *toastBox(int index = 0) const
    {
        const auto boxes = h->window()->overlayLayer()->findChildren<QWidget *>("toast", Qt::FindDirectChildrenOnly);
        return index < boxes.size() ? boxes[index] : nullptr;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void toastGeometry()
    {
        UIKongJian::showMessage("请输入账号");
        QWidget *box = toastBox();
        QVERIFY(box);
        const QRect r = box->geometry();
        // Integer division gives 736 / 5 = 147, so the box top sits at 589, a fifth of the height
        // above the bottom.
        QCOMPARE(r.top(), 736 - 736 / 5);
        QCOMPARE(r.left() + r.width() / 2, 414 / 2);  // centred
        auto *label = box->findChild<QLabel *>("toastLabel");
        // The label sits 8 points in from the left and 6 down from the top of the box.
        QCOMPARE(label->geometry().topLeft(), QPoint(8, 6));
        // The box is 22 wider than its label: a 100-wide label gives a 122-wide box.
        QCOMPARE(r.width(), label->width() + 22);
        // The box is 12 higher than its label: a 20-high label gives a 32-high box.
        QCOMPARE(r.height(), label->height() - 2 + 14);
    }

    void longToastWrapsAndGrowsDownwards()
    {
        // 200 copies of one CJK character, far too long for a single line.
        UIKongJian::showMessage(QString(200, QChar(0x6587)));
        QWidget *box = toastBox();
        // Width is capped at 322, so the text wraps and the box grows in height instead.
        QVERIFY(box->width() <= 322);
        // The top stays at 589 however tall the box is, so extra lines push the bottom below 736
        // rather than moving the box up.
        QCOMPARE(box->y(), 736 - 736 / 5);
        QVERIFY(box->geometry().bottom() > 736);  // runs past the bottom edge
    }

    void emptyToastIsNotDrawn()
    {
        UIKongJian::showMessage("");
        // An empty message adds no toast at all, not an empty box.
        QVERIFY(h->toasts().isEmpty());
    }

    void toastsDoNotQueueAndLeaveAfterTheirTime()
    {
        // The first toast starts at t = 0 and the second at 1000; at 2700 only the second (1700 ms
        // old) remains, and by 3700 it too is gone, so a toast lasts more than 1700 ms and at most
        // 2700 ms.
        UIKongJian::showMessage("一");
        h->advance(1000);
        UIKongJian::showMessage("二");
        QCOMPARE(h->toasts(), QStringList({"一", "二"}));
        // Both boxes share one top: a new toast overlaps the old one instead of stacking below it.
        QCOMPARE(toastBox(0)->geometry().top(), toastBox(1)->geometry().top());
        h->advance(1700);
        QCOMPARE(h->toasts(), QStringList{"二"});
        h->advance(1000);
        QVERIFY(h->toasts().isEmpty());
    }

    // One busy display per place: a second show replaces its text, one hide ends it.
    void oneBusyDisplayEndsWithOneHide()
    {
        HudNotice::showMessage("A");
        HudNotice::showMessage("B");
        QCOMPARE(h->hudTexts(), QStringList{"B"});
        HudNotice::hideHUD();
        // 400 ms covers the hide's fade, after which the display is removed.
        h->advance(400);
        QVERIFY(h->huds().isEmpty());
        HudNotice::hideHUD();  // nothing shown: nothing happens
        h->advance(400);
        QVERIFY(h->huds().isEmpty());
        // A busy display shown again over an icon display comes to the top.
        HudNotice::showMessage("A");
        HudNotice::showError("失败");
        HudNotice::showMessage("B");
        // Texts are listed with the error display first and the busy one last, the busy display
        // having moved on top of it.
        QCOMPARE(h->hudTexts(), QStringList({"失败", "B"}));
        HudNotice::hideHUD();
        h->advance(400);
        // One hide takes only the busy display; the error display stays.
        QCOMPARE(h->hudTexts(), QStringList{"失败"});
    }

    // A hide right after another one reaches the display that is still fading out.
    void hideCountsAFadingDisplay()
    {
        HudNotice::showError("失败");
        HudNotice::showMessage("busy");
        // The second hide comes while the busy display is still fading and is counted against it,
        // so the error display underneath survives.
        HudNotice::hideHUD();
        HudNotice::hideHUD();
        h->advance(400);
        QCOMPARE(h->hudTexts(), QStringList{"失败"});
    }

    void successAfterHideStaysItsTime()
    {
        // The busy display is hidden and a success display shown at once; the success display must
        // not be removed by that hide.
        HudNotice::showMessage("正在加载...");
        HudNotice::hideHUD();
        HudNotice::showSuccess("提交成功");
        // Still shown at 1790 ms and gone by 2190 ms, in the icon mode with a non-null image.
        h->advance(1790);
        QCOMPARE(h->hudTexts(), QStringList{"提交成功"});
        QCOMPARE(h->huds().last()->mode(), ProgressHud::Mode::CustomView);
        QVERIFY(!h->huds().last()->customImage().isNull());
        h->advance(400);
        QVERIFY(h->huds().isEmpty());
    }

    void secondHideTakesTheSuccessDisplay()
    {
        HudNotice::showMessage("busy");
        // advance(0) lets the busy display come up before the error display is shown over it.
        h->advance(0);
        HudNotice::showError("失败");
        HudNotice::hideHUD();
        h->advance(400);
        // The hide removes the error display, the one shown last, and leaves the busy display.
        QCOMPARE(h->hudTexts(), QStringList{"busy"});
    }

    // The turning spinner repaints its box, not the screen under the display.
    void spinnerRepaintsOnlyItsBox()
    {
        // A widget that only counts how often it is painted.
        struct Counter : QWidget
        {
            using QWidget::QWidget;
            int paints = 0;
            void paintEvent(QPaintEvent *) override { ++paints; }
        };
        // The corner at the top left of the content layer lies away from the display's box, so a
        // repaint of the whole window would paint it again.
        auto *corner = new Counter(h->window()->contentLayer());
        corner->setGeometry(0, 0, 100, 100);
        corner->show();
        HudNotice::showMessage("busy");
        h->advance(400);
        // Waits until the corner has been painted once, so the count below starts from a settled
        // state.
        QTRY_VERIFY(corner->paints > 0);
        const int before = corner->paints;
        h->advance(400);  // five turns of the spinner
        AppHarness::settle();
        QCOMPARE(corner->paints, before);
        // The display is still up, so the unchanged count is not due to the spinner having
        // stopped.
        QVERIFY(!h->huds().isEmpty());
    }

    void displaysNeverTakeInput()
    {
        auto *button = new Button(h->window()->contentLayer());
        button->setObjectName("under");
        button->setGeometry(100, 300, 200, 100);
        button->show();
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, [&]() { ++clicks; });
        HudNotice::showMessage("busy");
        UIKongJian::showMessage("toast");
        const QPoint centre = button->mapTo(h->window(), button->rect().center());
        // childAt returning the button itself shows neither the busy display nor the toast is the
        // widget at that point, so the click goes to the button.
        QCOMPARE(h->window()->childAt(centre), button);
        QTest::mouseClick(h->window()->childAt(centre), Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(NoticesTest)
#include "test_notices.moc"
