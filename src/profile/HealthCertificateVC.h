#pragma once

#include "platform/ImageLoader.h"
#include "platform/Screen.h"

#include <QImage>

class Button;
class ImageView;
class QLabel;

// The health certificate "健康证": the picture of the certificate, uploaded and
// kept with the student. A stored picture (an http address) is shown locked
// ("修改"); otherwise a tap on the placeholder offers the camera or the album. After
// a successful upload the screen goes back by itself.
class HealthCertificateVC final : public Screen
{
    Q_OBJECT

public:
    explicit HealthCertificateVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setImageurlStr(const QString &value) { m_imageurlStr = value; }
    QString imageurlStr() const { return m_imageurlStr; }

    // Offers the camera or the album.
    void addImg();
    // Uploads the chosen picture, or unlocks the screen for a new one.
    void sureBtn();
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    // The hint line while the stored picture loads: the share received, or a
    // plain loading text while the size is unknown.
    static QString progressText(qint64 received, qint64 expected);
    static QString hintText();

    // Inspection
    bool isLocked() const;
    QImage chosenImage() const { return m_img; }
    ImageView *healthImg() const { return m_healthImg; }
    QLabel *tiShiLab() const { return m_tiShiLab; }

protected:
    void viewDidLoad() override;

private:
    void loadStoredPicture();

    QString m_imageurlStr;
    ImageView *m_healthImg = nullptr;
    QImage m_img;
    QLabel *m_tiShiLab = nullptr;
    Button *m_addImg = nullptr;
    Button *m_sureBtn = nullptr;
    ImageLoader::Ticket m_loading = 0;
};
