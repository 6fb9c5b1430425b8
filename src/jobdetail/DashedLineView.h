#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>

// A dashed line (dashes of 4, gaps of 2, round joins) drawn across its parent
// between two points of the parent; it takes no clicks.
class DashedLineView final : public QWidget
{
    Q_OBJECT

public:
    DashedLineView(QWidget *parent, const QLineF &line, const QColor &color, qreal width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineF m_line;
    QColor m_color;
    qreal m_width;
};
