#pragma once

#include "platform/Screen.h"

// The root screen of the tab "我的".
class CJMeViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJMeViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
