/*
 * Builds a single-choice group inside a given view: showView makes the group, which creates one
 * DanxuanButton per title, tags it with its 1-based position and lays it out two per line. A tap
 * goes through tapped, which clears the mark on every other button, marks the tapped one and
 * passes its tag to the callback. Each button paints its round mark image, then its title through
 * DrawnLines, whose line list comes from drawnLines.
 */
#include "profile/OneChoosebtnView.h"

#include "platform/Geometry.h"
#include "platform/Images.h"
#include "util/Look.h"

#include <QPainter>

DanxuanButton::DanxuanButton(QWidget *parent) : QAbstractButton(parent)
{
    setFont(Geometry::systemFont(15));
}

void DanxuanButton::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void DanxuanButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The mark sits in the left part (insets top 4, left 2, bottom 4), kept square.
    const qreal side = qMax<qreal>(0, height() - 8);
    const QImage mark = Images::named(m_chosen ? QStringLiteral("danxuanh") : QStringLiteral("danxuann"));
    p.drawImage(QRectF(2, 4, side, side), mark);
    p.setPen(Look::textGrey());
    drawLines(p);
}

QList<DrawnLines::Line> DanxuanButton::drawnLines() const
{
    // The title follows the mark.
    const qreal side = qMax<qreal>(0, height() - 8);
    // With the group's button height of 26 the mark side is 18, so the mark fills (2, 4, 18, 18)
    // and the title starts at x = 26.
    return {Line{text(), font(), QRectF(side + 8, 0, width() - side - 8, height()), Qt::AlignLeft | Qt::AlignVCenter}};
}

OneChoosebtnView *OneChoosebtnView::showView(QWidget *view, const QRectF &frame, const QStringList &danxuan,
                                             int yixuan, Callback bstag)
{
    auto *group = new OneChoosebtnView(view, danxuan, yixuan, std::move(bstag));
    Geometry::setFrame(group, frame);
    group->show();
    return group;
}

OneChoosebtnView::OneChoosebtnView(QWidget *parent, const QStringList &titles, int chosen, Callback cb)
    : QWidget(parent), m_callback(std::move(cb))
{
    const QFont font = Geometry::systemFont(15);
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new DanxuanButton(this);
        button->setObjectName(QStringLiteral("danxuan%1").arg(i + 1));
        button->setText(titles.at(i));
        button->setTag(i + 1);
        button->setChosen(i + 1 == chosen);
        const qreal w = Geometry::textSize(titles.at(i), font).width() + 2;
        // Each column's x uses this button's own title width: a second title 40 wide gives w = 42
        // and x = 107, whatever the first title's width. Rows are 36 apart.
        Geometry::setFrame(button, (i % 2) * (w + 65), (i / 2) * 36, w + 38, 26);
        connect(button, &QAbstractButton::clicked, this, [this, button]() { tapped(button); });
        m_buttons.append(button);
    }
}

void OneChoosebtnView::tapped(DanxuanButton *button)
{
    for (DanxuanButton *b : std::as_const(m_buttons))
        b->setChosen(b == button);
    if (m_callback)
        m_callback(button->tag());
}

int OneChoosebtnView::chosen() const
{
    for (DanxuanButton *b : m_buttons) {
        if (b->isChosen())
            return b->tag();
    }
    // Tags start at 1, so 0 cannot be taken for a button.
    return 0;
}
