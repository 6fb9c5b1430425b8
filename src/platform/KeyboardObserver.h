#pragma once

#include <QObject>
#include <QRectF>

// Reports where the on-screen keyboard will be, in window coordinates, whenever
// its frame changes (from QInputMethod where a virtual keyboard exists). A hidden
// keyboard lies just below the window. Tests drive it with setKeyboardFrame().
class KeyboardObserver final : public QObject
{
    Q_OBJECT

public:
    static KeyboardObserver &instance();

    QRectF keyboardFrame() const { return m_frame; }
    // Announces a new keyboard frame (tests, and the input method hook).
    void setKeyboardFrame(const QRectF &endFrame);

signals:
    void keyboardWillChangeFrame(const QRectF &endFrame);

private:
    KeyboardObserver();
    QRectF m_frame;
};
