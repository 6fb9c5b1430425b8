#pragma once

#include "platform/GridCell.h"

#include <QVariant>

class Button;
class ImageView;

// A photo of the resume editor's grid with its remove button, or the add slot.
class AddImgCell : public GridCell
{
    Q_OBJECT

public:
    explicit AddImgCell(QWidget *parent = nullptr);

    // Shows the entry: a picture directly, a text "<id>|<address>" loaded from the
    // address, any other text nothing; with the remove button.
    void setUrlorImgdata(const QVariant &entry);
    // The add slot: the plus mark, no remove button.
    void setAddSlot();
    QVariant urlorImgdata() const { return m_entry; }
    bool isAddSlot() const { return m_addSlot; }

    ImageView *img() const { return m_img; }
    ImageView *addImage() const { return m_addImage; }
    Button *clickRemove() const { return m_clickRemove; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    ImageView *m_img = nullptr;
    ImageView *m_addImage = nullptr;
    Button *m_clickRemove = nullptr;
    QVariant m_entry;
    bool m_addSlot = false;
};
