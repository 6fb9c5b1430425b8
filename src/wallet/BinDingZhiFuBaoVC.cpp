/*
 * Specialises the binding form for Alipay with type "1" and adds a suggestion drop-down under the
 * account field. Each edit of the account rebuilds the list from the text before the first "@",
 * then adds that prefix joined to each known mail domain. A pick writes the entry back into the
 * field with m_picking set, so the textChanged handler does not reopen the list. Return, a touch
 * outside or a pick hides the list.
 */
#include "wallet/BinDingZhiFuBaoVC.h"

#include "platform/Geometry.h"
#include "platform/TextField.h"
#include "wallet/WalletUi.h"

BinDingZhiFuBaoVC::BinDingZhiFuBaoVC(QWidget *parent)
    : BindingForm(Texts{QStringLiteral("绑定支付宝"), QStringLiteral("1"), QStringLiteral("支付宝号"),
                        QStringLiteral("请填写正确的支付宝账号"), QStringLiteral("真实姓名"),
                        QStringLiteral("务必与支付宝绑定姓名一致"), QStringLiteral("请输入支付宝账号"),
                        QStringLiteral("请输入真实姓名"), WalletKeys::zhiFuBao, 0.5, 77, 140},
                  parent)
{
    setObjectName(QStringLiteral("BinDingZhiFuBaoVC"));
}

const QStringList &BinDingZhiFuBaoVC::mailDomains()
{
    static const QStringList domains = {
        QStringLiteral("@qq.com"),      QStringLiteral("@163.com"),     QStringLiteral("@126.com"),
        QStringLiteral("@sina.com"),    QStringLiteral("@sohu.com"),    QStringLiteral("@139.com"),
        QStringLiteral("@foxmail.com"), QStringLiteral("@gmail.com"),   QStringLiteral("@hotmail.com"),
        QStringLiteral("@outlook.com"), QStringLiteral("@yahoo.com"),
    };
    return domains;
}

void BinDingZhiFuBaoVC::viewDidLoad()
{
    BindingForm::viewDidLoad();
    // This connects only after the base viewDidLoad has created m_zhangHao; connecting earlier
    // would use a null field.
    connect(m_zhangHao, &QLineEdit::textChanged, this, [this]() {
        if (!m_picking)
            textFieldDidChange();
    });
}

bool BinDingZhiFuBaoVC::isSuggesting() const
{
    return m_zhiFuBao && m_zhiFuBao->isVisible();
}

void BinDingZhiFuBaoVC::removeList()
{
    if (m_zhiFuBao)
        m_zhiFuBao->hide();
}

void BinDingZhiFuBaoVC::textFieldDidChange()
{
    removeList();
    const QString account = m_zhangHao->text();
    if (account.isEmpty())
        return;
    const QString prefix = account.section(QLatin1Char('@'), 0, 0);
    m_mutableAry = {prefix};
    for (const QString &domain : mailDomains())
        m_mutableAry.append(prefix + domain);

    // One list, filled again for every change.
    if (!m_zhiFuBao) {
        m_zhiFuBao = new TableSelectView(this);
        m_zhiFuBao->setDelegate(this);
    }
    const QRectF field = Geometry::frame(m_zhangHao);
    // The list starts 37 below the field's top, just under the 36-high field, and is 180 high and
    // as wide as the field.
    Geometry::setFrame(m_zhiFuBao, field.x(), field.y() + 37, field.width(), 180);
    m_zhiFuBao->setDataArray(m_mutableAry);
    m_zhiFuBao->raise();
    m_zhiFuBao->show();
}

void BinDingZhiFuBaoVC::TableSelectView_selectStr(TableSelectView *, const QString &selectStr)
{
    removeList();
    m_picking = true;
    m_zhangHao->setText(selectStr);
    m_picking = false;
}

void BinDingZhiFuBaoVC::keyboardReturn()
{
    removeList();
}

void BinDingZhiFuBaoVC::touchedOutside()
{
    removeList();
}
