#pragma once

#include "platform/Screen.h"

class Button;
class QLabel;
class SmsCodeButton;
class TextField;

// The screen "更换手机号" of a logged-in student, pushed from the settings: the
// current number, a new number that receives an SMS code, and the code. The new
// number is sent with "modifyStudentUserInfo" and becomes the login number.
class ChangeMobileVC final : public Screen
{
    Q_OBJECT

public:
    explicit ChangeMobileVC(QWidget *parent = nullptr);

    // Hides the topmost display and pops the screen, animated.
    void returnBtn();
    void sendValidation();
    void sureBtn();
    void keyboardReturn() {}

    SmsCodeButton *codeButton() const { return m_getMaBtn; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_oldPhone = nullptr;
    TextField *m_newPhone = nullptr;
    TextField *m_yanZhengMa = nullptr;
    SmsCodeButton *m_getMaBtn = nullptr;
    Button *m_sureBtn = nullptr;
};
