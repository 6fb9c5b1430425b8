/*
 * Configures the shared binding form for WeChat with type "2", line height 0.8, the account field
 * at 76 (so the name field sits at 136) and the name caption at 139.
 */
#include "wallet/BinDingWeiXinVC.h"

#include "wallet/WalletUi.h"

BinDingWeiXinVC::BinDingWeiXinVC(QWidget *parent)
    : BindingForm(Texts{QStringLiteral("绑定微信"), QStringLiteral("2"), QStringLiteral("微信账号"),
                        QStringLiteral("微信号或微信绑定的手机号"), QStringLiteral("用户名"),
                        QStringLiteral("请输入微信用户名"), QStringLiteral("请输入你的微信账号!"),
                        QStringLiteral("请输入微信昵称!"), WalletKeys::weiXin, 0.8, 76, 139},
                  parent)
{
    setObjectName(QStringLiteral("BinDingWeiXinVC"));
}
