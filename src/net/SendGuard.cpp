/*
 * Lets each button have only one send at a time. A guard installs an event filter object on the
 * button, records it in a button-to-filter table, and makes the shared handle to that object the
 * current send. Every copy of the handle keeps the filter alive, whether kept by the guard, by
 * requests or by hold(). When the last copy goes, the filter's destructor drops its table entry
 * and its filter, and the button takes taps again.
 */
#include "net/SendGuard.h"

#include <QEvent>
#include <QHash>

namespace {

// A button's send on its way: it eats the button's taps and keys until it ends.
class Held final : public QObject
{
public:
    explicit Held(QWidget *button) : m_button(button) { button->installEventFilter(this); }
    ~Held() override;

    static QHash<const QWidget *, Held *> &all()
    {
        static QHash<const QWidget *, Held *> held;
        return held;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_button;
};

Held::~Held()
{
    // Removes every entry still pointing at this filter; the button's destroyed handler may
    // already have removed it.
    for (auto it = all().begin(); it != all().end();) {
        it = it.value() == this ? all().erase(it) : std::next(it);
    }
    if (m_button)
        m_button->removeEventFilter(this);
}

SendGuard::Hold &currentHold()
{
    static SendGuard::Hold hold;
    return hold;
}

}  // namespace

// A refused guard (null or already held button) keeps m_hold null, so it tests false, and its
// destructor puts back the same current send it found.
SendGuard::SendGuard(QWidget *button) : m_previous(currentHold())
{
    if (!button || isHeld(button))
        return;
    // The shared handle owns the filter object, which has no Qt parent, and deletes it when the
    // last copy ends.
    auto held = std::make_shared<Held>(button);
    Held::all().insert(button, held.get());
    // A button that goes away ends its send's eating of taps at once.
    QObject::connect(button, &QObject::destroyed, held.get(), [key = static_cast<const QWidget *>(button)]() {
        Held::all().remove(key);
    });
    m_hold = held;
    currentHold() = m_hold;
}

SendGuard::~SendGuard()
{
    currentHold() = m_previous;
}

SendGuard::Hold SendGuard::current()
{
    return currentHold();
}

bool SendGuard::isHeld(const QWidget *button)
{
    return button && Held::all().contains(button);
}

SendGuard::Resume::Resume(Hold hold) : m_hold(std::move(hold)), m_previous(currentHold())
{
    if (m_hold)
        currentHold() = m_hold;
}

SendGuard::Resume::~Resume()
{
    if (m_hold)
        currentHold() = m_previous;
}
