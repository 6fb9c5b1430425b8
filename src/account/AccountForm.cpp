/*
 * Lays out the form pieces that account screens share, at fixed point coordinates from the screen
 * width. addLabel and addField each create a widget through UIKongJian, parent it to the screen
 * and place or wire it. addCodeRows uses both to build three rows spaced 44 points apart, with
 * separator lines between them and the SMS code button on the right of the code row. Only once all
 * three fields exist does it tie the button to them.
 */
#include "account/AccountForm.h"

#include "platform/Geometry.h"
#include "platform/TextField.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace AccountForm {

namespace {
// This is the thickness of every separator line drawn here.
constexpr qreal lineThickness = 0.8;
}

QLabel *addLabel(QWidget *screen, const QString &text, qreal font, const QRectF &frame)
{
    QLabel *label = UIKongJian::creatLabeleText(text, Look::textGrey(), font);
    label->setParent(screen);
    Geometry::setFrame(label, frame);
    return label;
}

TextField *addField(QWidget *screen, const QString &placeholder, const QString &objectName, qreal font,
                    std::function<void()> onReturn)
{
    TextField *field = UIKongJian::creatTextFieldTxtColor(Look::textGrey(), placeholder, font);
    field->setParent(screen);
    field->setObjectName(objectName);
    // The connection's context is the screen, so it ends when the screen goes. An empty onReturn
    // is allowed, and then the key only clears focus.
    QObject::connect(field, &TextField::shouldReturn, screen, [field, onReturn]() {
        field->clearFocus();
        if (onReturn)
            onReturn();
    });
    return field;
}

CodeRows addCodeRows(QWidget *screen, const SmsCodeButton::Config &config, const CodeRowTexts &texts,
                     std::function<void()> onReturn)
{
    const qreal W = Geometry::screenWidth();
    const QColor line = Look::groupTableBackground();
    // Fields start at x = 100: a 16 margin, then the 50-wide label, then a 34 gap.
    const qreal fieldX = 16 + 50 + 34;
    CodeRows rows;

    // Each row sits 16 + 28 = 44 below the previous one, giving label tops at 107, 151 and 195.
    // Each 30-tall field is placed at labelY + 8 - 15, which centres it on the label's midline;
    // for example 107 + 8 - 15 = 100.
    const qreal numberY = 107;
    addLabel(screen, QStringLiteral("手机号"), 16, QRectF(16, numberY, 50, 16));
    rows.number = addField(screen, QStringLiteral("请输入手机号"), texts.numberName, 16, onReturn);
    Geometry::setFrame(rows.number, fieldX, numberY + 8 - 15, W - 16 - fieldX, 30);
    // The separator heights 138, 181 and 226 are fixed numbers and do not follow numberY.
    UIKongJian::addLineSV(screen, line, QRectF(17, 138, W - 17, lineThickness));

    const qreal codeY = numberY + 16 + 28;
    addLabel(screen, QStringLiteral("验证码"), 16, QRectF(16, codeY, 50, 16));
    // The vertical line and the button both start at x = W - 96 and y = 138. The button is 42.5
    // tall, so it ends at 180.5, just above the line at 181.
    UIKongJian::addLineSV(screen, line, QRectF(W - 96, 138, lineThickness, 42.5));
    rows.codeButton = new SmsCodeButton(config, screen);
    Geometry::setFrame(rows.codeButton, W - 96, 138, 96, 42.5);
    rows.code = addField(screen, QStringLiteral("请输入验证码"), texts.codeName, 16, onReturn);
    // The code field stops 16 points short of the button, so its width is W - 96 - 16 - 100.
    Geometry::setFrame(rows.code, fieldX, codeY + 8 - 15, (W - 96 - 16) - fieldX, 30);
    UIKongJian::addLineSV(screen, line, QRectF(16, 181, W - 16, lineThickness));

    const qreal passwordY = codeY + 16 + 28;
    addLabel(screen, texts.passwordLabel, 16, QRectF(16, passwordY, texts.passwordLabelWidth, 16));
    rows.password = addField(screen, texts.passwordPlaceholder, texts.passwordName, 16, onReturn);
    rows.password->setSecureTextEntry(true);
    Geometry::setFrame(rows.password, fieldX, passwordY + 8 - 15, W - 16 - fieldX, 30);
    UIKongJian::addLineSV(screen, line, QRectF(16, 226, W - 16, lineThickness));

    // This wiring needs all three fields, so it comes after they are all created.
    rows.codeButton->setNumberField(rows.number);
    rows.codeButton->setFieldsToResign({rows.number, rows.code, rows.password});
    return rows;
}

}  // namespace AccountForm
