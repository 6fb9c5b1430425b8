#pragma once

#include "platform/TableView.h"

#include <QList>
#include <QPointer>

class QLabel;

// A key-value row of the job detail: an explanation on the left, the value to its
// right over as many lines as it needs, and an optional blue mark before the
// explanation. A row may carry decorations (tags, a button, a picture grid) that
// are dropped when the row is filled again.
class MSGDetailsCell1 final : public TableViewCell
{
    Q_OBJECT

public:
    explicit MSGDetailsCell1(QWidget *parent = nullptr);

    QWidget *lineImg() const { return m_lineImg; }
    QLabel *explainLab() const { return m_explainLab; }
    QLabel *detailLab() const { return m_detailLab; }

    void setExplainStr(const QString &explainStr);
    QString explainStr() const { return m_explainStr; }
    void setDetailStr(const QString &detailStr);
    QString detailStr() const { return m_detailStr; }

    // Decorations live on the content view until clearDecorations().
    void addDecoration(QWidget *view);
    void clearDecorations();
    QList<QWidget *> decorations() const;

    // A chevron at the right edge, as a row that leads somewhere shows.
    void setDisclosureIndicator(bool shows);
    bool hasDisclosureIndicator() const { return m_disclosure; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeDetail();

    QWidget *m_lineImg = nullptr;
    QLabel *m_explainLab = nullptr;
    QLabel *m_detailLab = nullptr;
    QString m_explainStr;
    QString m_detailStr;
    QList<QPointer<QWidget>> m_decorations;
    bool m_disclosure = false;
};
