#pragma once

#include "platform/GridCell.h"

#include <QVariant>

class Button;
class ImageView;
class QLabel;

// One photo slot of the real-name screen: a bordered square for the photo, the
// plus mark while the slot is empty, and a caption under it.
class IdCardCell : public GridCell
{
    Q_OBJECT

public:
    explicit IdCardCell(QWidget *parent = nullptr);

    // Shows the entry: a picture unchanged, an address text loaded from there, the
    // empty text (or nothing) the empty slot with its plus mark.
    void setImgorurl(const QVariant &entry);
    QVariant imgorurl() const { return m_imgorurl; }
    // True while the slot shows no picture of its own or from an address.
    bool isEmptySlot() const;

    ImageView *idcimg() const { return m_idcimg; }
    ImageView *addImage() const { return m_addImage; }
    QLabel *tishiLab() const { return m_tishiLab; }
    // Made hidden; the real-name screen never offers removing a slot's photo.
    Button *clickRemove() const { return m_clickRemove; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    ImageView *m_idcimg = nullptr;
    ImageView *m_addImage = nullptr;
    QLabel *m_tishiLab = nullptr;
    Button *m_clickRemove = nullptr;
    QVariant m_imgorurl;
};
