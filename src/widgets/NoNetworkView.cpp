/*
 * Shows a network-error panel over its host below a 64-point top strip, with a picture and message
 * chosen by an error code and a retry button. Code 1 shows the no-network picture, 2 or 3 the
 * server one; other codes leave the label empty and no picture set. The retry button calls the
 * given callback, if any.
 */
#include "widgets/NoNetworkView.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>

NoNetworkView *NoNetworkView::show(QWidget *host, const QString &codeText, std::function<void()> retry)
{
    auto *panel = new NoNetworkView(host, codeText, std::move(retry));
    // Qualified because the static show() hides the inherited one.
    panel->QWidget::show();
    panel->raise();
    return panel;
}

NoNetworkView::NoNetworkView(QWidget *host, const QString &codeText, std::function<void()> retry) : QWidget(host)
{
    setObjectName(QStringLiteral("NONETVIEW"));
    // The host must be non-null; its size is read here.
    const qreal W = host->width();
    const qreal H = host->height();
    Geometry::setFrame(this, 0, 64, W, H - 64);

    // The items are centred about the panel's centre as the host sees it, taken
    // in the panel's own coordinates.
    const qreal px = W / 2;
    // With a 375 x 800 host: px 187.5 and py 432, so the label is at (87.5, 262), the picture at
    // (127.5, 292) and the button at (127.5, 404).
    const qreal py = 32 + H / 2;

    m_label = UIKongJian::creatLabeleText(QString(), Look::grey120(), 14);
    m_label->setParent(this);
    m_label->setObjectName(QStringLiteral("noNetLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(m_label, px - 100, py - 160 - 10, 200, 20);

    m_picture = new ImageView(this);
    m_picture->setObjectName(QStringLiteral("noNetPicture"));
    Geometry::setFrame(m_picture, px - 60, py - 90 - 50, 120, 100);

    const int code = TextValue::intValue(codeText);
    if (code == 1) {
        m_picture->setImageNamed(QStringLiteral("meiwang"));
        m_label->setText(QStringLiteral("~~(>_<)~~没网啦!!"));
    } else if (code == 2 || code == 3) {
        m_picture->setImageNamed(QStringLiteral("wangluocuowu"));
        m_label->setText(QStringLiteral("~~(>_<)~~找不到服务器..."));
    }

    m_retry = new Button(this);
    m_retry->setObjectName(QStringLiteral("CHONGSHIBTN"));
    m_retry->setTitle(QStringLiteral("点我试试~~"));
    m_retry->setFont(Geometry::systemFont(14));
    m_retry->setTitleColor(Look::grey120());
    m_retry->setTitleColor(QColor(50, 50, 50), Button::Highlighted);
    m_retry->setCornerRadius(18);
    m_retry->setBorder(1, Look::lightGray());
    Geometry::setFrame(m_retry, px - 60, py - 10 - 18, 120, 36);
    // The callback is moved into the slot; an empty one makes the click do nothing.
    connect(m_retry, &QAbstractButton::clicked, this, [retry = std::move(retry)]() {
        if (retry)
            retry();
    });
}

void NoNetworkView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Look::groupTableBackground());
}
