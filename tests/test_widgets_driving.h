#pragma once
// Driving the shared widgets as a user would, for the widget tests.

#include "platform/WheelPicker.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace Driving {

// Rolls the mouse wheel over a wheel of the picker: positive notches bring later
// rows into the middle (the wheel rolled towards the user).
inline void rollWheel(QWidget *target, const QPointF &pos, int notches, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

inline void turn(WheelPicker *picker, int component, int rows)
{
    rollWheel(picker, picker->componentRect(component).center(), rows);
}

// Turns a wheel until the row under it shows the title.
inline bool turnTo(WheelPicker *picker, int component, const QString &title)
{
    auto *source = picker->dataSource();
    for (int row = 0; row < picker->numberOfRows(component); ++row) {
        if (source->titleForRow(picker, row, component) == title) {
            turn(picker, component, row - picker->selectedRow(component));
            return true;
        }
    }
    return false;
}

// A press, moves in steps and a release: a drag with the left button.
inline void drag(QWidget *target, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(target, Qt::LeftButton, modifiers, from);
    constexpr int steps = 6;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(target, from + (to - from) * i / steps);
    QTest::mouseRelease(target, Qt::LeftButton, modifiers, to);
}

}  // namespace Driving
