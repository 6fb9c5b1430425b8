/*
 * Lays out one evaluation row on a white background: a 50-point round picture at the top left, a
 * box beside it with the name, the star picture and the comment time, and the wrapped text below
 * from y 68. setEvaluationModel places everything from the screen width and the texts' measured
 * sizes. heightFor uses the same text measure, so the table's row height fits the text.
 */
#include "jobdetail/EvaluationCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

QLabel *plainLabel(const QColor &colour, qreal size, QWidget *parent)
{
    QLabel *label = UIKongJian::creatLabeleText(QString(), colour, size);
    label->setTextFormat(Qt::PlainText);
    label->setParent(parent);
    return label;
}

// Gives the width of a date sample in the 12-point system font, which reserves the time's column.
qreal dateWidth(const QString &sample)
{
    return Geometry::textSize(sample, Geometry::systemFont(12)).width();
}

}  // namespace

EvaluationCell::EvaluationCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    // A white row on the grouped table's grey.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    QWidget *c = contentView();

    m_touXiangImg = new ImageView(c);
    m_touXiangImg->setObjectName(QStringLiteral("touXiangImg"));
    m_touXiangImg->setCornerRadius(25);
    m_touXiangImg->setBorder(1, QColor(237, 237, 237));
    m_touXiangImg->setImageNamed(QStringLiteral("qylogo-2"));
    Geometry::setFrame(m_touXiangImg, 8, 10, 50, 50);

    m_diView = new QWidget(c);
    m_diView->setObjectName(QStringLiteral("diView"));
    m_titleLab = plainLabel(Look::textGrey(), 14, m_diView);
    m_titleLab->setObjectName(QStringLiteral("titleLab"));
    m_titleLab->setWordWrap(true);
    m_titleLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_startImg = new ImageView(m_diView);
    m_startImg->setObjectName(QStringLiteral("startImg"));
    m_timeLab = plainLabel(Look::grey120(), 12, m_diView);
    m_timeLab->setObjectName(QStringLiteral("timeLab"));
    m_timeLab->setWordWrap(true);
    m_timeLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_detailMsgLab = plainLabel(Look::grey80(), 14, c);
    m_detailMsgLab->setObjectName(QStringLiteral("detailMsgLab"));
    m_detailMsgLab->setWordWrap(true);
    m_detailMsgLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString EvaluationCell::starImageName(const QString &level)
{
    // The level text is doubled, so "4" gives "star-8".
    return QStringLiteral("star-%1").arg(TextValue::intValue(level) * 2);
}

qreal EvaluationCell::heightFor(const EvaluationModel &model, qreal width)
{
    // The text is measured at width less 16, the same width it is laid out with from y 68. The 80
    // covers the area above it and leaves 12 under the text.
    return Geometry::textSize(model.content, Geometry::systemFont(14), width - 16).height() + 80;
}

void EvaluationCell::setEvaluationModel(const EvaluationModel &model)
{
    const qreal W = Geometry::screenWidth();
    const QString name = model.name.isEmpty() ? QStringLiteral("无") : model.name;

    ImageLoader::setImage(m_touXiangImg, model.logo, QStringLiteral("imglogo"));

    // The box beside the picture, centred on it, as high as the name plus 20.
    const qreal nameHeight =
        Geometry::textSize(name, Geometry::systemFont(14), W - (dateWidth(QStringLiteral("2016-04-23")) + 80))
            .height();
    const qreal boxWidth = W - 64 - 6;
    const qreal boxHeight = nameHeight + 20;
    // The picture's centre is at y 35 (10 plus half of 50), and the box is centred on it. The box
    // starts at x 64, six past the picture's right edge.
    Geometry::setFrame(m_diView, 64, 35 - boxHeight / 2, boxWidth, boxHeight);

    m_titleLab->setText(name);
    // The title's width leaves room at the right for a date plus 5, where the time sits.
    Geometry::setFrame(m_titleLab, 2, 2, boxWidth - 2 - (5 + dateWidth(QStringLiteral("2016-06-06"))), nameHeight);

    m_starName = starImageName(model.level);
    m_startImg->setImageNamed(m_starName);
    Geometry::setFrame(m_startImg, 2, 2 + nameHeight + 3, 56, 10);

    const qreal timeWidth = dateWidth(QStringLiteral("2016-04-23")) + 5;
    // The time may wrap to two lines. Its height is at most two 12-point lines and never more than
    // the box, and it is centred vertically in the box.
    const qreal timeHeight = qMin(boxHeight, Geometry::textSize(QStringLiteral("2016\n04"), Geometry::systemFont(12)).height());
    m_timeLab->setText(model.commenttime);
    Geometry::setFrame(m_timeLab, boxWidth - 2 - timeWidth, (boxHeight - timeHeight) / 2, timeWidth, timeHeight);

    const qreal contentHeight = Geometry::textSize(model.content, Geometry::systemFont(14), W - 16).height();
    m_detailMsgLab->setText(model.content);
    Geometry::setFrame(m_detailMsgLab, 8, 68, W - 16, contentHeight);
}
