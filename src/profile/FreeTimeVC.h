#pragma once

#include "platform/Screen.h"
#include "profile/ChooseWeekView.h"

#include <QList>
#include <QStringList>

class Button;
class ScrollView;

// The free-time form "空闲时间": seven day boxes with a toggle for each part of the
// day. Each chosen part is an entry "<day>-<part>" (day 1 Monday to 7 Sunday, part
// 1 morning, 2 afternoon, 3 evening); the entries travel joined by "," in the order
// they were chosen. A stored or just saved choice is shown locked ("修改").
class FreeTimeVC final : public Screen, public ChooseWeeKViewDelegate
{
    Q_OBJECT

public:
    explicit FreeTimeVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setTimeString(const QString &value) { m_timeString = value; }
    QString timeString() const { return m_timeString; }

    // Saves (editable) or unlocks the form (locked).
    void sureBtn();
    // Hides the topmost display and pops the screen, animated; nothing is saved.
    void returnBtn();

    // ChooseWeeKViewDelegate
    void weekChoose(ChooseWeekView *view, const QString &time, bool selectState) override;

    // Inspection
    QStringList dataDayAry() const { return m_dataDayAry; }
    ChooseWeekView *dayBox(int day) const { return m_boxes.value(day - 1); }
    bool isLocked() const;

protected:
    void viewDidLoad() override;

private:
    void setBoxesInteractive(bool interactive);

    QString m_timeString;
    QStringList m_dataDayAry;
    ScrollView *m_scrollView = nullptr;
    QList<ChooseWeekView *> m_boxes;
    Button *m_sureBtn = nullptr;
};
