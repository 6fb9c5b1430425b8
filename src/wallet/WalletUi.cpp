/*
 * Implements the shared wallet helpers and the per-user value store. The widget factories each
 * parent, place and show their widget in one call, so callers only keep the pointer. The
 * back-to-top button starts hidden and runs its action on click. The WalletKeys functions build
 * every key as the user id followed by a suffix, and read the stored values back as text or
 * amounts.
 */
#include "wallet/WalletUi.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace WalletUi {

QLabel *label(QWidget *parent, const QString &text, const QColor &color, qreal font, const QRectF &frame, bool bold)
{
    QLabel *l = UIKongJian::creatLabeleText(text, color, font);
    l->setParent(parent);
    // Plain text, so reply text containing markup is shown literally and not rendered.
    l->setTextFormat(Qt::PlainText);
    // Bold replaces the factory's font with a bold system font of the same size.
    if (bold)
        l->setFont(Geometry::boldSystemFont(font));
    Geometry::setFrame(l, frame);
    l->show();
    return l;
}

Button *mainButton(QWidget *parent, const QString &title, const QRectF &frame, const QString &objectName, qreal font,
                   qreal radius)
{
    Button *b = UIKongJian::creatBtnTitle(title, QString(), QStringLiteral("btnhighLightImg"), Look::accentBlue(),
                                          Qt::white, font);
    b->setParent(parent);
    b->setObjectName(objectName);
    b->setCornerRadius(radius);
    Geometry::setFrame(b, frame);
    b->show();
    return b;
}

void popScreen(Screen *screen)
{
    // The HUD is hidden in every case, even when nothing is popped.
    HudNotice::hideHUD();
    if (!screen)
        return;
    // Pops only when this screen is on top, so a call from a screen that has another pushed above
    // it removes nothing.
    if (NavigationController *nav = screen->navigationController(); nav && nav->topScreen() == screen)
        nav->popScreen(true);
}

Button *addBackToTop(QWidget *screen, std::function<void()> action)
{
    auto *button = new Button(screen);
    button->setObjectName(QStringLiteral("zhiDingBtn"));
    // Half-transparent black normally (alpha 128 of 255), and a darker image (alpha 153) while
    // pressed.
    button->setBackgroundColor(QColor(0, 0, 0, 128));
    button->setCornerRadius(20);
    button->setBackgroundImage(UIKongJian::createImageWithColor(QColor(0, 0, 0, 153)), Button::Highlighted);
    // A 40×40 button with its left edge 50 points from the right; on a 375-wide screen x is 375 −
    // 50 = 325, so its right edge is 10 points in.
    Geometry::setFrame(button, Geometry::screenWidth() - 30 - 20, Geometry::screenHeight() - 60 - 20, 40, 40);
    auto *icon = new ImageView(button);
    icon->setImageNamed(QStringLiteral("zhiding"));
    // The icon ignores the mouse so taps on it reach the button underneath.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(icon, 10, 10, 20, 20);
    // The screen is the connection's context, so the action is dropped along with the screen.
    QObject::connect(button, &QAbstractButton::clicked, screen, [action]() { action(); });
    button->hide();
    return button;
}

QString money(double amount)
{
    // Always two decimals, rounded: 12.5 gives "12.50", 3.456 gives "3.46".
    return QString::asprintf("%.2f", amount);
}

}  // namespace WalletUi

namespace WalletKeys {

QString key(const char *suffix)
{
    // The user id with the suffix appended, e.g. id "42" with "YUE" gives "42YUE".
    return UIKongJian::huoquUserid() + QString::fromLatin1(suffix);
}

bool isStored(const char *suffix)
{
    return UIKongJian::takeDataForUesrdefaults(key(suffix)).isValid();
}

QString text(const char *suffix)
{
    const QVariant value = UIKongJian::takeDataForUesrdefaults(key(suffix));
    if (!value.isValid())
        return QString();
    // Numeric variants go through numberText for their shortest form, and every other type is
    // converted with toString.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return TextValue::numberText(value.toDouble());
    default:
        return value.toString();
    }
}

double amount(const char *suffix)
{
    // Reads through text(), so a stored number and a stored numeric string yield the same amount.
    return TextValue::doubleValue(text(suffix));
}

QVariant storable(const QJsonValue &value)
{
    // Numbers stay doubles so that text() later formats them through numberText rather than as raw
    // reply text.
    if (value.isDouble())
        return value.toDouble();
    return TextValue::describe(value);
}

}  // namespace WalletKeys
