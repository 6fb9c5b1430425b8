#pragma once

#include "platform/TableView.h"

#include <QStringList>

class ImageView;
class QLabel;

// The message centre's row of one kind: its icon, its title, a red point over the
// icon's corner while the kind has new messages, and a disclosure chevron.
class MessageCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit MessageCell(QWidget *parent = nullptr);

    // Element 0: the title; element 1: the icon's name.
    void setInforAry(const QStringList &inforAry);

    ImageView *tuBiaoImg() const { return m_tuBiaoImg; }
    QLabel *msgLabel() const { return m_msgLabel; }
    ImageView *redPoint() const { return m_redPoint; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_tuBiaoImg = nullptr;
    QLabel *m_msgLabel = nullptr;
    ImageView *m_redPoint = nullptr;
};
