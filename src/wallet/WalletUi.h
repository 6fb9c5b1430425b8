#pragma once

#include <QJsonValue>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class Button;
class QLabel;
class Screen;

// Building blocks the wallet's screens share.
namespace WalletUi {

// A plain-text label at a frame in its parent.
QLabel *label(QWidget *parent, const QString &text, const QColor &color, qreal font, const QRectF &frame,
              bool bold = false);
// A main button: accent background, white title of `font` points, the pressed
// image "btnhighLightImg", rounded corners.
Button *mainButton(QWidget *parent, const QString &title, const QRectF &frame, const QString &objectName,
                   qreal font = 16, qreal radius = 8);
// Hides the topmost display and pops the screen, animated, when it is on top of its stack.
void popScreen(Screen *screen);
// The round back-to-top button of the lists, bottom right, hidden at start.
Button *addBackToTop(QWidget *screen, std::function<void()> action);
// "%.2f" of an amount of money.
QString money(double amount);

}  // namespace WalletUi

// The logged-in student's wallet values in the user defaults: each key is the
// user id followed by a suffix.
namespace WalletKeys {

inline constexpr const char *yue = "YUE";                // the balance as the wallet shows it
inline constexpr const char *chengYiJin = "CHENGYIJIN";  // the earnest money
inline constexpr const char *zhiFuBao = "ZHIFUBAO";      // the bound Alipay account id
inline constexpr const char *weiXin = "WEIXIN";          // the bound WeChat account id

QString key(const char *suffix);
bool isStored(const char *suffix);
// The stored value as text (a number in its shortest form); the empty text when none.
QString text(const char *suffix);
// The stored value read as an amount of money; 0 when none.
double amount(const char *suffix);
// A reply value as it should be stored: numbers as numbers, anything else as text.
QVariant storable(const QJsonValue &value);

}  // namespace WalletKeys
