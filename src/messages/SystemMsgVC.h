#pragma once

#include "messages/MessageListVC.h"

// The list of system messages.
class SystemMsgVC final : public MessageListVC
{
    Q_OBJECT

public:
    explicit SystemMsgVC(QWidget *parent = nullptr) : MessageListVC(4, parent) {}
};
