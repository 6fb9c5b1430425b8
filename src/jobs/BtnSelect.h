#pragma once

#include "platform/Button.h"
#include "platform/Scheduler.h"

class ImageView;
class QLabel;

// A header button of a filter bar: a title with an arrow, grey and pointing down
// while closed, blue and pointing up with a blue line along the bottom while open.
class BtnSelect final : public Button
{
    Q_OBJECT

public:
    explicit BtnSelect(const QRectF &frame, QWidget *parent = nullptr);

    void setTitleName(const QString &titleName);
    QString titleName() const;
    // Open (true) or closed; the colours change over 0.26 s.
    void setIsSelect(bool isSelect);
    bool isSelect() const { return m_isSelect; }

    QLabel *labname() const { return m_labname; }
    ImageView *rightImg() const { return m_rightImg; }
    QWidget *botLineImg() const { return m_botLineImg; }
    // The line's opacity now (0 closed, 1 open).
    qreal lineAlpha() const { return m_lineAlpha; }

    static constexpr qint64 changeMs = 260;

private:
    void paintState(qreal progress);

    QLabel *m_labname = nullptr;
    ImageView *m_rightImg = nullptr;
    QWidget *m_botLineImg = nullptr;
    bool m_isSelect = false;
    qreal m_lineAlpha = 0;
    QColor m_fromColor;
    qreal m_fromAlpha = 0;
    Scheduler::Handle m_change;
};
