#pragma once

#include "platform/Button.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

class QLineEdit;

// The code button of the screens that ask the service for an SMS code. A tap
// tests the number, asks "checkStudentUserByPhone" whether it is registered and,
// on the outcome the screen wants, asks "sendMsgCode" to send a code to it. The
// reply carries the code, which the button holds for the number it was sent to;
// the button then counts down 60 seconds (disabled, "剩余:60s" … "剩余:1s") before
// it offers "重新获取". The countdown runs on the Scheduler with the button as its
// context, so it ends with the button.
//
// The three screens differ only in their Config.
class SmsCodeButton final : public Button
{
    Q_OBJECT

public:
    enum class Notice {
        Toast,         // UIKongJian::showMessage
        ErrorDisplay,  // HudNotice::showError
    };

    enum class NumberTest {
        // Exactly 11 characters, else the error display "手机号格式有误".
        ElevenCharacters,
        // Not empty, else the toast "请输入手机号!"; the text becomes requestedNumber();
        // then the mobile-number pattern, else the error display "手机号有误!".
        NotEmptyThenPattern,
        // Exactly 11 characters, else the error display "请输入新手机号!" when the field
        // is empty and "手机号格式有误" when it is not.
        NewNumberElevenCharacters,
    };

    struct Config
    {
        NumberTest numberTest = NumberTest::ElevenCharacters;
        QString checkBusyText;  // busy display during the check; empty: none
        // Which outcome of the check goes on to send the code: false the finish
        // (the number is free), true the failure (the number is registered).
        bool sendWhenRegistered = false;
        // The toast when the check goes the other way; empty: the reply's msg.
        QString otherOutcomeText;
        bool hideBusyBeforeSend = false;
        QString sendBusyText;  // busy display while sending; empty: none
        QString type;          // "type" of "sendMsgCode"
        Notice sendFailureNotice = Notice::Toast;
        bool padCount = false;  // "剩余:09s" rather than "剩余:9s"
        bool filled = false;    // the blue filled look rather than a grey text button
        QString title;

        static Config registration();
        static Config passwordReset();
        static Config mobileChange();
    };

    // What a typed code is worth for a number.
    enum class CodeCheck {
        Matches,
        OtherNumber,  // a code is held, but it was sent to another number
        Wrong,        // no code is held, or the typed text differs from it
    };

    explicit SmsCodeButton(const Config &config, QWidget *parent = nullptr);

    // The field whose text is the number.
    void setNumberField(QLineEdit *field);
    // The fields that lose the keyboard when the button is tapped.
    void setFieldsToResign(const QList<QWidget *> &fields);

    // The tap: the whole request (connected to clicked()).
    void sendValidation();

    // The held code and the number it was sent to; empty when none is held.
    QString code() const { return m_code; }
    QString codeNumber() const { return m_codeNumber; }
    CodeCheck checkCode(const QString &number, const QString &typed) const;

    // The number of the last tap with a non-empty number field.
    QString requestedNumber() const { return m_requestedNumber; }

    // Seconds left in the countdown; 0 when not counting.
    int count() const { return m_counting ? m_count : 0; }
    bool isCounting() const { return m_counting; }

    static constexpr int countdownSeconds = 60;

signals:
    // The check went the way that does not send (after its notice).
    void numberRefused(const QString &msg);
    // A code arrived and is held.
    void codeReceived();

private:
    bool testNumber(const QString &number);
    void sendCode();
    void codeArrived(const QString &number, const QString &code);
    void timerFired();
    void showNotice(Notice notice, const QString &text);
    void dropCodeUnlessFor(const QString &number);
    QString countdownTitle() const;

    Config m_config;
    QPointer<QLineEdit> m_numberField;
    QList<QPointer<QWidget>> m_fieldsToResign;
    QString m_code;
    QString m_codeNumber;
    QString m_requestedNumber;
    int m_count = 0;
    bool m_counting = false;
    Scheduler::Handle m_timer;
};
