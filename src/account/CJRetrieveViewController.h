#pragma once

#include "platform/Screen.h"

// The screen "密码重置", presented full screen over the login screen.
class CJRetrieveViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJRetrieveViewController(QWidget *parent = nullptr);

    void backButtonClick();

protected:
    void viewDidLoad() override;
};
