#pragma once

#include "platform/GridView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "profile/PersonalMsgModel.h"

#include <QImage>
#include <QPointer>

class Button;

// The resume, read-only, in six sections. Mode 1 "个人信息" loads the record and
// the photos from the service each time it comes into view and offers "编辑";
// mode 2 "简历预览" shows the editor's unsaved record and photos as handed over.
class SelfShowInformation final : public Screen, public TableViewDataSource, public GridViewDataSource
{
    Q_OBJECT

public:
    explicit SelfShowInformation(QWidget *parent = nullptr);

    void setDetaSource(qint64 detaSource) { m_detaSource = detaSource; }
    qint64 detaSource() const { return m_detaSource; }
    void setModelSelfMsg(SharedPersonalMsg model) { m_modelSelfMsg = std::move(model); }
    void setLgimg(const QImage &image) { m_lgimg = image; }
    void setLgurlimg(const QString &address) { m_lgurlimg = address; }
    void setSlimgAry(SharedPhotoList photos) { m_slimgAry = std::move(photos); }

    SharedPersonalMsg pMd() const { return m_pMd; }
    SharedPhotoList imgDataAry() const { return m_imgDataAry; }
    TableView *tableView() const { return m_tableView; }
    GridView *collectionView() const { return m_collectionView; }
    Button *bianji() const { return m_bianji; }

    // "编辑": the editor on this screen's record and photo list.
    void editInfomation();
    void returnBtn();

    // Table
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    QWidget *viewForFooter(TableView *table, int section) override;
    qreal heightForFooter(const TableView *table, int section) const override;

    // Photo grid
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void load();
    void loadPictures();
    void creatTableView();
    QString rowValue(const IndexPath &path) const;

    qint64 m_detaSource = 0;
    SharedPersonalMsg m_modelSelfMsg;
    QImage m_lgimg;
    QString m_lgurlimg;
    SharedPhotoList m_slimgAry;
    SharedPersonalMsg m_pMd;
    SharedPhotoList m_imgDataAry;
    TableView *m_tableView = nullptr;
    Button *m_bianji = nullptr;
    QPointer<GridView> m_collectionView;
};
