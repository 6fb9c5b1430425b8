#pragma once

#include "platform/TableView.h"

// A row without content of its own and without highlight; the home list's first
// row, where the banner carousel goes.
class BlankCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit BlankCell(QWidget *parent = nullptr) : TableViewCell(parent)
    {
        setSelectionStyle(SelectionStyle::None);
        setObjectName(QStringLiteral("BlankCell"));
    }
};
