#pragma once

#include "platform/Screen.h"

// The screen "注册", presented full screen over the login screen.
class CJRegisterViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJRegisterViewController(QWidget *parent = nullptr);

    void backButtonClick();

protected:
    void viewDidLoad() override;
};
