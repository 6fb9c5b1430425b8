#pragma once

#include "platform/Screen.h"

// The root screen of the tab "首页".
class CJHomeViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJHomeViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
