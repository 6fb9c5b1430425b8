#pragma once

#include "platform/Screen.h"

class Button;
class TextField;

// What the two account-binding forms share: the account and name rows, the note,
// "确定绑定" with its checks, and studentAccount "bindingAccount" of the form's type.
class BindingForm : public Screen
{
    Q_OBJECT

public:
    struct Texts
    {
        QString title;
        QString type;  // "1" Alipay, "2" WeChat
        QString accountCaption;
        QString accountPlaceholder;
        QString nameCaption;
        QString namePlaceholder;
        QString noAccount;  // toasts of the checks
        QString noName;
        const char *storedIdSuffix;  // the wallet value that prefills the account
        qreal lineHeight;
        qreal fieldTop;    // of the account field; the name field is 60 below
        qreal captionTop;  // of the name caption
    };

    BindingForm(Texts texts, QWidget *parent = nullptr);

    TextField *zhangHao() const { return m_zhangHao; }
    TextField *name() const { return m_name; }

    void sureBtn();
    void returnBtn();
    virtual void keyboardReturn();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;
    // The prefill of the name field.
    virtual QString namePrefill() const = 0;
    // A touch outside the fields.
    virtual void touchedOutside() {}

    Texts m_texts;
    TextField *m_zhangHao = nullptr;
    TextField *m_name = nullptr;
    Button *m_sureBtn = nullptr;
};
