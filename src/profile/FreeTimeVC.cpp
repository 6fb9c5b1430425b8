/*
 * Builds and saves a weekly free-time form with seven day boxes, each reporting its part-of-day
 * toggles back through weekChoose. Those calls keep m_dataDayAry current as a list of
 * "<day>-<part>" entries. viewDidLoad splits the stored string into that list, marks the matching
 * toggles, and locks the boxes and the button when a string was given. sureBtn switches the form
 * between two states: while locked it only unlocks, and while editable it sends the joined entries
 * to "modifyStudentUserInfo" and locks again on success.
 */
#include "profile/FreeTimeVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "profile/ProfileForm.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>

FreeTimeVC::FreeTimeVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FreeTimeVC"));
}

void FreeTimeVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("空闲时间"), [this]() { returnBtn(); });

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_scrollView = ProfileForm::scrollBelowBar(this);
    QWidget *content = ProfileForm::whitePage();

    // Every stored piece is an entry, in stored order, whether or not it names a toggle.
    const bool stored = !m_timeString.isEmpty();
    // Splitting only a non-empty string keeps the list empty for a new form; splitting an empty
    // string would yield one empty piece.
    if (stored)
        m_dataDayAry = m_timeString.split(QLatin1Char(','));

    static const QStringList days{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                  QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                  QStringLiteral("周日")};
    // The width fits two columns with 10-point gaps: 10 + boxW + 10 + boxW + 10 = W. For W = 375,
    // boxW is 172.5 and boxH is 115.
    const qreal boxW = (W - 30) / 2;
    const qreal boxH = (W - 30) / 3;
    for (int day = 1; day <= 7; ++day) {
        // Days fill the grid two per row, so day 7 sits alone in row 3, column 0.
        const int column = (day - 1) % 2;
        const int row = (day - 1) / 2;
        auto *box = new ChooseWeekView(content);
        box->setObjectName(QStringLiteral("dayBox%1").arg(day));
        Geometry::setFrame(box, 10 + column * (boxW + 10), 10 + row * (boxH + 10), boxW, boxH);
        box->setDelegate(this);
        box->weekDayLab()->setText(days.at(day - 1));
        box->setTag(day);
        if (stored)
            box->setUserInteractionEnabled(false);
        // Each box scans every stored piece and keeps only those whose number before the dash
        // equals its own day. For example, "3-2" marks toggle code "2" in box 3, and pieces
        // without a dash are skipped.
        for (const QString &piece : std::as_const(m_dataDayAry)) {
            const int dash = int(piece.indexOf(QLatin1Char('-')));
            if (dash < 0 || TextValue::intValue(piece.left(dash)) != day)
                continue;
            // The part after the dash goes through intValue and back to text, so a padded "3-02"
            // still selects code "2".
            box->markChosen(box->toggleForCode(QString::number(TextValue::intValue(piece.mid(dash + 1)))));
        }
        m_boxes.append(box);
    }

    // The button sits 10 points below the fourth and last row of boxes. With boxH 115 this gives
    // 20 + 4 × 125 = 520.
    const qreal buttonY = 20 + 4 * (boxH + 10);
    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 16);
    m_sureBtn->setParent(content);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setCornerRadius(8);
    Geometry::setFrame(m_sureBtn, 20, buttonY, W - 40, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &FreeTimeVC::sureBtn);
    if (stored) {
        m_sureBtn->setSelected(true);
        m_sureBtn->setTitle(QStringLiteral("修改"));
    }

    Geometry::setFrame(content, 0, 0, W, buttonY + 75);
    m_scrollView->setWidget(content);
    // Scrolling is turned on only when the button plus a margin passes the screen height. For W =
    // 375 that is 520 + 44 + 80 = 644, so it does not scroll on a screen 667 high.
    const bool scrolls = buttonY + 44 + 80 > H;
    m_scrollView->verticalScrollBar()->setEnabled(scrolls);
}

void FreeTimeVC::weekChoose(ChooseWeekView *view, const QString &time, bool selectState)
{
    // The entry has the same "<tag>-<code>" form that viewDidLoad parses, so appending and
    // removeAll(entry) match the stored pieces exactly. removeAll drops every copy of the entry.
    const QString entry = QStringLiteral("%1-%2").arg(view->tag()).arg(time);
    if (selectState)
        m_dataDayAry.append(entry);
    else
        m_dataDayAry.removeAll(entry);
}

bool FreeTimeVC::isLocked() const
{
    return m_sureBtn && m_sureBtn->isSelected();
}

void FreeTimeVC::setBoxesInteractive(bool interactive)
{
    for (ChooseWeekView *box : std::as_const(m_boxes))
        box->setUserInteractionEnabled(interactive);
}

void FreeTimeVC::sureBtn()
{
    // When the guard evaluates false, the tap is ignored and nothing is sent.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // A locked form only unlocks here; the next tap is the one that saves.
    if (isLocked()) {
        m_sureBtn->setTitle(QStringLiteral("确定"));
        setBoxesInteractive(true);
        m_sureBtn->setSelected(false);
        return;
    }
    if (m_dataDayAry.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择时间!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在修改..."));
    QPointer<FreeTimeVC> self(this);
    // The entries are joined in their current list order, which is the stored order followed by
    // newly chosen ones.
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserInfo"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("freetime"), m_dataDayAry.join(QLatin1Char(','))}},
        [self](const DataModel &) {
            // The success notice shows even if the screen is already gone; only the relocking
            // needs the screen to be alive.
            HudNotice::showSuccess(QStringLiteral("修改成功!"));
            if (!self)
                return;
            self->m_sureBtn->setSelected(true);
            self->m_sureBtn->setTitle(QStringLiteral("修改"));
            self->setBoxesInteractive(false);
        },
        [](const QString &) { HudNotice::showError(QStringLiteral("修改失败!")); }, [](const QString &) {});
}

void FreeTimeVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
