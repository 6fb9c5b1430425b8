#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// A veil under a sheet: it fills its parent with a colour and reports clicks that
// land on it outside the sheet's panel. The panel is normally a child of the veil;
// clicks on the panel (also on its empty parts) are never reported.
class SheetVeil : public QWidget
{
    Q_OBJECT

public:
    explicit SheetVeil(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // The panel whose area does not count as outside.
    void setPanel(QWidget *panel) { m_panel = panel; }
    QWidget *panel() const { return m_panel; }

signals:
    // A click (press and release without a drag) outside the panel.
    void tappedOutside();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool outsidePanel(const QPointF &pos) const;

    QColor m_color = Qt::transparent;
    QPointer<QWidget> m_panel;
    bool m_pressedOutside = false;
    QPointF m_pressPos;
};
