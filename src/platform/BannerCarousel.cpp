/*
 * Shows one ImageView per URL, each sized to the whole widget with only the current one visible,
 * and a PageControl child drawing the dots on top. setImageUrls rebuilds the pages and returns to
 * page 0. scrollToIndex wraps the index, then either snaps or slides two pages, and every path
 * ends in placePages, which lays the pages out again and syncs the dots. The repeating timer, a
 * horizontal drag and a horizontal wheel all turn pages through scrollToIndex. Hand turns restart
 * the timer, so the next automatic turn waits a full interval.
 */
#include "platform/BannerCarousel.h"

#include "platform/Animator.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Length of one slide in ms, given to Animator::animate.
constexpr qint64 slideMs = 300;
constexpr qreal dotSize = 7;
constexpr qreal dotGap = 8;
}  // namespace

// The dots under the pictures: one per page, the current one brighter.
class BannerCarousel::PageControl final : public QWidget
{
public:
    int count = 0;
    int current = 0;
    QColor on;
    QColor off;

    explicit PageControl(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pageControl"));
        // Presses over the dots reach the carousel, so taps and swipes there still turn or report
        // pages.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Zero or one page draws no dots.
        if (count < 2)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // For 3 dots: 3*7 + 2*8 = 37 px, so in a 320 px wide strip the first dot starts at x =
        // 141.5.
        const qreal total = count * dotSize + (count - 1) * dotGap;
        qreal x = (width() - total) / 2;
        for (int i = 0; i < count; ++i, x += dotSize + dotGap) {
            p.setBrush(i == current ? on : off);
            p.drawEllipse(QRectF(x, (height() - dotSize) / 2, dotSize, dotSize));
        }
    }
};

BannerCarousel::BannerCarousel(QWidget *parent) : QWidget(parent), m_dots(new PageControl(this))
{
    setObjectName(QStringLiteral("bannerCarousel"));
    Geometry::setScrollingContent(this);
    // The dot widget keeps its own copies of the colours, so setPageDotColors must update both
    // places.
    m_dots->on = m_dotCurrent;
    m_dots->off = m_dotOther;
}

void BannerCarousel::setImageUrls(const QStringList &urls)
{
    // The slide's step lambda indexes m_pages, so it is stopped before the pages it uses are
    // deleted.
    m_slide.cancel();
    qDeleteAll(m_pages);
    m_pages.clear();
    m_urls = urls;
    for (int i = 0; i < urls.size(); ++i) {
        auto *page = new ImageView(this);
        page->setObjectName(QStringLiteral("bannerPage%1").arg(i));
        page->setContentMode(ImageView::ContentMode::AspectFill);
        page->setAttribute(Qt::WA_TransparentForMouseEvents);
        ImageLoader::setImage(page, urls.at(i), m_placeholder);
        page->show();
        m_pages.append(page);
    }
    // An empty list leaves no pages; restartTimer then schedules nothing.
    m_index = 0;
    placePages(0);
    restartTimer();
    update();
}

void BannerCarousel::setAutoScrollInterval(qint64 ms)
{
    m_interval = ms;
    restartTimer();
}

void BannerCarousel::setPageDotColors(const QColor &current, const QColor &other)
{
    m_dotCurrent = current;
    m_dotOther = other;
    m_dots->on = current;
    m_dots->off = other;
    m_dots->update();
}

void BannerCarousel::restartTimer()
{
    m_timer.cancel();
    // Fewer than two pages, or an interval of zero or less, turns automatic scrolling off.
    if (m_pages.size() < 2 || m_interval <= 0)
        return;
    // Asks for the unwrapped next index; scrollToIndex turns one past the last page into 0.
    m_timer = Scheduler::every(this, m_interval, [this]() { scrollToIndex(m_index + 1, true); });
}

void BannerCarousel::scrollToIndex(int index, bool animated)
{
    const int count = int(m_pages.size());
    if (count == 0)
        return;
    // With 3 pages, index 3 gives 0 and index -1 gives ((-1 % 3) + 3) % 3 = 2.
    const int target = ((index % count) + count) % count;
    m_slide.cancel();
    // Turning to the page already shown, or a non-animated turn, just lays the pages out.
    if (!animated || target == m_index) {
        m_index = target;
        placePages(0);
        update();
        return;
    }
    const int from = m_index;
    // Direction comes from the unwrapped index, so going from page 2 to index 3 (target 0) still
    // slides forward: the old page moves to -w*p and the new one comes in from w*(1-p).
    const int direction = (index > from) ? 1 : -1;
    // The new page slides in from the side it comes from.
    m_slide = Animator::animate(
        this, slideMs,
        [this, from, target, direction](qreal p) {
            const qreal w = width();
            for (int i = 0; i < m_pages.size(); ++i) {
                ImageView *page = m_pages[i];
                if (i == from)
                    page->setGeometry(QRectF(-direction * w * p, 0, w, height()).toRect());
                else if (i == target)
                    page->setGeometry(QRectF(direction * w * (1 - p), 0, w, height()).toRect());
                // During the slide only the leaving and the arriving page are visible.
                page->setVisible(i == from || i == target);
            }
            m_dots->raise();
        },
        [this, target]() {
            // At the end, every page is reset to the full rect and only the target stays visible.
            m_index = target;
            placePages(0);
            update();
        });
}

void BannerCarousel::placePages(qreal shift)
{
    for (int i = 0; i < m_pages.size(); ++i) {
        // Every page gets the same full-size rect; visibility alone picks the page that shows.
        m_pages[i]->setGeometry(QRectF(shift, 0, width(), height()).toRect());
        m_pages[i]->setVisible(i == m_index);
    }
    m_dots->count = int(m_pages.size());
    m_dots->current = m_index;
    // The dot strip is 20 px high and ends 4 px above the bottom edge.
    m_dots->setGeometry(0, height() - 24, width(), 20);
    m_dots->raise();
    m_dots->update();
}

void BannerCarousel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Pages and dots follow the new size.
    placePages(0);
}

void BannerCarousel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a tap or swipe.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position();
}

void BannerCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    const qreal dx = event->position().x() - m_pressPos.x();
    // A move of at least the drag distance turns a page: dragging left (dx < 0) goes forward.
    if (std::abs(dx) >= QApplication::startDragDistance()) {
        scrollToIndex(m_index + (dx < 0 ? 1 : -1), true);
        restartTimer();
        return;
    }
    // A shorter move is a tap, reported only when released inside the widget and pages exist.
    if (rect().contains(event->position().toPoint()) && !m_pages.isEmpty())
        emit itemTapped(m_index);
}

void BannerCarousel::wheelEvent(QWheelEvent *event)
{
    const int dx = event->angleDelta().x();
    if (dx == 0) {
        // A purely vertical wheel is ignored, so Qt passes it on to the parent.
        event->ignore();
        return;
    }
    scrollToIndex(m_index + (dx < 0 ? 1 : -1), true);
    restartTimer();
}
