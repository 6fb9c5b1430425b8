#pragma once

#include "platform/Screen.h"

class Button;
class TextField;

// The screen "申请保送": the student asks to be recommended to employers at an
// expected pay per day and per hour (studentUser "getBsInfo" reads the stored
// pair, "modifyStudentUserInfo" stores a new one). With both values stored the
// form is locked behind "修改", which empties and unlocks it.
class ApplyForRecommendVC final : public Screen
{
    Q_OBJECT

public:
    explicit ApplyForRecommendVC(QWidget *parent = nullptr);

    void getInfoMsg();
    void sureBtn();
    void keyboardReturn();
    void returnBtn();

    // The form is locked (the button reads "修改").
    bool isLocked() const;

    // A pay: digits, optionally a point and more digits.
    static constexpr const char *payPattern = "^[0-9]+([.][0-9]+){0,1}$";
    static constexpr float maxDayPay = 1000;
    static constexpr float maxHourPay = 200;
    static constexpr qint64 backAfterSuccessMs = 1800;

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setLocked(bool locked);

    TextField *m_moneyTxtDay = nullptr;
    TextField *m_moneyTxtHours = nullptr;
    Button *m_sureBtn = nullptr;
};
