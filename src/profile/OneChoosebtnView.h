#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "platform/TextFit.h"

#include <functional>

// One button of a single-choice group: the round mark on the left, the title after it.
class DanxuanButton final : public QAbstractButton, public DrawnLines
{
    Q_OBJECT

public:
    explicit DanxuanButton(QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QList<Line> drawnLines() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chosen = false;
    int m_tag = 0;
};

// A group of single-choice buttons, two per line, numbered from 1 in list order.
// A tap marks the tapped button (also when it already was) and reports its number.
class OneChoosebtnView final : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(int slttag)>;

    // Builds the group in the frame inside the view; `yixuan` (1..n) is marked,
    // any other number marks none.
    static OneChoosebtnView *showView(QWidget *view, const QRectF &frame, const QStringList &danxuan, int yixuan,
                                      Callback bstag);

    QList<DanxuanButton *> buttons() const { return m_buttons; }
    // The number of the marked button, 0 for none.
    int chosen() const;

private:
    OneChoosebtnView(QWidget *parent, const QStringList &titles, int chosen, Callback cb);
    void tapped(DanxuanButton *button);

    QList<DanxuanButton *> m_buttons;
    Callback m_callback;
};
