#pragma once

#include "platform/TableView.h"

class Button;
class QLabel;

// The safety tip at the end of the job detail: a rounded box with the warning
// against any fee on the left and the operator's report telephone on the right,
// parted by a dashed line, under the heading "岗位提示".
class PostTipsCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit PostTipsCell(QWidget *parent = nullptr);

    QWidget *diView() const { return m_diView; }
    QLabel *tishiLab() const { return m_tishiLab; }
    QLabel *mesLab() const { return m_mesLab; }
    QLabel *jubaoLab() const { return m_jubaoLab; }
    Button *phoneNumBtn() const { return m_phoneNumBtn; }

    // The operator's number for reports.
    static QString reportTelephone();

private:
    QWidget *m_diView = nullptr;
    QLabel *m_tishiLab = nullptr;
    QLabel *m_mesLab = nullptr;
    QLabel *m_jubaoLab = nullptr;
    Button *m_phoneNumBtn = nullptr;
};
