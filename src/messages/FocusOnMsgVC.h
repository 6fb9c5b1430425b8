#pragma once

#include "messages/MessageListVC.h"

// The list of follow messages.
class FocusOnMsgVC final : public MessageListVC
{
    Q_OBJECT

public:
    explicit FocusOnMsgVC(QWidget *parent = nullptr) : MessageListVC(0, parent) {}
};
