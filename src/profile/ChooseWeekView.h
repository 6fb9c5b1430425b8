#pragma once

#include "platform/Scheduler.h"

#include <QHash>
#include <QString>
#include <QWidget>

class Button;
class ChooseWeekView;
class QLabel;

// Told when a part of a day is switched on or off.
class ChooseWeeKViewDelegate
{
public:
    virtual ~ChooseWeeKViewDelegate() = default;
    // The day box, the part's code ("1" morning, "2" afternoon, "3" evening) and
    // whether the part is now chosen.
    virtual void weekChoose(ChooseWeekView *view, const QString &time, bool selectState) = 0;
};

// One day of the free-time form: the day's name on the left and the three parts
// of the day "上午", "下午", "晚上" (tags 10, 20, 30) as toggles on the right. The
// box's tag is its day number, 1 (Monday) to 7 (Sunday).
class ChooseWeekView final : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseWeekView(QWidget *parent = nullptr);

    void setDelegate(ChooseWeeKViewDelegate *delegate) { m_delegate = delegate; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }

    QLabel *weekDayLab() const { return m_weekDayLab; }
    Button *morningBtn() const { return m_morningBtn; }
    Button *afternoonBtn() const { return m_afternoonBtn; }
    Button *eveningBtn() const { return m_eveningBtn; }
    // The toggle of a part's code, or nullptr.
    Button *toggleForCode(const QString &code) const;

    // Shows a toggle chosen at once, without telling the delegate (restoring).
    void markChosen(Button *toggle);
    // Switches a toggle (the toggles' action); tags other than 10, 20, 30 do nothing.
    void clickChoose(Button *toggle);

    // Off: the box takes no touches.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interactive; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintToggle(Button *toggle, qreal chosenShare);

    ChooseWeeKViewDelegate *m_delegate = nullptr;
    int m_tag = 0;
    bool m_interactive = true;
    QLabel *m_weekDayLab = nullptr;
    Button *m_morningBtn = nullptr;
    Button *m_afternoonBtn = nullptr;
    Button *m_eveningBtn = nullptr;
    QHash<Button *, Scheduler::Handle> m_fades;  // the colour change under way per toggle
};
