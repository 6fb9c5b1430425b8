// The resume editor: its three ways of opening and leaving, the rows and
// choosers, the photo grid and the avatar through the picture picker, the
// submission against the stand-in service (order, parameters, parts), a failure
// and its retry, removing stored photos, and the keyboard shift; and a form of
// the resume that scrolls under a drag.
#include "test_profile_support.h"
#include "support/SystemMouse.h"

#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridView.h"
#include "platform/ImagePicker.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/KeyboardObserver.h"
#include "platform/ProgressHud.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "profile/AddImgCell.h"
#include "profile/ChooseWeekView.h"
#include "profile/FillMyInformationVC.h"
#include "profile/FreeTimeVC.h"
#include "profile/FuzzyQuerySchoolVC.h"
#include "profile/OneChoosebtnView.h"
#include "profile/SelfFillCell.h"
#include "profile/SelfShowInformation.h"
#include "util/UIKongJian.h"

#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QImage picture(const QColor &color, QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

class ProfileEditorTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<FillMyInformationVC> editor;
    QPointer<NavigationController> nav;

    // Pushed on a fresh stack as the alerts of the tabs push it.
    void openPushed(int pushWhere, SharedPersonalMsg record = {}, SharedPhotoList photos = {})
    {
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        editor = new FillMyInformationVC;
        editor->setPushWhere(pushWhere);
        editor->setEditModel(record);
        editor->setImgurldataAry(photos);
        nav->pushScreen(editor, false);
        h->advance(0);
    }

    SelfFillCell *row(int tag)
    {
        SelfFillCell *cell = editor->cellForTag(tag);
        h->advance(0);
        return cell;
    }

    // Types into a row's field as the student does: editing begins, the text, editing ends.
    void fill(int tag, const QString &text)
    {
        SelfFillCell *cell = row(tag);
        QVERIFY(cell);
        TextField *field = cell->fillTxt();
        emit field->didBeginEditing();
        field->setText(text);
        emit field->didEndEditing();
    }

    void tapRow(int tag)
    {
        SelfFillCell *cell = row(tag);
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, 4));
        h->advance(0);
    }

    void choose(int tag, const QString &group, int number)
    {
        SelfFillCell *cell = row(tag);
        QVERIFY(cell);
        auto *g = cell->findChild<OneChoosebtnView *>(group);
        QVERIFY(g && g->isVisibleTo(cell));
        QTest::mouseClick(g->buttons().at(number - 1), Qt::LeftButton);
        h->advance(0);
    }

    GridView *grid()
    {
        row(40);
        return editor->collectionView();
    }

    // The add slot, the sheet's "相册", and the picture chosen there.
    void addPhoto(const QImage &image)
    {
        GridView *g = grid();
        QVERIFY(g);
        auto *slot = qobject_cast<AddImgCell *>(g->cellForItem(g->numberOfItems() - 1));
        QVERIFY(slot && slot->isAddSlot());
        AlertView::setNextAnswer(2);
        QTest::mouseClick(slot, Qt::LeftButton, {}, QPoint(5, 5));
        h->advance(0);
        QVERIFY(ImagePicker::current());
        QCOMPARE(ImagePicker::current()->source(), ImagePicker::Source::PhotoLibrary);
        QVERIFY(ImagePicker::current()->allowsEditing());
        ImagePicker::current()->deliver(image);
        h->advance(0);
    }

    void pickAvatar(const QImage &image)
    {
        AlertView::setNextAnswer(2);
        tapRow(0);
        QVERIFY(ImagePicker::current());
        ImagePicker::current()->deliver(image);
        h->advance(0);
    }

    // A complete non-student record typed into the form.
    void fillValidForm()
    {
        fill(10, "小满");
        fill(11, "林小满");
        choose(12, "genderGroup", 1);
        choose(20, "studentGroup", 1);
        editor->pMd()->provincename = "上海市";
        editor->pMd()->province = "310000";
    }

    QStringList shownHudTexts() const { return h->shownHudTexts(); }

    QStringList operations() const { return sentOperations(*h); }

private slots:
    void initTestCase() { initProfileProcess(); }
    void init() { QVERIFY(startSignedIn(h)); }
    void cleanup()
    {
        editor = nullptr;
        h.reset();
    }

    // Opened after an incomplete-profile alert: an empty form; back pops it.
    void openedEmpty()
    {
        openPushed(3);
        QCOMPARE(editor->tableView()->numberOfSections(), 6);
        QCOMPARE(editor->tableView()->numberOfRows(1), 7);
        QCOMPARE(editor->tableView()->numberOfRows(2), 2);
        for (int tag : {10, 11, 13, 14, 15, 16, 21, 30})
            QCOMPARE(row(tag)->fillTxt()->text(), QString());
        QCOMPARE(row(13)->fillTxt()->placeholderText(), QString("--请选择出生日期--"));
        QVERIFY(row(10)->biTianImgV()->isVisibleTo(editor));
        QVERIFY(!row(13)->biTianImgV()->isVisibleTo(editor));
        QCOMPARE(row(0)->logoImgv()->image(), Images::named("imglogo"));
        QCOMPARE(grid()->numberOfItems(), 1);  // the add slot alone
        QCOMPARE(row(12)->findChild<OneChoosebtnView *>("genderGroup")->chosen(), 0);

        QVERIFY(clickIn(editor, "backButton"));
        h->advance(400);
        QVERIFY(!editor);
        QCOMPARE(nav->screens().size(), 1);
        QVERIFY(h->service().requests().isEmpty());
    }

    // Opened after registration (presented, no stack of its own): the school search
    // and the preview come in a stack presented over it; back opens the main screen.
    void openedAfterRegistration()
    {
        auto *host = new Screen;
        h->window()->setRootScreen(host);
        h->advance(0);
        editor = new FillMyInformationVC;
        editor->setPushWhere(1);
        host->presentScreen(editor, false);
        h->advance(0);
        QVERIFY(!editor->navigationController());

        choose(12, "genderGroup", 2);
        QCOMPARE(editor->pMd()->gender, QString("1"));
        choose(20, "studentGroup", 2);
        tapRow(22);
        h->advance(400);
        auto *search = h->findVisible<FuzzyQuerySchoolVC>();
        QVERIFY(search);
        QVERIFY(search->navigationController());
        QVERIFY(clickIn(search, "backButton"));
        h->advance(400);
        QVERIFY(!h->findVisible<FuzzyQuerySchoolVC>());
        QVERIFY(editor->isVisible());
        // The gender chosen stays marked after the form is rebuilt.
        QCOMPARE(row(12)->findChild<OneChoosebtnView *>("genderGroup")->chosen(), 2);

        QVERIFY(clickIn(editor, "previewBtn"));
        h->advance(400);
        auto *preview = h->findVisible<SelfShowInformation>();
        QVERIFY(preview);
        QCOMPARE(preview->detaSource(), 2);
        QVERIFY(clickIn(preview, "backButton"));
        h->advance(400);
        QVERIFY(!h->findVisible<SelfShowInformation>());

        QVERIFY(clickIn(editor, "backButton"));
        h->advance(0);
        QVERIFY(qobject_cast<TabBarController *>(h->window()->rootScreen()));
    }

    // Opened from the preview: the preview's record itself and its photos.
    void openedFromPreview()
    {
        auto record = std::make_shared<PersonalMsgModel>();
        record->nickname = "小满";
        record->gender = "";
        record->isstudent = "1";
        record->enrollmentyear = "2023";
        record->foreignname = "";
        record->otherforeign = "法语";
        auto photos = std::make_shared<PhotoList>(PhotoList{QString("7|http://127.0.0.1:1/a.png"), QString("bad")});
        openPushed(2, record, photos);
        QCOMPARE(editor->pMd(), record);
        QCOMPARE(row(10)->fillTxt()->text(), QString("小满"));
        QCOMPARE(row(30)->fillTxt()->text(), QString("法语"));
        QCOMPARE(row(26)->fillTxt()->text(), QString("2023"));
        QCOMPARE(editor->tableView()->numberOfRows(2), 7);
        QCOMPARE(grid()->numberOfItems(), 3);
        // A text without one "|" shows an empty frame with its remove button.
        auto *bad = qobject_cast<AddImgCell *>(grid()->cellForItem(1));
        QVERIFY(bad->img()->image().isNull());
        QVERIFY(bad->clickRemove()->isVisibleTo(bad));
        // An empty gender marks nothing here.
        QCOMPARE(row(12)->findChild<OneChoosebtnView *>("genderGroup")->chosen(), 0);

        fill(10, "满满");
        QCOMPARE(record->nickname, QString("满满"));
        QVERIFY(clickIn(editor, "backButton"));
        h->advance(400);
        QVERIFY(!editor);
        QCOMPARE(record->nickname, QString("满满"));  // kept in the opener's record
    }

    void studentRowsAndYear()
    {
        openPushed(3);
        choose(20, "studentGroup", 2);
        QCOMPARE(editor->tableView()->numberOfRows(2), 7);
        QCOMPARE(row(26)->fillTxt()->text(), QString("2016"));
        QVERIFY(editor->pMd()->enrollmentyear.isEmpty());

        // The stepper runs from 2000 to this year.
        auto step = [this](const char *name, int times) {
            for (int i = 0; i < times; ++i) {
                auto *b = row(26)->findChild<QAbstractButton *>(name);
                QVERIFY(b);
                if (!b->isEnabled())
                    return;
                QTest::mouseClick(b, Qt::LeftButton);
                h->advance(0);
            }
        };
        step("stepperPlus", 1);
        QCOMPARE(editor->pMd()->enrollmentyear, QString("2017"));
        step("stepperPlus", 30);
        QCOMPARE(editor->pMd()->enrollmentyear, QString::number(testNow().date().year()));
        step("stepperMinus", 40);
        QCOMPARE(editor->pMd()->enrollmentyear, QString("2000"));

        fill(23, "人文学院");
        fill(25, "汉语言文学");
        editor->pMd()->schoolname = "上海大学";
        editor->pMd()->degreeid = "4";
        editor->pMd()->degreename = "本科";
        choose(20, "studentGroup", 1);
        const PersonalMsgModel &m = *editor->pMd();
        QCOMPARE(m.isstudent, QString("0"));
        for (const QString &t : {m.schoolname, m.departmentname, m.degreename, m.degreeid, m.majorname,
                                 m.enrollmentyear})
            QVERIFY(t.isEmpty());
        QCOMPARE(editor->tableView()->numberOfRows(2), 2);

        choose(31, "levelGroup", 3);
        QCOMPARE(editor->pMd()->foreignlevel, 3);
        QCOMPARE(row(31)->findChild<OneChoosebtnView *>("levelGroup")->chosen(), 3);
    }

    void photosAndAvatar()
    {
        openPushed(3);
        for (int i = 0; i < 6; ++i)
            addPhoto(picture(QColor(i * 40, 0, 0), QSize(60, 40)));
        QCOMPARE(editor->imgDataAry().size(), 6);
        QCOMPARE(grid()->numberOfItems(), 6);  // no add slot at six
        QCOMPARE(editor->imgDataAry().first().value.value<QImage>().size(), QSize(40, 40));  // cropped square

        // Removing a new picture sends nothing and brings the add slot back.
        auto *second = qobject_cast<AddImgCell *>(grid()->cellForItem(1));
        QTest::mouseClick(second->clickRemove(), Qt::LeftButton);
        h->advance(0);
        QCOMPARE(editor->imgDataAry().size(), 5);
        QCOMPARE(grid()->numberOfItems(), 6);
        QVERIFY(h->service().requests().isEmpty());

        pickAvatar(picture(Qt::green, QSize(50, 80)));
        QCOMPARE(editor->logoImg().size(), QSize(50, 50));
        QCOMPARE(row(0)->logoImgv()->image(), editor->logoImg());

        // Without a camera "相机" tells so and opens nothing.
        AlertView::setNextAnswer(1);
        tapRow(0);
        QVERIFY(!ImagePicker::current());
        QVERIFY(shownHudTexts().contains("无法调用相机!"));
        QCOMPARE(AlertView::shown().last().title, QString("选择图片来源"));
        QCOMPARE(AlertView::shown().last().buttons, QStringList({"取消", "相机", "相册"}));
    }

    // A new avatar and two new photos: avatar, record, then both photos at once.
    void submission()
    {
        h->service().setReply("uploadImages", ServiceReply::ok());
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        openPushed(3);
        fillValidForm();
        fill(14, "175cm");
        editor->pMd()->foreignid = "0";
        editor->pMd()->otherforeign = "法语";
        editor->pMd()->foreignlevel = 2;
        editor->pMd()->selfappraisalids = "2,5";
        pickAvatar(picture(Qt::green));
        addPhoto(picture(Qt::red));
        addPhoto(picture(Qt::blue));

        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(SendGuard::isHeld(editor->doneButton()));
        QVERIFY(h->waitForRequests("uploadImages", 3));
        QCOMPARE(operations(), QStringList({"uploadImages:1", "modifyStudentUserInfo", "uploadImages:2",
                                            "uploadImages:2"}));
        const RecordedRequest save = h->service().lastRequest("modifyStudentUserInfo");
        QCOMPARE(save.fields.size(), 21);
        const QMap<QString, QString> expected{
            {"userid", "10001"}, {"nickname", "小满"},   {"name", "林小满"},  {"gender", "0"},
            {"birthday", ""},    {"height", "175cm"},    {"weight", ""},      {"email", ""},
            {"isstudent", "0"},  {"province", "310000"}, {"city", ""},        {"area", ""},
            {"schoolname", ""},  {"departmentname", ""}, {"degreeid", ""},    {"majorname", ""},
            {"enrollmentyear", ""}, {"foreignid", "0"},  {"otherforeign", "法语"}, {"foreignlevel", "2"},
            {"self_appraisalids", "2,5"}};
        QCOMPARE(save.fields, expected);
        const RecordedRequest avatar = h->service().requestsFor("uploadImages").first();
        QCOMPARE(avatar.fields, (QMap<QString, QString>{{"userid", "10001"}, {"type", "1"}}));
        QCOMPARE(avatar.files.size(), 1);
        QCOMPARE(avatar.files.first().name, QString("file1"));
        QCOMPARE(avatar.files.first().fileName, QString("123.png"));
        QCOMPARE(avatar.files.first().contentType, QString("image/png"));
        QCOMPARE(QImage::fromData(avatar.files.first().data).pixelColor(5, 5), QColor(Qt::green));

        QVERIFY(shownHudTexts().contains("提交成功"));
        h->advance(1600);
        h->advance(400);
        QVERIFY(!editor);
        QCOMPARE(nav->screens().size(), 1);
    }

    // Nothing new: one call, then back; after registration the main screen follows.
    void submissionAfterRegistration()
    {
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        auto *host = new Screen;
        h->window()->setRootScreen(host);
        editor = new FillMyInformationVC;
        editor->setPushWhere(1);
        host->presentScreen(editor, false);
        h->advance(0);
        fillValidForm();
        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(operations(), QStringList({"modifyStudentUserInfo"}));
        h->advance(1600);
        QVERIFY(qobject_cast<TabBarController *>(h->window()->rootScreen()));
    }

    // A refused check sends nothing; a refused save or photo stops there, and "完成"
    // again sends only what has not reached the service.
    void failureAndRetry()
    {
        openPushed(3);
        QVERIFY(clickIn(editor, "doneBtn"));
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList({"请输入昵称!"}));
        QVERIFY(h->service().requests().isEmpty());

        fillValidForm();
        pickAvatar(picture(Qt::green));
        addPhoto(picture(Qt::red));
        addPhoto(picture(Qt::blue));
        h->service().setReply("modifyStudentUserInfo", ServiceReply::refused("保存失败"));
        h->service().setReply("uploadImages", ServiceReply::ok());
        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(operations(), QStringList({"uploadImages:1", "modifyStudentUserInfo"}));
        QVERIFY(h->toasts().contains("保存失败"));
        QVERIFY(!SendGuard::isHeld(editor->doneButton()));

        // The second photo is refused once.
        h->service().clearRequests();
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        int photoUploads = 0;
        h->service().setOperationHandler("uploadImages", [&](const RecordedRequest &r) {
            if (r.field("type") == "2" && ++photoUploads == 2)
                return ServiceReply::refused("上传失败");
            return ServiceReply::ok();
        });
        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(h->waitForRequests("uploadImages", 2));
        QCOMPARE(operations(), QStringList({"modifyStudentUserInfo", "uploadImages:2", "uploadImages:2"}));
        QVERIFY(h->toasts().contains("上传失败"));
        QVERIFY(!shownHudTexts().contains("提交成功"));
        QVERIFY(!SendGuard::isHeld(editor->doneButton()));

        // Only the refused photo goes again; the record is not sent twice.
        h->service().clearRequests();
        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(h->waitForRequests("uploadImages", 1));
        QCOMPARE(operations(), QStringList({"uploadImages:2"}));
        QVERIFY(shownHudTexts().contains("提交成功"));
        // "完成" takes no tap until the form has gone.
        QVERIFY(SendGuard::isHeld(editor->doneButton()));
        h->advance(1600);
    }

    // A stored photo goes on the service at once; the reply removes the entry it was
    // sent for, even when the list changed meanwhile.
    void removeStoredPhoto()
    {
        auto record = std::make_shared<PersonalMsgModel>();
        auto stored = std::make_shared<PhotoList>(
            PhotoList{QString("11|http://127.0.0.1:1/a.png"), QString("12|http://127.0.0.1:1/b.png")});
        openPushed(2, record, stored);
        addPhoto(picture(Qt::red));  // [11, 12, new]
        h->service().setReply("deleteStudentUserPictureMulti", ServiceReply::ok());

        auto *first = qobject_cast<AddImgCell *>(grid()->cellForItem(0));
        QTest::mouseClick(first->clickRemove(), Qt::LeftButton);
        // Before the reply: the new picture (index 2) is removed and a second tap on
        // the same stored photo sends nothing more.
        editor->remove(2);
        editor->remove(0);
        QVERIFY(h->waitForRequests("deleteStudentUserPictureMulti"));
        h->advance(0);
        QCOMPARE(h->requestCount("deleteStudentUserPictureMulti"), 1);
        QCOMPARE(h->service().lastRequest("deleteStudentUserPictureMulti").fields,
                 (QMap<QString, QString>{{"userpictureids", "11"}}));
        QCOMPARE(editor->imgDataAry().size(), 1);
        QCOMPARE(editor->imgDataAry().first().value.toString(), QString("12|http://127.0.0.1:1/b.png"));
        QCOMPARE(*stored, PhotoList({QString("12|http://127.0.0.1:1/b.png")}));

        // Refused: the photo stays.
        h->service().setReply("deleteStudentUserPictureMulti", ServiceReply::refused("删除失败"));
        editor->remove(0);
        QVERIFY(h->waitForRequests("deleteStudentUserPictureMulti", 2));
        h->advance(0);
        QVERIFY(h->toasts().contains("删除失败"));
        QCOMPARE(editor->imgDataAry().size(), 1);
    }

    // At the form's end the self-appraisal row lies whole above the preview bar,
    // its caption with the room a one-line row gives its caption, whether labels
    // are chosen or not.
    void appraisalRowAtTheEnd_data()
    {
        QTest::addColumn<QString>("labels");
        QTest::newRow("none chosen") << QString();
        QTest::newRow("one line") << QString("守时,细心");
        QTest::newRow("wrapped") << QString("守时,细心,吃苦耐劳,善于沟通,团队合作,学习能力强,认真负责,积极主动");
    }
    void appraisalRowAtTheEnd()
    {
        QFETCH(QString, labels);
        openPushed(3);
        editor->pMd()->selfappraisalnames = labels;
        editor->tableView()->reloadData();
        h->advance(0);
        // The caption's room to the nearer edge of its row.
        const auto room = [](SelfFillCell *cell) {
            const QRect caption = cell->findChild<QLabel *>("leftLab")->geometry();
            return qMin(caption.top(), cell->contentView()->height() - caption.top() - caption.height());
        };
        const int oneLine = room(row(30));
        QVERIFY(oneLine > 0);

        TableView *form = editor->tableView();
        form->setContentOffset(QPointF(0, form->contentHeight()));
        h->advance(0);
        auto *last = qobject_cast<SelfFillCell *>(form->cellForRow({5, 0}));
        QVERIFY(last);
        const QRect shown = QRect(last->mapTo(editor, QPoint(0, 0)), last->size());
        QVERIFY(form->geometry().contains(shown));
        QVERIFY(shown.bottom() < editor->findChild<QWidget *>("previewBtn")->geometry().top());
        QVERIFY2(room(last) >= oneLine, qPrintable(QString("the caption keeps %1 from its row's edge, a one-line row's %2")
                                                       .arg(room(last))
                                                       .arg(oneLine)));
    }

    void keyboardShift()
    {
        openPushed(3);
        SelfFillCell *cell = row(16);
        TextField *field = cell->fillTxt();
        emit field->didBeginEditing();
        const qreal bottom = Geometry::frameInWindow(field).top() + 38;
        const qreal keyboardTop = bottom - 100;
        KeyboardObserver::instance().setKeyboardFrame(QRectF(0, keyboardTop, 414, 736 - keyboardTop));
        h->advance(300);
        QCOMPARE(editor->y(), -qRound(bottom - (keyboardTop - 20)));
        emit field->didEndEditing();
        h->advance(300);
        QCOMPARE(editor->y(), 0);
        KeyboardObserver::instance().setKeyboardFrame(QRectF(0, 736, 414, 0));
        h->advance(300);
        QCOMPARE(editor->y(), 0);
    }

    // A form taller than a short window follows a drag that starts on its toggles
    // or its page: it scrolls and nothing is chosen; a tap still chooses.
    void formFollowsDrags_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("by");  // the mouse's way down
        QTest::newRow("toggle: tap") << "toggle" << 0;
        QTest::newRow("toggle: drag") << "toggle" << -100;
        QTest::newRow("page: drag") << "page" << -100;
    }
    void formFollowsDrags()
    {
        QFETCH(QString, target);
        QFETCH(int, by);
        h->window()->setFixedSize(Geometry::designWidth, 560);
        auto *vc = new FreeTimeVC;
        h->pushOnFreshStack(vc);
        h->advance(0);
        auto *area = vc->findChild<QScrollArea *>("scrollView");
        QVERIFY(area && area->widget());
        QVERIFY(area->verticalScrollBar()->maximum() >= 100);
        ChooseWeekView *box = vc->dayBox(3);
        QWidget *control = target == "toggle" ? static_cast<QWidget *>(box->toggleForCode("1")) : area->widget();
        // The toggle's middle, or the page just above the box.
        const QPoint point = target == "toggle" ? QPoint(control->width() / 2, control->height() / 2)
                                                : box->mapTo(control, QPoint(box->width() / 2, -5));
        QWidget *widget = control->childAt(point) ? control->childAt(point) : control;
        const QPoint at = widget->mapFromGlobal(control->mapToGlobal(point));
        QVERIFY(area->viewport()->rect().contains(widget->mapTo(area->viewport(), at)));

        const QPoint start = widget->mapToGlobal(at);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(widget, widget->mapFromGlobal(start + QPoint(0, by * i / 10)));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start + QPoint(0, by)));
        h->advance(300);
        QCOMPARE(area->verticalScrollBar()->value(), -by);
        QCOMPARE(vc->dataDayAry(), by == 0 ? QStringList{"3-1"} : QStringList());
    }

    void doubleClickOnAControlThatStays_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("gap");  // ms between the presses
        QTest::addColumn<int>("presses");
        for (const char *control : {"stepper", "free time"}) {
            for (int gap : {150, 300}) {
                QTest::addRow("%s, %d ms", control, gap) << QString(control) << gap << 2;
                QTest::addRow("%s, %d ms, three presses", control, gap) << QString(control) << gap << 3;
            }
        }
    }
    // A double or triple click on the year stepper's + or a free-time toggle, as the
    // window system sends it, is a click per press: the year goes up by two or three,
    // the time is chosen and unchosen, and chosen again.
    void doubleClickOnAControlThatStays()
    {
        QFETCH(QString, control);
        QFETCH(int, gap);
        QFETCH(int, presses);
        QWidget *target = nullptr;
        QPointer<FreeTimeVC> freeTime;
        if (control == "stepper") {
            openPushed(3);
            choose(20, "studentGroup", 2);
            target = row(26)->findChild<QAbstractButton *>("stepperPlus");
        } else {
            freeTime = new FreeTimeVC;
            h->pushOnFreshStack(freeTime.data());
            h->advance(0);
            target = freeTime->dayBox(3)->toggleForCode("1");
        }
        QVERIFY(target);
        const QPoint spot = target->mapTo(h->window(), target->rect().center());
        QCOMPARE(h->window()->childAt(spot), target);

        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        for (int press = 2; press <= presses; ++press) {
            h->advance(gap - SystemMouse::releaseMs);
            mouse.click(spot, gap);
        }
        h->advance(300);
        if (freeTime)
            QCOMPARE(freeTime->dataDayAry(), presses == 3 ? QStringList{"3-1"} : QStringList());
        else
            QCOMPARE(editor->pMd()->enrollmentyear, QString::number(2016 + presses));
    }
};

QTEST_MAIN(ProfileEditorTest)
#include "test_profile_editor.moc"
