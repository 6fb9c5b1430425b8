/*
 * Shows a modal prompt with a title, an optional message, one text field and a row or column of
 * buttons over a translucent backdrop. show() builds the alert, records it as the current one,
 * shows it and focuses the field. The constructor lays out a 270-wide box from top to bottom, and
 * each button's click calls answer() with its index. answer() runs only once: it reads the field's
 * text, hides and detaches the alert, schedules its deletion, and then calls the callback if the
 * index names a button.
 */
#include "platform/TextEntryAlert.h"

#include "platform/AppWindow.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A guarded pointer, so current() returns nullptr once the answered alert has been deleted.
QPointer<TextEntryAlert> g_current;
const QColor systemBlue(0, 122, 255);
}  // namespace

TextEntryAlert *TextEntryAlert::show(const QString &title, const QString &message, const QStringList &buttons,
                                     Callback onButton)
{
    auto *alert = new TextEntryAlert(title, message, buttons, std::move(onButton));
    g_current = alert;
    alert->QWidget::show();
    alert->raise();
    alert->m_field->setFocus();
    return alert;
}

TextEntryAlert *TextEntryAlert::current()
{
    return g_current;
}

TextEntryAlert::TextEntryAlert(const QString &title, const QString &message, const QStringList &buttons, Callback cb)
    : QWidget(AppWindow::keyWindow() ? AppWindow::keyWindow()->alertLayer() : nullptr),
      m_title(title),
      m_message(message),
      m_buttons(buttons),
      m_callback(std::move(cb))
{
    setObjectName(QStringLiteral("textEntryAlert"));
    // Without a key window there is no parent, and the alert becomes a top-level widget of the
    // design size.
    const int W = parentWidget() ? parentWidget()->width() : Geometry::designWidth;
    const int H = parentWidget() ? parentWidget()->height() : Geometry::designHeight;
    setGeometry(0, 0, W, H);

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("alertBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#alertBox { background: rgba(248,248,248,245); border-radius: 13px; }"));
    const int bw = 270;
    auto *titleLabel = new QLabel(title, box);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(Geometry::boldSystemFont(17));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    // Height of the title wrapped at the box width less a 16-pixel inset on each side (238
    // pixels).
    const int th = int(Geometry::textSize(title, titleLabel->font(), bw - 32).height());
    titleLabel->setGeometry(16, 20, bw - 32, th);
    int y = 20 + th;
    if (!message.isEmpty()) {
        auto *msg = new QLabel(message, box);
        msg->setObjectName(QStringLiteral("alertMessage"));
        msg->setTextFormat(Qt::PlainText);
        msg->setFont(Geometry::systemFont(13));
        msg->setAlignment(Qt::AlignCenter);
        msg->setWordWrap(true);
        const int mh = int(Geometry::textSize(message, msg->font(), bw - 32).height());
        msg->setGeometry(16, y + 4, bw - 32, mh);
        y += 4 + mh;
    }
    m_field = new TextField(box);
    m_field->setObjectName(QStringLiteral("alertTextField"));
    m_field->setFont(Geometry::systemFont(13));
    m_field->setLeftMargin(4);
    m_field->setBorder(0.5, QColor(190, 190, 190));
    m_field->setGeometry(16, y + 12, bw - 32, 26);
    // 12 pixels above the field, the field's 26, and 16 below it before the buttons start.
    y += 12 + 26 + 16;
    const int n = int(buttons.size());
    for (int i = 0; i < n; ++i) {
        auto *b = new Button(box);
        b->setObjectName(QStringLiteral("alertButton%1").arg(i));
        b->setTitle(buttons.at(i));
        b->setTitleColor(systemBlue);
        // The last button is bold only when there are several, so of "Cancel", "OK" only OK is
        // bold, and a lone button is not.
        b->setFont(i == n - 1 && n > 1 ? Geometry::boldSystemFont(17) : Geometry::systemFont(17));
        // Exactly two buttons sit side by side, 135 pixels each. Any other count stacks 44-pixel
        // rows, so three buttons sit at y, y+44 and y+88.
        b->setGeometry(n == 2 ? QRect(i * bw / 2, y, bw / 2, 44) : QRect(0, y + i * 44, bw, 44));
        connect(b, &QAbstractButton::clicked, this, [this, i]() { answer(i); });
    }
    y += n == 2 ? 44 : 44 * n;
    // Centred horizontally and raised 60 pixels above the vertical centre, so a 375-wide layer
    // puts the box at x = 52.
    box->setGeometry((W - bw) / 2, (H - y) / 2 - 60, bw, y);
    // The layer may already show this alert: its box is shown explicitly.
    box->show();
}

void TextEntryAlert::answer(int index)
{
    // A second click, or a later programmatic answer(), does nothing.
    if (m_answered)
        return;
    m_answered = true;
    // The text is read before the field loses focus and the alert is torn down.
    const QString text = m_field->text();
    m_field->clearFocus();
    QWidget::hide();
    setParent(nullptr);
    deleteLater();
    // deleteLater keeps this object alive while the callback runs. An out-of-range index still
    // closes the alert but calls nothing.
    if (m_callback && index >= 0 && index < m_buttons.size())
        m_callback(index, text);
}

void TextEntryAlert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Dims everything beneath with black at alpha 102 of 255 (about 40%).
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}

void TextEntryAlert::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press stops clicks on the backdrop from reaching the widgets below.
    event->accept();
}
