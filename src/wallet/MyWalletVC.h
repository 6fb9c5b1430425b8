#pragma once

#include "platform/GridView.h"
#include "platform/Screen.h"
#include "net/DataModel.h"
#include "wallet/MyWalletModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

class Button;
class QLabel;

// The wallet "我的钱包": the balance on a blue band, a grid of four entries (bind
// Alipay, bind WeChat, earnest money, transactions) and the withdraw button. Each
// appearance asks the service for the account and refreshes the student's four
// wallet values in the user defaults, which the other wallet screens read.
class MyWalletVC final : public Screen, public GridViewDataSource
{
    Q_OBJECT

public:
    explicit MyWalletVC(QWidget *parent = nullptr);

    void getInfoMsg();
    void tiXiaBtn();
    void returnBtn();

    const QList<MyWalletModel> &dataAry() const { return m_dataAry; }
    const QJsonArray &zhanghaoAry() const { return m_zhanghaoAry; }
    GridView *collectionView() const { return m_collectionView; }
    QLabel *yuEMoney() const { return m_yuEMoney; }
    Button *tiXian() const { return m_tiXian; }

    // Grid
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void handleAccount(const DataModel &model);

    QList<MyWalletModel> m_dataAry;
    QJsonArray m_zhanghaoAry;
    GridView *m_collectionView = nullptr;
    qreal m_gao = 0;
    QStringList m_qbimgAry;
    QStringList m_qbTitery;
    QWidget *m_bgView = nullptr;
    QLabel *m_yuEMoney = nullptr;
    Button *m_tiXian = nullptr;
    QJsonObject m_yejfcyj;
};
