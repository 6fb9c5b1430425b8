#pragma once

#include "platform/Screen.h"

// Real-name verification: legal name, identity-card number and the identity
// photos (and the student card and number for students).
class RealNameVC final : public Screen
{
    Q_OBJECT

public:
    explicit RealNameVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setIsStudent(bool isStudent) { m_isStudent = isStudent; }
    bool isStudent() const { return m_isStudent; }

protected:
    void viewDidLoad() override;

private:
    bool m_isStudent = false;
};
