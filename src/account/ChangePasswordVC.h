#pragma once

#include "platform/Screen.h"

class Button;
class TextField;

// The screen "修改密码" of a logged-in student, pushed from the settings: the
// current password, the new one and the new one again. A successful change logs
// the student out: the stored password and user id go and a new launch gate is
// presented over this screen.
class ChangePasswordVC final : public Screen
{
    Q_OBJECT

public:
    explicit ChangePasswordVC(QWidget *parent = nullptr);

    // Hides the topmost display and pops the screen, animated.
    void returnBtn();
    void sureBtn();
    void keyboardReturn() {}

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TextField *m_oldPsw = nullptr;
    TextField *m_newPsd = nullptr;
    TextField *m_againPsd = nullptr;
    Button *m_sureBtn = nullptr;
};
