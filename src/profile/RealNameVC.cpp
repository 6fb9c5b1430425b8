/*
 * Runs the real-name verification form. It builds the photo strip and the text rows, loads the
 * stored record into them, and on submit chains the picture uploads before sending the texts.
 * m_imgAry holds what each slot shows, while m_img holds only pictures picked on this screen, and
 * those are what get uploaded. The lock decides whether the slots and fields take input and
 * whether the button submits or clears. m_isStudent must be set before viewDidLoad, because the
 * layout, the slot count and the checks read it.
 */
#include "profile/RealNameVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/KeyboardObserver.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewAnimation.h"
#include "profile/IdCardCell.h"
#include "profile/ImageSourceSheet.h"
#include "profile/ProfileForm.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {

// The caption sits in the left column, 70 wide and 40 high, level with the 40-high text field
// placed at x 90 on the same row.
QLabel *caption(QWidget *parent, const QString &text, qreal y)
{
    QLabel *label = UIKongJian::creatLabeleText(text, Look::textGrey(), 15);
    label->setParent(parent);
    label->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(label, 15, y, 70, 40);
    return label;
}

}  // namespace

RealNameVC::RealNameVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("RealNameVC"));
}

void RealNameVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("实名认证"), [this]() { returnBtn(); });
    // Three empty entries give the strip something to show before the record loads; the grid uses
    // the first two or all three.
    m_imgAry = {QString(), QString(), QString()};
    buildForm();
    getInfoMsg();
    connect(&KeyboardObserver::instance(), &KeyboardObserver::keyboardWillChangeFrame, this,
            &RealNameVC::keyboardFrameChange);
}

void RealNameVC::buildForm()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    m_scrollView = ProfileForm::scrollBelowBar(this);
    QWidget *content = ProfileForm::whitePage();

    // The photo strip.
    m_collectionView = new GridView(content);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->setScrollDirection(GridView::ScrollDirection::Vertical);
    m_collectionView->setMinimumLineSpacing(8);
    // The strip is W - 40 wide and cells are (W - 70) / 3 wide, so on a 375-point screen each cell
    // is about 101.7 points wide.
    m_collectionView->setItemSize(QSizeF((W - 70) / 3, (W - 40) / 3 + 16));
    if (m_isStudent) {
        // For students, three cells (about 305) plus two 5-point gaps exactly fill the 315 points
        // inside the 10-point insets.
        m_collectionView->setSectionInset(QMarginsF(10, 0, 10, 0));
        m_collectionView->setMinimumInteritemSpacing(5);
    } else {
        m_collectionView->setSectionInset(QMarginsF(30, 0, 30, 0));
        // For others, with W = 375 the gap is 265 - 203.3 ≈ 61.7, so the two cells and the gap
        // take 265 of the 275 points inside the 30-point insets.
        m_collectionView->setMinimumInteritemSpacing((W - 110) - 2 * (W - 70) / 3);
    }
    m_collectionView->registerClass<IdCardCell>(QStringLiteral("IdCardCell"));
    m_collectionView->setDataSource(this);
    // The strip is one row of cells tall, two points more than the cell height of (W - 40) / 3 +
    // 16.
    Geometry::setFrame(m_collectionView, 20, 15, W - 40, (W - 40) / 3 + 18);

    // The rows.
    auto row = [this, content, W](const QString &title, const QString &placeholder, const QString &name, qreal y) {
        QLabel *label = caption(content, title, y);
        TextField *field = UIKongJian::creatTextFieldTxtColor(Look::grey80(), QString(), 15);
        field->setParent(content);
        field->setObjectName(name);
        field->setPlaceholderText(placeholder);
        Geometry::setFrame(field, 90, y, W - 110, 40);
        connect(field, &TextField::didBeginEditing, this,
                [this, field]() { m_textFieldY = Geometry::frameInWindow(field).top() + 30; });
        // Ending an edit moves the screen back to y 0.
        connect(field, &TextField::didEndEditing, this, [this]() { moveView(0); });
        connect(field, &TextField::shouldReturn, this, [this, field]() {
            field->clearFocus();
            moveView(0);
        });
        QWidget *line = UIKongJian::addLineSV(content, Look::lineGrey(), QRectF(15, y + 40, W - 30, 0.8));
        return std::make_tuple(label, field, line);
    };
    // The rows start one third of the screen width down, below the strip, and are about 44 points
    // apart.
    const qreal base = W / 3;
    m_nameTxt = std::get<1>(row(QStringLiteral("真实姓名:"), QStringLiteral("请输入真实姓名"),
                                QStringLiteral("nameTxt"), base + 55));
    m_haomaTxt = std::get<1>(row(QStringLiteral("身份证号:"), QStringLiteral("请输入身份证编号"),
                                 QStringLiteral("haomaTxt"), base + 100));
    // The student-number row is always built, so m_xuehaoTxt is never null for setLocked, sureBtn
    // or upHaoma; for others it is only hidden.
    auto [xuehaoLab, xuehaoTxt, xuehaoLine] =
        row(QStringLiteral("学生证号:"), QStringLiteral("请输入你的学号"), QStringLiteral("xuehaoTxt"), base + 144);
    m_xuehaoTxt = xuehaoTxt;
    if (!m_isStudent) {
        xuehaoLab->hide();
        xuehaoTxt->hide();
        xuehaoLine->hide();
    }

    // The state row.
    const qreal stateY = base + (m_isStudent ? 188 : 144);
    caption(content, QStringLiteral("审核状态:"), stateY);
    m_jinDuLab = UIKongJian::creatLabeleText(QStringLiteral("未审核"), Look::textGrey(), 15);
    m_jinDuLab->setParent(content);
    m_jinDuLab->setObjectName(QStringLiteral("jinDuLab"));
    Geometry::setFrame(m_jinDuLab, 100, stateY, W - 115, 40);

    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("上传"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 16);
    m_sureBtn->setParent(content);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setCornerRadius(8);
    Geometry::setFrame(m_sureBtn, 20, stateY + 60, W - 40, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &RealNameVC::sureBtn);

    const QString hint = QStringLiteral("1、实名认证后更有易于被商家录用;\n2、实名认证，以保证提现的顺利。");
    QLabel *hintLab = UIKongJian::creatLabeleText(hint, Look::grey80(), 14);
    hintLab->setParent(content);
    hintLab->setObjectName(QStringLiteral("hintLab"));
    hintLab->setWordWrap(true);
    // The 44-high button starts 60 below the state row, and the hint starts 30 below the button.
    const qreal hintY = stateY + 60 + 74;
    const qreal hintH = Geometry::textSize(hint, Geometry::systemFont(14), W - 40).height() + 4;
    Geometry::setFrame(hintLab, 20, hintY, W - 40, hintH);

    // The page is at least the visible height under the bar and grows when the hint ends lower, so
    // it scrolls only when the content is taller than the view.
    Geometry::setFrame(content, 0, 0, W, qMax(H - 64, hintY + hintH + 20));
    m_scrollView->setWidget(content);
}

// ---- loading ----

void RealNameVC::getInfoMsg()
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    QPointer<RealNameVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserInfo"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (!self)
                return;
            // A handled reply without a record leaves the form as a refusal would.
            if (model.successDataAry.isEmpty()) {
                HudNotice::showError(QStringLiteral("加载失败!"));
                return;
            }
            // Only the first record of the reply is read.
            self->m_personModel = PersonalMsgModel::initWithDictionary(model.successDataAry.first().toObject());
            const PersonalMsgModel &m = self->m_personModel;
            // The slots show the stored addresses for the front, back and student card; m_img is
            // not touched here.
            self->m_imgAry = {m.cardobverse, m.cardreverse, m.studentcard};
            self->m_nameTxt->setText(m.name);
            self->m_haomaTxt->setText(m.cardcode);
            self->m_xuehaoTxt->setText(m.studentcardcode);
            self->showState(m.certification);
            // A stored front photo means the form was submitted before, so it opens locked.
            if (!m.cardobverse.isEmpty())
                self->setLocked(true);
            // State 2 means verified. The button is disabled and titled 已认证, and since m_verified
            // is now true, later setLocked calls keep that title.
            if (TextValue::intValue(m.certification) == 2) {
                self->m_verified = true;
                self->m_sureBtn->setTitle(QStringLiteral("已认证"));
                self->m_sureBtn->setEnabled(false);
            }
            self->reloadStrip();
        },
        [](const QString &) { HudNotice::showError(QStringLiteral("加载失败!")); }, [](const QString &) {});
}

void RealNameVC::showState(const QString &certification)
{
    static const QStringList labels{QStringLiteral("未认证"), QStringLiteral("待认证"), QStringLiteral("已认证"),
                                    QStringLiteral("认证失败")};
    // Codes outside 0 to 3 leave the label's current text, which is 未审核 when the form is first
    // built.
    const int state = TextValue::intValue(certification);
    if (state >= 0 && state < labels.size())
        m_jinDuLab->setText(labels.at(state));
}

void RealNameVC::setLocked(bool locked)
{
    // Unless verified, the title says what a tap will do: 修改 clears the form and 上传 submits it.
    if (!m_verified)
        m_sureBtn->setTitle(locked ? QStringLiteral("修改") : QStringLiteral("上传"));
    m_sureBtn->setSelected(locked);
    // Locking makes the fields read-only and unfocusable; unlocking gives them back focus and
    // input.
    for (TextField *field : {m_nameTxt, m_haomaTxt, m_xuehaoTxt}) {
        if (field == m_xuehaoTxt && !locked && !m_isStudent)
            continue;  // hidden for others: it keeps what the record holds
        field->setReadOnly(locked);
        field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

bool RealNameVC::isLocked() const
{
    // Before the button exists, nothing counts as locked.
    return m_sureBtn && m_sureBtn->isSelected();
}

// ---- photo slots ----

int RealNameVC::numberOfItems(const GridView *) const
{
    // Non-students get only the two identity-card slots, so the student-card entry is never shown
    // to them.
    return m_isStudent ? 3 : 2;
}

GridCell *RealNameVC::cellForItem(GridView *grid, int index)
{
    static const QStringList titles{QStringLiteral("身份证正面"), QStringLiteral("身份证反面"),
                                    QStringLiteral("学生证")};
    auto *cell = static_cast<IdCardCell *>(grid->dequeueReusableCell(QStringLiteral("IdCardCell"), index));
    // The object name carries the slot index, so each cell can be found by name; titles.value
    // gives an empty title past the third slot.
    cell->setObjectName(QStringLiteral("IdCardCell%1").arg(index));
    cell->tishiLab()->setText(titles.value(index));
    cell->setImgorurl(m_imgAry.value(index));
    return cell;
}

void RealNameVC::didSelectItem(GridView *, int index)
{
    if (isLocked())
        return;
    addImg(index);
}

void RealNameVC::addImg(int index)
{
    // Indexes outside 0 to 2 would overrun m_img, so they are refused. m_upImgTag records the slot
    // because the picture arrives later.
    if (index < 0 || index > 2 || isLocked())
        return;
    m_upImgTag = index;
    QPointer<RealNameVC> self(this);
    ImageSourceSheet::show(this, [self](const QImage &image) {
        if (!self)
            return;
        // The slot comes from the tag set by the latest addImg call, read when the picture
        // arrives.
        const int slot = self->m_upImgTag;
        // Both stores are set: m_imgAry so the strip shows the picture, and m_img so sureBtn
        // uploads it.
        self->m_imgAry[slot] = image;
        self->m_img[slot] = image;
        self->reloadStrip();
    });
}

void RealNameVC::reloadStrip()
{
    m_collectionView->reloadData();
}

// ---- submitting ----

void RealNameVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    // When the guard is false, the tap ends before anything else is checked.
    if (!guard)
        return;
    if (m_verified)
        return;
    if (isLocked()) {
        // Cleared for a new submission; the state shown stays, nothing is sent.
        for (QImage &image : m_img)
            image = QImage();
        m_imgAry = {QString(), QString(), QString()};
        setLocked(false);
        m_nameTxt->clear();
        m_haomaTxt->clear();
        if (m_isStudent)
            m_xuehaoTxt->clear();
        reloadStrip();
        return;
    }

    // Focus is dropped first so the keyboard closes before any message or upload.
    for (TextField *field : {m_nameTxt, m_haomaTxt, m_xuehaoTxt})
        field->clearFocus();
    if (m_nameTxt->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入真实姓名"));
        return;
    }
    if (m_haomaTxt->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入身份证号"));
        return;
    }
    if (m_isStudent && m_xuehaoTxt->text().isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("请输入你的学号!"));
        return;
    }

    QPointer<RealNameVC> self(this);
    // The uploads run strictly in order: front (type "4"), back ("5"), then for students the
    // student card ("6"). Each step starts only on the previous step's success, so a failure stops
    // the chain before the texts are sent. Each step also checks the guarded pointer, so a closed
    // screen ends the chain.
    upload(0, QStringLiteral("4"), QStringLiteral("上传正面..."), [self]() {
        if (!self)
            return;
        self->upload(1, QStringLiteral("5"), QStringLiteral("上传反面..."), [self]() {
            if (!self)
                return;
            if (!self->m_isStudent) {
                self->upHaoma();
                return;
            }
            self->upload(2, QStringLiteral("6"), QStringLiteral("上传学生证..."), [self]() {
                if (self)
                    self->upHaoma();
            });
        });
    });
}

void RealNameVC::upload(int index, const QString &type, const QString &busyText, std::function<void()> next)
{
    HudNotice::showMessage(busyText);
    // A slot without a picture chosen here sends an empty picture part.
    NetworkRequestObj::requestAndupFileWithUrl(
        QStringLiteral("uploadImages"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("type"), type}},
        m_img[index], [next](const DataModel &) { next(); },
        [](const QString &) { HudNotice::showError(QStringLiteral("上传失败!")); }, [](const QString &) {});
}

void RealNameVC::upHaoma()
{
    // The student number is sent even for non-students, with whatever the hidden field holds.
    // certification "1" puts the record into the waiting state.
    HudNotice::showMessage(QStringLiteral("上传证件号..."));
    QPointer<RealNameVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserInfo"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("cardcode"), m_haomaTxt->text()},
         {QStringLiteral("name"), m_nameTxt->text()},
         {QStringLiteral("studentcardcode"), m_xuehaoTxt->text()},
         {QStringLiteral("certification"), QStringLiteral("1")}},
        [self](const DataModel &) {
            // The success notice is shown even after the screen has closed; only the form updates
            // need the screen.
            HudNotice::showSuccess(QStringLiteral("上传成功"));
            if (!self)
                return;
            // The label is set directly, without reloading the record.
            self->m_jinDuLab->setText(QStringLiteral("待认证"));
            self->setLocked(true);
            self->reloadStrip();
        },
        [](const QString &) {}, [](const QString &) {});
}

void RealNameVC::returnBtn()
{
    HudNotice::hideHUD();
    // Without a navigation stack, the tap only hides the display.
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

// ---- keyboard ----

void RealNameVC::keyboardFrameChange(const QRectF &endFrame)
{
    // The limit is the keyboard's top less a 20-point margin. When the remembered field position
    // lies below it, the screen moves up by the difference: a field at 500 with the keyboard top
    // at 400 gives a limit of 380 and a move to -120.
    const qreal limit = endFrame.top() - 20;
    if (m_textFieldY > limit)
        moveView(limit - m_textFieldY);
}

void RealNameVC::moveView(qreal y)
{
    // A target equal to the current y after rounding skips the animation; any other target
    // animates over 260 ms.
    if (qRound(y) == this->y())
        return;
    ViewAnimation::moveTo(this, 260, QRect(x(), qRound(y), width(), height()));
}
