#pragma once

#include "platform/Screen.h"

#include <QStringList>

class Button;
class QLabel;
class SheetVeil;

// A small card over the current screen in which a way of paying or withdrawing is
// picked from a one-column sheet (WeChat, the balance or Alipay); for the picked
// way it shows the student's bound account or balance from the wallet values.
// "确定" and "取消" only close it.
class SGPopView final : public Screen
{
    Q_OBJECT

public:
    SGPopView(qint64 flag, const QString &popWindow, const QString &oneLabTwo, const QString &twoLabOne,
              const QString &twolabTwo, const QStringList &dataAry, QWidget *parent = nullptr);

    QWidget *popView() const { return m_popView; }
    QLabel *twolabTwo() const { return m_twolabTwo; }
    QLabel *tiXianZhi() const { return m_tiXianZhi; }
    qint64 ONETWO() const { return m_ONETWO; }

    void ClickSelectWay();
    // The way sheet's choice.
    void wayChosen(const QString &text);
    void ClickQueDing();
    void ClickQuXiao();
    void removeSelfAction();

protected:
    void viewDidLoad() override;

private:
    void placeCard(qreal height, qreal top);

    qint64 m_ONETWO = 0;
    QStringList m_aryData;
    QString m_texts[4];
    SheetVeil *m_touMingBeijing = nullptr;
    QWidget *m_popView = nullptr;
    QLabel *m_oneLabOne = nullptr;
    QLabel *m_oneLabTwo = nullptr;
    QLabel *m_twoLabOne = nullptr;
    Button *m_selectWayBtn = nullptr;
    QLabel *m_twolabTwo = nullptr;
    QLabel *m_tiXianZhi = nullptr;
    Button *m_queDingBtn = nullptr;
    Button *m_quXiaoBtn = nullptr;
    bool m_closing = false;
};
