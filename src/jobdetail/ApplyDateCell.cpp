/*
 * Lays out one date row inside a rounded button and repaints it from an ApplyDateModel. The
 * constructor places the labels and the check image inside the button once. setDateModel changes
 * only texts, colours and visibility, so it can run again each time the cell is reused. Taps on
 * the button are sent on with the row the cell shows at that moment.
 */
#include "jobdetail/ApplyDateCell.h"

#include "jobdetail/ApplyDateModel.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// The labels let mouse events through, so a tap on any text still reaches the button beneath.
// Plain text keeps service strings from being read as rich text.
QLabel *rowLabel(QWidget *parent, const QString &name)
{
    QLabel *label = UIKongJian::creatLabeleText(QString(), Look::grey80(), 14);
    label->setParent(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return label;
}

}  // namespace

ApplyDateCell::ApplyDateCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    const qreal W = Geometry::screenWidth();
    // The button's width is the screen width less 15 on each side; for example, 375 gives 345.
    const qreal bw = W - 30;

    m_button = new Button(contentView());
    m_button->setObjectName(QStringLiteral("dateButton"));
    m_button->setBackgroundColor(Qt::white);
    m_button->setCornerRadius(25);
    m_button->setBorder(1.5, Look::accentBlue());
    Geometry::setFrame(m_button, 15, 5, bw, 50);
    // The row is read when the tap happens, not when the cell is built, so a reused cell reports
    // the row it shows now.
    connect(m_button, &QAbstractButton::clicked, this, [this]() { emit buttonTapped(indexPath().row); });

    m_dataLabel = rowLabel(m_button, QStringLiteral("dataLabel"));
    Geometry::setFrame(m_dataLabel, 25, 7, 120, 18);
    m_weekLabel = rowLabel(m_button, QStringLiteral("weekLabel"));
    Geometry::setFrame(m_weekLabel, 25, 25, 100, 18);

    m_timeLabel = rowLabel(m_button, QStringLiteral("timeLabel"));
    m_timeLabel->setAlignment(Qt::AlignCenter);
    // The time label is as wide as the sample span plus 5 points, and its right edge sits 25
    // points inside the button's right edge.
    const qreal tw = Geometry::textSize(QStringLiteral("09:00~18:00"), Geometry::systemFont(14)).width() + 5;
    Geometry::setFrame(m_timeLabel, bw - 25 - tw, 15, tw, 20);

    m_duiHaoImg = new ImageView(m_button);
    m_duiHaoImg->setObjectName(QStringLiteral("duiHaoImg"));
    m_duiHaoImg->setImage(Images::named(QStringLiteral("selectSure")));
    m_duiHaoImg->setContentMode(ImageView::ContentMode::AspectFit);
    m_duiHaoImg->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The check image sits 20 points from the button's right edge and stays hidden until the day
    // is chosen.
    Geometry::setFrame(m_duiHaoImg, bw - 20 - 31.68, 13, 31.68, 24);
    m_duiHaoImg->hide();
}

// All texts and colours are set on every call, so a reused cell keeps nothing from the day it
// showed before.
void ApplyDateCell::setDateModel(const ApplyDateModel &model)
{
    m_dataLabel->setText(model.strdate);
    m_weekLabel->setText(model.strweek);
    m_timeLabel->setText(model.strtime);
    const bool chosen = model.chosen();
    m_button->setBackgroundColor(chosen ? Look::accentBlue() : QColor(Qt::white));
    m_duiHaoImg->setVisible(chosen);
    const QColor text = chosen ? QColor(Qt::white) : Look::grey80();
    setLabelColor(m_dataLabel, text);
    setLabelColor(m_weekLabel, text);
    // A chosen day hides its time span, and the check mark takes its place on the right.
    m_timeLabel->setVisible(!chosen);
}
