/*
 * A button that asks the service for an SMS code and holds the code for local checking. Three
 * Config factories set how the number is tested, whether a code goes to a registered or an
 * unregistered number, the SMS type, the notices and the look. A tap runs sendValidation: the
 * fields lose focus, the number is tested, and "checkStudentUserByPhone" decides whether the
 * number is registered. sendCode then asks "sendMsgCode", and codeArrived keeps the code together
 * with its number, disables the button and counts down once a second through timerFired. checkCode
 * compares input against the held code and number, and dropCodeUnlessFor clears the code when
 * another number is asked for.
 */
#include "account/SmsCodeButton.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Geometry.h"
#include "util/CJCheckSomeString.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLineEdit>

// Registration: the number must be 11 characters, a code goes only to an unregistered number, the
// SMS type is "1", send failures show a toast, and the countdown is zero-padded.
SmsCodeButton::Config SmsCodeButton::Config::registration()
{
    Config c;
    c.numberTest = NumberTest::ElevenCharacters;
    c.checkBusyText = QStringLiteral("检测账号...");
    c.sendWhenRegistered = false;
    c.hideBusyBeforeSend = true;
    c.sendBusyText = QStringLiteral("发送验证码...");
    c.type = QStringLiteral("1");
    c.sendFailureNotice = Notice::Toast;
    c.padCount = true;
    c.filled = false;
    c.title = QStringLiteral("发送验证码");
    return c;
}

// Password reset: no busy texts, the number must be non-empty and pass the pattern, and a code
// goes only to a registered number.
SmsCodeButton::Config SmsCodeButton::Config::passwordReset()
{
    Config c;
    c.numberTest = NumberTest::NotEmptyThenPattern;
    c.sendWhenRegistered = true;
    c.type = QStringLiteral("2");
    c.sendFailureNotice = Notice::ErrorDisplay;
    c.padCount = false;
    c.filled = false;
    c.title = QStringLiteral("发送验证码");
    return c;
}

// Mobile change: a code goes only to an unregistered number, and a registered one gets the fixed
// refusal text instead of the service message; the button is drawn filled.
SmsCodeButton::Config SmsCodeButton::Config::mobileChange()
{
    Config c;
    c.numberTest = NumberTest::NewNumberElevenCharacters;
    c.checkBusyText = QStringLiteral("检测账号...");
    c.sendWhenRegistered = false;
    c.otherOutcomeText = QStringLiteral("您输入的号码已被注册,请填写其他手机号!");
    c.hideBusyBeforeSend = true;
    c.type = QStringLiteral("2");
    c.sendFailureNotice = Notice::ErrorDisplay;
    c.padCount = false;
    c.filled = true;
    c.title = QStringLiteral("获取验证码");
    return c;
}

SmsCodeButton::SmsCodeButton(const Config &config, QWidget *parent) : Button(parent), m_config(config)
{
    setObjectName(QStringLiteral("codeBtn"));
    setTitle(config.title);
    // A filled button is white on blue with rounded corners; a plain one has grey title text only.
    if (config.filled) {
        setTitleColor(Qt::white);
        setFont(Geometry::systemFont(15));
        setBackgroundColor(Look::accentBlue());
        setBackgroundImageNamed(QStringLiteral("btnhighLightImg"), Highlighted);
        setCornerRadius(7);
    } else {
        setTitleColor(Look::grey80());
        setTitleColor(Look::textGrey(), Highlighted);
        setFont(Geometry::systemFont(14));
    }
    // A tap and the screens' own sendValidation wrappers take the same path.
    connect(this, &QAbstractButton::clicked, this, &SmsCodeButton::sendValidation);
}

void SmsCodeButton::setNumberField(QLineEdit *field)
{
    m_numberField = field;
}

void SmsCodeButton::setFieldsToResign(const QList<QWidget *> &fields)
{
    // The list is replaced, not extended. The entries are held as QPointer, so a destroyed field
    // is skipped at the next tap.
    m_fieldsToResign.clear();
    for (QWidget *field : fields)
        m_fieldsToResign.append(field);
}

// Order matters: with no code held the answer is Wrong, even for another number. Say code "4821"
// is held for 13800000001: checkCode("13800000002", "4821") gives OtherNumber, and
// checkCode("13800000001", "4820") gives Wrong.
SmsCodeButton::CodeCheck SmsCodeButton::checkCode(const QString &number, const QString &typed) const
{
    // An empty code is never a code.
    if (m_code.isEmpty())
        return CodeCheck::Wrong;
    if (number != m_codeNumber)
        return CodeCheck::OtherNumber;
    return typed == m_code ? CodeCheck::Matches : CodeCheck::Wrong;
}

void SmsCodeButton::showNotice(Notice notice, const QString &text)
{
    // Toast goes through UIKongJian; any other notice goes to the HUD error display.
    if (notice == Notice::Toast)
        UIKongJian::showMessage(text);
    else
        HudNotice::showError(text);
}

bool SmsCodeButton::testNumber(const QString &number)
{
    // Each test shows its own notice on failure; false stops the tap before any request.
    switch (m_config.numberTest) {
    case NumberTest::ElevenCharacters:
        if (number.size() != 11) {
            HudNotice::showError(QStringLiteral("手机号格式有误"));
            return false;
        }
        return true;
    case NumberTest::NotEmptyThenPattern:
        if (number.isEmpty()) {
            UIKongJian::showMessage(QStringLiteral("请输入手机号!"));
            return false;
        }
        if (!CJCheckSomeString::checkPhoneNum(number)) {
            HudNotice::showError(QStringLiteral("手机号有误!"));
            return false;
        }
        return true;
    case NumberTest::NewNumberElevenCharacters:
        if (number.size() != 11) {
            // An empty field gets the "enter a new number" text; any other length gets the format
            // text.
            HudNotice::showError(number.isEmpty() ? QStringLiteral("请输入新手机号!")
                                                  : QStringLiteral("手机号格式有误"));
            return false;
        }
        return true;
    }
    // Reached only for a value outside the three cases, and it refuses.
    return false;
}

// A code belongs to the number it was sent to: asking for another number lets
// the held one go.
void SmsCodeButton::dropCodeUnlessFor(const QString &number)
{
    // For example, with a code held for A, asking for B clears both the code and A; asking for A
    // again keeps them.
    if (number != m_codeNumber) {
        m_code.clear();
        m_codeNumber.clear();
    }
}

void SmsCodeButton::sendValidation()
{
    // One check and one code per tap.
    const SendGuard guard(this);
    // When the guard does not grant the send, the tap does nothing at all.
    if (!guard)
        return;
    for (const QPointer<QWidget> &field : std::as_const(m_fieldsToResign)) {
        if (field)
            field->clearFocus();
    }
    // A missing field gives empty text. m_requestedNumber changes only for non-empty text, and it
    // changes even if the number then fails the test.
    const QString number = m_numberField ? m_numberField->text() : QString();
    if (!number.isEmpty())
        m_requestedNumber = number;
    if (!testNumber(number))
        return;
    dropCodeUnlessFor(number);

    // Only configs with a check text show a busy notice; the reset config has none.
    if (!m_config.checkBusyText.isEmpty())
        HudNotice::showMessage(m_config.checkBusyText);
    QPointer<SmsCodeButton> self(this);
    // The check's success handler counts as "not registered" and its failure handler as
    // "registered". A code is sent when that outcome equals sendWhenRegistered: for registration
    // (false), a successful check sends the code.
    auto outcome = [self](bool registered, const QString &msg) {
        if (!self)
            return;
        if (registered == self->m_config.sendWhenRegistered) {
            self->sendCode();
            return;
        }
        // The refusal text is the config's own when it is set, otherwise the service message;
        // numberRefused always carries the service message.
        UIKongJian::showMessage(self->m_config.otherOutcomeText.isEmpty() ? msg : self->m_config.otherOutcomeText);
        emit self->numberRefused(msg);
    };
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("checkStudentUserByPhone"), {{QStringLiteral("telephone"), number}},
        [outcome](const DataModel &model) { outcome(false, model.msg); },
        [outcome](const QString &msg) { outcome(true, msg); }, [](const QString &) {});
}

void SmsCodeButton::sendCode()
{
    // Hides the check's busy notice before the send notice, when the config asks for it.
    if (m_config.hideBusyBeforeSend)
        HudNotice::hideHUD();
    if (!m_config.sendBusyText.isEmpty())
        HudNotice::showMessage(m_config.sendBusyText);
    // The code goes to the number in the field now, and belongs to it.
    const QString number = m_numberField ? m_numberField->text() : QString();
    // The field is read again here, so if it changed during the check, any code held for another
    // number is dropped.
    dropCodeUnlessFor(number);
    QPointer<SmsCodeButton> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("sendMsgCode"), {{QStringLiteral("telephone"), number}, {QStringLiteral("type"), m_config.type}},
        [self, number](const DataModel &model) {
            if (!self)
                return;
            // If there are no records or no "randomCode", a toast is shown, nothing is held and no
            // countdown starts.
            const QString code = TextValue::text(model.record(0), QStringLiteral("randomCode"));
            if (model.recordCount() == 0 || code.isEmpty()) {
                UIKongJian::showMessage(QStringLiteral("未获取到验证码!"));
                return;
            }
            // The service message is shown as success before the code is stored.
            HudNotice::showSuccess(model.msg);
            self->codeArrived(number, code);
        },
        [self](const QString &msg) {
            // Send failures use the config's notice type and show the service message.
            if (self)
                self->showNotice(self->m_config.sendFailureNotice, msg);
        },
        [](const QString &) {});
}

void SmsCodeButton::codeArrived(const QString &number, const QString &code)
{
    m_code = code;
    m_codeNumber = number;
    // Any running countdown is cancelled first, so only one timer drives the title.
    m_timer.cancel();
    m_count = countdownSeconds;
    m_counting = true;
    setEnabled(false);
    setTitle(countdownTitle(), Disabled);
    // Ticks every 1000 ms, bound to this button.
    m_timer = Scheduler::every(this, 1000, [this]() { timerFired(); });
    emit codeReceived();
}

void SmsCodeButton::timerFired()
{
    // The count runs down to 1 and the following tick ends it. Starting at 3, the ticks show 2,
    // then 1, then re-enable the button with "重新获取", so 1 stays up for a full second.
    if (m_count != 1) {
        --m_count;
        setTitle(countdownTitle(), Disabled);
        return;
    }
    m_timer.cancel();
    m_counting = false;
    setEnabled(true);
    setTitle(QStringLiteral("重新获取"));
}

QString SmsCodeButton::countdownTitle() const
{
    // With padCount the width is 2 with '0' fill, so 5 seconds shows as "05"; without it, it shows
    // "5".
    return QStringLiteral("剩余:%1s").arg(m_count, m_config.padCount ? 2 : 1, 10, QLatin1Char('0'));
}
