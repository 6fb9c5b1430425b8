/*
 * Builds and lays out one key-value row. The constructor creates a hidden blue mark, the
 * explanation label and the wrapping value label, then fills both labels through the setters. Each
 * setter stores its string, sets the label text and calls placeDetail. placeDetail puts the value
 * to the right of the explanation's current frame and sizes it to the wrapped text, and
 * layoutSubviews runs it again whenever the cell is laid out. Decorations are held through
 * QPointer, so clearDecorations deletes only those still alive, then shows the labels again, hides
 * the mark and turns off the chevron that paintEvent draws.
 */
#include "jobdetail/MSGDetailsCell1.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>

MSGDetailsCell1::MSGDetailsCell1(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_lineImg = UIKongJian::addLineSV(contentView(), Look::accentBlue(), QRectF(7, 13, 6, 14));
    m_lineImg->setObjectName(QStringLiteral("lineImg"));
    m_lineImg->hide();

    m_explainLab = UIKongJian::creatLabeleText(QStringLiteral("说明:"), Look::grey120(), 14);
    m_explainLab->setParent(contentView());
    m_explainLab->setObjectName(QStringLiteral("explainLab"));
    m_explainLab->setTextFormat(Qt::PlainText);
    // The explanation shares the value's first line: both are drawn from the top of
    // the line, so a line taller than the one given grows below it for both and they
    // keep one baseline (centred, the explanation would rise by half the growth).
    m_explainLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_detailLab = UIKongJian::creatLabeleText(QStringLiteral("详情"), Look::textGrey(), 14);
    m_detailLab->setParent(contentView());
    m_detailLab->setObjectName(QStringLiteral("detailLab"));
    m_detailLab->setTextFormat(Qt::PlainText);
    m_detailLab->setWordWrap(true);
    m_detailLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setExplainStr(QStringLiteral("说明:"));
    setDetailStr(QStringLiteral("详情"));
}

void MSGDetailsCell1::setExplainStr(const QString &explainStr)
{
    m_explainStr = explainStr;
    m_explainLab->setText(explainStr);
    // The explanation is as wide as its text plus 5 and is fixed at 16 high at (20, 12), so it
    // stays on one line and the value starts 5 further right.
    const qreal w = Geometry::textSize(explainStr, m_explainLab->font()).width() + 5;
    Geometry::setFrame(m_explainLab, 20, 12, w, 16);
    placeDetail();
}

void MSGDetailsCell1::setDetailStr(const QString &detailStr)
{
    m_detailStr = detailStr;
    m_detailLab->setText(detailStr);
    placeDetail();
}

void MSGDetailsCell1::placeDetail()
{
    const QRectF explain = Geometry::frame(m_explainLab);
    const qreal x = explain.right() + 5;
    // Before the cell has a width the screen width stands in. For example, with a width of 375 and
    // an explanation ending at 80, the value starts at 85 and is 375 - 10 - 85 = 280 wide. The
    // width is clamped at 0 so a long explanation cannot give a negative width.
    const qreal w = qMax<qreal>(0, (width() > 0 ? width() : Geometry::screenWidth()) - 10 - x);
    const qreal h = Geometry::textSize(m_detailStr, m_detailLab->font(), w).height();
    Geometry::setFrame(m_detailLab, x, 11.5, w, h);
}

void MSGDetailsCell1::layoutSubviews()
{
    placeDetail();
}

void MSGDetailsCell1::addDecoration(QWidget *view)
{
    if (!view)
        return;
    // A view is reparented only if needed, so the caller may create it with or without the content
    // view as parent.
    if (view->parentWidget() != contentView())
        view->setParent(contentView());
    m_decorations.append(view);
    view->show();
}

void MSGDetailsCell1::clearDecorations()
{
    // A decoration already destroyed elsewhere reads as null here, and deleting null does nothing.
    for (const QPointer<QWidget> &view : std::as_const(m_decorations))
        delete view.data();
    m_decorations.clear();
    m_explainLab->show();
    m_detailLab->show();
    m_lineImg->hide();
    setDisclosureIndicator(false);
}

QList<QWidget *> MSGDetailsCell1::decorations() const
{
    QList<QWidget *> views;
    for (const QPointer<QWidget> &view : m_decorations) {
        if (view)
            views << view.data();
    }
    return views;
}

void MSGDetailsCell1::setDisclosureIndicator(bool shows)
{
    m_disclosure = shows;
    update();
}

void MSGDetailsCell1::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    if (!m_disclosure)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(199, 199, 204), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // The chevron's point sits 14 from the right edge at mid-height, with arms 6 long above and
    // below it.
    const qreal x = width() - 20;
    const qreal y = height() / 2;
    p.drawPolyline(QPolygonF{QPointF(x, y - 6), QPointF(x + 6, y), QPointF(x, y + 6)});
}
