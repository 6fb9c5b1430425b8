#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// Alerts (a centred box) and action sheets (a list at the bottom) on the key
// window's alert layer. The callback receives the index of the tapped button in
// the order given (the cancel button, when there is one, is given first).
//
// Test seam: setNextAnswer(i) makes the next alert answer itself with button i
// as soon as control returns to the event loop, without waiting for a click.
class AlertView final : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Alert, ActionSheet };
    using Callback = std::function<void(int buttonIndex)>;

    struct Record
    {
        Style style;
        QString title;
        QString message;
        QStringList buttons;
        int tag;
    };

    static AlertView *show(const QString &title, const QString &message, const QStringList &buttons,
                           Callback onButton = {}, int tag = 0);
    static AlertView *showActionSheet(const QString &title, const QStringList &buttons, Callback onButton = {},
                                      int tag = 0);

    int tag() const { return m_record.tag; }
    const Record &record() const { return m_record; }
    // Acts as if the button at index had been tapped.
    void answer(int index);

    // Test seam
    static void setNextAnswer(int buttonIndex);
    static const QList<Record> &shown();
    static void resetForTests();
    static AlertView *current();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    AlertView(Style style, const QString &title, const QString &message, const QStringList &buttons, Callback cb,
              int tag);
    void build();
    static AlertView *present(AlertView *alert);

    Record m_record;
    Callback m_callback;
    QWidget *m_box = nullptr;
    bool m_answered = false;
};
