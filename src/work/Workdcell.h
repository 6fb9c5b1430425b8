#pragma once

#include "platform/TableView.h"

class Button;
class QLabel;

// A row of the application detail: a grey caption and, beside it, a text of any
// number of lines.
class Workdcell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit Workdcell(QWidget *parent = nullptr);

    void setLeftStr(const QString &text);
    void setRightStr(const QString &text);
    QString leftStr() const;
    QString rightStr() const;

    QLabel *baoming() const { return m_baoming; }
    QLabel *baomingDate() const { return m_baomingDate; }
    // The workplace row's map button (hidden elsewhere), placed by the screen.
    Button *mapButton() const { return m_mapButton; }

    void prepareForReuse() override;

    // The height of one line of the text: 16.5 points, or the system font's line
    // spacing at 14 points where it is taller (the CJK font of a desktop), so
    // every line shows in full.
    static qreal lineHeight();

protected:
    void layoutSubviews() override;

private:
    QLabel *m_baoming = nullptr;
    QLabel *m_baomingDate = nullptr;
    Button *m_mapButton = nullptr;
};
