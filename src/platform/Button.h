#pragma once

#include "platform/BoxStyle.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>

// A plain button with per-state titles, title colours, images and background
// images, a background colour, rounded corners and a border. The states are
// normal, highlighted (pressed), disabled and selected; a state without its own
// title, colour or image uses the normal one.
class Button : public QAbstractButton
{
    Q_OBJECT

public:
    enum State { Normal, Highlighted, Disabled, Selected };

    explicit Button(QWidget *parent = nullptr);

    void setTitle(const QString &title, State state = Normal);
    QString title(State state = Normal) const;
    // The title shown now.
    QString currentTitle() const;
    void setTitleColor(const QColor &color, State state = Normal);
    void setBackgroundImage(const QImage &image, State state = Normal);
    void setBackgroundImageNamed(const QString &name, State state = Normal);
    QImage backgroundImage(State state = Normal) const;
    void setImage(const QImage &image, State state = Normal);
    void setFont(const QFont &font);

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_box.background; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    State currentState() const;

    // Text alignment of the title inside the button.
    void setTitleAlignment(Qt::Alignment alignment);
    Qt::Alignment titleAlignment() const { return m_alignment; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    template <typename T>
    T forState(const QHash<int, T> &map, State state) const
    {
        if (auto it = map.constFind(state); it != map.constEnd())
            return *it;
        return map.value(Normal);
    }

    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QImage> m_backgrounds;
    QHash<int, QImage> m_images;
    BoxStyle m_box;
    bool m_selected = false;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};
