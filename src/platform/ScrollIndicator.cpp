#include "platform/ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr qreal thickness = 3;
constexpr qreal edgeGap = 2;
constexpr qreal shortest = 24;
constexpr int fadeMs = 600;
}  // namespace

ScrollIndicator::ScrollIndicator(QWidget *host, Qt::Orientation orientation)
    : QWidget(host), m_orientation(orientation)
{
    setObjectName(QStringLiteral("scrollIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background: rgba(0,0,0,100); border-radius: 1px;"));
    hide();
}

ScrollIndicator *ScrollIndicator::attach(QAbstractScrollArea *area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *indicator = new ScrollIndicator(area);
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        QObject::connect(bar, &QScrollBar::valueChanged, indicator, [area, indicator, bar]() {
            const bool vertical = bar == area->verticalScrollBar();
            const QSize view = area->viewport()->size();
            const qreal length = vertical ? view.height() : view.width();
            indicator->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
            indicator->reveal(length, length + bar->maximum(), bar->value(), bar->maximum());
        });
    }
    return indicator;
}

void ScrollIndicator::setShowing(bool showing)
{
    m_showing = showing;
    if (!showing)
        hide();
}

void ScrollIndicator::reveal(qreal view, qreal total, qreal value, qreal maximum)
{
    if (!m_showing || total <= view + 0.5) {
        hide();
        return;
    }
    const qreal length = qMax(shortest, view * view / total);
    const qreal along = (view - length) * std::clamp<qreal>(value / qMax<qreal>(1, maximum), 0, 1);
    const QWidget *host = parentWidget();
    const QRectF bar = m_orientation == Qt::Vertical
        ? QRectF(host->width() - thickness - edgeGap, along + edgeGap, thickness, length - 2 * edgeGap)
        : QRectF(along + edgeGap, host->height() - thickness - edgeGap, length - 2 * edgeGap, thickness);
    setGeometry(bar.toRect());
    show();
    raise();
    m_fade.cancel();
    m_fade = Scheduler::after(this, fadeMs, [this]() { hide(); });
}
