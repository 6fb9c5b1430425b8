#pragma once

#include "platform/Scheduler.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class ImageView;

// The enlarged picture: a full-screen overlay on the key window that turns black
// and shows the picture across the screen's width. The student zooms it with the
// mouse wheel, drags it, and rotates it by dragging with Ctrl, Alt or Meta held;
// any click puts it back where it came from and removes the overlay.
class BigPictureOverlay final : public QWidget
{
    Q_OBJECT

public:
    BigPictureOverlay(const QImage &image, const QRectF &homeFrame, QWidget *parent);

    QImage image() const { return m_image; }
    QRectF homeFrame() const { return m_home; }
    // The enlarged picture's view: its centre and size (without the transform),
    // and the transform applied about its centre.
    QPointF center() const { return m_center; }
    QSizeF boundsSize() const { return m_size; }
    qreal scale() const { return m_scale; }
    qreal rotation() const { return m_rotation; }  // degrees, clockwise
    // The overlay's black, 0 (clear) to 1.
    qreal backgroundAlpha() const { return m_alpha; }
    bool isAnimating() const { return m_animation.isActive(); }
    // Whether a point of the overlay lies on the (transformed) picture.
    bool hitsPicture(const QPointF &point) const;

    // Grows the picture from its home frame to the screen's width (0.26 s).
    void enlarge();
    // Puts it back (0.26 s), undoing zoom and rotation, and removes the overlay.
    void SuoXiao();

    // The gestures: the transform is scaled by a factor, rotated by degrees, or the
    // picture's centre moved by a distance.
    void pinchImage(qreal factor);
    void rotateImage(qreal degrees);
    void panImage(const QPointF &translation);

    static constexpr qint64 animationMs = 260;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Drag { None, Pending, Pan, Rotate };

    QImage m_image;
    QRectF m_home;
    QPointF m_center;
    QSizeF m_size;
    qreal m_scale = 1;
    qreal m_rotation = 0;
    qreal m_alpha = 0;
    Scheduler::Handle m_animation;
    bool m_puttingBack = false;

    Drag m_drag = Drag::None;
    bool m_rotateModifier = false;
    bool m_pressOnPicture = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
};

// Lifting an image view's picture onto a full-screen overlay. One overlay at a
// time: a new enlargement replaces the last one.
class ClickChangeBig final
{
public:
    // Records the view's frame on the key window and enlarges its picture. A view
    // without a picture (or one without width) is left alone.
    static void fangBigTabelView(ImageView *view);
    // The overlay of the last enlargement while it is on screen, or nullptr.
    static BigPictureOverlay *overlay();

private:
    static void addSet(const QImage &image, const QRectF &homeFrame);
};
