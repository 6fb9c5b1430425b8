/*
 * Draws a centred dark rounded box with a twelve-spoke spinner or a custom image and an optional
 * wrapped label. It is a child widget that covers its host and lets mouse input pass through to
 * the host. showOn creates a display and can fade it in. hide fades it out and, when the display
 * is marked to be removed on hide, detaches and deletes it. The host's child list is how allOn and
 * topmost find displays, and a scheduler task tied to the widget turns the spinner.
 */
#include "platform/ProgressHud.h"

#include "platform/Animator.h"
#include "platform/Geometry.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// The geometry starts as the host's rect, and the event filter installed on the host keeps it
// matching later resizes.
ProgressHud::ProgressHud(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("progressHud"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setGeometry(host->rect());
    host->installEventFilter(this);
    // The spinner turns while the display is shown.
    Scheduler::every(this, 80, [this]() {
        // Every 80 ms the step advances modulo 12, so 11 wraps to 0. The task is bound to this
        // widget, so the scheduler drops it once the display is destroyed. In CustomView mode it
        // still runs but changes nothing.
        if (m_mode == Mode::Indeterminate) {
            m_spin = (m_spin + 1) % 12;
            updateBox();
        }
    });
}

ProgressHud *ProgressHud::showOn(QWidget *host, bool animated)
{
    if (!host)
        return nullptr;
    auto *hud = new ProgressHud(host);
    hud->show();
    hud->raise();
    if (animated) {
        // The guard turns each fade step into a no-op once the display is deleted. m_hiding stops
        // a fade-in from raising the opacity again after hide() has begun.
        QPointer<ProgressHud> guard(hud);
        Animator::animate(hud, fadeMs, [guard](qreal t) {
            if (guard && !guard->m_hiding)
                guard->setOpacity(t);
        });
    }
    return hud;
}

QList<ProgressHud *> ProgressHud::allOn(QWidget *host)
{
    QList<ProgressHud *> list;
    if (!host)
        return list;
    // Only direct children of the host are searched, in the host's child-list order.
    for (QObject *child : host->children()) {
        if (auto *hud = qobject_cast<ProgressHud *>(child))
            list.append(hud);
    }
    return list;
}

ProgressHud *ProgressHud::topmost(QWidget *host)
{
    const auto list = allOn(host);
    // The last entry of the host's child list is taken. A display that a removing hide has
    // detached is no longer in that list.
    return list.isEmpty() ? nullptr : list.last();
}

void ProgressHud::setLabelText(const QString &text)
{
    m_text = text;
    update();
}

void ProgressHud::setMode(Mode mode)
{
    m_mode = mode;
    update();
}

void ProgressHud::setCustomImage(const QImage &image)
{
    m_image = image;
    update();
}

void ProgressHud::hide(bool animated)
{
    // Set first so that a fade-in still running stops changing the opacity.
    m_hiding = true;
    QPointer<ProgressHud> guard(this);
    auto done = [guard]() {
        // done hides the widget and, if marked, detaches and deletes it. The guard makes it a
        // no-op when the display is already gone.
        if (!guard)
            return;
        guard->QWidget::hide();
        if (guard->m_removeOnHide) {
            // Leave the host's child list at once so that the next hide finds the one below.
            guard->setParent(nullptr);
            guard->deleteLater();
        }
    };
    if (!animated) {
        done();
        return;
    }
    // Opacity is from scaled by 1 - t. Starting from 0.6 at t 0.5, for example, it gives 0.3, so a
    // hide during a fade-in never jumps back up to 1.
    const qreal from = m_opacity;
    Animator::animate(
        this, fadeMs, [guard, from](qreal t) { if (guard) guard->setOpacity(from * (1.0 - t)); }, done);
}

void ProgressHud::hideAfter(qint64 ms, bool animated)
{
    // The delayed task is bound to this display, so it is dropped if the display is destroyed
    // first.
    Scheduler::after(this, ms, [this, animated]() { hide(animated); });
}

bool ProgressHud::eventFilter(QObject *watched, QEvent *event)
{
    // Only the host's resizes are handled, and the event is passed on, not consumed.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ProgressHud::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    updateBox();
}

void ProgressHud::updateBox()
{
    // The display covers its host but paints only its box (unless it dims): a
    // change repaints that box, not everything under the display.
    if (m_dim)
        update();
    else
        update(boxRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

// The text is measured in 16-point bold, wrapped at width minus 80. The box adds 20 pixels of
// padding on each side and 8 pixels between indicator and text. For a 100x20 text: w = 140, h = 37
// + 28 + 40 = 105, side = 140, and the box is centred at ((width - 140) / 2, (height - 105) / 2).
QRectF ProgressHud::boxRect() const
{
    const QFont font = Geometry::boldSystemFont(16);
    const QSizeF text = Geometry::textSize(m_text, font, width() - 80);
    const qreal indicator = m_mode == Mode::CustomView && !m_image.isNull() ? 37 : 37;
    const qreal w = qMax(text.width(), indicator) + 40;
    const qreal h = indicator + (m_text.isEmpty() ? 0 : text.height() + 8) + 40;
    const qreal side = qMax(w, qMin(h, w));
    return QRectF((width() - side) / 2, (height() - h) / 2, side, h);
}

void ProgressHud::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    if (m_dim)
        p.fillRect(rect(), QColor(0, 0, 0, 128));
    const QRectF box = boxRect();
    QPainterPath path;
    path.addRoundedRect(box, 5, 5);
    p.fillPath(path, QColor(0, 0, 0, 204));

    // The indicator is a 37-pixel square, centred horizontally and placed 20 pixels below the box
    // top, matching the space boxRect reserves.
    const QRectF indicator(box.center().x() - 18.5, box.top() + 20, 37, 37);
    if (m_mode == Mode::CustomView && !m_image.isNull()) {
        p.drawImage(indicator, m_image);
    } else {
        // Twelve spokes, the brightest one turning.
        const QPointF c = indicator.center();
        for (int i = 0; i < 12; ++i) {
            // age counts how many steps a spoke is behind the current one. Spoke m_spin is fully
            // opaque (alpha 255). With m_spin 3, the spoke at i = 2 has age 11 and alpha 57.
            const int age = (i - m_spin + 12) % 12;
            QColor color(255, 255, 255, 255 - age * 18);
            p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
            // Spoke i points i*30 degrees clockwise from straight up; y grows downward, hence
            // -cos. Each spoke runs from radius 8 to radius 16.
            const qreal a = qDegreesToRadians(i * 30.0);
            p.drawLine(c + QPointF(qSin(a), -qCos(a)) * 8, c + QPointF(qSin(a), -qCos(a)) * 16);
        }
    }
    if (!m_text.isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(Geometry::boldSystemFont(16));
        // The text rectangle starts 8 pixels below the indicator and keeps 20 pixels of padding at
        // the sides and bottom.
        p.drawText(QRectF(box.left() + 20, indicator.bottom() + 8, box.width() - 40, box.bottom() - indicator.bottom() - 28),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
}
