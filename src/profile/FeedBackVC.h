#pragma once

#include "platform/Screen.h"
#include "platform/TextView.h"

class Button;
class QLabel;

// The multi-line input of the feedback and cooperation forms: a text box with a
// placeholder inside while it is empty. The Return key inserts nothing and closes
// the keyboard.
class NoteTextView final : public TextView
{
    Q_OBJECT

public:
    NoteTextView(const QString &placeholder, qreal borderWidth, QWidget *parent = nullptr);

    QLabel *placeholderLabel() const { return m_label; }
    QString text() const { return toPlainText(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label = nullptr;
};

// The feedback form "意见反馈": a free-text opinion sent with studentUser
// "addFeedbackInfo"; 1.6 s after the success display the form goes back.
class FeedBackVC final : public Screen
{
    Q_OBJECT

public:
    explicit FeedBackVC(QWidget *parent = nullptr);

    void sureBtn();
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    NoteTextView *textView() const { return m_textView; }
    QLabel *label() const;

    static constexpr qint64 backDelayMs = 1600;

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    NoteTextView *m_textView = nullptr;
    Button *m_sureBtn = nullptr;
};
