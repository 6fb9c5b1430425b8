/*
 * Shows an image view's picture enlarged on a full-screen overlay on the key window and lets the
 * user move, zoom and rotate it. fangBigTabelView reads the picture and its frame, and addSet
 * replaces any earlier overlay and calls enlarge(), which animates the centre, size and black veil
 * from that frame to a full-width, centred picture. Mouse drags and wheel turns change the centre,
 * rotation and scale, and paintEvent draws through one transform built from them. A click without
 * dragging calls SuoXiao, which animates all of it back and deletes the overlay; gestures are
 * blocked from then on.
 */
#include "widgets/ClickChangeBig.h"

#include "platform/Animator.h"
#include "platform/AppWindow.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QWheelEvent>
#include <QtMath>

namespace {

// The slot of the last enlargement.
QPointer<BigPictureOverlay> g_overlay;

// Zoom per mouse-wheel notch.
constexpr qreal zoomPerNotch = 1.1;

}  // namespace

// The overlay starts at the home frame with alpha 0, so its first paint shows the picture in place
// and no veil.
BigPictureOverlay::BigPictureOverlay(const QImage &image, const QRectF &homeFrame, QWidget *parent)
    : QWidget(parent), m_image(image), m_home(homeFrame), m_center(homeFrame.center()), m_size(homeFrame.size())
{
    setObjectName(QStringLiteral("bigPictureOverlay"));
    setMouseTracking(false);
}

// Translate, then rotate, then scale: the picture is drawn centred on the origin, so it turns and
// zooms about its own centre.
static QTransform pictureTransform(const QPointF &center, qreal scale, qreal rotation)
{
    QTransform t;
    t.translate(center.x(), center.y());
    t.rotate(rotation);
    t.scale(scale, scale);
    return t;
}

// The point is mapped back into the picture's local space and tested against its unscaled bounds;
// a singular transform counts as a miss.
bool BigPictureOverlay::hitsPicture(const QPointF &point) const
{
    bool invertible = false;
    const QTransform inverse = pictureTransform(m_center, m_scale, m_rotation).inverted(&invertible);
    if (!invertible)
        return false;
    const QPointF local = inverse.map(point);
    return QRectF(-m_size.width() / 2, -m_size.height() / 2, m_size.width(), m_size.height()).contains(local);
}

void BigPictureOverlay::enlarge()
{
    const qreal W = width();
    const qreal H = height();
    const QSizeF natural = m_image.deviceIndependentSize();
    const QPointF fromCenter = m_center;
    const QSizeF fromSize = m_size;
    const QPointF toCenter(W / 2, H / 2);
    // Full width with the aspect kept: a 400 x 300 picture on a 375-wide screen ends at 375 x
    // 281.25.
    const QSizeF toSize(W, W * natural.height() / natural.width());
    QPointer<BigPictureOverlay> self(this);
    m_animation = Animator::animate(this, animationMs, [self, fromCenter, fromSize, toCenter, toSize](qreal t) {
        if (!self)
            return;
        self->m_center = fromCenter + (toCenter - fromCenter) * t;
        self->m_size = fromSize + (toSize - fromSize) * t;
        self->m_alpha = t;
        self->update();
    });
}

void BigPictureOverlay::SuoXiao()
{
    // It runs once; a still-running enlarge is cancelled so the way back starts from the current
    // in-between state.
    if (m_puttingBack)
        return;
    m_puttingBack = true;
    m_animation.cancel();
    m_drag = Drag::None;
    const QPointF fromCenter = m_center;
    const QSizeF fromSize = m_size;
    const qreal fromScale = m_scale;
    const qreal fromRotation = m_rotation;
    const qreal fromAlpha = m_alpha;
    const QPointF toCenter = m_home.center();
    const QSizeF toSize = m_home.size();
    QPointer<BigPictureOverlay> self(this);
    m_animation = Animator::animate(
        this, animationMs,
        [self, fromCenter, fromSize, fromScale, fromRotation, fromAlpha, toCenter, toSize](qreal t) {
            if (!self)
                return;
            self->m_center = fromCenter + (toCenter - fromCenter) * t;
            self->m_size = fromSize + (toSize - fromSize) * t;
            // Scale returns to 1, rotation to 0 and the veil to clear: from scale 2 and 90
            // degrees, t = 0.5 gives 1.5 and 45.
            self->m_scale = fromScale + (1.0 - fromScale) * t;
            self->m_rotation = fromRotation * (1.0 - t);
            self->m_alpha = fromAlpha * (1.0 - t);
            self->update();
        },
        [self]() {
            if (!self)
                return;
            self->hide();
            self->deleteLater();
        });
}

void BigPictureOverlay::pinchImage(qreal factor)
{
    // Factors of zero or below are ignored; zooming multiplies, so one notch in and one out
    // restore the scale.
    if (factor > 0) {
        m_scale *= factor;
        update();
    }
}

void BigPictureOverlay::rotateImage(qreal degrees)
{
    m_rotation += degrees;
    update();
}

void BigPictureOverlay::panImage(const QPointF &translation)
{
    m_center += translation;
    update();
}

void BigPictureOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_alpha > 0) {
        QColor veil(Qt::black);
        veil.setAlphaF(float(qBound<qreal>(0, m_alpha, 1)));
        p.fillRect(rect(), veil);
    }
    if (m_image.isNull() || m_size.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(pictureTransform(m_center, m_scale, m_rotation));
    // Aspect-fit inside the view's bounds.
    const QSizeF fitted = m_image.deviceIndependentSize().scaled(m_size, Qt::KeepAspectRatio);
    p.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()), m_image);
}

void BigPictureOverlay::mousePressEvent(QMouseEvent *event)
{
    // Every mouse event is accepted so it does not go on to the parent layer. The modifier is read
    // at the press only, so pressing or releasing it mid-drag does not change the mode.
    event->accept();
    if (event->button() != Qt::LeftButton || m_puttingBack)
        return;
    m_drag = Drag::Pending;
    m_pressPos = m_lastPos = event->position();
    m_pressOnPicture = hitsPicture(event->position());
    m_rotateModifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void BigPictureOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_drag == Drag::None || m_puttingBack || isAnimating())
        return;
    const QPointF pos = event->position();
    if (m_drag == Drag::Pending) {
        // Moves shorter than the system drag distance still count as a click.
        if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // The gestures belong to the picture: a drag that starts beside it does nothing.
        m_drag = !m_pressOnPicture ? Drag::None : (m_rotateModifier ? Drag::Rotate : Drag::Pan);
        // A drag beside the picture stays Pending with no hit, so each later move is ignored too,
        // and its release is no click because it moved.
        if (m_drag == Drag::None) {
            m_drag = Drag::Pending;
            m_pressOnPicture = false;
            m_lastPos = pos;
            return;
        }
    }
    if (m_drag == Drag::Pan) {
        panImage(pos - m_lastPos);
    } else if (m_drag == Drag::Rotate) {
        const QPointF a = m_lastPos - m_center;
        const QPointF b = pos - m_center;
        // The angle swept about the picture's centre; remainder keeps it within ±180 so crossing
        // the atan2 seam does not jump: 179° to -179° gives -358, which becomes 2.
        const qreal degrees = qRadiansToDegrees(std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x()));
        rotateImage(std::remainder(degrees, 360.0));
    }
    m_lastPos = pos;
}

void BigPictureOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Only a press that never became a drag and stayed within the drag distance puts the picture
    // back; clicks during an animation are ignored.
    const bool moved = (event->position() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    const Drag drag = m_drag;
    m_drag = Drag::None;
    // A click anywhere, also on the picture, puts it back.
    if (drag == Drag::Pending && !moved && !isAnimating())
        SuoXiao();
}

void BigPictureOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (m_puttingBack || isAnimating() || !hitsPicture(event->position()))
        return;
    // One notch is 120 units: 240 gives factor 1.1² = 1.21, and -120 gives about 0.909.
    const qreal notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        pinchImage(std::pow(zoomPerNotch, notches));
}

void ClickChangeBig::fangBigTabelView(ImageView *view)
{
    if (!view)
        return;
    const QImage image = view->image();
    // Null views and empty pictures are ignored, which also keeps the natural width used in
    // enlarge above zero.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    addSet(image, Geometry::frameInWindow(view));
}

BigPictureOverlay *ClickChangeBig::overlay()
{
    // The pointer becomes null once the overlay has been deleted.
    return g_overlay;
}

void ClickChangeBig::addSet(const QImage &image, const QRectF &homeFrame)
{
    AppWindow *window = AppWindow::keyWindow();
    if (!window)
        return;
    // The earlier overlay goes immediately, whatever state it is in.
    if (g_overlay) {
        g_overlay->hide();
        g_overlay->deleteLater();
    }
    QWidget *layer = window->contentLayer();
    auto *overlay = new BigPictureOverlay(image, homeFrame, layer);
    overlay->setGeometry(layer->rect());
    overlay->show();
    overlay->raise();
    // The slot is set before enlarging so overlay() returns the new overlay at once.
    g_overlay = overlay;
    overlay->enlarge();
}
