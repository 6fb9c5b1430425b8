#pragma once

#include "messages/MessageListVC.h"

// The list of withdrawal messages.
class WithdeawalMsgVC final : public MessageListVC
{
    Q_OBJECT

public:
    explicit WithdeawalMsgVC(QWidget *parent = nullptr) : MessageListVC(3, parent) {}
};
