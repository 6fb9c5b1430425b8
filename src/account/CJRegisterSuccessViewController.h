#pragma once

#include "platform/Screen.h"

// The screen "注册成功", presented full screen over the registration screen once
// the account exists: "完善个人信息" opens the resume editor, "跳过" the main screen.
class CJRegisterSuccessViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJRegisterSuccessViewController(QWidget *parent = nullptr);

    void backButtonClick();
    void perfectUserInfo();
    void jumpAction();

protected:
    void viewDidLoad() override;

private:
    void setTopView();
};
