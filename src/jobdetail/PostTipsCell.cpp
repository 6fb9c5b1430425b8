/*
 * Builds the safety-tip cell with a white rounded box with a grey border. A vertical dashed line
 * at three fifths of the box's width splits it: the fee warning is on the left, and the report
 * label with the telephone button is on the right. The heading label sits across the box's top
 * edge. Every position is derived from the screen width, measured in fifths of the box.
 */
#include "jobdetail/PostTipsCell.h"

#include "jobdetail/DashedLineView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>

namespace {

// The rounded, bordered box that clips what it holds.
class TipBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Look::lineGrey(), 0.8));
        p.setBrush(Qt::white);
        // The rectangle is inset by half the 0.8 pen width, so the antialiased border is not cut
        // off at the widget's edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4), 10, 10);
    }
};

}  // namespace

// The same fixed text serves as the button's title and as the text measured for the button's
// width.
QString PostTipsCell::reportTelephone()
{
    return QStringLiteral("400-820-6655");
}

PostTipsCell::PostTipsCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    const qreal W = Geometry::screenWidth();
    // u is one fifth of the box, which spans the screen width less a 10 margin on each side. For
    // example W = 375 gives u = 71, so the dashed line is at x = 213 inside the box.
    const qreal u = (W - 20) / 5;
    Geometry::setFrame(this, 0, 0, W, 70);
    const QFont font = Geometry::systemFont(14);

    m_diView = new TipBox(contentView());
    m_diView->setObjectName(QStringLiteral("diView"));
    Geometry::setFrame(m_diView, 10, 13, W - 20, 70);
    new DashedLineView(m_diView, QLineF(3 * u, 3, 3 * u, 69), Look::lineGrey(), 0.8);

    m_tishiLab = UIKongJian::creatLabeleText(QStringLiteral("岗位提示"), Look::textGrey(), 14);
    m_tishiLab->setParent(contentView());
    m_tishiLab->setObjectName(QStringLiteral("tishiLab"));
    m_tishiLab->setAlignment(Qt::AlignCenter);
    // The heading is filled white so that it hides the box border it crosses: it spans y 4 to 22,
    // and the box's top edge is at 13.
    m_tishiLab->setAutoFillBackground(true);
    QPalette pal = m_tishiLab->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_tishiLab->setPalette(pal);
    // In content coordinates the heading's centre is 1.5u − 40 + 50 = 1.5u + 10, which is 1.5u
    // inside the box, the middle of the left three fifths.
    Geometry::setFrame(m_tishiLab, 1.5 * u - 40, 4, 100, 18);

    m_mesLab = UIKongJian::creatLabeleText(QStringLiteral("若企业提出任何收费要求请一律拒绝,并向我们举报"),
                                           Look::grey120(), 14);
    m_mesLab->setParent(m_diView);
    m_mesLab->setObjectName(QStringLiteral("mesLab"));
    m_mesLab->setAlignment(Qt::AlignCenter);
    m_mesLab->setWordWrap(true);
    Geometry::setFrame(m_mesLab, 8, 15, 3 * u - 16, 36);

    const QString report = QStringLiteral("举报电话");
    const qreal w = Geometry::textSize(report, font).width();
    m_jubaoLab = UIKongJian::creatLabeleText(report, Look::textGrey(), 14);
    m_jubaoLab->setParent(m_diView);
    m_jubaoLab->setObjectName(QStringLiteral("jubaoLab"));
    // The label's centre is jx + w/2 = 4u − 1, close to the middle of the right part, which runs
    // from 3u to 5u.
    const qreal jx = 4 * u - (w + 22) / 2 + 10;
    Geometry::setFrame(m_jubaoLab, jx, 15, w, 18);

    m_phoneNumBtn = UIKongJian::creatBtnTitle(reportTelephone(), QString(), QString(), Qt::transparent,
                                              Look::accentBlue(), 14);
    m_phoneNumBtn->setParent(m_diView);
    m_phoneNumBtn->setObjectName(QStringLiteral("phoneNumBtn"));
    const qreal bw = Geometry::textSize(reportTelephone(), font).width() + 10;
    // The button is centred on the same x as the label above it and is 10 wider than its text.
    Geometry::setFrame(m_phoneNumBtn, jx + w / 2 - bw / 2, 36, bw, 18);

    // Keeps the heading above the box so its white fill covers the border.
    m_tishiLab->raise();
}
