/*
 * Builds a filter-bar header button from a title label, a small arrow image placed inside that
 * label, and a thin line along the bottom edge. setIsSelect swaps the arrow image and its position
 * at once, then fades the title colour and the line's opacity towards the open or closed targets.
 * It does this by recording the colours showing at that moment and letting an Animator run
 * paintState with a progress value. paintState blends between the recorded start and the target.
 */
#include "jobs/BtnSelect.h"

#include "platform/Animator.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"

#include <QLabel>

namespace {

const QColor closedGrey(80, 80, 80);

void setLabelColour(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QColor blend(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

BtnSelect::BtnSelect(const QRectF &frame, QWidget *parent) : Button(parent)
{
    Geometry::setFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();

    m_labname = new QLabel(this);
    m_labname->setObjectName(QStringLiteral("labname"));
    m_labname->setTextFormat(Qt::PlainText);
    m_labname->setFont(Geometry::systemFont(15));
    m_labname->setAttribute(Qt::WA_TransparentForMouseEvents);
    setLabelColour(m_labname, closedGrey);
    Geometry::setFrame(m_labname, w / 2 - 40, h / 2 - 10, 80, 20);

    // The arrow is a child of the label, so its frame is in label coordinates: x 69 plus width 11
    // ends at 80, the label's right edge.
    m_rightImg = new ImageView(m_labname);
    m_rightImg->setObjectName(QStringLiteral("rightImg"));
    m_rightImg->setImageNamed(QStringLiteral("xialatishi"));
    Geometry::setFrame(m_rightImg, 69, 6, 11, 8);

    m_botLineImg = new QWidget(this);
    m_botLineImg->setObjectName(QStringLiteral("botLineImg"));
    m_botLineImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_botLineImg->setAutoFillBackground(true);
    Geometry::setFrame(m_botLineImg, 0, h - 2, w, 2);
    // m_fromColor is still invalid here, so paintState sets the closed colours directly instead of
    // blending.
    paintState(1.0);
}

void BtnSelect::setTitleName(const QString &titleName)
{
    m_labname->setText(titleName);
}

QString BtnSelect::titleName() const
{
    return m_labname->text();
}

void BtnSelect::setIsSelect(bool isSelect)
{
    m_isSelect = isSelect;
    if (isSelect) {
        m_rightImg->setImageNamed(QStringLiteral("selectup"));
        Geometry::setFrame(m_rightImg, 69, 4, 11, 8);
    } else {
        m_rightImg->setImageNamed(QStringLiteral("xialatishi"));
        Geometry::setFrame(m_rightImg, 69, 6, 11, 8);
    }
    // Starting from what is shown now lets a toggle made mid-animation carry on from the
    // in-between colour rather than jump.
    m_fromColor = m_labname->palette().color(QPalette::WindowText);
    m_fromAlpha = m_lineAlpha;
    // The running animation is stopped first so that two animations never write the colours at
    // once.
    m_change.cancel();
    m_change = Animator::animate(this, changeMs, [this](qreal p) { paintState(p); });
}

void BtnSelect::paintState(qreal progress)
{
    const QColor toColor = m_isSelect ? Look::accentBlue() : closedGrey;
    const qreal toAlpha = m_isSelect ? 1.0 : 0.0;
    setLabelColour(m_labname, m_fromColor.isValid() ? blend(m_fromColor, toColor, progress) : toColor);
    // Example: opening from a line alpha of 0, progress 0.5 gives 0.5; closing from 0.5 at
    // progress 0.5 gives 0.25.
    m_lineAlpha = m_fromColor.isValid() ? m_fromAlpha + (toAlpha - m_fromAlpha) * progress : toAlpha;
    QColor line = Look::accentBlue();
    line.setAlphaF(float(m_lineAlpha));
    QPalette pal = m_botLineImg->palette();
    pal.setColor(QPalette::Window, line);
    m_botLineImg->setPalette(pal);
}
