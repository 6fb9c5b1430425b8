#include "messages/CJMessageViewController.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

CJMessageViewController::CJMessageViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJMessageViewController"));
}

void CJMessageViewController::viewDidLoad()
{
    setBackgroundColor(Look::backgroundGrey());
    const qreal W = Geometry::screenWidth();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#topBar { background: white; }"));
    Geometry::setFrame(bar, 0, 0, W, 64);
    QLabel *title = UIKongJian::creatLabeleText(QStringLiteral("消息"), Look::textGrey(), 18);
    title->setParent(bar);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(title, 60, 34, W - 120, 20);
    UIKongJian::addLineSV(bar, Look::groupTableBackground(), QRectF(0, 63, W, 0.8));
}
