#pragma once

#include <QWidget>

class ImageView;
class QLabel;

// Told when a category tile is tapped.
class CJViewDelegate
{
public:
    virtual ~CJViewDelegate() = default;
    // The tile's name and whether the tile has a third part (no tile of the home has).
    virtual void cjViewDidClick(const QString &name, bool withBooL) = 0;
};

// A category tile of the home: a white square with a 40-point picture above its name.
class CJView final : public QWidget
{
    Q_OBJECT

public:
    explicit CJView(const QRectF &frame, QWidget *parent = nullptr);

    void setViewWithImage(const QString &imageName, const QString &viewName);
    void setDelegate(CJViewDelegate *delegate) { m_delegate = delegate; }

    ImageView *imageView() const { return m_imageView; }
    QLabel *viewName() const { return m_viewName; }
    qreal viewWidth() const { return m_viewWidth; }
    qreal viewHeight() const { return m_viewHeight; }

    void handleTap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CJViewDelegate *m_delegate = nullptr;
    ImageView *m_imageView = nullptr;
    QLabel *m_viewName = nullptr;
    qreal m_viewWidth = 0;
    qreal m_viewHeight = 0;
};
