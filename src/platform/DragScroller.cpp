#include "platform/DragScroller.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

DragScroller::DragScroller(QAbstractScrollArea *area, Hooks hooks)
    : QObject(area), m_area(area), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("dragScroller"));
    watch(area->viewport());
}

DragScroller *DragScroller::attach(QAbstractScrollArea *area, Hooks hooks)
{
    return new DragScroller(area, std::move(hooks));
}

DragScroller *DragScroller::of(const QAbstractScrollArea *area)
{
    return area ? area->findChild<DragScroller *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DragScroller::takesDrags() const
{
    const QScrollBar *bar = m_area->verticalScrollBar();
    if (!m_enabled || !m_area->isEnabled() || !bar->isEnabled())
        return false;
    return bar->maximum() > bar->minimum() || (m_hooks.pulls && m_hooks.pulls());
}

void DragScroller::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
    }
}

bool DragScroller::inArea(const QWidget *widget) const
{
    const QWidget *viewport = m_area->viewport();
    return widget == viewport || viewport->isAncestorOf(widget);
}

bool DragScroller::follows(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != m_area->viewport(); w = w->parentWidget()) {
        // Text inputs keep their drags (selecting text); text edits are scroll areas.
        if (qobject_cast<const QLineEdit *>(w))
            return false;
        if (const auto *nested = qobject_cast<const QAbstractScrollArea *>(w)) {
            const DragScroller *inner = of(nested);
            if (!inner || inner->takesDrags())
                return false;
        }
    }
    return takesDrags();
}

// Presses, moves and releases of the area's widgets, each seen first on the widget
// under the mouse and then, while not taken, on its parents in turn. A press is
// judged at its first sight; once it has become the area's drag, its moves and its
// release are the area's alone. A press that never becomes a drag goes on to its
// widget untouched, so taps work as they always do.
bool DragScroller::followMouse(QWidget *widget, QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (event->button() != Qt::LeftButton)
            return false;
        const bool seen = m_pressTarget && widget->isAncestorOf(m_pressTarget) && event->timestamp() == m_pressTime
            && event->globalPosition() == m_pressPos;
        if (seen)
            return false;
        m_pressTarget = widget;
        m_pressTime = event->timestamp();
        m_pressPos = event->globalPosition();
        m_dragging = false;
        m_following = follows(widget);
        if (m_following) {
            m_startOffset = m_hooks.offset ? m_hooks.offset() : m_area->verticalScrollBar()->value();
            if (m_hooks.pressed)
                m_hooks.pressed();
        }
        return false;
    }
    case QEvent::MouseMove:
        return moveDrag(event);
    case QEvent::MouseButtonRelease:
        return event->button() == Qt::LeftButton && endDrag();
    default:
        return false;
    }
}

bool DragScroller::moveDrag(const QMouseEvent *event)
{
    if (!m_following)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        // Its release went elsewhere.
        endDrag();
        return false;
    }
    const QPointF moved = event->globalPosition() - m_pressPos;
    if (!m_dragging) {
        const qreal distance = QApplication::startDragDistance();
        if (std::abs(moved.y()) < distance && std::abs(moved.x()) < distance)
            return false;
        if (std::abs(moved.x()) >= std::abs(moved.y())) {
            // Sideways: the press is left to its widget (a carousel's swipe).
            m_following = false;
            return false;
        }
        m_dragging = true;
        takePress();
    }
    const qreal wanted = m_startOffset - moved.y();
    if (m_hooks.scrollTo) {
        m_hooks.scrollTo(wanted, moved.y());
    } else {
        QScrollBar *bar = m_area->verticalScrollBar();
        bar->setValue(std::clamp(qRound(wanted), bar->minimum(), bar->maximum()));
    }
    return true;
}

bool DragScroller::endDrag()
{
    const bool wasDragging = m_dragging;
    m_following = false;
    m_dragging = false;
    if (wasDragging && m_hooks.ended)
        m_hooks.ended();
    return wasDragging;
}

// The drag is the area's: the controls under the press let go of it (a button
// comes up without clicking), and as the release will not reach them, nothing of
// theirs acts on it.
void DragScroller::takePress()
{
    for (QWidget *w = m_pressTarget; w && w != m_area->viewport(); w = w->parentWidget()) {
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setDown(false);
        if (m_hooks.letGo)
            m_hooks.letGo(w);
    }
}

bool DragScroller::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A widget that left the area keeps the filter but is not followed.
        if (widget && inArea(widget))
            return followMouse(widget, static_cast<QMouseEvent *>(event));
        break;
    }
    case QEvent::ChildAdded: {
        // Sent as the child is parented, before anything can press it.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        auto *widget = qobject_cast<QWidget *>(watched);
        if (child->isWidgetType() && widget && inArea(widget))
            watch(static_cast<QWidget *>(child));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
