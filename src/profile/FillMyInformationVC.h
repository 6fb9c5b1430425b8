#pragma once

#include "platform/GridView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "profile/PersonalMsgModel.h"
#include "profile/SelectView.h"

#include <QImage>
#include <QPointer>
#include <QSet>

#include "net/NetworkRequestObj.h"

class Button;
class SelfFillCell;
class TextField;

// The resume editor "完善个人信息": a grouped form of six sections (avatar, basic
// and identity data, languages, up to six personal photos, self-appraisal labels)
// that edits a PersonalMsgModel in place. "完成" checks and submits it; "简历预览"
// shows the unsaved form in the preview.
//
// `pushWhere` tells how it was opened: 1 presented after registration (an empty
// record; it leaves to the main screen), 2 pushed from the preview (the preview's
// own record and photos), 3 pushed after an incomplete-profile alert (an empty
// record). It leaves through returnBtn().
class FillMyInformationVC final : public Screen,
                                 public TableViewDataSource,
                                 public GridViewDataSource,
                                 public SelectViewDelegate
{
    Q_OBJECT

public:
    // One entry of the working photo list: a stored photo ("<id>|<address>") or a
    // new picture, with an identity of its own.
    struct Photo
    {
        quint64 key = 0;
        QVariant value;
        bool uploaded = false;  // a new picture that has reached the service
        bool isPicture() const { return value.typeId() == QMetaType::QImage; }
    };

    explicit FillMyInformationVC(QWidget *parent = nullptr);

    // Set by the opener before the form is shown.
    void setPushWhere(int pushWhere) { m_pushWhere = pushWhere; }
    int pushWhere() const { return m_pushWhere; }
    void setEditModel(SharedPersonalMsg model) { m_editModel = std::move(model); }
    void setLogourlImg(const QString &address) { m_logourlImg = address; }
    void setLogoImg(const QImage &image) { m_logoImg = image; }
    void setImgurldataAry(SharedPhotoList photos) { m_imgurldataAry = std::move(photos); }

    SharedPersonalMsg pMd() const { return m_pMd; }
    QImage logoImg() const { return m_logoImg; }
    const QList<Photo> &imgDataAry() const { return m_imgDataAry; }
    Params requestDic() const { return m_requestDic; }
    int imgSelectRow() const { return m_imgSelectRow; }
    TableView *tableView() const { return m_tableView; }
    GridView *collectionView() const { return m_collectionView; }
    Button *doneButton() const { return m_doneBtn; }

    // The row of a text field's tag ("%d%d" of section and row), scrolled into view.
    SelfFillCell *cellForTag(int tag);

    // "完成": the checks, then the avatar, the record and the new photos.
    void upInfomation();
    // Removes the photo at the index of the working list (a stored one on the service).
    void remove(int index);
    // The image source sheet for the avatar (10) or a personal photo (50).
    void paizhaoORphoto();
    void previewResume();
    // With pushWhere 2 or 3: hides the topmost display and pops the editor,
    // animated; otherwise opens the main screen.
    void returnBtn();
    // The year stepper's new value.
    void jiajian(int value);
    // A picked picture for the avatar or the photo grid (by imgSelectRow).
    void usePickedImage(const QImage &image);

    // The enrolment-year stepper's range and its value while no year is chosen.
    static int firstEnrolmentYear() { return 2000; }
    static int lastEnrolmentYear();
    static constexpr int defaultEnrolmentYear = 2016;
    static constexpr int maxPhotos = 6;

    // The first failing check's notice, or the empty text.
    static QString checkRecord(const PersonalMsgModel &m);

    // Choice sheet
    void viewSelect(SelectView *view, const QString &dateStr, const QString &idCode) override;
    void otherStr(const QString &text) override;
    void labNames(const QStringList &names, const QStringList &ids) override;

    // Table
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    qreal heightForFooter(const TableView *table, int section) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    // Photo grid
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;

protected:
    void viewDidLoad() override;

private:
    void diaoyongDic();
    void uploadPhotos();
    void submissionSucceeded();
    void reloadForm();
    void textFieldDidBeginEditing(TextField *field);
    void textFieldDidEndEditing(TextField *field);
    void keyboardFrameChange(const QRectF &endFrame);
    void moveView(qreal y);
    void configureRow(SelfFillCell *cell, const IndexPath &path);
    int itemCount() const;
    quint64 nextPhotoKey() { return ++m_photoKeys; }

    int m_pushWhere = 0;
    SharedPersonalMsg m_editModel;
    QString m_logourlImg;
    QImage m_logoImg;
    SharedPhotoList m_imgurldataAry;

    SharedPersonalMsg m_pMd;
    QList<Photo> m_imgDataAry;
    quint64 m_photoKeys = 0;
    int m_imgSelectRow = 0;
    Params m_requestDic;
    qreal m_textFieldY = 0;
    int m_yixuan1 = 0;

    // Submission state: what already reached the service.
    bool m_logoUploaded = false;
    Params m_savedRequest;
    bool m_saved = false;
    int m_pendingUploads = 0;
    bool m_uploadFailed = false;
    QSet<quint64> m_deleting;

    TableView *m_tableView = nullptr;
    Button *m_previewBtn = nullptr;
    Button *m_doneBtn = nullptr;
    QPointer<GridView> m_collectionView;
};
