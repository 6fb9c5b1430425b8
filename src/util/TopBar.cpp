/*
 * Builds the top bar as a white child of the screen. The bar holds a centred title and, when a
 * back action is given, a button showing an arrow image. The returned struct points at these
 * widgets, and the bar is their parent.
 */
#include "util/TopBar.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

TopBar TopBar::add(QWidget *screen, const QString &title, std::function<void()> onBack, qreal backWidth)
{
    TopBar t;
    const qreal W = Geometry::screenWidth();
    t.bar = new QWidget(screen);
    t.bar->setObjectName(QStringLiteral("topBar"));
    t.bar->setAttribute(Qt::WA_StyledBackground, true);
    t.bar->setStyleSheet(QStringLiteral("#topBar { background: white; }"));
    Geometry::setFrame(t.bar, 0, 0, W, 64);

    t.titleLabel = UIKongJian::creatLabeleText(title, Look::textGrey(), 18);
    t.titleLabel->setParent(t.bar);
    t.titleLabel->setObjectName(QStringLiteral("titleLabel"));
    t.titleLabel->setAlignment(Qt::AlignCenter);
    // The title spans from x 60 to W − 60, leaving room for the back button; on a 375-point screen
    // it is 255 wide.
    Geometry::setFrame(t.titleLabel, 60, 34, W - 120, 20);

    if (onBack) {
        t.backButton = new Button(t.bar);
        t.backButton->setObjectName(QStringLiteral("backButton"));
        Geometry::setFrame(t.backButton, 0, 20, backWidth, 44);
        auto *arrow = new ImageView(t.backButton);
        arrow->setImageNamed(QStringLiteral("arrow"));
        Geometry::setFrame(arrow, 15, 15, 10, 17);
        // The button is the connection's context, so the back action stops when the button is
        // destroyed.
        QObject::connect(t.backButton, &QAbstractButton::clicked, t.backButton, [onBack]() { onBack(); });
    }

    UIKongJian::addLineSV(t.bar, Look::groupTableBackground(), QRectF(0, 63, W, 0.8));
    t.bar->show();
    return t;
}
