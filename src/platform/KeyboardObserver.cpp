/*
 * Relays the input method's keyboard rectangle to keyboardWillChangeFrame and keeps the last
 * frame. An empty rectangle (a hidden keyboard) becomes a zero-height strip at the screen's bottom
 * edge, so listeners always get a usable frame.
 */
#include "platform/KeyboardObserver.h"

#include "platform/Geometry.h"

#include <QGuiApplication>
#include <QInputMethod>

KeyboardObserver &KeyboardObserver::instance()
{
    static KeyboardObserver *observer = new KeyboardObserver;
    return *observer;
}

KeyboardObserver::KeyboardObserver()
{
    if (QInputMethod *im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::keyboardRectangleChanged, this, [this, im]() {
            QRectF r = im->keyboardRectangle();
            if (r.isEmpty())
                r = QRectF(0, Geometry::screenHeight(), Geometry::screenWidth(), 0);
            setKeyboardFrame(r);
        });
    }
}

void KeyboardObserver::setKeyboardFrame(const QRectF &endFrame)
{
    m_frame = endFrame;
    emit keyboardWillChangeFrame(endFrame);
}
