#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "wallet/PayVCClass.h"

#include <QList>
#include <QStringList>

class Button;

// The payment screen "支付" for the 50-yuan earnest money: a summary of the
// transaction, the two channels (Alipay, chosen at start, and WeChat Pay) and
// "确认支付", which asks the service for an order, then for a charge for it, and
// hands the charge to the payment kit. A reported success adds 50 to the stored
// earnest money and goes back.
class PayVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit PayVC(QWidget *parent = nullptr);

    qint64 way() const { return m_way; }
    const QList<PayVCClass> &payArray() const { return m_payArray; }
    TableView *tableView() const { return m_tableView; }
    Button *sureButton() const { return m_sureBtn; }

    void ClickChoose(int tag);
    void ClickSure();
    void threeWayPay(const QString &channel);
    void returnBtn();

    // Table
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    qreal heightForFooter(const TableView *table, int section) const override;

protected:
    void viewDidLoad() override;

private:
    qint64 m_way = 0;
    QList<PayVCClass> m_payArray;
    QStringList m_ary1;
    QStringList m_ary2;
    TableView *m_tableView = nullptr;
    Button *m_sureBtn = nullptr;
    ZhiFuBaoModel m_ZFBModel;
};
