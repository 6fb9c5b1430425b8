#pragma once

#include "net/DataModel.h"
#include "platform/GridView.h"
#include "platform/Screen.h"
#include "profile/PersonalMsgModel.h"

#include <QStringList>

class ImageView;
class QLabel;

// The root screen of the tab "我的": the student's head picture and nickname on a
// blue header over a grid of eight entries. The first five (my information, the
// wallet, real-name verification, job customisation, the recommendation request)
// first ask the service whether the profile is complete and offer the resume
// editor when it is not; sharing, followed items and the settings open at once.
//
// Every appearance loads the student's record, and keeps its mobile number
// ("<userid>STRTELPHONE") and a salted digest of its password ("<userid>PASSWORD")
// for the account screens, each written only when it changes.
class CJMeViewController final : public Screen, public GridViewDataSource
{
    Q_OBJECT

public:
    explicit CJMeViewController(QWidget *parent = nullptr);

    // Loads the record into the header (no busy display).
    void getInfoMsg();
    // The answer to the incomplete-profile alert (1: "确定").
    void alertView100(int buttonIndex);

    const QStringList &dataAry() const { return m_dataAry; }
    QWidget *backView() const { return m_backView; }
    ImageView *headBtn() const { return m_headBtn; }
    QLabel *nicknameLab() const { return m_nicknameLab; }
    GridView *collectionView() const { return m_collectionView; }
    qreal biliGao() const { return m_biliGao; }
    const PersonalMsgModel &personModel() const { return m_personModel; }

    // The alert text of a gated entry (empty for the entries without a gate).
    static QString gateAlertText(int index);
    static constexpr int gatedEntries = 5;

    // Grid
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void handleRecord();
    void resetHeader();
    void checkThenOpen(int index);
    // Creates and pushes the entry's screen with the tab bar hidden.
    void openEntry(int index, bool isStudent = false);
    void push(Screen *screen);

    QStringList m_dataAry;
    QWidget *m_backView = nullptr;
    ImageView *m_headBtn = nullptr;
    QLabel *m_nicknameLab = nullptr;
    GridView *m_collectionView = nullptr;
    qreal m_biliGao = 0;
    PersonalMsgModel m_personModel;
};
