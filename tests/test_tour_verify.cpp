// A walk through real-name verification and the job-customisation screens against
// the demo service, saving a screenshot of each (looked at, not compared).
#include "test_profile_support.h"

#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/GridView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "profile/ChooseWeekView.h"
#include "profile/FreeTimeVC.h"
#include "profile/HealthCertificateVC.h"
#include "profile/IdCardCell.h"
#include "profile/JobCustomVC.h"
#include "profile/RealNameVC.h"
#include "util/UIKongJian.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// A picture of a card: a pale ground with a darker frame and lines of print.
QImage card(const QColor &color)
{
    // Draws a 120×120 card: a frame, a photo block on the left, four print lines at 24, 36, 48 and
    // 60 px, and a bottom rule.
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(color);
    QPainter p(&image);
    // darker(250) divides the colour's value by 2.5; for example, a value of 255 becomes 102, so
    // the ink always stands out from the ground.
    const QColor ink = color.darker(250);
    p.setPen(QPen(ink, 4));
    // With a 4 px pen, a rectangle inset by 2 px keeps the whole frame inside the image.
    p.drawRect(QRectF(2, 2, 116, 116));
    p.fillRect(QRectF(14, 20, 40, 48), ink);
    for (int line = 0; line < 4; ++line)
        p.fillRect(QRectF(62, 24 + 12 * line, 44, 4), ink);
    p.fillRect(QRectF(14, 86, 92, 4), ink);
    return image;
}

}  // namespace

class VerifyTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Waits 2000 ms before each shot so toasts and notices have faded.
    void shot(const QString &name)
    {
        h->advance(2000);  // notices have faded
        h->shot(name);
    }

    // Queues answer 2 for the source alert, taps the cell, and hands the picture to the picker
    // that opens. The check fails if no picker appeared.
    void pick(GridCell *cell, const QImage &image)
    {
        AlertView::setNextAnswer(2);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(0);
        QVERIFY(ImagePicker::current());
        ImagePicker::current()->deliver(image);
        h->advance(0);
    }

    // Taps a row of the hub's section 0 at its centre, then waits 400 ms for the push.
    void tapRow(JobCustomVC *hub, int row)
    {
        TableViewCell *cell = hub->tableView()->cellForRow({0, row});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(400);
    }

private slots:
    void initTestCase() { initProfileProcess(); }
    void init() { QVERIFY(startSignedIn(h, true)); }
    void cleanup() { h.reset(); }

    // The student's form filled, submitted and shown locked; then the form of a
    // non-student.
    void realName()
    {
        auto *vc = new RealNameVC;
        vc->setIsStudent(true);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(vc, false);
        QVERIFY(h->waitForRequests("getStudentUserInfo"));
        h->advance(0);
        // Three different colours go into slots 0, 1 and 2, so the shot shows which slot received
        // which card.
        pick(vc->collectionView()->cellForItem(0), card(QColor(255, 214, 153)));
        pick(vc->collectionView()->cellForItem(1), card(QColor(204, 229, 255)));
        pick(vc->collectionView()->cellForItem(2), card(QColor(214, 245, 214)));
        vc->findChild<TextField *>("haomaTxt")->setText("310101200405180024");
        vc->findChild<TextField *>("xuehaoTxt")->setText("2023001");
        shot("verify_realname_student_form");
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        // After a successful submit the form locks, and its progress label shows the
        // pending-review text.
        QVERIFY(vc->isLocked());
        QCOMPARE(vc->findChild<QLabel *>("jinDuLab")->text(), QString("待认证"));
        shot("verify_realname_student_locked");

        auto *other = new RealNameVC;
        other->setIsStudent(false);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(other, false);
        // The count is 2 because the first form already made one getStudentUserInfo request.
        QVERIFY(h->waitForRequests("getStudentUserInfo", 2));
        QVERIFY(other->isLocked());  // the stored front photo
        QVERIFY(clickIn(other, "sureBtn"));
        h->advance(0);
        shot("verify_realname_other");

        // With the service gone the empty form still takes the photos.
        ServiceConfig::setBaseUrl(deadServiceUrl());
        auto *offline = new RealNameVC;
        offline->setIsStudent(true);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(offline, false);
        // The first toast, from the failed load, marks the moment the offline form has settled
        // before a photo is picked.
        QVERIFY(AppHarness::waitFor([&]() { return !h->toasts().isEmpty(); }));
        pick(offline->collectionView()->cellForItem(1), card(QColor(204, 229, 255)));
        // A slot that is no longer empty shows the picked photo was taken even without the
        // service.
        QVERIFY(!static_cast<IdCardCell *>(offline->collectionView()->cellForItem(1))->isEmptySlot());
        shot("verify_realname_no_service");
    }

    // The hub, free time saved, the health certificate uploaded and shown again.
    void customisation()
    {
        auto *hub = h->pushOnFreshStack<JobCustomVC>();
        QVERIFY(h->waitForRequests("getPostCustomInfo"));
        shot("verify_custom_hub_empty");

        tapRow(hub, 0);
        auto *freeTime = qobject_cast<FreeTimeVC *>(h->visibleScreen());
        QVERIFY(freeTime);
        // Six toggles over days 1, 3, 6 and 7; days 1 and 6 each get two codes.
        for (auto [day, code] : {std::pair{1, "1"}, {1, "3"}, {3, "2"}, {6, "1"}, {6, "2"}, {7, "3"}}) {
            QTest::mouseClick(freeTime->dayBox(day)->toggleForCode(code), Qt::LeftButton);
            h->advance(300);
        }
        QVERIFY(clickIn(freeTime, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        // Locking follows the handled response rather than the click, so the lock is polled for.
        QVERIFY(AppHarness::waitFor([&]() { return freeTime->isLocked(); }));
        shot("verify_freetime");
        QVERIFY(clickIn(freeTime, "backButton"));
        // Returning to the hub reloads its custom info; it loads again after the health screen,
        // which is why the counts go to 2 and then 3.
        QVERIFY(h->waitForRequests("getPostCustomInfo", 2));
        h->advance(400);

        tapRow(hub, 1);
        auto *health = qobject_cast<HealthCertificateVC *>(h->visibleScreen());
        QVERIFY(health);
        shot("verify_health_empty");
        AlertView::setNextAnswer(2);
        QVERIFY(clickIn(health, "addImg"));
        h->advance(0);
        QVERIFY(ImagePicker::current());
        ImagePicker::current()->deliver(card(QColor(230, 245, 230)));
        h->advance(0);
        QVERIFY(clickIn(health, "sureBtn"));
        QVERIFY(h->waitForRequests("uploadImages"));
        h->advance(2000);
        QVERIFY(h->waitForRequests("getPostCustomInfo", 3));
        h->advance(400);
        // Free time and the certificate are now both done, so the first two hub entries both read
        // 已完成.
        QCOMPARE(hub->wanshanAry().mid(0, 2), QStringList({"已完成", "已完成"}));
        shot("verify_custom_hub");

        tapRow(hub, 1);
        health = qobject_cast<HealthCertificateVC *>(h->visibleScreen());
        QVERIFY(health && health->isLocked());
        // Waits until the stored certificate has replaced the upimg placeholder and the hint label
        // shows hintText.
        QVERIFY(AppHarness::waitFor([&]() { return health->healthImg()->image() != Images::named("upimg")
                                                   && health->tiShiLab()->text() == HealthCertificateVC::hintText(); }));
        shot("verify_health_stored");
    }
};

QTEST_MAIN(VerifyTourTest)
#include "test_tour_verify.moc"
