/*
 * Drives the QR sign-in. start checks the day and presents the scanner. The scanner's completion
 * first dismisses it, and only then does scanned check the text and send the modifyWorkingDate
 * request. QPointer guards on the screen and the scanner let each step skip work once its object
 * is gone, and `confirmed` runs only if the screen outlived the request.
 */
#include "work/QrSignIn.h"

#include "net/NetworkRequestObj.h"
#include "platform/QrScanner.h"
#include "platform/Screen.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

#include <QPointer>

namespace QrSignIn {

namespace {

// Runs only after the scanner has gone; an empty optional means the scan was cancelled.
void scanned(QPointer<Screen> screen, const std::optional<QString> &text, const QString &expectedJobCode,
             const std::function<void()> &confirmed)
{
    if (!text) {
        UIKongJian::showMessage(QStringLiteral("已取消!"));
        return;
    }
    // Example: "J1&D" splits into two parts and is accepted; a text with no "&" gives one part and
    // is refused. Parts past the second are ignored.
    const QStringList parts = text->split(QLatin1Char('&'));
    if (parts.size() < 2) {
        UIKongJian::showMessage(QStringLiteral("请确认你扫描的二维码是否正确!"));
        return;
    }
    if (parts.at(0) != expectedJobCode) {
        UIKongJian::showMessage(QStringLiteral("请检查你签到的是否是当前工作!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在签到..."));
    // The scanned parts travel only as form values.
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("modifyWorkingDate"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("jobcode"), parts.at(0)},
         {QStringLiteral("curDate"), parts.at(1)}},
        [screen, confirmed](const DataModel &model) {
            HudNotice::hideHUD();
            HudNotice::showSuccess(model.msg);
            if (screen && confirmed)
                confirmed();
        },
        [](const QString &msg) {
            HudNotice::hideHUD();
            UIKongJian::showMessage(msg);
        },
        [](const QString &) {});
}

}  // namespace

void start(Screen *screen, const QString &day, const QString &expectedJobCode, std::function<void()> confirmed)
{
    if (!screen)
        return;
    // Only a result of 0 from compearNowTime lets the scan go ahead; any other value is refused
    // before the scanner opens.
    if (UIKongJian::compearNowTime(day) != 0) {
        UIKongJian::showMessage(QStringLiteral("只能签到当天工作!"));
        return;
    }
    QrScanner *scanner = QrScanner::create();
    QPointer<Screen> guard(screen);
    QPointer<QrScanner> scannerGuard(scanner);
    scanner->setCompletion([guard, scannerGuard, expectedJobCode, confirmed](const std::optional<QString> &text) {
        auto next = [guard, text, expectedJobCode, confirmed]() {
            if (guard)
                scanned(guard, text, expectedJobCode, confirmed);
        };
        // If the scanner was already destroyed there is nothing to dismiss, so the check runs at
        // once.
        if (scannerGuard)
            scannerGuard->dismissScreen(true, next);
        else
            next();
    });
    screen->presentScreen(scanner, true);
}

}  // namespace QrSignIn
