#pragma once

#include "platform/Screen.h"

// The free-time form: the days and parts of the day the student can work.
class FreeTimeVC final : public Screen
{
    Q_OBJECT

public:
    explicit FreeTimeVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setTimeString(const QString &value) { m_timeString = value; }
    QString timeString() const { return m_timeString; }

protected:
    void viewDidLoad() override;

private:
    QString m_timeString;
};
