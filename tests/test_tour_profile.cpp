// A walk through the resume screens against the demo service, saving a screenshot
// of each (looked at, not compared).
#include "test_profile_support.h"

#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "platform/TextEntryAlert.h"
#include "platform/TextField.h"
#include "profile/AddImgCell.h"
#include "profile/FillMyInformationVC.h"
#include "profile/FuzzyQuerySchoolVC.h"
#include "profile/OneChoosebtnView.h"
#include "profile/SelectView.h"
#include "profile/SelfFillCell.h"
#include "profile/SelfShowInformation.h"
#include "platform/GridView.h"
#include "util/UIKongJian.h"
#include "widgets/UIImageColtoinCell.h"
#include "platform/ImageView.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

// Every test starts signed in through startSignedIn(h, true) on a fresh harness;
// initProfileProcess runs once for the whole process.
class ProfileTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Pushes a SelfShowInformation with data source 1 onto a new navigation stack and waits for
    // its picture request. The result of that wait is not checked, so a missing response only
    // shows up in the checks that follow.
    SelfShowInformation *openPreview()
    {
        auto *preview = new SelfShowInformation;
        preview->setDetaSource(1);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(preview, false);
        h->waitForRequests("getStudentUserPicture");
        h->advance(1000);  // the busy display has faded
        return preview;
    }

    // Taps 4 px below the top of the tagged row and returns whichever SelectView is then visible,
    // or null. When a request name is given, it first waits for one more request of that name than
    // had been counted at that moment.
    SelectView *sheet(FillMyInformationVC *editor, int tag, const QString &load = {})
    {
        SelfFillCell *cell = editor->cellForTag(tag);
        h->advance(0);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, 4));
        if (!load.isEmpty())
            h->waitForRequests(load, h->requestCount(load) + 1);
        h->advance(300);
        return h->findVisible<SelectView>();
    }

private slots:
    void initTestCase() { initProfileProcess(); }
    void init() { QVERIFY(startSignedIn(h, true)); }
    void cleanup() { h.reset(); }

    void previewAndStudentEditor()
    {
        SelfShowInformation *preview = openPreview();
        QVERIFY(preview->tableView());
        // Scrolling to section 4 brings the photo grid on screen so its cells exist before the
        // grid is read.
        preview->tableView()->scrollToRow({4, 0}, TableView::ScrollPosition::Middle, false);
        h->advance(0);
        GridView *grid = preview->collectionView();
        QVERIFY(grid);
        // Waits until the grid's last item has a loaded image, so the shot shows the photos rather
        // than empty cells.
        QVERIFY(AppHarness::waitFor([&]() {
            auto *cell = qobject_cast<UIImageColtoinCell *>(grid->cellForItem(grid->numberOfItems() - 1));
            return cell && !cell->imgView()->image().isNull();
        }));
        h->shot("profile-01-preview");
        preview->tableView()->scrollToTop(false);
        h->shot("profile-02-preview-top");

        QVERIFY(clickIn(preview, "bianji"));
        h->advance(400);
        auto *editor = h->findVisible<FillMyInformationVC>();
        QVERIFY(editor);
        h->advance(200);
        h->shot("profile-03-editor-student");
        editor->cellForTag(26);
        h->shot("profile-04-editor-student-identity");
        editor->cellForTag(40);
        h->advance(200);
        h->shot("profile-05-editor-photos");

        SelectView *s = sheet(editor, 13);
        QVERIFY(s);
        h->shot("profile-06-sheet-date");
        clickIn(s, "selectCancel");
        h->advance(300);
        s = sheet(editor, 24);
        QVERIFY(s);
        h->shot("profile-07-sheet-education");
        clickIn(s, "selectCancel");
        h->advance(300);
        s = sheet(editor, 30, "getForeign");
        QVERIFY(s);
        h->shot("profile-08-sheet-language");
        // Picks the last row of the language sheet. The next check requires that this row opens a
        // TextEntryAlert for free text instead of closing the sheet.
        s->didSelectRow(s->tableView(), {0, int(s->rowTexts().size()) - 1});
        h->advance(0);
        QVERIFY(TextEntryAlert::current());
        TextEntryAlert::current()->textField()->setText("法语");
        h->shot("profile-09-sheet-language-other");
        // Answers the alert with its first button; the sheet stays up and is then cancelled.
        TextEntryAlert::current()->answer(0);
        clickIn(s, "selectCancel");
        h->advance(300);
        s = sheet(editor, 50, "loadAppraisalLabels");
        QVERIFY(s);
        h->shot("profile-10-sheet-labels");
        clickIn(s, "selectCancel");
        h->advance(300);

        // The school row does not open a SelectView: the tap pushes a FuzzyQuerySchoolVC, and
        // typing into its search bar triggers getAllSchools.
        SelfFillCell *school = editor->cellForTag(22);
        QTest::mouseClick(school, Qt::LeftButton, {}, QPoint(school->width() / 2, 4));
        h->advance(400);
        auto *search = h->findVisible<FuzzyQuerySchoolVC>();
        QVERIFY(search);
        search->sbearb()->setText("上海");
        QVERIFY(h->waitForRequests("getAllSchools"));
        h->advance(0);
        h->shot("profile-11-school-search");
    }

    // pushWhere 3 opens the editor on its own, not from the preview. Tapping the first
    // studentGroup button on row 20 switches the form to its non-student layout for the shot.
    void nonStudentEditor()
    {
        auto *editor = new FillMyInformationVC;
        editor->setPushWhere(3);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(editor, false);
        h->advance(0);
        SelfFillCell *cell = editor->cellForTag(20);
        h->advance(0);
        QTest::mouseClick(cell->findChild<OneChoosebtnView *>("studentGroup")->buttons().first(), Qt::LeftButton);
        h->advance(0);
        h->shot("profile-12-editor-non-student");
    }

    // The editor's photo choice "相册" opens the picture chooser on the album: its
    // list of pictures of several types and sizes and a folder reads whole, and the
    // dialog lies on the screen.
    void pictureChooser()
    {
        // The guard puts the picker back into scripted mode and clears the album path even when a
        // QVERIFY leaves the test early, so later tests are unaffected.
        const auto restore = qScopeGuard([]() {
            ImagePicker::setScripted(true);
            ImagePicker::setPhotoAlbumPath(QString());
        });
        QTemporaryDir dir;
        const QString album = dir.filePath("Pictures");
        // The album holds a subfolder and three pictures in PNG, JPEG and BMP, so the chooser
        // lists a folder beside files of several types.
        QVERIFY(QDir().mkpath(album + "/旅行"));
        QImage picture(600, 600, QImage::Format_RGB888);
        picture.fill(QColor(120, 180, 220));
        const QDateTime modified(QDate(2026, 12, 28), QTime(20, 58));
        for (const char *name : {"IMG_0001.png", "IMG_0002.jpg", "IMG_0003.bmp"}) {
            const QString path = QDir(album).filePath(name);
            QVERIFY(picture.save(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Each file's modification time is set to one fixed value, so the chooser's date
            // column is the same on every run.
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        ImagePicker::setPhotoAlbumPath(album);
        // With scripted mode off, the add slot opens a real QFileDialog on the album.
        ImagePicker::setScripted(false);

        auto *editor = new FillMyInformationVC;
        editor->setPushWhere(3);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(editor, false);
        h->advance(0);
        editor->cellForTag(40);
        h->advance(0);
        GridView *grid = editor->collectionView();
        QVERIFY(grid);
        // The grid's last item is the add slot, which the next check confirms.
        auto *slot = qobject_cast<AddImgCell *>(grid->cellForItem(grid->numberOfItems() - 1));
        QVERIFY(slot && slot->isAddSlot());
        // Answer 2 is queued before the tap so the photo-source alert is answered without waiting
        // for input.
        AlertView::setNextAnswer(2);
        QTest::mouseClick(slot, Qt::LeftButton, {}, QPoint(5, 5));
        h->advance(0);
        auto *dialog = h->window()->findChild<QFileDialog *>();
        verifyPictureChooserFits(dialog);
        // The environment variable overrides the built-in screenshot directory.
        const QString shots = qEnvironmentVariable("PLOK_SCREENSHOT_DIR", PLOK_SCREENSHOT_DIR);
        QVERIFY(dialog->grab().save(shots + "/profile-13-picture-chooser.png"));
        // Rejecting closes the dialog without a choice, so no picture reaches the editor.
        dialog->reject();
    }
};

QTEST_MAIN(ProfileTourTest)
#include "test_tour_profile.moc"
