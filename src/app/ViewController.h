#pragma once

#include "platform/Screen.h"

// The launch gate: shows the login screen when no user id is stored, otherwise
// opens the main screen 0.1 s later.
class ViewController final : public Screen
{
    Q_OBJECT

public:
    explicit ViewController(QWidget *parent = nullptr);

    // Opens the main screen.
    void zhuye();

protected:
    void viewDidLoad() override;
};
