#pragma once

#include "platform/Scheduler.h"
#include "platform/Screen.h"

#include <QPointer>

class ImageView;
class QLabel;
class QNetworkReply;

// The referral screen "分享给好友": the student's referral QR code with a short
// explanation; a long press offers to save the code to the photo album, "点击分享"
// opens the share sheet with the registration link, and "邀请记录" opens the list
// of the people who registered through it.
class ShareErWeiMaVC final : public Screen
{
    Q_OBJECT

public:
    explicit ShareErWeiMaVC(QWidget *parent = nullptr);
    ~ShareErWeiMaVC() override;

    QString tgmImgurl() const { return m_tgmImgurl; }
    QString shareUrl() const { return m_shareUrl; }
    ImageView *erweimaImg() const { return m_erweimaImg; }

    void gettuigaungErweima();
    void sureBtn();
    void handleLongPress();
    void actionSheetClicked(int buttonIndex);
    void yaoqingjilu();
    void returnBtn();

    // A QR picture is fetched only from an http or https address.
    static bool isFetchable(const QString &address);
    static constexpr qint64 longPressMs = 600;
    static constexpr int pictureTimeoutMs = 15000;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPicture();

    QLabel *m_yaoQiu = nullptr;
    ImageView *m_erweimaImg = nullptr;
    QString m_tgmImgurl;
    QString m_shareUrl;
    QPointer<QNetworkReply> m_pictureReply;
    Scheduler::Handle m_pressTimer;
};
