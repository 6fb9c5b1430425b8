#include "platform/ClickGate.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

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
    return swallows(mouse);
}

bool ClickGate::swallows(const QMouseEvent *event)
{
    const auto startGesture = [this, event]() {
        m_gestureSwallowed = judgePress(event);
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

bool ClickGate::judgePress(const QMouseEvent *event)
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
        swallowed = swallowed || m_firstPress->swallowed || landsOnNewcomer(pos);
        m_firstPress.reset();
    } else {
        m_firstPress = Press{time, pos, int(event->button()), swallowed};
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
