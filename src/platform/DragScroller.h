#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

// How a scrolling area follows the mouse as the phone's areas follow a finger: a
// left press anywhere in the area (the empty part of its viewport, the content, any
// control in it) that moves mainly vertically past the drag distance becomes the
// area's drag, ended by its release. From then on the control under the press does
// not act on it: a button comes up without clicking, the area's own controls let go
// (Hooks::letGo), and neither the moves nor the release reach them. A press that
// moves sideways first stays its control's (a carousel's swipe), a tap (no move
// past the drag distance) stays its control's, and text fields and the nested
// scrolling areas that take drags themselves keep theirs. A nested area that takes
// no drag now (scrolling off, nothing to scroll and no pull) leaves the drag to the
// area around it.
//
// Every widget of the viewport's subtree is watched, widgets added later too. The
// piece needs no press it did not see: moves and releases of a press it never saw
// are left alone.
//
// By default a drag moves the vertical scroll bar, clamped to its range; the area
// shows whatever it shows as the bar moves (ScrollIndicator). An area with more to
// do (a table's pull past its top, its load-more check, its "scroll ended") says so
// through its hooks.
class DragScroller final : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // The area pulls past its top: it takes vertical drags even with nothing to scroll.
        std::function<bool()> pulls;
        // Where a drag starts from, in the vertical bar's units (default: its value).
        std::function<qreal()> offset;
        // The drag wants the content at `wanted` (from the start offset less the
        // mouse's way down, unclamped); `moved` is that way since the press.
        std::function<void(qreal wanted, qreal moved)> scrollTo;
        // A press the area follows has arrived (it may become a drag).
        std::function<void()> pressed;
        // A drag has ended with its release.
        std::function<void()> ended;
        // A widget under the taken press lets go of it: for the area's own kinds of
        // controls (buttons are let go of by the piece).
        std::function<void(QWidget *)> letGo;
    };

    // Makes the area follow drags; the piece is the area's child.
    static DragScroller *attach(QAbstractScrollArea *area, Hooks hooks = {});
    // The piece attached to the area, or nullptr.
    static DragScroller *of(const QAbstractScrollArea *area);

    // Off: the area takes no drag (programs still scroll it).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // A drag is under way (between its first move past the drag distance and its release).
    bool isDragging() const { return m_dragging; }
    // Whether a vertical drag that starts now is the area's: it is on, its scroll bar
    // is enabled, and it has something to scroll or pulls.
    bool takesDrags() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DragScroller(QAbstractScrollArea *area, Hooks hooks);

    void watch(QWidget *widget);
    bool inArea(const QWidget *widget) const;
    // A press on the widget is the area's to follow (no text field or nested
    // area that takes drags lies between).
    bool follows(const QWidget *widget) const;
    bool followMouse(QWidget *widget, QMouseEvent *event);
    bool moveDrag(const QMouseEvent *event);
    bool endDrag();
    void takePress();

    QAbstractScrollArea *m_area;
    Hooks m_hooks;
    bool m_enabled = true;
    // The last press seen, on the widget it was first seen on: a press that no
    // widget takes is passed on to the parents, and each of them shows it again.
    QPointer<QWidget> m_pressTarget;
    quint64 m_pressTime = 0;
    QPointF m_pressPos;
    // The press is the area's to follow, and it has become the area's drag.
    bool m_following = false;
    bool m_dragging = false;
    qreal m_startOffset = 0;
};
