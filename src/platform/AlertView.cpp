/*
 * Builds alerts and action sheets as full-size children of the key window's alert layer. present()
 * records and shows each one and, when a test has set a next answer, answers it on the next
 * event-loop turn. answer() takes the view off the layer and schedules its deletion before calling
 * back. File-level state holds the pending answer, the shown records and the last presented view.
 */
#include "platform/AlertView.h"

#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Consumed by the next present(), so it answers exactly one alert.
std::optional<int> g_nextAnswer;
QList<AlertView::Record> g_shown;
QPointer<AlertView> g_current;
const QColor systemBlue(0, 122, 255);
}  // namespace

AlertView::AlertView(Style style, const QString &title, const QString &message, const QStringList &buttons,
                     Callback cb, int tag)
    : QWidget(AppWindow::keyWindow() ? AppWindow::keyWindow()->alertLayer() : nullptr),
      m_record{style, title, message, buttons, tag},
      m_callback(std::move(cb))
{
    setObjectName(style == Style::Alert ? QStringLiteral("alertView") : QStringLiteral("actionSheet"));
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    build();
}

AlertView *AlertView::show(const QString &title, const QString &message, const QStringList &buttons,
                           Callback onButton, int tag)
{
    return present(new AlertView(Style::Alert, title, message, buttons, std::move(onButton), tag));
}

AlertView *AlertView::showActionSheet(const QString &title, const QStringList &buttons, Callback onButton, int tag)
{
    return present(new AlertView(Style::ActionSheet, title, QString(), buttons, std::move(onButton), tag));
}

AlertView *AlertView::present(AlertView *alert)
{
    g_shown.append(alert->m_record);
    g_current = alert;
    alert->QWidget::show();
    alert->raise();
    if (g_nextAnswer) {
        const int index = *g_nextAnswer;
        g_nextAnswer.reset();
        QPointer<AlertView> guard(alert);
        // The zero timer lets the caller of show() finish its own setup first; the QPointer skips
        // a view deleted meanwhile.
        QTimer::singleShot(0, alert, [guard, index]() {
            if (guard)
                guard->answer(index);
        });
    }
    return alert;
}

void AlertView::answer(int index)
{
    // A second tap, or a queued answer after the first, does nothing.
    if (m_answered)
        return;
    m_answered = true;
    QWidget::hide();
    // Leaving the layer at once lets it hide when this was its last child; deleteLater keeps the
    // view alive while its button's clicked handler still runs.
    setParent(nullptr);
    deleteLater();
    // An index outside the buttons, such as -1, dismisses without calling back; the callback runs
    // after removal.
    if (m_callback && index >= 0 && index < m_record.buttons.size())
        m_callback(index);
}

void AlertView::setNextAnswer(int buttonIndex)
{
    g_nextAnswer = buttonIndex;
}

const QList<AlertView::Record> &AlertView::shown()
{
    return g_shown;
}

void AlertView::resetForTests()
{
    g_nextAnswer.reset();
    g_shown.clear();
}

AlertView *AlertView::current()
{
    return g_current;
}

void AlertView::build()
{
    const int W = width() > 0 ? width() : Geometry::designWidth;
    const int H = height() > 0 ? height() : Geometry::designHeight;
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setAttribute(Qt::WA_StyledBackground, true);

    auto addButton = [this](int index, const QString &text, const QRect &frame, bool bold, QWidget *parent) {
        auto *b = new Button(parent);
        b->setObjectName(QStringLiteral("alertButton%1").arg(index));
        b->setTitle(text);
        b->setTitleColor(systemBlue);
        b->setTitleColor(QColor(0, 122, 255, 120), Button::Highlighted);
        b->setFont(bold ? Geometry::boldSystemFont(17) : Geometry::systemFont(17));
        b->setGeometry(frame);
        connect(b, &QAbstractButton::clicked, this, [this, index]() { answer(index); });
    };

    if (m_record.style == Style::Alert) {
        const int bw = 270;
        auto *title = new QLabel(m_record.title, m_box);
        title->setObjectName(QStringLiteral("alertTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setFont(Geometry::boldSystemFont(17));
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        const QSizeF ts = Geometry::textSize(m_record.title, title->font(), bw - 32);
        title->setGeometry(16, 20, bw - 32, int(ts.height()));
        // Example: a title 22 high, no message and two buttons give y = 42, then 62, then 106; in
        // a 414-wide layer the 270-wide box sits at x = 72.
        int y = 20 + int(ts.height());
        if (!m_record.message.isEmpty()) {
            auto *msg = new QLabel(m_record.message, m_box);
            msg->setObjectName(QStringLiteral("alertMessage"));
            msg->setTextFormat(Qt::PlainText);
            msg->setFont(Geometry::systemFont(13));
            msg->setAlignment(Qt::AlignCenter);
            msg->setWordWrap(true);
            const QSizeF ms = Geometry::textSize(m_record.message, msg->font(), bw - 32);
            msg->setGeometry(16, y + 4, bw - 32, int(ms.height()));
            y += 4 + int(ms.height());
        }
        y += 20;
        const int n = int(m_record.buttons.size());
        // Two buttons share one row, the second bold; any other count is stacked, the first bold
        // when there are several.
        if (n == 2) {
            addButton(0, m_record.buttons[0], QRect(0, y, bw / 2, 44), false, m_box);
            addButton(1, m_record.buttons[1], QRect(bw / 2, y, bw - bw / 2, 44), true, m_box);
            y += 44;
        } else {
            for (int i = 0; i < n; ++i) {
                addButton(i, m_record.buttons[i], QRect(0, y, bw, 44), i == 0 && n > 1, m_box);
                y += 44;
            }
        }
        m_box->setGeometry((W - bw) / 2, (H - y) / 2, bw, y);
        m_box->setStyleSheet(QStringLiteral("#alertBox { background: rgba(248,248,248,245); border-radius: 13px; }"));
    } else {
        // Action sheet: title and the other buttons in one group, the first (cancel) apart below.
        const int bw = W - 16;
        int y = 0;
        if (!m_record.title.isEmpty()) {
            auto *title = new QLabel(m_record.title, m_box);
            title->setObjectName(QStringLiteral("alertTitle"));
            title->setTextFormat(Qt::PlainText);
            title->setFont(Geometry::systemFont(13));
            title->setStyleSheet(QStringLiteral("color: rgb(143,143,143);"));
            title->setAlignment(Qt::AlignCenter);
            title->setGeometry(0, 0, bw, 44);
            y = 44;
        }
        const int n = int(m_record.buttons.size());
        // Buttons from index 1 fill the group; index 0 goes 8 below it, bold. With a title and
        // three buttons the group is 44 + 2 × 57 = 158 high, the box 223, its bottom 8 above the
        // layer's.
        for (int i = 1; i < n; ++i) {
            addButton(i, m_record.buttons[i], QRect(0, y, bw, 57), false, m_box);
            y += 57;
        }
        const int groupH = y;
        if (n > 0)
            addButton(0, m_record.buttons[0], QRect(0, groupH + 8, bw, 57), true, m_box);
        const int total = groupH + (n > 0 ? 8 + 57 : 0);
        m_box->setGeometry(8, H - total - 8, bw, total);
    }
    m_box->show();
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The action sheet's box has no style sheet, so its two rounded backgrounds are painted here;
    // cancelTop is the box's top plus its height less 57.
    p.fillRect(rect(), QColor(0, 0, 0, 102));
    if (m_record.style == Style::ActionSheet && m_box) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRect b = m_box->geometry();
        const int n = int(m_record.buttons.size());
        const int cancelTop = b.bottom() - 57 + 1;
        p.setBrush(QColor(248, 248, 248));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRect(b.left(), b.top(), b.width(), cancelTop - 8 - b.top()), 13, 13);
        if (n > 0)
            p.drawRoundedRect(QRect(b.left(), cancelTop, b.width(), 57), 13, 13);
    }
}

void AlertView::mousePressEvent(QMouseEvent *event)
{
    // Taps outside the box do nothing: an alert waits for one of its buttons.
    event->accept();
}
