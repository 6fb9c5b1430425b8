#pragma once

#include "platform/Screen.h"

// The root screen of the tab "工作".
class CJWorkViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJWorkViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
