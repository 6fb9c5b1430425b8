#pragma once

#include "wallet/BindingForm.h"

// The form "绑定微信": the WeChat id (or the mobile number bound to WeChat) and the user name.
class BinDingWeiXinVC final : public BindingForm
{
    Q_OBJECT

public:
    explicit BinDingWeiXinVC(QWidget *parent = nullptr);

    // The prefill of the user-name field, set before the form is shown.
    void setNickName(const QString &name) { m_nickName = name; }
    QString nickName() const { return m_nickName; }

protected:
    QString namePrefill() const override { return m_nickName; }

private:
    QString m_nickName;
};
