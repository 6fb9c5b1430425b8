#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

// One send per tap. A form's send action begins with a guard on its send button:
//
//     const SendGuard guard(m_sureBtn);
//     if (!guard)
//         return;  // the last send of this button has not been answered yet
//
// From then until the send has been answered, the button takes no tap (its look
// stays as it is) and a new guard on it is refused, so the action, however it is
// reached, sends nothing more. The send lasts while the guard lives, while any
// request that the request client starts under it is on its way, and while the
// callbacks of those requests run (requests they start belong to the same send),
// and as long as a copy of hold() is kept, for a step that ends the send later
// (a delayed return, a payment sheet). Once all of these have ended, the button
// works again.
class SendGuard final
{
public:
    using Hold = std::shared_ptr<void>;

    explicit SendGuard(QWidget *button);
    ~SendGuard();
    SendGuard(const SendGuard &) = delete;
    SendGuard &operator=(const SendGuard &) = delete;

    // False when the button's last send is still on its way.
    explicit operator bool() const { return m_hold != nullptr; }
    // Keeps the send going while the copy lives.
    Hold hold() const { return m_hold; }

    // The send that requests started now belong to (none outside a send).
    static Hold current();
    // Whether a send of the button is on its way.
    static bool isHeld(const QWidget *button);

    // The request client's side: while a reply's callbacks run, the send the
    // request belonged to is the current one again.
    class Resume final
    {
    public:
        explicit Resume(Hold hold);
        ~Resume();
        Resume(const Resume &) = delete;
        Resume &operator=(const Resume &) = delete;

    private:
        Hold m_hold;
        Hold m_previous;
    };

private:
    Hold m_hold;
    Hold m_previous;
};
