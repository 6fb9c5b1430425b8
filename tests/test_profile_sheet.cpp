// The resume's choice sheet in each kind, as the editor opens it and receives its
// answers, and the school search.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ProgressHud.h"
#include "platform/TextEntryAlert.h"
#include "platform/TextField.h"
#include "platform/WheelPicker.h"
#include "profile/CenterLabCell.h"
#include "profile/FillMyInformationVC.h"
#include "profile/FuzzyQuerySchoolVC.h"
#include "profile/SelectView.h"
#include "profile/SelfFillCell.h"
#include "util/UIKongJian.h"
#include "widgets/CJDatePicker.h"

#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>

namespace {

// Two listed languages for the getForeign reply. The sheet adds its own third row for other
// languages after them.
QJsonArray languages()
{
    return {QJsonObject{{"foreignid", "1"}, {"foreignname", "英语"}},
            QJsonObject{{"foreignid", "2"}, {"foreignname", "日语"}}};
}

// Four labels. The last one is 60 copies of a single character, long enough to wrap, which the
// label test uses to check width and height.
QJsonArray labels()
{
    return {QJsonObject{{"labelid", "3"}, {"labelcontent", "守时"}},
            QJsonObject{{"labelid", "5"}, {"labelcontent", "细心耐心"}},
            QJsonObject{{"labelid", "8"}, {"labelcontent", "吃苦耐劳"}},
            QJsonObject{{"labelid", "9"}, {"labelcontent", QString(60, QChar(0x4E00))}}};
}

// Builds one search reply row per name, each holding only schoolname.
QJsonArray schools(const QStringList &names)
{
    QJsonArray rows;
    for (const QString &n : names)
        rows.append(QJsonObject{{"schoolname", n}});
    return rows;
}

}  // namespace

class ProfileSheetTest : public QObject
{
    Q_OBJECT

private:
    // Created fresh in init and destroyed in cleanup, so no window or service state carries over
    // from one test to the next.
    std::unique_ptr<AppHarness> h;
    // QPointer turns null when the editor is destroyed, so the editor is never reached through a
    // dangling pointer.
    QPointer<FillMyInformationVC> editor;

    // Puts a navigation stack on a blank root screen and pushes the editor without animation.
    // advance(0) lets the queued layout and events run.
    void openEditor()
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        editor = new FillMyInformationVC;
        editor->setPushWhere(3);
        nav->pushScreen(editor, false);
        h->advance(0);
    }

    // Opens the sheet of a row as a tap on the row does.
    SelectView *openSheet(int tag)
    {
        // cellForTag gives null for a row the form does not show, such as education for a
        // non-student, and callers get a null sheet in that case.
        SelfFillCell *cell = editor->cellForTag(tag);
        h->advance(0);
        if (!cell)
            return nullptr;
        // Clicks near the top of the row, centred across its width. The 300 ms advance lets the
        // sheet finish appearing before it is looked up.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, 4));
        h->advance(300);
        return h->findVisible<SelectView>();
    }

    void tapListRow(SelectView *sheet, int row)
    {
        TableView *table = sheet->tableView();
        // Scrolls the row into view first, because cellForRow has no cell to click for a row that
        // is not on screen.
        table->scrollToRow({0, row}, TableView::ScrollPosition::Middle, false);
        h->advance(0);
        TableViewCell *cell = table->cellForRow({0, row});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(0);
    }

    // Gives false both when the row has no cell and when the cell is not a CenterLabCell.
    bool rowChecked(SelectView *sheet, int row)
    {
        auto *cell = qobject_cast<CenterLabCell *>(sheet->tableView()->cellForRow({0, row}));
        return cell && cell->isChecked();
    }

    void confirm(SelectView *sheet)
    {
        // After the confirm button is clicked, the sheet must be gone within 300 ms.
        QVERIFY(clickIn(sheet, "selectSure"));
        h->advance(300);
        QVERIFY(!h->findVisible<SelectView>());
    }

    SelectView *openLanguages()
    {
        // The reply is set before opening because the sheet asks for the languages as soon as it
        // opens. The wait is skipped when no sheet appeared.
        h->service().setReply("getForeign", ServiceReply::ok(languages()));
        SelectView *sheet = openSheet(30);
        if (sheet)
            h->waitForRequests("getForeign");
        h->advance(0);
        return sheet;
    }

    // Answers the add-language entry. It checks the title and message, types the text and presses
    // a button by index; the tests press 1 to accept and 0 to cancel.
    void answerEntry(int button, const QString &text)
    {
        TextEntryAlert *alert = TextEntryAlert::current();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString("添加语言"));
        QCOMPARE(alert->message(), QString("请输入你擅长的其它语言"));
        alert->textField()->setText(text);
        QVERIFY(clickIn(alert, QStringLiteral("alertButton%1").arg(button)));
        h->advance(0);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Every test starts with student 10001 stored as the signed-in user.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    }
    void cleanup()
    {
        // The editor pointer is cleared before the harness and its windows are destroyed.
        editor = nullptr;
        h.reset();
    }

    // Confirming at once gives today; the wheels end at today.
    void dateSheet()
    {
        openEditor();
        SelectView *sheet = openSheet(13);
        QVERIFY(sheet);
        // Tag 13 opens the date kind, type 1. Its panel's top sits at half of a 736-high screen,
        // and the chosen date starts at today in yyyy-MM-dd form.
        QCOMPARE(sheet->slvType(), 1);
        QCOMPARE(sheet->panel()->y(), 736 / 2);
        QCOMPARE(sheet->dateSlt(), testNow().date().toString("yyyy-MM-dd"));
        CJDatePicker *picker = sheet->datePicker();
        QCOMPARE(picker->yearArray().first(), QString("1970"));
        // A later year springs back to today.
        const int yearRow = int(picker->yearArray().indexOf(QString::number(testNow().date().year() + 1)));
        picker->datePicker()->selectRow(yearRow, 0, false);
        picker->didSelectRow(picker->datePicker(), yearRow, 0);
        QCOMPARE(sheet->dateSlt(), testNow().date().toString("yyyy-MM-dd"));
        // Row 0 is 1970, the earliest year, so the chosen date moves into 1970.
        picker->datePicker()->selectRow(0, 0, false);
        picker->didSelectRow(picker->datePicker(), 0, 0);
        QVERIFY(sheet->dateSlt().startsWith("1970-"));
        confirm(sheet);
        QVERIFY(editor->pMd()->birthday.startsWith("1970-"));
        // Confirming writes the birthday to the form and shows the same text in the row.
        QCOMPARE(editor->cellForTag(13)->fillTxt()->text(), editor->pMd()->birthday);
    }

    void educationSheet()
    {
        openEditor();
        SelectView *sheet = openSheet(24);
        QVERIFY(!sheet);  // no such row for a non-student
        // Only after the form becomes a student's and the table reloads does the education row
        // exist.
        editor->pMd()->isstudent = "1";
        editor->tableView()->reloadData();
        sheet = openSheet(24);
        QVERIFY(sheet);
        QCOMPARE(sheet->rowTexts(), QStringList({"初中", "高中", "大专", "本科", "硕士", "博士"}));
        // Row 5 is the sixth degree, which matches degree code "6".
        tapListRow(sheet, 5);
        QVERIFY(rowChecked(sheet, 5));
        confirm(sheet);
        QCOMPARE(editor->pMd()->degreename, QString("博士"));
        QCOMPARE(editor->pMd()->degreeid, QString("6"));

        // Nothing picked: nothing handed back.
        sheet = openSheet(24);
        confirm(sheet);
        QCOMPARE(editor->pMd()->degreeid, QString("6"));
    }

    void languageSheet()
    {
        openEditor();
        SelectView *sheet = openLanguages();
        QVERIFY(sheet);
        QCOMPARE(sheet->rowTexts(), QStringList({"英语", "日语", "其他"}));
        // The language list is asked for with no fields at all.
        QVERIFY(h->service().lastRequest("getForeign").fields.isEmpty());

        // A typed language.
        tapListRow(sheet, 2);
        answerEntry(1, "法语");
        // After an accepted entry the last row shows the typed name with a suffix, and row 2 is
        // marked.
        QCOMPARE(sheet->rowTexts().last(), QString("法语(其它)"));
        QVERIFY(rowChecked(sheet, 2));
        confirm(sheet);
        QCOMPARE(editor->pMd()->otherforeign, QString("法语"));
        // A typed language is handed back as foreignid "0" with the name in otherforeign. The form
        // row shows the name without the suffix.
        QCOMPARE(editor->pMd()->foreignid, QString("0"));
        QCOMPARE(editor->cellForTag(30)->fillTxt()->text(), QString("法语"));

        // A listed language keeps the typed one; the row shows the listed one.
        sheet = openLanguages();
        tapListRow(sheet, 0);
        confirm(sheet);
        QCOMPARE(editor->pMd()->foreignname, QString("英语"));
        QCOMPARE(editor->pMd()->foreignid, QString("1"));
        QCOMPARE(editor->pMd()->otherforeign, QString("法语"));
        QCOMPARE(editor->cellForTag(30)->fillTxt()->text(), QString("英语"));
    }

    // A name already in the list (also "其他", or a typed entry with its suffix) and a
    // cancelled entry leave nothing marked and hand nothing back.
    void languageEntryRefused_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exists");
        // Only the first two rows expect the already-exists notice. A cancelled entry and an empty
        // one are refused without a notice.
        QTest::newRow("listed") << 1 << "日语" << true;
        QTest::newRow("其他") << 1 << "其他" << true;
        QTest::newRow("cancelled") << 0 << "法语" << false;
        QTest::newRow("empty") << 1 << "" << false;
    }
    void languageEntryRefused()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(bool, exists);
        openEditor();
        SelectView *sheet = openLanguages();
        QVERIFY(sheet);
        tapListRow(sheet, 2);
        answerEntry(button, text);
        // Every refused entry leaves the row index at noRowAfterEntry and no chosen text, so
        // confirming hands nothing to the form.
        QCOMPARE(sheet->indexRowtab(), SelectView::noRowAfterEntry);
        QVERIFY(sheet->dateSlt().isEmpty());
        QCOMPARE(h->hudTexts().contains("语言已存在!"), exists);
        QVERIFY(!rowChecked(sheet, 2));
        confirm(sheet);
        QVERIFY(editor->pMd()->foreignid.isEmpty());
        QVERIFY(editor->pMd()->otherforeign.isEmpty());
    }

    void typedEntryWithSuffixExists()
    {
        openEditor();
        SelectView *sheet = openLanguages();
        tapListRow(sheet, 2);
        answerEntry(1, "法语");
        // Entering the same name again, this time with its suffix, counts as already present.
        tapListRow(sheet, 2);
        answerEntry(1, "法语(其它)");
        QVERIFY(h->hudTexts().contains("语言已存在!"));
        QCOMPARE(sheet->indexRowtab(), SelectView::noRowAfterEntry);
    }

    void languageListRefused()
    {
        openEditor();
        h->service().setReply("getForeign", ServiceReply::refused("语言加载失败"));
        SelectView *sheet = openSheet(30);
        QVERIFY(h->waitForRequests("getForeign"));
        h->advance(0);
        // A refused list shows the service's message and leaves the sheet with no rows, not even
        // the other-language row.
        QVERIFY(h->hudTexts().contains("语言加载失败"));
        QVERIFY(sheet->rowTexts().isEmpty());
        confirm(sheet);
        QVERIFY(editor->pMd()->foreignid.isEmpty());
    }

    // Labels come back in the order they were chosen; a long one takes the width.
    void labelSheet()
    {
        openEditor();
        // Id 3 is set in the form before the sheet opens, to show that it does not come up
        // selected.
        editor->pMd()->selfappraisalids = "3";
        h->service().setReply("loadAppraisalLabels", ServiceReply::ok(labels()));
        SelectView *sheet = openSheet(50);
        QVERIFY(h->waitForRequests("loadAppraisalLabels"));
        h->advance(0);
        // Finds a label button by the object name "labelButton" plus its id, inside the scroll
        // area's content widget.
        auto button = [sheet](const char *id) {
            return sheet->labelScroll()->widget()->findChild<Button *>(QStringLiteral("labelButton") + id);
        };
        QVERIFY(button("3") && !button("3")->isSelected());  // what the form holds is not preselected
        // The long label takes the whole width, 414 less 30, and wraps onto more lines, which
        // pushes it below the short ones.
        QCOMPARE(button("9")->width(), 414 - 30);
        QVERIFY(button("9")->height() > button("3")->height());
        QVERIFY(button("9")->y() > button("3")->y());
        // The taps toggle: 8 on, 3 on, 5 on, 3 off, 5 off, 3 on again. That leaves 8 then 3, in
        // the order they were last chosen.
        for (const char *id : {"8", "3", "5", "3", "5", "3"})
            QTest::mouseClick(button(id), Qt::LeftButton);
        QCOMPARE(sheet->labNameAry(), QStringList({"吃苦耐劳", "守时"}));
        confirm(sheet);
        // Names and ids are both joined with commas, in the same order.
        QCOMPARE(editor->pMd()->selfappraisalnames, QString("吃苦耐劳,守时"));
        QCOMPARE(editor->pMd()->selfappraisalids, QString("8,3"));
        // Row 0 of section 5 is the text height of the joined names at system font 15, wrapped in
        // a width of 414 less 102, plus 24.
        const qreal height = editor->heightForRow(editor->tableView(), {5, 0});
        QCOMPARE(height, Geometry::textSize("吃苦耐劳,守时", Geometry::systemFont(15), 414 - 102).height() + 24);

        // Nothing chosen: closes without a result; a tap outside closes too.
        sheet = openSheet(50);
        // Each opening loads the labels again, so this is the second request.
        QVERIFY(h->waitForRequests("loadAppraisalLabels", 2));
        confirm(sheet);
        QCOMPARE(editor->pMd()->selfappraisalids, QString("8,3"));
        sheet = openSheet(50);
        // A click on the sheet at (200, 100), outside its buttons, also closes it without a
        // result.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 100));
        h->advance(300);
        QVERIFY(!h->findVisible<SelectView>());
    }

    // ---- school search ----

    void schoolSearch()
    {
        openEditor();
        editor->pMd()->isstudent = "1";
        editor->tableView()->reloadData();
        // The handler echoes each query with two endings, so every answer can be traced back to
        // the query that caused it.
        h->service().setOperationHandler("getAllSchools", [](const RecordedRequest &r) {
            const QString text = r.field("schoolname");
            return ServiceReply::ok(schools({text + "大学", text + "学院"}));
        });
        SelfFillCell *cell = editor->cellForTag(22);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, 4));
        h->advance(400);
        auto *search = h->findVisible<FuzzyQuerySchoolVC>();
        QVERIFY(search);
        // Opening the search sends nothing and puts the focus in its text field.
        QVERIFY(h->service().requests().isEmpty());  // nothing on opening
        QVERIFY(search->sbearb()->hasFocus());

        // Every change searches; only the latest answer is shown, replacing the list.
        for (const char *text : {"上", "上海", "上海师"})
            search->sbearb()->setText(QString::fromUtf8(text));
        QVERIFY(h->waitForRequests("getAllSchools", 3));
        h->advance(0);
        QStringList sent;
        for (const RecordedRequest &r : h->service().requestsFor("getAllSchools"))
            sent << r.field("schoolname");
        QCOMPARE(sent, QStringList({"上", "上海", "上海师"}));
        QCOMPARE(search->dataSchlAry(), QStringList({"上海师大学", "上海师学院"}));
        // The school search is sent without the user's id.
        QVERIFY(!h->service().lastRequest("getAllSchools").fields.contains("userid"));

        // The search key with an empty field does nothing.
        search->sbearb()->setText("");
        QVERIFY(h->waitForRequests("getAllSchools", 4));
        QCOMPARE(h->service().lastRequest("getAllSchools").field("schoolname"), QString());
        emit search->sbearb()->shouldReturn();
        h->advance(0);
        QCOMPARE(h->requestCount("getAllSchools"), 4);

        search->sbearb()->setText("复旦");
        QVERIFY(h->waitForRequests("getAllSchools", 5));
        h->advance(0);
        TableViewCell *row = search->tableView()->cellForRow({0, 0});
        QVERIFY(row);
        // Tapping the first answer closes the search and writes the school both to the form and to
        // the row's text.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(50, 20));
        h->advance(400);
        QVERIFY(!h->findVisible<FuzzyQuerySchoolVC>());
        QCOMPARE(editor->pMd()->schoolname, QString("复旦大学"));
        QCOMPARE(editor->cellForTag(22)->fillTxt()->text(), QString("复旦大学"));
    }

    // A slow earlier search answering last is dropped; back leaves the school alone.
    void schoolSearchLatestWins()
    {
        // The search is pushed alone on a fresh stack, and its chosen name comes back through the
        // blockName callback.
        auto *search = h->pushOnFreshStack<FuzzyQuerySchoolVC>();
        QString chosen = "unchanged";
        search->blockName([&](const QString &name) { chosen = name; });
        h->advance(0);
        h->service().setOperationHandler("getAllSchools", [](const RecordedRequest &r) {
            // A reply that never arrives stands for a slow search. The faster later query must be
            // the only one whose answer shows.
            if (r.field("schoolname") == "慢")
                return ServiceReply::never();
            return ServiceReply::ok(schools({"快大学"}));
        });
        search->searchSchool("慢");
        search->searchSchool("快");
        QVERIFY(h->waitForRequests("getAllSchools", 2));
        h->advance(0);
        QCOMPARE(search->dataSchlAry(), QStringList({"快大学"}));

        // A refused search shows its message; the list stays empty.
        h->service().setReply("getAllSchools", ServiceReply::refused("查询失败"));
        search->searchSchool("x");
        QVERIFY(h->waitForRequests("getAllSchools", 3));
        h->advance(0);
        QVERIFY(h->hudTexts().contains("查询失败"));
        QVERIFY(search->dataSchlAry().isEmpty());
        // A tap on a row the list no longer has does nothing.
        search->didSelectRow(search->tableView(), {0, 0});
        QCOMPARE(chosen, QString("unchanged"));

        // Going back closes the search without calling the callback.
        QVERIFY(clickIn(search, "backButton"));
        h->advance(400);
        QCOMPARE(chosen, QString("unchanged"));
    }
};

QTEST_MAIN(ProfileSheetTest)
#include "test_profile_sheet.moc"
