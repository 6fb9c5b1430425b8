/*
 * Shows a white tile with an icon above a grey one-line caption and tells a delegate when it is
 * tapped. The tap reports the caption text, and whether the tile has at least three direct
 * children, both read from the widget tree rather than from the stored pointers. Each call to
 * setViewWithImage adds a new image and a new label.
 */
#include "jobs/CJView.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"

#include <QLabel>
#include <QMouseEvent>

CJView::CJView(const QRectF &frame, QWidget *parent)
    : QWidget(parent), m_viewWidth(frame.width()), m_viewHeight(frame.height())
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    Geometry::setFrame(this, frame);
}

void CJView::setViewWithImage(const QString &imageName, const QString &viewName)
{
    m_imageView = new ImageView(this);
    m_imageView->setImageNamed(imageName);
    // The image lets presses pass through, so the tile itself receives them.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(m_imageView, (m_viewWidth - 40) / 2, 12, 40, 40);
    m_viewName = new QLabel(this);
    m_viewName->setObjectName(QStringLiteral("viewName"));
    m_viewName->setTextFormat(Qt::PlainText);
    m_viewName->setText(viewName);
    m_viewName->setFont(Geometry::systemFont(13));
    m_viewName->setAlignment(Qt::AlignCenter);
    QPalette pal = m_viewName->palette();
    pal.setColor(QPalette::WindowText, Look::textGrey());
    m_viewName->setPalette(pal);
    // The caption sits 12 above the bottom edge. In an 80-high tile it spans 55 to 68.
    Geometry::setFrame(m_viewName, 0, m_viewHeight - 12 - 13, m_viewWidth, 13);
    m_imageView->show();
    m_viewName->show();
}

void CJView::handleTap()
{
    if (!m_delegate)
        return;
    // Direct children come in creation order. After one setViewWithImage the image is first and
    // the caption second, so the caption is read at index 1. The second argument is true only once
    // a third child has been added.
    const QList<QWidget *> parts = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    const QLabel *name = parts.size() >= 2 ? qobject_cast<QLabel *>(parts.at(1)) : nullptr;
    m_delegate->cjViewDidClick(name ? name->text() : QString(), parts.size() >= 3);
}

void CJView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the tile counts as a tap, so a press dragged out and
    // released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTap();
}
