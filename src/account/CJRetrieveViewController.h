#pragma once

#include "platform/Screen.h"

class Button;
class SmsCodeButton;
class TextField;

// The screen "密码重置", presented full screen over the login screen: the
// registered number receives an SMS code; with the code and a new password the
// screen looks up the user id of the number and sets the new password for it.
class CJRetrieveViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJRetrieveViewController(QWidget *parent = nullptr);

    void backButtonClick();
    void getIdCodeButtonClick();
    void sureBtn();
    void keyBoardDown() {}

    // The number of the last code request, and the user id found for the number.
    QString phoneNum() const;
    QString userid() const { return m_userid; }
    SmsCodeButton *codeButton() const { return m_codeBtn; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setTopView();
    void setBackGroundView();
    void changePassword(const QString &password);

    TextField *m_nameText = nullptr;
    TextField *m_codeText = nullptr;
    TextField *m_paswdTxt = nullptr;
    SmsCodeButton *m_codeBtn = nullptr;
    Button *m_sureBtn = nullptr;
    QString m_userid;
};
