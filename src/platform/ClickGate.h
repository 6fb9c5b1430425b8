#pragma once

#include "platform/Animator.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QMouseEvent;
class QWidget;

// The application's mouse gate: on the phone a tap is one intent and a screen in
// motion takes no taps; on a desktop a student double-clicks, and the second
// click of a double click would land on whatever the first click brought under the
// pointer. The gate (an event filter on the application, installed when the
// window is made) swallows such presses:
//
// - A press while a transition runs (a screen sliding or fading in or out) goes
//   nowhere.
// - The second press of a double click goes nowhere when it lands on something
//   brought on screen since the first press: a pushed or presented screen, the
//   screen a pop or the dismissal of a covering presentation uncovers, a new root
//   screen, a sheet (its veil), an alert (the alert layer), a new window (a dialog,
//   a popup). The pieces that bring these tell the gate (broughtOnScreen); windows
//   are noted as they are shown.
// - It goes nowhere too when the first click took away what it pressed (an alert, an
//   action sheet, a picker or payment sheet, a popup, a screen: deleted, hidden,
//   moved away or made to let clicks through) and it lands on what lay under that
//   at the first press, as on the phone, where a piece that goes takes no touch and
//   nothing under it does until it is gone. What appears in the place of the
//   pressed control (a cell built again) is not under it at the first press, and a
//   double click on a control that stays where it is (a stepper's +, a switch, a
//   button that brings nothing over itself) gives its two clicks, as before.
// - The second press of a double click whose first press went nowhere goes
//   nowhere too.
// A swallowed press takes its whole gesture with it: its double-click event,
// moves and release, until the last button is up.
//
// A double click is judged as Qt judges it, from QStyleHints (the interval between
// the presses, less than mouseDoubleClickInterval; the distance, at most
// mouseDoubleClickDistance in x and y; the same button), on the events' own
// timestamps, never the wall clock. A press that completes a double click starts
// no other. Only spontaneous input is judged: the window system's events, at the
// window (before Qt hands them to a widget, gives focus or starts a gesture), and
// events sent to a widget as the window system would (QTest's, which Qt stamps
// a double-click interval apart unless a test asks otherwise).
class ClickGate final : public QObject
{
    Q_OBJECT

public:
    // Installs the gate on the application; later calls do nothing.
    static void install();

    // The widget came on screen over what was there.
    static void broughtOnScreen(QWidget *widget);

    // Runs the animation (as Animator::animate) as a transition: presses go
    // nowhere until it ends or its context is destroyed, whichever comes first.
    static Scheduler::Handle transition(QObject *context, qint64 durationMs, Animator::Step step,
                                        Animator::Done done = {});
    // Whether a transition is running.
    static bool inTransition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ClickGate(QObject *parent) : QObject(parent) {}
    // Whether the mouse event goes nowhere; updates what the gate knows.
    bool swallows(const QMouseEvent *event, QObject *watched);
    bool judgePress(const QMouseEvent *event, QWidget *target);
    bool landsOnNewcomer(const QPointF &globalPos) const;
    bool landsOnUncovered(QWidget *target) const;

    struct Press
    {
        quint64 timestamp = 0;
        QPointF globalPos;
        int button = 0;
        bool swallowed = false;
        // The widget the press went to, and every widget under it at that point.
        QPointer<QWidget> target;
        QList<QPointer<QWidget>> beneath;
    };
    // The press that may begin a double click, and what came on screen since.
    std::optional<Press> m_firstPress;
    QList<QPointer<QWidget>> m_newcomers;
    // The gesture under way: its press's timestamp and verdict.
    bool m_inGesture = false;
    bool m_gestureSwallowed = false;
    quint64 m_gesturePress = 0;
    // The last event judged at a window, which Qt then hands to a widget.
    int m_windowEventType = 0;
    quint64 m_windowEventTime = 0;
};
