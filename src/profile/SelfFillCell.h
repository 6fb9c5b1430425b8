#pragma once

#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

class ImageView;
class QLabel;
class TextField;

// A row of the resume editor: the caption on the left, a text field from x 92,
// and the marks and avatar that the form shows where it needs them. extras() is a
// fresh container, filling the content, for the row's own controls (button
// groups, photo grid, year stepper); resetExtras() replaces it.
class SelfFillCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit SelfFillCell(QWidget *parent = nullptr);

    void setLeftName(const QString &text);
    void setRightName(const QString &text);
    void setPclHod(const QString &placeholder);

    QLabel *leftLab() const { return m_leftLab; }
    TextField *fillTxt() const { return m_fillTxt; }
    QWidget *biTianImgV() const { return m_biTianImgV; }
    QWidget *selectTishiImg() const { return m_selectTishiImg; }
    QWidget *disclosureMark() const { return m_disclosure; }
    ImageView *logoImgv() const { return m_logoImgv; }
    QWidget *extras() const { return m_extras; }

    // Back to the bare row: marks, avatar and extras hidden, the field editable and shown.
    void resetRow();
    QWidget *resetExtras();

protected:
    void layoutSubviews() override;

private:
    QLabel *m_leftLab = nullptr;
    TextField *m_fillTxt = nullptr;
    QWidget *m_biTianImgV = nullptr;
    QWidget *m_selectTishiImg = nullptr;
    QLabel *m_disclosure = nullptr;
    ImageView *m_logoImgv = nullptr;
    QPointer<QWidget> m_extras;
};
