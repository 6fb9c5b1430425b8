#pragma once

#include <QColor>
#include <QWidget>

// A row of stars showing a rating as the chosen share of all stars, 0 to 1. The
// user sets it by clicking or dragging across the stars, in half stars: a point on
// the left half of a star chooses half of it, on the right half the whole star,
// left of the first star nothing. Every change, by the user or the program, is
// reported once through scoreChanged().
class StarRatingView final : public QWidget
{
    Q_OBJECT

public:
    explicit StarRatingView(int numberOfStars = 5, QWidget *parent = nullptr);

    int numberOfStars() const { return m_count; }
    // The share of all stars, 0 to 1 (clamped), in steps of half a star or finer.
    qreal score() const { return m_score; }
    void setScore(qreal share);
    // The share that a point at x (widget coordinates) chooses.
    qreal shareAt(qreal x) const;

    void setColors(const QColor &chosen, const QColor &empty);
    void setUserInteractionEnabled(bool enabled) { m_interactive = enabled; }

signals:
    void scoreChanged(qreal share);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_count;
    qreal m_score = 0;
    bool m_interactive = true;
    bool m_dragging = false;
    QColor m_chosen = QColor(255, 168, 0);
    QColor m_empty = QColor(214, 214, 214);
};
