/*
 * Shows a followed company's table row. setModel keeps the model, starts loading the logo with the
 * placeholder as fallback, and shows the full name or a notice when the name is empty.
 * prepareForReuse cancels the load and resets the picture, the label and the model, so a recycled
 * row shows nothing of its last company. layoutSubviews sizes everything from the cell's height,
 * and uses rowHeight and the screen width until the cell has a size of its own.
 */
#include "profile/AttentionEnterpriseCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {
// The same image name serves as the first picture, as setModel's fallback and as the reset in
// prepareForReuse.
const QString placeholder = QStringLiteral("imglogo");
}

AttentionEnterpriseCell::AttentionEnterpriseCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *c = contentView();

    m_touXiangImg = new ImageView(c);
    m_touXiangImg->setObjectName(QStringLiteral("touXiangImg"));
    m_touXiangImg->setCornerRadius(8);
    m_touXiangImg->setContentMode(ImageView::ContentMode::AspectFit);
    m_touXiangImg->setImageNamed(placeholder);

    m_companyLab = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 15);
    m_companyLab->setParent(c);
    m_companyLab->setObjectName(QStringLiteral("companyLab"));
    m_companyLab->setTextFormat(Qt::PlainText);
    m_companyLab->setWordWrap(true);
    m_companyLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // This frame only holds until layoutSubviews below places the line again.
    m_line = UIKongJian::addLineSV(c, Look::lineGrey(), QRectF(0, rowHeight - 0.5, Geometry::screenWidth(), 0.5));
    m_line->setObjectName(QStringLiteral("bottomLine"));
    layoutSubviews();
}

void AttentionEnterpriseCell::setModel(const EnterpriseModel &model)
{
    m_model = model;
    ImageLoader::setImage(m_touXiangImg, model.buslogo, placeholder);
    m_companyLab->setText(model.busfullname.isEmpty() ? QStringLiteral("(未获取到公司名称)") : model.busfullname);
}

void AttentionEnterpriseCell::prepareForReuse()
{
    ImageLoader::cancel(m_touXiangImg);
    m_touXiangImg->setImageNamed(placeholder);
    m_companyLab->clear();
    m_model = EnterpriseModel();
}

void AttentionEnterpriseCell::layoutSubviews()
{
    const qreal W = width() > 0 ? width() : Geometry::screenWidth();
    const qreal H = height() > 0 ? height() : rowHeight;
    // The logo is a square inset 8 points on every side: at H = 68 it is 52 by 52 at (8, 8), and
    // the name starts at x = 68.
    const qreal side = qMax<qreal>(0, H - 16);
    Geometry::setFrame(m_touXiangImg, 8, 8, side, side);
    const qreal nameX = 8 + side + 8;
    // The name's 16-point row is centred vertically, (68 - 16) / 2 = 26, and stops 8 points short
    // of the right edge.
    Geometry::setFrame(m_companyLab, nameX, (H - 16) / 2, qMax<qreal>(0, W - 8 - nameX), 16);
    Geometry::setFrame(m_line, 0, H - 1.0, W, 0.5);  // the last whole pixel row
}
