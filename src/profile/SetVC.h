#pragma once

#include "platform/Screen.h"

// The settings: mobile number, password, feedback, cooperation, about, logout.
class SetVC final : public Screen
{
    Q_OBJECT

public:
    explicit SetVC(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
