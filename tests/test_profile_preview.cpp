// The resume preview in both modes: what each row shows, the photo grid and its
// full-screen picture, "编辑" on the same record, and failures.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "platform/GridView.h"
#include "platform/ImageView.h"
#include "platform/ProgressHud.h"
#include "profile/FillMyInformationVC.h"
#include "profile/SelfShowCell.h"
#include "profile/SelfShowInformation.h"
#include "util/UIKongJian.h"
#include "widgets/ClickChangeBig.h"
#include "widgets/UIImageColtoinCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>

namespace {

QJsonObject student()
{
    return {{"userid", "10001"},      {"nickname", "小满"},      {"name", "林小满"},     {"gender", ""},
            {"birthday", "2004-05-18"}, {"height", "165"},        {"weight", "50"},      {"email", "a@b.cn"},
            {"isstudent", "1"},       {"provincename", "上海市"}, {"cityname", "上海市"}, {"areaname", "徐汇区"},
            {"schoolname", "上海大学"}, {"departmentname", "文学院"}, {"degreename", "本科"}, {"majorname", "中文"},
            {"enrollmentyear", "2023-09-01"}, {"foreignid", "0"}, {"foreignname", ""},   {"otherforeign", "法语"},
            {"foreignlevel", 0},      {"labelcontents", "守时,细心"}, {"password", "plain-secret"},
            {"logo", ""}};
}

}  // namespace

class ProfilePreviewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<SelfShowInformation> preview;
    QTemporaryDir files;

    QString value(int section, int row)
    {
        // Scrolls the row to the middle without animation, then advance(0) lets layout run so the
        // cell can be fetched. The result is "<no row>" when no SelfShowCell comes back,
        // "<hidden>" when its detail label is not shown, and otherwise the label text.
        preview->tableView()->scrollToRow({section, row}, TableView::ScrollPosition::Middle, false);
        h->advance(0);
        auto *cell = qobject_cast<SelfShowCell *>(preview->tableView()->cellForRow({section, row}));
        if (!cell)
            return "<no row>";
        return cell->detailLab()->isVisibleTo(cell) ? cell->detailLab()->text() : "<hidden>";
    }

    // Loads in mode 1 (from the service). Replies are set before the screen is pushed so the
    // requests made on push get them. The function returns after the picture request is seen and
    // one zero-length advance.
    void openMine(const QJsonArray &photos)
    {
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({student()}));
        h->service().setReply("getStudentUserPicture", ServiceReply::ok(photos));
        preview = new SelfShowInformation;
        preview->setDetaSource(1);
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        nav->pushScreen(preview, false);
        QVERIFY(h->waitForRequests("getStudentUserPicture"));
        h->advance(0);
    }

    // Writes a 30×30 image of one color into the temporary folder and returns its URL. This works
    // because init makes that folder the service's static root.
    QString serve(const QString &name, const QColor &color)
    {
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(color);
        image.save(files.filePath(name));
        return h->service().baseUrl() + "/" + name;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    // Each test gets a new harness. The stored user id matches the userid field the info request
    // is checked against.
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->service().setStaticRoot(files.path());
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    }
    // Clears the QPointer before resetting the harness, so nothing is left pointing at a torn-down
    // screen.
    void cleanup()
    {
        preview = nullptr;
        h.reset();
    }

    void myInformation()
    {
        openMine({});
        QCOMPARE(h->service().lastRequest("getStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", "10001"}}));
        QVERIFY(preview->bianji()->isVisibleTo(preview));
        QVERIFY(preview->bianji()->isEnabled());
        QVERIFY(preview->pMd()->password.isEmpty());  // never kept here
        // Seven rows in section 2 for a student record. nonStudent shows the same section with
        // only two.
        QCOMPARE(preview->tableView()->numberOfRows(2), 7);
        QCOMPARE(value(1, 2), QString("女"));  // an empty gender
        QCOMPARE(value(2, 0), QString("是"));
        // Province, city and area are joined by single spaces. The "empty city" case uses the same
        // rule: with all three empty, two spaces remain.
        QCOMPARE(value(2, 1), QString("上海市 上海市 徐汇区"));
        // Only the year is taken from "2023-09-01".
        QCOMPARE(value(2, 6), QString("2023"));
        QCOMPARE(value(3, 0), QString("法语"));  // a typed language
        // foreignlevel 0 gives an empty detail. rowValues shows level "2" gives text.
        QCOMPARE(value(3, 1), QString());        // no level
        QCOMPARE(value(4, 0), QString("你还没有上传个人照片"));
        // With no photos, the photo row is a single 44-point line holding the placeholder text.
        QCOMPARE(preview->heightForRow(preview->tableView(), {4, 0}), 44.0);
        QCOMPARE(value(5, 0), QString("守时,细心"));

        // "编辑" opens the editor on this very record and photo list.
        QVERIFY(clickIn(preview, "bianji"));
        h->advance(400);
        auto *editor = h->findVisible<FillMyInformationVC>();
        QVERIFY(editor);
        // The editor is opened with pushWhere 2 and shares the same model object as the preview,
        // not a copy.
        QCOMPARE(editor->pushWhere(), 2);
        QCOMPARE(editor->pMd(), preview->pMd());
    }

    // Rows by record values, in mode 2 (nothing is sent).
    void rowValues_data()
    {
        // Each case sets one key in a small base record and checks one row. The base gives
        // foreignid "2" the name "日语". A student record with foreignid "0" shows the typed "法语"
        // instead.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::newRow("male") << "gender" << "1" << 1 << 2 << "男";
        QTest::newRow("female") << "gender" << "0" << 1 << 2 << "女";
        QTest::newRow("listed language") << "foreignid" << "2" << 3 << 0 << "日语";
        QTest::newRow("no language") << "foreignid" << "" << 3 << 0 << "";
        QTest::newRow("level 2") << "foreignlevel" << "2" << 3 << 1 << "工作交流";
        QTest::newRow("empty city") << "cityname" << "" << 2 << 1 << "  ";
    }
    void rowValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, shown);
        // Mode 2 takes the record as given, so the edit button is hidden and no request is made.
        QJsonObject record{{"foreignname", "日语"}, {"otherforeign", "法语"}, {"isstudent", "1"}};
        record.insert(key, text);
        preview = new SelfShowInformation;
        preview->setDetaSource(2);
        preview->setModelSelfMsg(std::make_shared<PersonalMsgModel>(PersonalMsgModel::initWithDictionary(record)));
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(preview, false);
        h->advance(0);
        QCOMPARE(value(section, row), shown);
        QVERIFY(!preview->bianji()->isVisibleTo(preview));
        QVERIFY(h->service().requests().isEmpty());
    }

    void nonStudent()
    {
        preview = new SelfShowInformation;
        preview->setDetaSource(2);
        // A default model with only isstudent "0" set. The empty self-appraisal must still take
        // one line's height.
        auto record = std::make_shared<PersonalMsgModel>();
        record->isstudent = "0";
        preview->setModelSelfMsg(record);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(preview, false);
        h->advance(0);
        QCOMPARE(preview->tableView()->numberOfRows(2), 2);
        QCOMPARE(value(2, 0), QString("否"));

        // No self-appraisal: its row is one of one line, whole at the table's end.
        TableView *table = preview->tableView();
        // Scrolls to the far end so the last section's row is laid out. Row (3, 1) serves as the
        // one-line reference height.
        table->setContentOffset(QPointF(0, table->contentHeight()));
        h->advance(0);
        TableViewCell *last = table->cellForRow({5, 0});
        QVERIFY(last && table->cellForRow({3, 1}));
        QCOMPARE(last->height(), table->cellForRow({3, 1})->height());
        // The whole last cell must fit inside the table's rect, not be cut off at the bottom.
        QVERIFY(table->rect().contains(QRect(last->mapTo(table, QPoint(0, 0)), last->size())));
    }

    // Photos in a grid of two lines for four or more; an arrived picture enlarges.
    void photos()
    {
        QJsonArray rows;
        // Photo i is served in red i*50. Grid item 1 is therefore p2.png with red 100, which is
        // the color checked on the enlarged overlay.
        for (int i = 1; i <= 4; ++i)
            rows.append(QJsonObject{{"userpictureid", QString::number(i)},
                                    {"picture", serve(QString("p%1.png").arg(i), QColor(i * 50, 0, 0))}});
        openMine(rows);
        QCOMPARE(preview->imgDataAry()->size(), 4);
        // Each entry joins the picture id and its URL with "|".
        QCOMPARE(preview->imgDataAry()->first().toString(), "1|" + h->service().baseUrl() + "/p1.png");
        QCOMPARE(value(4, 0), QString("<hidden>"));
        // s = (414 − 112) / 3 ≈ 100.67. Two lines of s + 10, plus 10, give about 231.33. Four
        // photos take two lines.
        const qreal s = (414 - 112) / 3.0;
        QCOMPARE(preview->heightForRow(preview->tableView(), {4, 0}), 2 * (s + 10) + 10);
        preview->tableView()->scrollToRow({4, 0}, TableView::ScrollPosition::Middle, false);
        h->advance(0);
        GridView *grid = preview->collectionView();
        QVERIFY(grid);
        QCOMPARE(grid->numberOfItems(), 4);
        auto *cell = qobject_cast<UIImageColtoinCell *>(grid->cellForItem(1));
        // Grid images load asynchronously from the served URLs, so the click waits until one has
        // arrived.
        QVERIFY(AppHarness::waitFor([&]() { return !cell->imgView()->image().isNull(); }));
        QTest::mouseClick(cell->imgView(), Qt::LeftButton);
        h->advance(300);
        QVERIFY(ClickChangeBig::overlay());
        QCOMPARE(ClickChangeBig::overlay()->image().pixelColor(5, 5), QColor(100, 0, 0));
    }

    // The avatar picked in the editor wins over the record's address.
    void previewAvatar()
    {
        preview = new SelfShowInformation;
        preview->setDetaSource(2);
        auto record = std::make_shared<PersonalMsgModel>();
        record->logo = serve("old.png", Qt::red);
        preview->setModelSelfMsg(record);
        QImage picked(20, 20, QImage::Format_ARGB32);
        picked.fill(Qt::green);
        // Sets both the avatar and the photo list to the picked image, while the record's logo
        // still points at a served red picture.
        preview->setLgimg(picked);
        preview->setSlimgAry(std::make_shared<PhotoList>(PhotoList{QVariant(picked)}));
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(preview, false);
        h->advance(0);
        auto *avatar = qobject_cast<SelfShowCell *>(preview->tableView()->cellForRow({0, 0}));
        QCOMPARE(avatar->logoImgv()->image(), picked);
        // Checked again after time passes, so a late load of the record's logo must not overwrite
        // the picked avatar.
        h->advance(100);
        QCOMPARE(avatar->logoImgv()->image(), picked);
        preview->tableView()->scrollToRow({4, 0}, TableView::ScrollPosition::Middle, false);
        h->advance(0);
        QVERIFY(preview->collectionView());
        auto *photo = qobject_cast<UIImageColtoinCell *>(preview->collectionView()->cellForItem(0));
        QCOMPARE(photo->imgView()->image(), picked);
    }

    void failures_data()
    {
        // When the record is refused, the picture reply is refused too. Either way, exactly one
        // toast is expected.
        QTest::addColumn<bool>("recordRefused");
        QTest::newRow("record refused") << true;
        QTest::newRow("pictures refused") << false;
    }
    void failures()
    {
        QFETCH(bool, recordRefused);
        if (recordRefused)
            h->service().setReply("getStudentUserInfo", ServiceReply::refused("加载失败"));
        else
            h->service().setReply("getStudentUserInfo", ServiceReply::ok({student()}));
        h->service().setReply("getStudentUserPicture", ServiceReply::refused("加载失败"));
        preview = new SelfShowInformation;
        preview->setDetaSource(1);
        h->pushOnFreshStack<Screen>()->navigationController()->pushScreen(preview, false);
        // Waits for whichever request is refused in this case before letting replies be handled.
        QVERIFY(h->waitForRequests(recordRefused ? "getStudentUserInfo" : "getStudentUserPicture"));
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList({"加载失败"}));
        // Neither failure builds the table. The edit button stays enabled only when the record
        // itself arrived.
        QVERIFY(!preview->tableView());
        QCOMPARE(preview->bianji()->isEnabled(), !recordRefused);
        // Every progress HUD shown during loading must be hiding after a failure.
        for (ProgressHud *hud : h->huds())
            QVERIFY(hud->isHiding());
    }
};

QTEST_MAIN(ProfilePreviewTest)
#include "test_profile_preview.moc"
