#pragma once

#include "platform/Scheduler.h"

#include <QStringList>
#include <QWidget>

class ImageView;

// A row of pictures shown one at a time, turning to the next one by itself every
// few seconds and wrapping around, with a page control of dots at the bottom. A
// click reports the index of the picture shown; a horizontal drag or wheel turns
// pages by hand.
class BannerCarousel final : public QWidget
{
    Q_OBJECT

public:
    explicit BannerCarousel(QWidget *parent = nullptr);

    // The pictures' addresses, in order; the first one shows.
    void setImageUrls(const QStringList &urls);
    QStringList imageUrls() const { return m_urls; }
    void setPlaceholder(const QString &imageName) { m_placeholder = imageName; }
    void setAutoScrollInterval(qint64 ms);
    void setPageDotColors(const QColor &current, const QColor &other);

    int currentIndex() const { return m_index; }
    // Shows a page (wrapping around), sliding when animated.
    void scrollToIndex(int index, bool animated);

signals:
    void itemTapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void restartTimer();
    void placePages(qreal shift);

    class PageControl;
    PageControl *m_dots;
    QStringList m_urls;
    QList<ImageView *> m_pages;
    QString m_placeholder;
    QColor m_dotCurrent = Qt::white;
    QColor m_dotOther = QColor(255, 255, 255, 110);
    int m_index = 0;
    qint64 m_interval = 4000;
    Scheduler::Handle m_timer;
    Scheduler::Handle m_slide;
    QPointF m_pressPos;
    bool m_pressed = false;
};
