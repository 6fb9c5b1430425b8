#pragma once

#include <QLineEdit>

// A one-line text field: placeholder, inner left margin, clear button, secure
// entry, keyboard kind. It reports the start and end of editing and the return key.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    enum class KeyboardType { Default, NumberPad, PhonePad, NamePhonePad, NumbersAndPunctuation, Email };

    explicit TextField(QWidget *parent = nullptr);

    void setLeftMargin(int points);
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const;
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboard; }
    void setTextColor(const QColor &color);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);
    // The clear button. Its icon loads Qt's image plugins, which takes a while:
    // while the app's first frame is awaited, an empty field (its button hidden)
    // takes the button after that frame, or as soon as it has text.
    void setClearButtonEnabled(bool enable);
    bool isClearButtonEnabled() const { return m_clearButton; }

signals:
    void didBeginEditing();
    void didEndEditing();
    // The return key; editing ends afterwards when the receiver clears the focus.
    void shouldReturn();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The look (colours, border, corners) becomes the field's style sheet. Until the
    // field is first polished (shown) it is only noted, so that a field set up in
    // several steps parses and applies one style sheet, once.
    void updateStyle();
    void installClearButton();
    void applyStyle();

    KeyboardType m_keyboard = KeyboardType::Default;
    QColor m_textColor;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
    bool m_clearButton = false;
    bool m_clearButtonWaits = false;
    bool m_stylePending = false;
};
