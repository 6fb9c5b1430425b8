#pragma once

#include "wallet/BindingForm.h"
#include "wallet/TableSelectView.h"

#include <QPointer>
#include <QStringList>

// The form "绑定支付宝": the Alipay account and the holder's true name. While the
// account is typed, a drop-down under the field offers the name completed with
// common mail domains.
class BinDingZhiFuBaoVC final : public BindingForm, public TableSelectViewDelegate
{
    Q_OBJECT

public:
    explicit BinDingZhiFuBaoVC(QWidget *parent = nullptr);

    // The prefill of the name field, set before the form is shown.
    void setNamezhifubao(const QString &name) { m_namezhifubao = name; }
    QString namezhifubao() const { return m_namezhifubao; }

    // The suggestion list; shown only while it offers something.
    TableSelectView *zhiFuBao() const { return m_zhiFuBao; }
    bool isSuggesting() const;
    const QStringList &mutableAry() const { return m_mutableAry; }

    void textFieldDidChange();
    void TableSelectView_selectStr(TableSelectView *view, const QString &selectStr) override;
    void keyboardReturn() override;

    static const QStringList &mailDomains();

protected:
    void viewDidLoad() override;
    QString namePrefill() const override { return m_namezhifubao; }
    void touchedOutside() override;

private:
    void removeList();

    QString m_namezhifubao;
    QPointer<TableSelectView> m_zhiFuBao;
    QStringList m_mutableAry;
    bool m_picking = false;
};
