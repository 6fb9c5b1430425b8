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

}  // namespace

void ClickGate::install()
{
    if (g_gate || !qApp)
        return;
    g_gate = new ClickGate(qApp);
    qApp->installEventFilter(g_gate);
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

bool ClickGate::continuesSeries(const QMouseEvent *press)
{
    // A press that joined a series is its latest; the first keeps the series' own stamp.
    if (!g_gate || !press || !g_gate->m_series)
        return false;
    const Series &series = *g_gate->m_series;
    return series.lastTimestamp == press->timestamp() && series.timestamp != press->timestamp();
}

bool ClickGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    bool swallowed = false;
    if (event->spontaneous()) {
        if (watched->isWindowType()) {
            m_windowEventType = event->type();
            m_windowEventTime = mouse->timestamp();
            swallowed = swallows(mouse, watched);
        } else if (watched->isWidgetType()
                   && (event->type() != m_windowEventType || mouse->timestamp() != m_windowEventTime)) {
            // Not judged on its way through a window.
            swallowed = swallows(mouse, watched);
        }
    }
    if (!swallowed)
        noteRoute(mouse, watched);
    return swallowed;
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
    const bool joinsSeries = m_series && int(event->button()) == m_series->button
        && time >= m_series->lastTimestamp
        && time - m_series->lastTimestamp < quint64(hints->mouseDoubleClickInterval())
        && qAbs(pos.x() - m_series->lastPos.x()) <= distance
        && qAbs(pos.y() - m_series->lastPos.y()) <= distance;
    bool swallowed = inTransition();
    if (joinsSeries) {
        swallowed = swallowed || m_series->swallowed || !reachesFirstControl(target);
        m_series->lastTimestamp = time;
        m_series->lastPos = pos;
    } else {
        m_series = Series{time, int(event->button()), swallowed, {}, time, pos};
    }
    return swallowed;
}

void ClickGate::noteRoute(const QMouseEvent *event, QObject *watched)
{
    // Qt offers a press to the widget under the pointer, then to each parent in turn
    // until one takes it (these later offers are not spontaneous).
    if (!m_series || m_series->swallowed || event->timestamp() != m_series->timestamp
        || !watched->isWidgetType()
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return;
    auto *widget = static_cast<QWidget *>(watched);
    if (!m_series->route.contains(widget))
        m_series->route.append(widget);
}

bool ClickGate::reachesFirstControl(QWidget *target) const
{
    // The press goes from target up the way the first went, to the same control; a
    // widget that was not on that way (a newcomer, a row scrolled there, a control
    // built again) or a control that went (deleted, hidden, moved away, made to let
    // clicks through) is somewhere else.
    const QList<QPointer<QWidget>> &route = m_series->route;
    if (!target || !route.contains(target))
        return false;
    const QWidget *control = route.last();
    return control && (control == target || control->isAncestorOf(target));
}
