#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class TextField;

// An alert with one plain text-entry field under its title and message, on the
// key window's alert layer. The callback receives the index of the tapped button
// (in the order given) and the field's text at that moment. Taps outside the box
// do nothing.
class TextEntryAlert final : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(int buttonIndex, const QString &text)>;

    static TextEntryAlert *show(const QString &title, const QString &message, const QStringList &buttons,
                                Callback onButton);

    TextField *textField() const { return m_field; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Acts as if the button at index had been tapped.
    void answer(int index);

    // The alert on screen, or nullptr.
    static TextEntryAlert *current();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TextEntryAlert(const QString &title, const QString &message, const QStringList &buttons, Callback cb);

    QString m_title;
    QString m_message;
    QStringList m_buttons;
    Callback m_callback;
    TextField *m_field = nullptr;
    bool m_answered = false;
};
