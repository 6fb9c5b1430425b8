/*
 * Lays out one comment row. The constructor builds an avatar, a box that holds the name, time and
 * stars, and the comment text. setModel fills these and lays them out again at once. rowHeight
 * gives the table the height that layoutSubviews expects: the text starts at y 70 and takes the
 * rest of the row.
 */
#include "work/WorkPJCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

// The width of a sample text in the 12-point system font. It sizes the time column, whatever time
// is actually shown.
qreal dateWidth(const char *sample)
{
    return Geometry::textSize(QString::fromLatin1(sample), Geometry::systemFont(12)).width();
}

}  // namespace

WorkPJCell::WorkPJCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_touXiangImg = new ImageView(content);
    m_touXiangImg->setCornerRadius(25);
    m_touXiangImg->setBorder(1, QColor(237, 237, 237));
    m_touXiangImg->setContentMode(ImageView::ContentMode::AspectFill);
    m_touXiangImg->setImageNamed(QStringLiteral("qylogo-2"));

    m_diView = new QWidget(content);
    m_titleLab = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 14);
    m_titleLab->setParent(m_diView);
    m_titleLab->setTextFormat(Qt::PlainText);
    m_titleLab->setWordWrap(true);
    m_titleLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_timeLab = UIKongJian::creatLabeleText(QString(), Look::grey120(), 12);
    m_timeLab->setParent(m_diView);
    m_timeLab->setTextFormat(Qt::PlainText);
    m_timeLab->setWordWrap(true);
    m_timeLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_startImg = new ImageView(m_diView);
    m_starName = QStringLiteral("star-8");
    m_startImg->setImageNamed(m_starName);
    m_startImg->setContentMode(ImageView::ContentMode::AspectFit);

    m_detailMsgLab = UIKongJian::creatLabeleText(QString(), Look::grey80(), 14);
    m_detailMsgLab->setParent(content);
    m_detailMsgLab->setObjectName(QStringLiteral("detailMsgLab"));
    m_detailMsgLab->setTextFormat(Qt::PlainText);
    m_detailMsgLab->setWordWrap(true);
    m_detailMsgLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

qreal WorkPJCell::rowHeight(const PingLunModel &model)
{
    const qreal W = Geometry::screenWidth();
    return Geometry::textSize(model.content, Geometry::systemFont(14), W - 24).height() + 80;
}

void WorkPJCell::setModel(const PingLunModel &model)
{
    m_model = model;
    ImageLoader::setImage(m_touXiangImg, model.logo, QStringLiteral("imglogo"));
    m_titleLab->setText(model.nickname.isEmpty() ? QStringLiteral("无") : model.nickname);
    m_timeLab->setText(model.commenttime);
    // level is read as an integer and doubled into the star image name, so a level of 3 selects
    // "star-6".
    m_starName = QStringLiteral("star-%1").arg(2 * TextValue::intValue(model.level));
    m_startImg->setImageNamed(m_starName);
    m_detailMsgLab->setText(model.content);
    // Laying out here, and not only on resize, sizes the name box to the new name.
    layoutSubviews();
}

void WorkPJCell::layoutSubviews()
{
    const qreal W = width();
    const qreal screenW = Geometry::screenWidth();
    const qreal d = dateWidth("2016-04-23");
    const qreal e = dateWidth("2016-06-06");
    Geometry::setFrame(m_touXiangImg, 8, 12, 50, 50);
    // The name wraps at the screen width less the date column and 80, not at the cell's own width.
    const qreal nameH =
        Geometry::textSize(m_titleLab->text(), Geometry::systemFont(14), screenW - (d + 80)).height();
    const qreal boxW = qMax<qreal>(0, W - 6 - 64);
    const qreal boxH = nameH + 20;
    // The box is centred on y 37, beside the 50-point avatar at y 12, so a taller name grows it
    // both up and down. Example: nameH 17 gives boxH 37 and y 18.5.
    Geometry::setFrame(m_diView, 64, 37 - boxH / 2, boxW, boxH);
    Geometry::setFrame(m_timeLab, boxW - 2 - (d + 5), 0, d + 5, boxH);
    Geometry::setFrame(m_titleLab, 2, 2, qMax<qreal>(0, boxW - 2 - 5 - e), nameH);
    Geometry::setFrame(m_startImg, 2, 2 + nameH + 3, 56, 10);
    // The text fills from y 70 to the bottom. Because rowHeight adds 80 to the text height, about
    // 10 points stay free below it.
    Geometry::setFrame(m_detailMsgLab, 12, 70, qMax<qreal>(0, W - 24), qMax<qreal>(0, height() - 70));
}
