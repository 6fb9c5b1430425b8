#pragma once

#include "platform/Screen.h"

// The followed jobs and followed companies, two pages under a pager.
class MyAttentionVC final : public Screen
{
    Q_OBJECT

public:
    explicit MyAttentionVC(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
