#pragma once

#include "platform/Screen.h"

class Button;
class TextField;

// The login screen: mobile number and password, sent to the service's "login";
// the returned login data is stored and the main screen opens.
class CJLandViewController final : public Screen
{
    Q_OBJECT

public:
    explicit CJLandViewController(QWidget *parent = nullptr);

    void loadAction();
    void registerAction();
    void getPwdAction();
    void nextViewControllor();
    void keyBoardDown() {}

    // Keyboard shift: the field being edited stays above the keyboard.
    void textFieldDidBeginEditing(TextField *field);
    bool textFieldShouldReturn(TextField *field);
    void textFieldDidEndEditing(TextField *field);
    void keyboardFrameChange(const QRectF &endFrame);

    float textFieldY() const { return m_textFieldY; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void creatlogionUI();
    void moveViewTo(qreal y);

    TextField *m_nameText = nullptr;
    TextField *m_pwdText = nullptr;
    Button *m_loginBtn = nullptr;
    float m_textFieldY = 0;
};
