#pragma once

#include "account/SmsCodeButton.h"

#include <QRectF>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
class TextField;

// Building blocks of the account screens' forms.
namespace AccountForm {

// A grey label in the system font of `font` points on the screen, at a frame.
QLabel *addLabel(QWidget *screen, const QString &text, qreal font, const QRectF &frame);

// A text field on the screen (inner margin, clear button), named for tests. The
// return key ends its editing, then calls onReturn.
TextField *addField(QWidget *screen, const QString &placeholder, const QString &objectName, qreal font,
                    std::function<void()> onReturn);

// The rows that registration and the password reset share, in the same places:
// the number, the SMS code with its button behind a vertical line, a password.
struct CodeRows
{
    TextField *number = nullptr;
    TextField *code = nullptr;
    TextField *password = nullptr;
    SmsCodeButton *codeButton = nullptr;
};

struct CodeRowTexts
{
    QString numberName;
    QString codeName;
    QString passwordLabel;
    qreal passwordLabelWidth = 0;
    QString passwordPlaceholder;
    QString passwordName;
};

// Adds the rows; the code button takes the number from the number field and the
// three fields lose the keyboard when it is tapped.
CodeRows addCodeRows(QWidget *screen, const SmsCodeButton::Config &config, const CodeRowTexts &texts,
                     std::function<void()> onReturn);

}  // namespace AccountForm
