#pragma once

#include <QWidget>

// The base of a grid view's cells. A cell is made once by the factory registered
// under its reuse identifier and then reused for other items after a reload; its
// subviews belong in contentView(), which always fills the cell.
class GridCell : public QWidget
{
    Q_OBJECT

public:
    explicit GridCell(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // The item the cell shows now (-1 while unused).
    int index() const { return m_index; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }

    // Called before the cell is handed out again for another item.
    virtual void prepareForReuse() {}

    // For GridView.
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }
    void setIndex(int index) { m_index = index; }

signals:
    // A click (press and release inside the cell, not a drag) that no child took.
    void tapped(GridCell *cell);

protected:
    // Lays out the subviews; called whenever the cell's size changes.
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QString m_reuseIdentifier;
    int m_index = -1;
    bool m_selected = false;
    bool m_pressed = false;
    QPointF m_pressPos;
};
