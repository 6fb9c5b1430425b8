#pragma once

#include "platform/GridCell.h"

#include <QVariant>

class ImageView;

// A grid cell showing one picture, aspect-fit on white, filling the cell. The
// picture comes as an image, as a web address, or as a text "<id>|<address>".
// The image view takes clicks (tapped()), so that a screen can enlarge it.
class UIImageColtoinCell : public GridCell
{
    Q_OBJECT

public:
    explicit UIImageColtoinCell(QWidget *parent = nullptr);

    ImageView *imgView() const { return m_imgView; }

    // A QString "<id>|<address>" loads the address (a text without exactly one "|"
    // changes nothing); a QImage is shown at once; anything else changes nothing.
    void setDataurlImg(const QVariant &dataurlImg);
    // Loads the address; nothing is shown while it loads.
    void setShowImg(const QString &showImg);

    static constexpr const char *reuseIdentifierName = "UIImageColtoinCell";

protected:
    void layoutSubviews() override;

private:
    ImageView *m_imgView = nullptr;
};
