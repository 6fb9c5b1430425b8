#pragma once

#include "platform/BoxStyle.h"

#include <QImage>
#include <QWidget>

// Shows an image in a content mode, over an optional background colour, with
// optional rounded corners and border. With user interaction on, a click emits tapped().
class ImageView : public QWidget
{
    Q_OBJECT

public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    void setImageNamed(const QString &name);
    QImage image() const { return m_image; }
    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);
    void setUserInteractionEnabled(bool enabled);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::ScaleToFill;
    BoxStyle m_box;
};
