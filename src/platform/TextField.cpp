/*
 * A frameless QLineEdit that uses a 17-point system font by default and forwards the return key as
 * shouldReturn. The look setters (colour, corner radius, border) store their values and call
 * updateStyle, which builds one style sheet at once or defers it until the field is polished.
 * Enabling the clear button on an empty field is postponed while the first frame is pending, and
 * is installed after that frame or at the first text change. Focus changes emit didBeginEditing
 * and didEndEditing.
 */
#include "platform/TextField.h"

#include "platform/FirstFrame.h"
#include "platform/Geometry.h"

#include <QEvent>

#include <utility>

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setFont(Geometry::systemFont(17));
    connect(this, &QLineEdit::returnPressed, this, &TextField::shouldReturn);
    updateStyle();
}

void TextField::setLeftMargin(int points)
{
    setTextMargins(points, 0, 0, 0);
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::isSecureTextEntry() const
{
    return echoMode() == QLineEdit::Password;
}

void TextField::setClearButtonEnabled(bool enable)
{
    m_clearButton = enable;
    // Only an enabled, empty field is deferred while the first frame is pending; every other case
    // goes straight to QLineEdit.
    if (enable && text().isEmpty() && FirstFrame::isPending()) {
        // The exchange means repeated calls register the callback and the connection only once.
        if (!std::exchange(m_clearButtonWaits, true)) {
            FirstFrame::afterwards(this, [this]() { installClearButton(); });
            connect(this, &QLineEdit::textChanged, this, &TextField::installClearButton);
        }
        return;
    }
    QLineEdit::setClearButtonEnabled(enable);
}

void TextField::installClearButton()
{
    // Whichever trigger fires first installs the button. The later one finds the flag cleared and
    // returns, and a button disabled in the meantime is not installed.
    if (!std::exchange(m_clearButtonWaits, false))
        return;
    disconnect(this, &QLineEdit::textChanged, this, &TextField::installClearButton);
    if (m_clearButton)
        QLineEdit::setClearButtonEnabled(true);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboard = type;
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case KeyboardType::NumberPad:
        hints = Qt::ImhDigitsOnly;
        break;
    case KeyboardType::PhonePad:
    case KeyboardType::NamePhonePad:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::NumbersAndPunctuation:
        hints = Qt::ImhPreferNumbers;
        break;
    case KeyboardType::Email:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::Default:
        break;
    }
    // The hidden-text hint reflects the echo mode at the time of this call.
    setInputMethodHints(hints | (isSecureTextEntry() ? Qt::ImhHiddenText : Qt::ImhNone));
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    updateStyle();
}

void TextField::setCornerRadius(qreal radius)
{
    m_radius = radius;
    updateStyle();
}

void TextField::setBorder(qreal width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    updateStyle();
}

void TextField::updateStyle()
{
    // Before polishing, only a flag is set; event() applies the style once, when the Polish event
    // arrives.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        m_stylePending = true;
        return;
    }
    applyStyle();
}

bool TextField::event(QEvent *event)
{
    // The pending style sheet is set before QLineEdit handles the Polish event.
    if (event->type() == QEvent::Polish && m_stylePending) {
        m_stylePending = false;
        applyStyle();
    }
    return QLineEdit::event(event);
}

void TextField::applyStyle()
{
    QString css = QStringLiteral("QLineEdit { background: transparent; border-radius: %1px; ").arg(m_radius);
    // A width of zero or less gives "border: none". Colours are written as #AARRGGBB.
    if (m_borderWidth > 0)
        css += QStringLiteral("border: %1px solid %2; ").arg(m_borderWidth).arg(m_borderColor.name(QColor::HexArgb));
    else
        css += QStringLiteral("border: none; ");
    // The default colour is invalid, so no colour rule is written and the text colour comes from
    // the style.
    if (m_textColor.isValid())
        css += QStringLiteral("color: %1; ").arg(m_textColor.name(QColor::HexArgb));
    css += QStringLiteral("}");
    setStyleSheet(css);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The signal is emitted only after the base class has handled the focus change.
    emit didBeginEditing();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit didEndEditing();
}
