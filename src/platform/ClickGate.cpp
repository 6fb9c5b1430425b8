#include "platform/ClickGate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<ClickGate> g_gate;
int g_transitions = 0;

// Lives as long as a transition: deleted when its animation ends, or with the
// animation's context.
class TransitionHold final : public QObject
{
public:
    explicit TransitionHold(QObject *context) : QObject(context) { ++g_transitions; }
    ~TransitionHold() override { --g_transitions; }
};

// The widget a mouse event that reached watched goes to: for a window, its widget's
// child at the point (as Qt hands it on); a widget takes its own events.
QWidget *targetOf(QObject *watched, const QPointF &globalPos)
{
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched);
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowHandle() == watched) {
            QWidget *child = window->childAt(window->mapFromGlobal(globalPos).toPoint());
            return child ? child : window;
        }
    }
    return nullptr;
}

// Adds the children of widget that take clicks at pos (in widget), and theirs, as
// Qt looks for the widget under the pointer.
void collectAt(QWidget *widget, const QPoint &pos, QList<QPointer<QWidget>> &out)
{
    for (QObject *object : widget->children()) {
        if (!object->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(object);
        if (child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_TransparentForMouseEvents)
            || !child->geometry().contains(pos))
            continue;
        out.append(child);
        collectAt(child, pos - child->pos(), out);
    }
}

// Every widget, in every window, that lies at the point and takes clicks there.
QList<QPointer<QWidget>> widgetsAt(const QPointF &globalPos)
{
    QList<QPointer<QWidget>> out;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const QPoint pos = window->mapFromGlobal(globalPos).toPoint();
        if (!window->isVisible() || !window->rect().contains(pos))
            continue;
        out.append(window);
        collectAt(window, pos, out);
    }
    return out;
}

// Whether the widget still lies at the point and takes clicks there.
bool takesClicksAt(const QWidget *widget, const QPointF &globalPos)
{
    if (!widget || !widget->isVisible() || !QRectF(widget->rect()).contains(widget->mapFromGlobal(globalPos)))
        return false;
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return false;
    }
    return true;
}

}  // namespace

void ClickGate::install()
{
    if (g_gate || !qApp)
        return;
    g_gate = new ClickGate(qApp);
    qApp->installEventFilter(g_gate);
}

void ClickGate::broughtOnScreen(QWidget *widget)
{
    // Only what comes between the presses of a double click counts.
    if (!g_gate || !g_gate->m_firstPress || !widget)
        return;
    auto &newcomers = g_gate->m_newcomers;
    newcomers.removeAll(nullptr);
    if (!newcomers.contains(widget))
        newcomers.append(widget);
}

Scheduler::Handle ClickGate::transition(QObject *context, qint64 durationMs, Animator::Step step, Animator::Done done)
{
    QPointer<QObject> hold(new TransitionHold(context));
    return Animator::animate(context, durationMs, std::move(step), [hold, done = std::move(done)]() {
        delete hold.data();
        if (done)
            done();
    });
}

bool ClickGate::inTransition()
{
    return g_transitions > 0;
}

bool ClickGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window (a dialog, a popup) is something new on screen.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            broughtOnScreen(static_cast<QWidget *>(watched));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    if (!event->spontaneous())
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (watched->isWindowType()) {
        m_windowEventType = event->type();
        m_windowEventTime = mouse->timestamp();
    } else if (!watched->isWidgetType()
               || (event->type() == m_windowEventType && mouse->timestamp() == m_windowEventTime)) {
        // Judged on its way through the window (and let through there).
        return false;
    }
    return swallows(mouse, watched);
}

bool ClickGate::swallows(const QMouseEvent *event, QObject *watched)
{
    const auto startGesture = [this, event, watched]() {
        m_gestureSwallowed = judgePress(event, targetOf(watched, event->globalPosition()));
        m_inGesture = true;
        m_gesturePress = event->timestamp();
        return m_gestureSwallowed;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Another button of the gesture under way goes with it.
        if (m_inGesture && event->buttons() != event->button())
            return m_gestureSwallowed;
        return startGesture();
    case QEvent::MouseButtonDblClick:
        // Qt's double-click event of the press under way goes with that press; one
        // without it (a widget gets the double click in place of the second press) is
        // that press.
        if (m_inGesture && event->timestamp() == m_gesturePress)
            return m_gestureSwallowed;
        return startGesture();
    case QEvent::MouseButtonRelease: {
        const bool swallowed = m_inGesture && m_gestureSwallowed;
        if (event->buttons() == Qt::NoButton)
            m_inGesture = false;
        return swallowed;
    }
    default:
        // A move without buttons comes after a release that went elsewhere.
        if (event->buttons() == Qt::NoButton)
            m_inGesture = false;
        return m_inGesture && m_gestureSwallowed;
    }
}

bool ClickGate::judgePress(const QMouseEvent *event, QWidget *target)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const quint64 time = event->timestamp();
    const QPointF pos = event->globalPosition();
    const qreal distance = hints->mouseDoubleClickDistance();
    const bool secondOfDouble = m_firstPress && int(event->button()) == m_firstPress->button
        && time >= m_firstPress->timestamp
        && time - m_firstPress->timestamp < quint64(hints->mouseDoubleClickInterval())
        && qAbs(pos.x() - m_firstPress->globalPos.x()) <= distance
        && qAbs(pos.y() - m_firstPress->globalPos.y()) <= distance;
    bool swallowed = inTransition();
    if (secondOfDouble) {
        swallowed = swallowed || m_firstPress->swallowed || landsOnNewcomer(pos) || landsOnUncovered(target);
        m_firstPress.reset();
    } else {
        m_firstPress = Press{time, pos, int(event->button()), swallowed, target, widgetsAt(pos)};
    }
    m_newcomers.clear();
    return swallowed;
}

bool ClickGate::landsOnNewcomer(const QPointF &globalPos) const
{
    for (const QPointer<QWidget> &widget : m_newcomers) {
        if (widget && widget->isVisible() && QRectF(widget->rect()).contains(widget->mapFromGlobal(globalPos)))
            return true;
    }
    return false;
}

bool ClickGate::landsOnUncovered(QWidget *target) const
{
    // Only what lay under the first press, below what it pressed, counts; and only
    // when what it pressed has gone from there (a second press beside a control that
    // stays lands on what lay around it, and goes there).
    const Press &first = *m_firstPress;
    if (!target || target == first.target || !first.beneath.contains(target))
        return false;
    return !takesClicksAt(first.target, first.globalPos);
}
