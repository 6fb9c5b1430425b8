/*
 * The profile editor: a grouped table built from the static rows() table, where each RowSpec is
 * keyed by its tag, with a photo grid inside one row, a preview button and a "完成" button. Each
 * edit writes into the shared model m_pMd and calls reloadForm, so configureRow always redraws
 * rows from the model; the edits come from text fields when editing ends, choice sheets, city and
 * school pickers, button groups, the year stepper and picked images. Submission runs upInfomation,
 * then an avatar upload if one is needed, diaoyongDic (modifyStudentUserInfo), uploadPhotos and
 * submissionSucceeded. Photo entries carry keys from nextPhotoKey, so deletes and uploads land on
 * the right entry after the list shifts. The screen slides up while the keyboard would cover the
 * field being edited.
 */
#include "profile/FillMyInformationVC.h"

#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/KeyboardObserver.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/ViewAnimation.h"
#include "profile/AddImgCell.h"
#include "profile/FuzzyQuerySchoolVC.h"
#include "profile/ImageSourceSheet.h"
#include "profile/OneChoosebtnView.h"
#include "profile/ProfileForm.h"
#include "profile/ProfileNavigation.h"
#include "profile/ResumeLook.h"
#include "profile/SelfFillCell.h"
#include "profile/SelfShowInformation.h"
#include "util/CJCheckSomeString.h"
#include "util/CJTool.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/CitySelectView.h"

#include <QLabel>
#include <QPointer>

namespace {

// Kind picks how configureRow builds a row; Mark picks which indicator it shows.
enum class Kind { Avatar, Text, Gender, Chooser, Student, Stepper, Level, Photos, Appraisal };
enum class Mark { None, DropDown, Disclosure };

// In the table, a tag's tens digit is its section index. The tag names the row everywhere: row
// heights, didSelectRow, the field's "tag" property and the SelectView tag.
struct RowSpec
{
    int tag;
    const char *label;
    const char *placeholder;
    Kind kind;
    bool required;
    Mark mark;
    bool numbers;  // the numbers-and-punctuation keyboard
};

// Row order counts: for non-students numberOfRows keeps only the first two rows of section 2 (tags
// 20 and 21), so the student-only rows must stay after them.
const QList<QList<RowSpec>> &rows()
{
    static const QList<QList<RowSpec>> table{
        {{0, "头像", "", Kind::Avatar, false, Mark::Disclosure, false}},
        {{10, "昵称:", "请输入昵称", Kind::Text, true, Mark::None, false},
         {11, "姓名:", "请输入姓名", Kind::Text, true, Mark::None, false},
         {12, "性别:", "", Kind::Gender, true, Mark::None, false},
         {13, "出生日期:", "--请选择出生日期--", Kind::Chooser, false, Mark::DropDown, false},
         {14, "身高(cm):", "请输入身高(cm)", Kind::Text, false, Mark::None, true},
         {15, "体重(kg):", "请输入体重(kg)", Kind::Text, false, Mark::None, true},
         {16, "邮箱:", "请输入邮箱账号", Kind::Text, false, Mark::None, true}},
        {{20, "学生:", "", Kind::Student, true, Mark::None, false},
         {21, "所在城市:", "--请选择你所在的城市--", Kind::Chooser, true, Mark::DropDown, false},
         {22, "学校:", "--请选择你所在的学校--", Kind::Chooser, true, Mark::Disclosure, false},
         {23, "院系:", "请输入你所在的院系名称", Kind::Text, false, Mark::None, false},
         {24, "学历:", "--请选择你的学历--", Kind::Chooser, false, Mark::DropDown, false},
         {25, "专业:", "请填写你所在的专业", Kind::Text, false, Mark::None, false},
         {26, "入学年份:", "-入学年份+", Kind::Stepper, false, Mark::None, false}},
        {{30, "外语语种:", "--请选择外语种类--", Kind::Chooser, false, Mark::DropDown, false},
         {31, "外语水平:", "", Kind::Level, false, Mark::None, false}},
        {{40, "个人照片:", "", Kind::Photos, false, Mark::None, false}},
        {{50, "自我评价:", "--请选择自我评价--", Kind::Appraisal, false, Mark::DropDown, false}},
    };
    return table;
}

// Indexed by section; section 0 (the avatar) has no title.
const QStringList sectionTitles{QString(),          QStringLiteral("基本信息"), QStringLiteral("身份信息"),
                                QStringLiteral("语言水平"), QStringLiteral("个人风采"), QStringLiteral("自我评价")};

// One identifier per tag, so a dequeued cell was last used for the same row.
QString rowIdentifier(int tag)
{
    return QStringLiteral("SelfFillCell%1").arg(tag);
}

// The enrolment-year stepper: "−" and "+" in one blue outlined box.
class YearStepper final : public QWidget
{
public:
    explicit YearStepper(std::function<void(int)> changed) : m_changed(std::move(changed))
    {
        setObjectName(QStringLiteral("yearStepper"));
        auto make = [this](const QString &name, const QString &title, int step) {
            auto *b = new Button(this);
            b->setObjectName(name);
            b->setTitle(title);
            b->setTitleColor(Look::accentBlue());
            // The disabled colour shows when updateButtons turns a button off at a limit.
            b->setTitleColor(Look::lightGray(), Button::Disabled);
            b->setFont(Geometry::systemFont(20));
            b->setBorder(1, Look::accentBlue());
            connect(b, &QAbstractButton::clicked, this, [this, step]() { stepBy(step); });
            return b;
        };
        m_minus = make(QStringLiteral("stepperMinus"), QStringLiteral("−"), -1);
        m_plus = make(QStringLiteral("stepperPlus"), QStringLiteral("+"), 1);
    }

    void setRange(int minimum, int maximum, int value)
    {
        m_min = minimum;
        m_max = maximum;
        // The value is clamped into the range; for example, range 2000–2025 with value 1990 gives
        // 2000.
        m_value = qBound(minimum, value, maximum);
        updateButtons();
    }
    int value() const { return m_value; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_minus->setGeometry(0, 0, width() / 2, height());
        // The plus button gets the remainder: width 95 splits into 47 and 48.
        m_plus->setGeometry(width() / 2, 0, width() - width() / 2, height());
    }

private:
    void stepBy(int step)
    {
        // At a limit the step changes nothing, so the callback and the reload it causes are
        // skipped.
        const int next = qBound(m_min, m_value + step, m_max);
        if (next == m_value)
            return;
        m_value = next;
        updateButtons();
        if (m_changed)
            m_changed(m_value);
    }
    void updateButtons()
    {
        // "−" is disabled at the minimum and "+" at the maximum.
        m_minus->setEnabled(m_value > m_min);
        m_plus->setEnabled(m_value < m_max);
    }

    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    std::function<void(int)> m_changed;
    Button *m_minus = nullptr;
    Button *m_plus = nullptr;
};

}  // namespace

FillMyInformationVC::FillMyInformationVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FillMyInformationVC"));
}

int FillMyInformationVC::lastEnrolmentYear()
{
    // The newest enrolment year the stepper allows is the current year by Clock.
    return Clock::now().date().year();
}

void FillMyInformationVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_yixuan1 = 0;
    m_imgSelectRow = 0;
    // Only pushWhere 2 with an edit model works on the opener's model itself, so edits land in it
    // directly; otherwise the form starts from an empty record.
    m_pMd = m_pushWhere == 2 && m_editModel ? m_editModel : std::make_shared<PersonalMsgModel>();
    // The account password is never kept by the form.
    m_pMd->password.clear();
    // The request is built afresh by every upInfomation.
    m_requestDic.clear();
    // The opener's photos enter with uploaded false; uploadPhotos sends only entries for which
    // isPicture holds.
    if (m_imgurldataAry) {
        for (const QVariant &entry : std::as_const(*m_imgurldataAry))
            m_imgDataAry.append({nextPhotoKey(), entry, false});
    }

    setBackgroundColor(Qt::white);

    m_tableView = new TableView(TableView::Style::Grouped, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // The table runs from y 62 to H - 46, between the top bar and the 46-high preview button.
    Geometry::setFrame(m_tableView, 0, 62, W, H - 108);
    m_tableView->setBackgroundColor(Qt::white);
    // Every tag is registered, including the rows hidden for non-students.
    for (const QList<RowSpec> &section : rows()) {
        for (const RowSpec &row : section)
            m_tableView->registerClass<SelfFillCell>(rowIdentifier(row.tag));
    }
    m_tableView->setDataSource(this);
    m_tableView->reloadData();

    m_previewBtn = UIKongJian::creatBtnTitle(QStringLiteral("简历预览"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    m_previewBtn->setParent(this);
    m_previewBtn->setObjectName(QStringLiteral("previewBtn"));
    Geometry::setFrame(m_previewBtn, 0, H - 46, W, 46);
    connect(m_previewBtn, &QAbstractButton::clicked, this, &FillMyInformationVC::previewResume);

    TopBar::add(this, QStringLiteral("完善个人信息"), [this]() { returnBtn(); });
    m_doneBtn = new Button(this);
    m_doneBtn->setObjectName(QStringLiteral("doneBtn"));
    m_doneBtn->setTitle(QStringLiteral("完成"));
    m_doneBtn->setTitleColor(Look::textGrey());
    m_doneBtn->setFont(Geometry::systemFont(16));
    Geometry::setFrame(m_doneBtn, W - 55, 20, 46, 44);
    connect(m_doneBtn, &QAbstractButton::clicked, this, &FillMyInformationVC::upInfomation);

    // Keyboard frame changes drive keyboardFrameChange as long as the screen exists.
    connect(&KeyboardObserver::instance(), &KeyboardObserver::keyboardWillChangeFrame, this,
            &FillMyInformationVC::keyboardFrameChange);
}

void FillMyInformationVC::reloadForm()
{
    // Rows are rebuilt on the next turn: the control that asked may be one of them.
    if (m_tableView)
        m_tableView->reloadLater();
}

// ---- table ----

int FillMyInformationVC::numberOfSections(const TableView *) const
{
    // Always 6, matching rows() and sectionTitles.
    return 6;
}

int FillMyInformationVC::numberOfRows(const TableView *, int section) const
{
    // A student sees all 7 rows of the section; anyone else sees only "学生" and "所在城市".
    if (section == 2)
        return m_pMd->isStudent() ? 7 : 2;
    // value() gives an empty list, and so 0 rows, for an unknown section.
    return int(rows().value(section).size());
}

int FillMyInformationVC::itemCount() const
{
    const int n = int(m_imgDataAry.size());
    // Below maxPhotos an extra add slot follows the photos: 3 photos give 4 items. At the limit
    // there is no add slot.
    return n < maxPhotos ? n + 1 : n;
}

qreal FillMyInformationVC::heightForRow(const TableView *, const IndexPath &path) const
{
    const int tag = rows().value(path.section).value(path.row).tag;
    switch (tag) {
    case 0:
    case 31:
        return 80;
    case 40:
        // The height follows the item count, so adding a photo can grow the row. configureRow
        // sizes the grid with the same call.
        return ResumeLook::photoGridHeight(itemCount());
    case 50:
        return ResumeLook::appraisalRowHeight(m_pMd->selfappraisalnames);
    default:
        return ResumeLook::oneLineRowHeight;
    }
}

QWidget *FillMyInformationVC::viewForHeader(TableView *, int section)
{
    QWidget *header = ResumeLook::sectionHeader(sectionTitles.value(section), section != 0);
    // Section 0 has no title, so its header is shrunk to the 1-point height heightForHeader gives.
    if (section == 0)
        header->resize(header->width(), 1);
    return header;
}

qreal FillMyInformationVC::heightForHeader(const TableView *, int section) const
{
    return section == 0 ? 1 : 40;
}

qreal FillMyInformationVC::heightForFooter(const TableView *, int) const
{
    return 1;
}

// Searches rows() for the tag and returns nullptr when its row is hidden (for example tag 22 for a
// non-student) or the tag is unknown. Otherwise it scrolls the row to the middle, without
// animation, so the row is laid out when cellForRow is asked for it.
SelfFillCell *FillMyInformationVC::cellForTag(int tag)
{
    for (int s = 0; s < rows().size(); ++s) {
        for (int r = 0; r < rows().at(s).size(); ++r) {
            if (rows().at(s).at(r).tag != tag)
                continue;
            if (r >= m_tableView->numberOfRows(s))
                return nullptr;
            m_tableView->scrollToRow({s, r}, TableView::ScrollPosition::Middle, false);
            return qobject_cast<SelfFillCell *>(m_tableView->cellForRow({s, r}));
        }
    }
    return nullptr;
}

TableViewCell *FillMyInformationVC::cellForRow(TableView *table, const IndexPath &path)
{
    const RowSpec &spec = rows().value(path.section).value(path.row);
    // The cast relies on every tag's identifier being registered to SelfFillCell.
    auto *cell = static_cast<SelfFillCell *>(table->dequeueReusableCell(rowIdentifier(spec.tag), path));
    configureRow(cell, path);
    return cell;
}

void FillMyInformationVC::configureRow(SelfFillCell *cell, const IndexPath &path)
{
    const RowSpec &spec = rows().value(path.section).value(path.row);
    const qreal W = Geometry::screenWidth();
    PersonalMsgModel &m = *m_pMd;
    // The year stepper's own clicks refill its row: the row keeps its stepper, so the
    // second click of a double click on + or − finds the control the first pressed.
    QPointer<YearStepper> keptStepper;
    // The stepper is moved out of extras before resetRow runs and is put back under extras further
    // down.
    if (spec.kind == Kind::Stepper && cell->extras()) {
        keptStepper = cell->extras()->findChild<YearStepper *>();
        if (keptStepper)
            keptStepper->setParent(cell->contentView());
    }
    cell->resetRow();
    cell->setLeftName(QString::fromUtf8(spec.label));
    cell->setPclHod(QString::fromUtf8(spec.placeholder));
    cell->biTianImgV()->setVisible(spec.required);
    TextField *field = cell->fillTxt();
    field->setObjectName(QStringLiteral("fillTxt%1").arg(spec.tag));
    field->setProperty("tag", spec.tag);
    // Fields are reused with their cells, so the signals are connected only once per field. The
    // tag is read from the property when editing ends, so a reused field writes to its current
    // row.
    if (!field->property("formConnected").toBool()) {
        field->setProperty("formConnected", true);
        connect(field, &TextField::didBeginEditing, this, [this, field]() { textFieldDidBeginEditing(field); });
        connect(field, &TextField::didEndEditing, this, [this, field]() { textFieldDidEndEditing(field); });
        // Return brings the screen back down to y 0.
        connect(field, &TextField::shouldReturn, this, [this]() { moveView(0); });
    }
    if (spec.numbers)
        field->setKeyboardType(TextField::KeyboardType::NumbersAndPunctuation);
    if (spec.mark == Mark::DropDown)
        cell->selectTishiImg()->show();
    else if (spec.mark == Mark::Disclosure)
        cell->disclosureMark()->show();

    // Chooser and stepper rows show their value in the field but take no input; a tap reaches the
    // row and so didSelectRow.
    auto lockField = [field]() {
        field->setReadOnly(true);
        field->setClearButtonEnabled(false);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    };
    QWidget *extras = cell->extras();
    QPointer<FillMyInformationVC> self(this);

    switch (spec.kind) {
    case Kind::Avatar:
        field->hide();
        cell->logoImgv()->show();
        if (!m_logoImg.isNull()) {
            ImageLoader::cancel(cell->logoImgv());
            cell->logoImgv()->setImage(m_logoImg);
        } else if (m_logourlImg.contains(QLatin1String("http://"))) {
            ImageLoader::setImage(cell->logoImgv(), m_logourlImg, QStringLiteral("upimg"));
        } else {
            cell->logoImgv()->setImageNamed(QStringLiteral("imglogo"));
        }
        break;
    case Kind::Text: {
        // Only the text tags have an entry here; any other tag gets an empty value.
        const QHash<int, QString> values{{10, m.nickname},      {11, m.name},       {14, m.height},
                                         {15, m.weight},        {16, m.email},      {23, m.departmentname},
                                         {25, m.majorname}};
        cell->setRightName(values.value(spec.tag));
        break;
    }
    case Kind::Chooser: {
        lockField();
        QString value;
        switch (spec.tag) {
        case 13: value = m.birthday; break;
        case 21:
            // Empty only when all three names are empty; otherwise the names are joined by spaces,
            // so "A", "", "C" shows as "A  C".
            value = m.provincename.isEmpty() && m.nameCity.isEmpty() && m.areaname.isEmpty()
                        ? QString()
                        : QStringLiteral("%1 %2 %3").arg(m.provincename, m.nameCity, m.areaname);
            break;
        case 22: value = m.schoolname; break;
        case 24: value = m.degreename; break;
        // A free-text language from otherStr shows when no listed language is chosen.
        case 30: value = m.foreignname.isEmpty() ? m.otherforeign : m.foreignname; break;
        default: break;
        }
        cell->setRightName(value);
        break;
    }
    case Kind::Gender: {
        field->hide();
        // Index 0 means nothing chosen, 1 is "女" and 2 is "男". With pushWhere 1 the choice comes
        // from m_yixuan1 instead of the model.
        const int chosen = m_pushWhere == 1 ? m_yixuan1 : m.gender.isEmpty() ? 0 : m.isMale() ? 2 : 1;
        auto *group = OneChoosebtnView::showView(extras, QRectF(92, 9, W - 107, 26),
                                                 {QStringLiteral("女"), QStringLiteral("男")}, chosen,
                                                 [self](int n) {
                                                     if (!self)
                                                         return;
                                                     // Stores button n as n - 1: "女" becomes "0" and "男"
                                                     // becomes "1".
                                                     self->m_pMd->gender = QString::number(n - 1);
                                                     if (self->m_pushWhere == 1)
                                                         self->m_yixuan1 = n;
                                                 });
        group->setObjectName(QStringLiteral("genderGroup"));
        break;
    }
    case Kind::Student: {
        field->hide();
        // Same mapping as gender: "否" becomes "0" and "是" becomes "1".
        const int chosen = m.isstudent.isEmpty() ? 0 : m.isStudent() ? 2 : 1;
        // Given 62 high in a 44-high row; its one line of buttons keeps to the row.
        auto *group = OneChoosebtnView::showView(extras, QRectF(92, 9, W - 107, 44 - 9),
                                                 {QStringLiteral("否"), QStringLiteral("是")}, chosen,
                                                 [self](int n) {
                                                     if (!self)
                                                         return;
                                                     PersonalMsgModel &r = *self->m_pMd;
                                                     r.isstudent = QString::number(n - 1);
                                                     // Choosing "否" clears every school field, so a
                                                     // non-student record sends them empty, and the
                                                     // reload drops the five student rows.
                                                     if (n == 1) {
                                                         r.schoolname.clear();
                                                         r.departmentname.clear();
                                                         r.degreename.clear();
                                                         r.degreeid.clear();
                                                         r.majorname.clear();
                                                         r.enrollmentyear.clear();
                                                     }
                                                     self->reloadForm();
                                                 });
        group->setObjectName(QStringLiteral("studentGroup"));
        break;
    }
    case Kind::Level: {
        field->hide();
        // Here the level is the chosen index as it stands, with no offset, and the callback stores
        // n as it comes.
        auto *group = OneChoosebtnView::showView(extras, QRectF(92, 10, W - 107, 67),
                                                 PersonalMsgModel::foreignLevelNames(), int(m.foreignlevel),
                                                 [self](int n) {
                                                     if (self)
                                                         self->m_pMd->foreignlevel = n;
                                                 });
        group->setObjectName(QStringLiteral("levelGroup"));
        break;
    }
    case Kind::Stepper: {
        lockField();
        const int size = int(m.enrollmentyear.size());
        // Only a year of 1 to 4 characters counts. Otherwise the row shows defaultEnrolmentYear,
        // but the model stays unchanged until the stepper is clicked.
        const bool chosen = size >= 1 && size <= 4;
        const int value = chosen ? TextValue::intValue(m.enrollmentyear) : defaultEnrolmentYear;
        cell->setRightName(chosen ? m.enrollmentyear : QString::number(defaultEnrolmentYear));
        YearStepper *stepper = keptStepper ? keptStepper.data() : new YearStepper([self](int year) {
            if (self)
                self->jiajian(year);
        });
        stepper->setParent(extras);
        // The range is set again on each configure, which clamps the shown value.
        stepper->setRange(firstEnrolmentYear(), lastEnrolmentYear(), value);
        Geometry::setFrame(stepper, W - 105, 7.5, 94, 29);
        stepper->show();
        break;
    }
    case Kind::Photos: {
        field->hide();
        GridView *grid = ProfileForm::photoGrid(extras);
        grid->setScrollEnabled(false);
        grid->registerClass<AddImgCell>(QStringLiteral("AddImgCell"));
        Geometry::setFrame(grid, 82, 0, W - 82, ResumeLook::photoGridHeight(itemCount()));
        // This screen serves the grid through numberOfItems, cellForItem and didSelectItem below.
        grid->setDataSource(this);
        grid->reloadData();
        grid->show();
        // Replaced on every configure of the photo row.
        m_collectionView = grid;
        break;
    }
    case Kind::Appraisal: {
        field->hide();
        // The drop-down mark shows only while no appraisal is chosen.
        cell->selectTishiImg()->setVisible(m.selfappraisalnames.isEmpty());
        QLabel *label = UIKongJian::creatLabeleText(m.selfappraisalnames, Look::textGrey(), 15);
        label->setParent(extras);
        label->setObjectName(QStringLiteral("appraisalLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // Sized with appraisalHeight of the same text that appraisalRowHeight uses for the row
        // height.
        Geometry::setFrame(label, 92, 11, W - 102, ResumeLook::appraisalHeight(m.selfappraisalnames));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->show();
        break;
    }
    }
}

void FillMyInformationVC::didSelectRow(TableView *, const IndexPath &path)
{
    // Editing ends first, so didEndEditing writes the field being edited into the model before any
    // picker reloads the form.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    const int tag = rows().value(path.section).value(path.row).tag;
    QPointer<FillMyInformationVC> self(this);
    switch (tag) {
    case 0:
        // 10 marks the avatar and 50 the photo grid; usePickedImage branches on this.
        m_imgSelectRow = 10;
        paizhaoORphoto();
        break;
    case 13:
        // The third argument comes back as view->tag() in viewSelect. Tag 50 has no case there;
        // appraisal choices arrive through labNames.
        SelectView::show(this, 1, 13, this);
        break;
    case 24:
        SelectView::show(this, 2, 24, this);
        break;
    case 30:
        SelectView::show(this, 3, 30, this);
        break;
    case 50:
        SelectView::show(this, 4, 50, this);
        break;
    case 21:
        CitySelectView::showCityView(this, 1, [self](const QString &answer) {
            if (!self)
                return;
            // Expects six comma-separated parts, each name followed by its id: province, city,
            // area. For example, "P,1,C,2,A,3". Fewer parts are ignored.
            const QStringList parts = answer.split(QLatin1Char(','));
            if (parts.size() < 6)
                return;
            PersonalMsgModel &m = *self->m_pMd;
            m.provincename = parts.at(0);
            m.province = parts.at(1);
            m.nameCity = parts.at(2);
            m.city = parts.at(3);
            m.areaname = parts.at(4);
            m.area = parts.at(5);
            self->reloadForm();
        });
        break;
    case 22: {
        auto *search = new FuzzyQuerySchoolVC;
        // The chosen school's name comes back through this callback.
        search->blockName([self](const QString &name) {
            if (!self)
                return;
            self->m_pMd->schoolname = name;
            self->reloadForm();
        });
        ProfileNavigation::open(this, search);
        break;
    }
    default:
        break;
    }
}

// ---- choice sheet ----

void FillMyInformationVC::viewSelect(SelectView *view, const QString &dateStr, const QString &idCode)
{
    // The first string is the shown name and idCode its id; the birthday has no id.
    switch (view->tag()) {
    case 13:
        m_pMd->birthday = dateStr;
        break;
    case 24:
        m_pMd->degreename = dateStr;
        m_pMd->degreeid = idCode;
        break;
    case 30:
        m_pMd->foreignname = dateStr;
        m_pMd->foreignid = idCode;
        break;
    default:
        break;
    }
    reloadForm();
}

void FillMyInformationVC::otherStr(const QString &text)
{
    m_pMd->otherforeign = text;
    m_pMd->foreignname.clear();
    // A free-text language replaces any listed one, and foreignid is set to "0".
    m_pMd->foreignid = QStringLiteral("0");
    reloadForm();
}

void FillMyInformationVC::labNames(const QStringList &names, const QStringList &ids)
{
    // Both lists are joined with commas in the same order, names for display and ids for the
    // request.
    m_pMd->selfappraisalnames = names.join(QLatin1Char(','));
    m_pMd->selfappraisalids = ids.join(QLatin1Char(','));
    reloadForm();
}

void FillMyInformationVC::jiajian(int value)
{
    m_pMd->enrollmentyear = QString::number(value);
    reloadForm();
}

// ---- photos and avatar ----

int FillMyInformationVC::numberOfItems(const GridView *) const
{
    return itemCount();
}

GridCell *FillMyInformationVC::cellForItem(GridView *grid, int index)
{
    auto *cell = static_cast<AddImgCell *>(grid->dequeueReusableCell(QStringLiteral("AddImgCell"), index));
    Button *removeButton = cell->clickRemove();
    // Cells are reused, so every old click connection to this screen is dropped before this
    // index's connection is made. The add slot keeps none.
    disconnect(removeButton, &QAbstractButton::clicked, this, nullptr);
    if (index < m_imgDataAry.size()) {
        cell->setUrlorImgdata(m_imgDataAry.at(index).value);
        // The index lives in a property that each configure resets, so a click removes the entry
        // the cell shows now.
        removeButton->setProperty("tag", index);
        connect(removeButton, &QAbstractButton::clicked, this, [this, removeButton]() {
            remove(removeButton->property("tag").toInt());
        });
    } else {
        cell->setAddSlot();
    }
    return cell;
}

void FillMyInformationVC::didSelectItem(GridView *grid, int index)
{
    grid->deselectItem(index);
    // Taps on photos do nothing; only the add slot opens the picker.
    if (index < m_imgDataAry.size())
        return;
    m_imgSelectRow = 50;
    paizhaoORphoto();
}

void FillMyInformationVC::paizhaoORphoto()
{
    QPointer<FillMyInformationVC> self(this);
    ImageSourceSheet::show(this, [self](const QImage &image) {
        if (self)
            self->usePickedImage(image);
    });
}

void FillMyInformationVC::usePickedImage(const QImage &image)
{
    if (image.isNull())
        return;
    if (m_imgSelectRow == 10) {
        m_logoImg = image;
        // A new avatar must be sent again on the next submission.
        m_logoUploaded = false;
    } else if (m_imgSelectRow == 50) {
        // Past maxPhotos a picked photo is dropped.
        if (m_imgDataAry.size() >= maxPhotos)
            return;
        m_imgDataAry.append({nextPhotoKey(), QVariant(image), false});
    }
    reloadForm();
}

void FillMyInformationVC::remove(int index)
{
    if (index < 0 || index >= m_imgDataAry.size())
        return;
    const Photo photo = m_imgDataAry.at(index);
    // A picture that exists only in the form is removed at once; a stored photo needs
    // deleteStudentUserPictureMulti first.
    if (photo.isPicture()) {
        m_imgDataAry.removeAt(index);
        reloadForm();
        return;
    }
    // While a delete for this key is pending, a second tap sends nothing.
    if (m_deleting.contains(photo.key))
        return;
    m_deleting.insert(photo.key);
    // The picture id is the text before the first '|', so "12|rest" gives "12".
    const QString pictureId = photo.value.toString().split(QLatin1Char('|')).value(0);
    HudNotice::showMessage(QStringLiteral("正在删除..."));
    QPointer<FillMyInformationVC> self(this);
    const quint64 key = photo.key;
    const QVariant stored = photo.value;
    // The shared pointer keeps the opener's list reachable after the form closes.
    SharedPhotoList storedList = m_imgurldataAry;
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("deleteStudentUserPictureMulti"), {{QStringLiteral("userpictureids"), pictureId}},
        [self, key, stored, storedList](const DataModel &) {
            // The opener's stored photos lose the deleted one whether or not the form is still open.
            if (storedList) {
                const qsizetype i = storedList->indexOf(stored);
                if (i >= 0)
                    storedList->removeAt(i);
            }
            if (!self)
                return;
            // The key leaves m_deleting on every outcome, so a failed delete can be tried again.
            self->m_deleting.remove(key);
            // The entry it was sent for, wherever it stands now.
            for (qsizetype i = 0; i < self->m_imgDataAry.size(); ++i) {
                if (self->m_imgDataAry.at(i).key == key) {
                    self->m_imgDataAry.removeAt(i);
                    break;
                }
            }
            self->reloadForm();
        },
        [self, key](const QString &msg) {
            UIKongJian::showMessage(msg);
            if (self)
                self->m_deleting.remove(key);
        },
        [self, key](const QString &) {
            if (self)
                self->m_deleting.remove(key);
        });
}

// ---- submission ----

QString FillMyInformationVC::checkRecord(const PersonalMsgModel &m)
{
    // Returns the first failed rule's message, so order decides which one shows; an empty result
    // means the record passes. Height must be 50–300 and weight 20–300 when given, a city needs
    // any of its three names, and the school is required only for students.
    auto number = [](const QString &text) { return float(TextValue::doubleValue(text)); };
    if (m.nickname.isEmpty())
        return QStringLiteral("请输入昵称!");
    if (m.name.isEmpty())
        return QStringLiteral("请输入姓名!");
    if (m.gender.isEmpty())
        return QStringLiteral("请选择你的性别!");
    if (!m.height.isEmpty() && (number(m.height) < 50 || number(m.height) > 300))
        return QStringLiteral("请输入正确的身高!");
    if (!m.weight.isEmpty() && (number(m.weight) < 20 || number(m.weight) > 300))
        return QStringLiteral("请输入正确的体重!");
    if (!m.email.isEmpty() && !CJCheckSomeString::checkEmailNum(m.email))
        return QStringLiteral("邮箱格式错误!");
    if (m.isstudent.isEmpty())
        return QStringLiteral("请选择你身份信息!");
    if (m.provincename.isEmpty() && m.nameCity.isEmpty() && m.areaname.isEmpty())
        return QStringLiteral("请选择你所在的城市!");
    if (m.isStudent() && m.schoolname.isEmpty())
        return QStringLiteral("请选择你所在的学校!");
    return QString();
}

void FillMyInformationVC::upInfomation()
{
    // One attempt at a time: "完成" takes no tap until it has ended (and, after a
    // success, until the form has gone).
    const SendGuard guard(m_doneBtn);
    if (!guard)
        return;
    // Editing ends first, so the field being edited is written to the model before it is checked.
    if (AppWindow *window = AppWindow::keyWindow())
        window->endEditing();
    const QString failed = checkRecord(*m_pMd);
    if (!failed.isEmpty()) {
        UIKongJian::showMessage(failed);
        return;
    }
    const PersonalMsgModel &m = *m_pMd;
    const Params params{{QStringLiteral("userid"), UIKongJian::huoquUserid()},
                        {QStringLiteral("nickname"), m.nickname},
                        {QStringLiteral("name"), m.name},
                        {QStringLiteral("gender"), m.gender},
                        {QStringLiteral("birthday"), m.birthday},
                        {QStringLiteral("height"), m.height},
                        {QStringLiteral("weight"), m.weight},
                        {QStringLiteral("email"), m.email},
                        {QStringLiteral("isstudent"), m.isstudent},
                        {QStringLiteral("province"), m.province},
                        {QStringLiteral("city"), m.city},
                        {QStringLiteral("area"), m.area},
                        {QStringLiteral("schoolname"), m.schoolname},
                        {QStringLiteral("departmentname"), m.departmentname},
                        {QStringLiteral("degreeid"), m.degreeid},
                        {QStringLiteral("majorname"), m.majorname},
                        {QStringLiteral("enrollmentyear"), m.enrollmentyear},
                        {QStringLiteral("foreignid"), m.foreignid},
                        {QStringLiteral("otherforeign"), m.otherforeign},
                        {QStringLiteral("foreignlevel"), QString::number(m.foreignlevel)},
                        {QStringLiteral("self_appraisalids"), m.selfappraisalids}};
    // Every attempt inserts the same keys, so m_requestDic holds the newest values for diaoyongDic
    // to compare with m_savedRequest.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        m_requestDic.insert(it.key(), it.value());

    // With no picked avatar, or one already sent, the record goes straight out.
    if (m_logoImg.isNull() || m_logoUploaded) {
        diaoyongDic();
        return;
    }
    HudNotice::showMessage(QStringLiteral("上传头像..."));
    QPointer<FillMyInformationVC> self(this);
    // The copy sent is compared on success with whatever avatar is current by then.
    const QImage avatar = m_logoImg;
    NetworkRequestObj::requestAndupFileWithUrl(
        QStringLiteral("uploadImages"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("type"), QStringLiteral("1")}},
        avatar,
        [self, avatar](const DataModel &) {
            if (!self)
                return;
            // A newer avatar picked meanwhile still has to go.
            if (self->m_logoImg == avatar)
                self->m_logoUploaded = true;
            self->diaoyongDic();
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

void FillMyInformationVC::diaoyongDic()
{
    // A retry does not send the record again when the service already has it.
    if (m_saved && m_savedRequest == m_requestDic) {
        uploadPhotos();
        return;
    }
    HudNotice::showMessage(QStringLiteral("提交信息..."));
    QPointer<FillMyInformationVC> self(this);
    // Kept as m_savedRequest on success, so a later change to any field makes the two differ and
    // the record is sent again.
    const Params sent = m_requestDic;
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserInfo"), sent,
        [self, sent](const DataModel &) {
            if (!self)
                return;
            self->m_saved = true;
            self->m_savedRequest = sent;
            self->uploadPhotos();
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); }, [](const QString &) {});
}

void FillMyInformationVC::uploadPhotos()
{
    // Only pictures not yet sent count. Stored photos and pictures already uploaded are skipped,
    // so a retry after a partial failure sends only what is left.
    QList<Photo> pending;
    for (const Photo &photo : std::as_const(m_imgDataAry)) {
        if (photo.isPicture() && !photo.uploaded)
            pending.append(photo);
    }
    if (pending.isEmpty()) {
        submissionSucceeded();
        return;
    }
    // Each callback calls settle once, and the last one finishes. For example, with 3 pending and
    // 1 failing, the count reaches 0 with m_uploadFailed set, the form stays open, and the next
    // "完成" sends only that photo.
    m_pendingUploads = int(pending.size());
    m_uploadFailed = false;
    QPointer<FillMyInformationVC> self(this);
    auto settle = [self](bool ok) {
        if (!self)
            return;
        if (!ok)
            self->m_uploadFailed = true;
        if (--self->m_pendingUploads > 0)
            return;
        if (!self->m_uploadFailed)
            self->submissionSucceeded();
    };
    for (const Photo &photo : std::as_const(pending)) {
        // The busy text is set once for each photo sent.
        HudNotice::showMessage(QStringLiteral("上传个人照..."));
        const quint64 key = photo.key;
        NetworkRequestObj::requestAndupFileWithUrl(
            QStringLiteral("uploadImages"),
            {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("type"), QStringLiteral("2")}},
            photo.value.value<QImage>(),
            [self, key, settle](const DataModel &) {
                if (self) {
                    for (Photo &p : self->m_imgDataAry) {
                        if (p.key == key)
                            p.uploaded = true;
                    }
                }
                settle(true);
            },
            [settle](const QString &msg) {
                UIKongJian::showMessage(msg);
                settle(false);
            },
            [settle](const QString &) { settle(false); });
    }
}

void FillMyInformationVC::submissionSucceeded()
{
    HudNotice::showSuccess(QStringLiteral("提交成功"));
    // The form goes back 1600 ms after the success notice, holding SendGuard::current() in the
    // capture until then.
    Scheduler::after(this, 1600, [this, sending = SendGuard::current()]() { returnBtn(); });
}

// ---- preview and leaving ----

void FillMyInformationVC::previewResume()
{
    auto *preview = new SelfShowInformation;
    // The preview shares m_pMd and so shows the unsaved edits.
    preview->setModelSelfMsg(m_pMd);
    preview->setDetaSource(2);
    if (!m_logoImg.isNull())
        preview->setLgimg(m_logoImg);
    else
        preview->setLgurlimg(m_logourlImg);
    // A separate list of values, so the preview cannot change m_imgDataAry.
    auto photos = std::make_shared<PhotoList>();
    for (const Photo &photo : std::as_const(m_imgDataAry))
        photos->append(photo.value);
    preview->setSlimgAry(photos);
    ProfileNavigation::open(this, preview);
}

void FillMyInformationVC::returnBtn()
{
    // pushWhere 2 and 3 pop back to the opener; any other value goes to the main screen through
    // CJTool::gotoMain.
    if (m_pushWhere == 2 || m_pushWhere == 3) {
        HudNotice::hideHUD();
        if (NavigationController *nav = navigationController())
            nav->popScreen(true);
        return;
    }
    CJTool::gotoMain();
}

// ---- keyboard ----

void FillMyInformationVC::textFieldDidBeginEditing(TextField *field)
{
    // Records a point 38 below the field's top in window coordinates, for keyboardFrameChange to
    // compare.
    m_textFieldY = Geometry::frameInWindow(field).top() + 38;
}

void FillMyInformationVC::textFieldDidEndEditing(TextField *field)
{
    const QString text = field->text();
    PersonalMsgModel &m = *m_pMd;
    // The tag property comes from configureRow; tags of non-text rows are ignored.
    switch (field->property("tag").toInt()) {
    case 10: m.nickname = text; break;
    case 11: m.name = text; break;
    case 14: m.height = text; break;
    case 15: m.weight = text; break;
    case 16: m.email = text; break;
    case 23: m.departmentname = text; break;
    case 25: m.majorname = text; break;
    default: break;
    }
    // The screen returns to y 0 after every edit.
    moveView(0);
}

void FillMyInformationVC::keyboardFrameChange(const QRectF &endFrame)
{
    // The screen is raised until that point sits 20 above the keyboard: keyboard top 400 and
    // m_textFieldY 450 give limit 380 and a move to y -70.
    const qreal limit = endFrame.top() - 20;
    if (m_textFieldY > limit)
        moveView(-(m_textFieldY - limit));
}

void FillMyInformationVC::moveView(qreal y)
{
    // No move when the screen is already there; otherwise it slides over 260 ms.
    if (qRound(y) == this->y())
        return;
    ViewAnimation::moveTo(this, 260, QRect(x(), qRound(y), width(), height()));
}
