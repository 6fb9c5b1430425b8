#pragma once

#include <QAbstractButton>

class ImageView;
class QLabel;

// One target of the share sheet: its picture (54 x 54, rounded) above its name.
// 60 x 90 points.
class ShareButton final : public QAbstractButton
{
    Q_OBJECT

public:
    ShareButton(const QString &imgName, const QString &titleName, QWidget *parent = nullptr);
    static ShareButton *initWithImgName(const QString &imgName, const QString &titleName);

    ImageView *imgView() const { return m_imgView; }
    QLabel *titleLab() const { return m_titleLab; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_imgView = nullptr;
    QLabel *m_titleLab = nullptr;
};
