/*
 * One day box of the free-time form: a label on the left half, three part-of-day toggles stacked
 * on the right, and a painted rounded outline with dividers. A click goes to clickChoose, which
 * maps the button's tag to the code "1" to "3", starts a colour fade, flips the selected state and
 * tells the delegate. markChosen restores a chosen look at once without telling anyone. m_fades
 * keeps one running fade per toggle, and setUserInteractionEnabled turns off both the click
 * handling and the mouse events.
 */
#include "profile/ChooseWeekView.h"

#include "profile/ChoiceLook.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using ChoiceLook::mix;

namespace {

// The length of a toggle's colour fade.
constexpr qint64 toggleMs = 260;

// The reverse of toggleForCode: the constructor's tags 10, 20 and 30 give "1", "2" and "3". Any
// other tag gives an empty string, which clickChoose treats as no action.
QString codeOfTag(int tag)
{
    switch (tag) {
    case 10: return QStringLiteral("1");
    case 20: return QStringLiteral("2");
    case 30: return QStringLiteral("3");
    default: return QString();
    }
}

}  // namespace

ChooseWeekView::ChooseWeekView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChooseWeekView"));
    m_weekDayLab = UIKongJian::creatLabeleText(QStringLiteral(" "), Look::textGrey(), 16);
    m_weekDayLab->setParent(this);
    m_weekDayLab->setObjectName(QStringLiteral("weekDayLab"));
    m_weekDayLab->setAlignment(Qt::AlignCenter);

    // parts, names and toggles line up by position: entry k of each describes the same button.
    const QList<QPair<QString, int>> parts{
        {QStringLiteral("上午"), 10}, {QStringLiteral("下午"), 20}, {QStringLiteral("晚上"), 30}};
    const QStringList names{QStringLiteral("morningBtn"), QStringLiteral("afternoonBtn"),
                            QStringLiteral("eveningBtn")};
    // Pointers to the members let the loop store each new button in its field.
    Button **toggles[] = {&m_morningBtn, &m_afternoonBtn, &m_eveningBtn};
    for (int k = 0; k < 3; ++k) {
        Button *toggle = UIKongJian::creatBtnTitle(parts.at(k).first, QString(), QString(), Qt::white,
                                                   Look::textGrey(), 14);
        toggle->setParent(this);
        toggle->setObjectName(names.at(k));
        // The tag is kept as a dynamic property for clickChoose to read.
        toggle->setProperty("tag", parts.at(k).second);
        toggle->setCornerRadius(5);
        // The lambda captures the button, so one slot serves all three toggles.
        connect(toggle, &QAbstractButton::clicked, this, [this, toggle]() { clickChoose(toggle); });
        *toggles[k] = toggle;
    }
}

Button *ChooseWeekView::toggleForCode(const QString &code) const
{
    if (code == QLatin1String("1"))
        return m_morningBtn;
    if (code == QLatin1String("2"))
        return m_afternoonBtn;
    if (code == QLatin1String("3"))
        return m_eveningBtn;
    return nullptr;
}

void ChooseWeekView::paintToggle(Button *toggle, qreal chosenShare)
{
    // chosenShare 0 gives a white background with a grey title, and 1 gives the accent background
    // with a white title; values in between blend through mix.
    toggle->setBackgroundColor(mix(Qt::white, Look::accentBlue(), chosenShare));
    toggle->setTitleColor(mix(Look::textGrey(), Qt::white, chosenShare));
}

void ChooseWeekView::markChosen(Button *toggle)
{
    if (!toggle)
        return;
    paintToggle(toggle, 1);
    // Unlike clickChoose, this runs no fade and does not call the delegate.
    toggle->setSelected(true);
}

void ChooseWeekView::clickChoose(Button *toggle)
{
    // The flag check also stops direct calls; WA_TransparentForMouseEvents only blocks the mouse.
    if (!m_interactive || !toggle)
        return;
    const QString code = codeOfTag(toggle->property("tag").toInt());
    if (code.isEmpty())
        return;
    // Read before setSelected below flips the state.
    const bool choose = !toggle->isSelected();
    QPointer<Button> guard(toggle);
    // operator[] adds an empty handle on a toggle's first click. Cancelling the earlier fade keeps
    // two fades from painting the same button in turn.
    Scheduler::Handle &running = m_fades[toggle];
    running.cancel();
    // The guard skips frames after the toggle is gone. Choosing runs the share from 0 to 1, and
    // unchoosing runs it from 1 to 0.
    running = Animator::animate(toggle, toggleMs, [this, guard, choose](qreal p) {
        if (guard)
            paintToggle(guard, choose ? p : 1 - p);
    });
    // The state flips at once, so a second click during the fade reverses from the new state.
    toggle->setSelected(choose);
    if (m_delegate)
        m_delegate->weekChoose(this, code, choose);
}

void ChooseWeekView::setUserInteractionEnabled(bool enabled)
{
    m_interactive = enabled;
    // Also lets mouse events pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void ChooseWeekView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal w = Geometry::frame(this).width();
    const qreal h = Geometry::frame(this).height();
    // The label takes the left half less 1, and each toggle takes a third of the height less 2, 1
    // point from the top of its third. For h = 90 the toggles sit at y = 1, 31 and 61, each 28
    // high.
    Geometry::setFrame(m_weekDayLab, 0, 0, w / 2 - 1, h);
    Button *toggles[] = {m_morningBtn, m_afternoonBtn, m_eveningBtn};
    for (int k = 0; k < 3; ++k)
        Geometry::setFrame(toggles[k], w / 2 + 1, 1 + k * h / 3, w / 2 - 2, h / 3 - 2);
}

void ChooseWeekView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the 1-pixel outline on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath box;
    box.addRoundedRect(r, 6, 6);
    // Clips the dividers to the rounded box so they stop at its corners.
    p.setClipPath(box);
    const QColor line = Look::lineGrey();
    const qreal w = width();
    const qreal h = height();
    // The vertical divider is centred on w / 2. The two horizontal lines at h/3 and 2h/3 cross
    // only the right half, between the toggles.
    p.fillRect(QRectF(w / 2 - 0.25, 0, 0.5, h), line);
    p.fillRect(QRectF(w / 2, h / 3, w / 2, 0.5), line);
    p.fillRect(QRectF(w / 2, 2 * h / 3, w / 2, 0.5), line);
    // Clipping is turned off so the whole outline is drawn.
    p.setClipping(false);
    p.setPen(QPen(line, 1));
    p.drawPath(box);
}
