#pragma once

#include "platform/GridView.h"
#include "platform/Screen.h"
#include "profile/PersonalMsgModel.h"

#include <QImage>
#include <QVariant>

class Button;
class QLabel;
class ScrollView;
class TextField;

// Real-name verification "实名认证": legal name, identity-card number and the
// photos of the card's front and back (and, for students, the student number and
// the student card's photo). Submitting uploads the photos one after the other and
// then sends the texts, marking the record as waiting for review. The button's
// selected state is the lock: a submitted form is shown locked ("修改") until the
// student clears it for a new submission.
class RealNameVC final : public Screen, public GridViewDataSource
{
    Q_OBJECT

public:
    explicit RealNameVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setIsStudent(bool isStudent) { m_isStudent = isStudent; }
    bool isStudent() const { return m_isStudent; }

    // Loads the student's record into the form.
    void getInfoMsg();
    // Submits (edit mode) or clears the form for a new submission (locked).
    void sureBtn();
    // The last step of a submission: the texts and the waiting state.
    void upHaoma();
    // Offers the camera or the album for the slot (edit mode only).
    void addImg(int index);
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    // Inspection
    const PersonalMsgModel &personModel() const { return m_personModel; }
    QVariant slotEntry(int index) const { return m_imgAry.value(index); }
    bool isLocked() const;
    GridView *collectionView() const { return m_collectionView; }

    // GridViewDataSource
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;

protected:
    void viewDidLoad() override;

private:
    void buildForm();
    // Uploads the slot's chosen picture as the type; `next` runs on success.
    void upload(int index, const QString &type, const QString &busyText, std::function<void()> next);
    void setLocked(bool locked);
    void showState(const QString &certification);
    void keyboardFrameChange(const QRectF &endFrame);
    void moveView(qreal y);
    void reloadStrip();

    bool m_isStudent = false;
    QVariantList m_imgAry;   // front, back, student card: empty text, picture or address
    QImage m_img[3];         // the pictures chosen on this screen, uploaded as they are
    int m_upImgTag = 0;
    PersonalMsgModel m_personModel;
    bool m_verified = false;
    qreal m_textFieldY = 0;

    ScrollView *m_scrollView = nullptr;
    GridView *m_collectionView = nullptr;
    TextField *m_nameTxt = nullptr;
    TextField *m_haomaTxt = nullptr;
    TextField *m_xuehaoTxt = nullptr;
    QLabel *m_jinDuLab = nullptr;
    Button *m_sureBtn = nullptr;
};
