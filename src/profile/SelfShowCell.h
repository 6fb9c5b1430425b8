#pragma once

#include "platform/TableView.h"

class ImageView;
class QLabel;

// A row of the resume preview: a caption on the left, the value on the right, and
// for the avatar a circular picture.
class SelfShowCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit SelfShowCell(QWidget *parent = nullptr);

    void setLeftName(const QString &text);
    void setRightName(const QString &text);
    // Shows the circular picture and loads it ("imglogo" until it arrives).
    void setLogoImgname(const QString &address);

    QLabel *nameLab() const { return m_nameLab; }
    QLabel *detailLab() const { return m_detailLab; }
    ImageView *logoImgv() const { return m_logoImgv; }

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    QLabel *m_nameLab = nullptr;
    QLabel *m_detailLab = nullptr;
    ImageView *m_logoImgv = nullptr;
};
