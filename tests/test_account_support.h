#pragma once
// The SMS code around the account screens, as their tests script it or read it.

#include "support/TestSupport.h"

#include <QJsonObject>
#include <QRegularExpression>

// The sending's answer, carrying the code.
inline ServiceReply codeSent(const QString &code)
{
    return ServiceReply::ok({QJsonObject{{"randomCode", code}}}, "验证码已发送");
}

// The number check's answers: the number is not registered yet, or it is.
inline ServiceReply numberFree()
{
    return ServiceReply::ok({}, "该手机号未注册");
}
inline ServiceReply numberTaken()
{
    return ServiceReply::refused("该手机号已注册");
}

// Types the number into the screen's field, taps its code button and waits until
// the service has been asked to send a code once more and the answer has been handled.
inline bool askForCode(AppHarness &h, QWidget *screen, const QString &numberField, const QString &button,
                       const QString &number)
{
    const int sends = h.requestCount("sendMsgCode");
    return typeIn(screen, numberField, number) && clickIn(screen, button) && h.waitForRequests("sendMsgCode", sends + 1);
}

// The code the demo service sent last: it shows as the text of the success display.
inline QString demoSmsCode(const AppHarness &h)
{
    static const QRegularExpression digits(QStringLiteral("验证码(\\d{6})"));
    const QStringList texts = h.hudTexts();
    for (auto it = texts.crbegin(); it != texts.crend(); ++it) {
        const auto m = digits.match(*it);
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}
