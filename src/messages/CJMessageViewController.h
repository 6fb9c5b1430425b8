#pragma once

#include "platform/Screen.h"

// The root screen of the tab "消息".
class CJMessageViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJMessageViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
