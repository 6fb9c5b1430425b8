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
// click of a double click would land on whatever the first click put under the
// pointer. The gate (an event filter on the application, installed when the
// window is made) swallows such presses:
//
// - A press while a transition runs (a screen sliding or fading in or out) goes
//   nowhere.
// - A quick series of presses is one intent: every press after the first (each
//   within the double-click interval and distance of the one before, with the same
//   button: the second of a double click, the third of a triple click, and so on)
//   goes only to the control the first press went to, while that control still
//   lies under the pointer and takes clicks there; whatever else it lands on
//   (something that came, was uncovered, moved, scrolled or was built there) gets
//   nothing. The control is the widget that took the first press; a later press
//   may land on it or on a widget the first passed on its way there (a caption
//   inside a row). So a control that stays (a stepper's +, a switch, a text field,
//   a button that brings nothing over itself) takes every press, and a control
//   whose own click refills its row keeps its widget to do the same.
// - The later presses of a series whose first press went nowhere go nowhere too.
// A swallowed press takes its whole gesture with it: its double-click event,
// moves and release, until the last button is up.
//
// A double click is judged as Qt judges it, from QStyleHints (the interval between
// the presses, less than mouseDoubleClickInterval; the distance, at most
// mouseDoubleClickDistance in x and y; the same button), on the events' own
// timestamps, never the wall clock. A press within a series starts no other. Only
// spontaneous input is judged: the window system's events, at the window (before
// Qt hands them to a widget, gives focus or starts a gesture), and events sent to
// a widget as the window system would (QTest's, which Qt stamps a double-click
// interval apart unless a test asks otherwise).
class ClickGate final : public QObject
{
    Q_OBJECT

public:
    // Installs the gate on the application; later calls do nothing.
    static void install();

    // Runs the animation (as Animator::animate) as a transition: presses go
    // nowhere until it ends or its context is destroyed, whichever comes first.
    static Scheduler::Handle transition(QObject *context, qint64 durationMs, Animator::Step step,
                                        Animator::Done done = {});
    // Whether a transition is running.
    static bool inTransition();
    // Whether the press being delivered is a later press of a quick series (one the
    // gate let through to the control that stays under the pointer). A widget whose
    // own content moves under the pointer on a click (a wheel turning a row to the
    // middle) takes such a press as no new choice.
    static bool continuesSeries(const QMouseEvent *press);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ClickGate(QObject *parent) : QObject(parent) {}
    // Whether the mouse event goes nowhere; updates what the gate knows.
    bool swallows(const QMouseEvent *event, QObject *watched);
    bool judgePress(const QMouseEvent *event, QWidget *target);
    // Notes the widgets the first press of a possible series goes through.
    void noteRoute(const QMouseEvent *event, QObject *watched);
    // Whether a press that Qt hands to target reaches the control the first press went to.
    bool reachesFirstControl(QWidget *target) const;

    struct Series
    {
        // The first press.
        quint64 timestamp = 0;
        int button = 0;
        bool swallowed = false;
        // The widgets the first press went through: the one under the pointer, then
        // its parents that passed it on, up to the one that took it (the control).
        QList<QPointer<QWidget>> route;
        // The latest press, which the next must follow closely to join the series.
        quint64 lastTimestamp = 0;
        QPointF lastPos;
    };
    // The series the next press may join.
    std::optional<Series> m_series;
    // The gesture under way: its press's timestamp and verdict.
    bool m_inGesture = false;
    bool m_gestureSwallowed = false;
    quint64 m_gesturePress = 0;
    // The last event judged at a window, which Qt then hands to a widget.
    int m_windowEventType = 0;
    quint64 m_windowEventTime = 0;
};
