#pragma once

#include "platform/Screen.h"

class Button;
class SmsCodeButton;
class TextField;

// The screen "注册", presented full screen over the login screen: a mobile number,
// an SMS code asked for with the code button, a password and the agreement tick.
// "确认注册" sends "register"; the new login data is stored and the
// registration-success screen is presented.
class CJRegisterViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJRegisterViewController(QWidget *parent = nullptr);

    void backButtonClick();
    void sendValidation();
    // The tick's action: turns the tick over.
    void agreementBooL();
    // Turns the tick over from the state given (isAgreementOff()): a tick that is
    // on goes off and greys out and disables the confirm button; a tick that is
    // off goes on and makes the confirm button blue and active again.
    void agree(bool agreementOff);
    void userAgreeBook();
    void sureButtonClick();
    void registerNewUser();
    void nextViewControllor();
    void keyBoardDown();

    // True while the agreement tick is off.
    bool isAgreementOff() const { return m_agree; }
    SmsCodeButton *codeButton() const { return m_codeBtn; }

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setTopView();
    void setBackGroundView();
    void setNextButton();

    TextField *m_phoneText = nullptr;
    TextField *m_codeText = nullptr;
    TextField *m_pwdText = nullptr;
    SmsCodeButton *m_codeBtn = nullptr;
    Button *m_sureBtn = nullptr;
    Button *m_agreeBtn = nullptr;
    bool m_agree = false;
};
