#pragma once

#include "messages/MessageListVC.h"

// The list of wage messages.
class WageMsgVC final : public MessageListVC
{
    Q_OBJECT

public:
    explicit WageMsgVC(QWidget *parent = nullptr) : MessageListVC(2, parent) {}
};
