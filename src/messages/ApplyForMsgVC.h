#pragma once

#include "messages/MessageListVC.h"

// The list of application messages.
class ApplyForMsgVC final : public MessageListVC
{
    Q_OBJECT

public:
    explicit ApplyForMsgVC(QWidget *parent = nullptr) : MessageListVC(1, parent) {}
};
