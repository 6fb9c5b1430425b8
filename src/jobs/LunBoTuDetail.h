#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QStringList>

class ImageView;
class QLabel;

// A detail line's text.
class TextCell final : public TableViewCell
{
    Q_OBJECT

public:
    TextCell();
    QLabel *txtLab() const { return m_txtLab; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_txtLab;
};

// A detail line's picture; a click shows it full screen.
class ImageCell final : public TableViewCell
{
    Q_OBJECT

public:
    ImageCell();
    ImageView *imgView() const { return m_imgView; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_imgView;
};

// The banner detail "活动详情": the banner's title over its pictures and texts.
class LunBoTuDetail final : public Screen, private TableViewDataSource
{
    Q_OBJECT

public:
    explicit LunBoTuDetail(QWidget *parent = nullptr);

    void setImgIndex(const QString &imgIndex) { m_imgIndex = imgIndex; }
    void setActiveTitle(const QString &activeTitle) { m_activeTitle = activeTitle; }
    // The rows: a picture address (beginning "http://") or a text each.
    QStringList allAry() const { return m_allAry; }
    TableView *tableView() const { return m_tableView; }

    // A row holds a picture exactly when its text begins with "http://".
    static bool isPictureRow(const QString &row);

    void ClickImgCell(ImageCell *cell);
    void returnBtn();

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(const TableView *table, int section) const override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;

    QString m_imgIndex;
    QString m_activeTitle;
    QStringList m_allAry;
    TableView *m_tableView = nullptr;
};
