/*
 * Lets the student upload a picture of a health certificate, or view the one already stored. A
 * stored address starting with "http" is loaded into the image view and puts the screen in a
 * locked state. In that state the upload button reads "修改" and the tap area is disabled. sureBtn
 * either unlocks, which cancels any load and clears the choice, or uploads the picture chosen
 * through ImageSourceSheet with type "3". After a successful upload the screen returns by itself
 * after a short delay.
 */
#include "profile/HealthCertificateVC.h"

#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "profile/ImageSourceSheet.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

HealthCertificateVC::HealthCertificateVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("HealthCertificateVC"));
}

QString HealthCertificateVC::hintText()
{
    return QStringLiteral("上传健康证有利于更好地被商家录用");
}

QString HealthCertificateVC::progressText(qint64 received, qint64 expected)
{
    // A non-positive expected size means the total is unknown, so no percentage is shown.
    if (expected <= 0)
        return QStringLiteral("正在加载...");
    // For example, received 512 and expected 2048 gives 25, shown as "正在加载:25.00%".
    const float share = float(received) / float(expected) * 100.0f;
    return QString::asprintf("正在加载:%.2f%%", double(share));
}

void HealthCertificateVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("健康证"), [this]() { returnBtn(); });

    const qreal W = Geometry::screenWidth();
    // The picture is centred with three fifths of the width and a height of 0.9 of that. For W =
    // 375 the frame is 75, 80, 225 × 202.5, so the hint sits at y 297.5 and the button at 342.5.
    const QRectF pictureFrame(W / 5, 80, 3 * W / 5, 3 * W / 5 * 0.9);
    m_healthImg = new ImageView(this);
    m_healthImg->setObjectName(QStringLiteral("healthImg"));
    m_healthImg->setCornerRadius(10);
    m_healthImg->setContentMode(ImageView::ContentMode::AspectFit);
    m_healthImg->setImageNamed(QStringLiteral("upimg"));
    Geometry::setFrame(m_healthImg, pictureFrame);

    m_tiShiLab = UIKongJian::creatLabeleText(hintText(), Look::grey80(), 13);
    m_tiShiLab->setParent(this);
    m_tiShiLab->setObjectName(QStringLiteral("tiShiLab"));
    m_tiShiLab->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(m_tiShiLab, 0, pictureFrame.bottom() + 15, W, 20);

    // The transparent button covers exactly the picture frame, so a tap on the picture opens the
    // source choice.
    m_addImg = new Button(this);
    m_addImg->setObjectName(QStringLiteral("addImg"));
    Geometry::setFrame(m_addImg, pictureFrame);
    connect(m_addImg, &QAbstractButton::clicked, this, &HealthCertificateVC::addImg);

    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("上传"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 16);
    m_sureBtn->setParent(this);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setCornerRadius(8);
    Geometry::setFrame(m_sureBtn, 20, 3 * W / 5 * 0.9 + 140, W - 40, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &HealthCertificateVC::sureBtn);

    if (m_imageurlStr.startsWith(QLatin1String("http"))) {
        loadStoredPicture();
        m_sureBtn->setSelected(true);
        m_sureBtn->setTitle(QStringLiteral("修改"));
        m_addImg->setEnabled(false);
    }
}

void HealthCertificateVC::loadStoredPicture()
{
    QPointer<HealthCertificateVC> self(this);
    ImageLoader &loader = ImageLoader::shared();
    // The decode size is the view's size in device pixels, so the loaded image is scaled for the
    // screen's density while keeping its aspect ratio.
    const QSize box = m_healthImg->size() * m_healthImg->devicePixelRatioF();
    m_loading = loader.load(
        QUrl(m_imageurlStr), this,
        [self](const QImage &image) {
            if (!self)
                return;
            // Clearing the ticket on completion tells sureBtn that no load remains to cancel. The
            // hint text goes back from the progress display to the normal hint.
            self->m_loading = 0;
            if (!image.isNull())
                self->m_healthImg->setImage(image);
            self->m_tiShiLab->setText(hintText());
        },
        box, Qt::KeepAspectRatio);
    // A zero ticket means the load did not start or ended at once, so no progress handler is
    // attached.
    if (m_loading) {
        loader.setProgressHandler(m_loading, [self](qint64 received, qint64 expected) {
            if (self)
                self->m_tiShiLab->setText(progressText(received, expected));
        });
    }
}

bool HealthCertificateVC::isLocked() const
{
    return m_sureBtn && m_sureBtn->isSelected();
}

void HealthCertificateVC::addImg()
{
    // While locked the picture cannot be replaced; sureBtn must unlock first.
    if (isLocked())
        return;
    QPointer<HealthCertificateVC> self(this);
    ImageSourceSheet::show(this, [self](const QImage &image) {
        if (!self)
            return;
        // Keeping the chosen image in m_img is what allows sureBtn to upload.
        self->m_img = image;
        self->m_healthImg->setImage(image);
    });
}

void HealthCertificateVC::sureBtn()
{
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    if (isLocked()) {
        // The stored picture stays on the service; a new one replaces it on upload.
        if (m_loading) {
            ImageLoader::shared().cancelLoad(m_loading);
            m_loading = 0;
            m_tiShiLab->setText(hintText());
        }
        m_addImg->setEnabled(true);
        m_healthImg->setImageNamed(QStringLiteral("upimg"));
        m_sureBtn->setTitle(QStringLiteral("上传"));
        m_sureBtn->setSelected(false);
        // Clearing the choice makes the next tap require a newly picked picture before any upload.
        m_img = QImage();
        return;
    }
    if (m_img.isNull()) {
        UIKongJian::showMessage(QStringLiteral("请选择图片"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在上传..."));
    QPointer<HealthCertificateVC> self(this);
    NetworkRequestObj::requestAndupFileWithUrl(
        QStringLiteral("uploadImages"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("type"), QStringLiteral("3")}}, m_img,
        [self](const DataModel &) {
            HudNotice::showSuccess(QStringLiteral("上传成功"));
            // The return waits 1600 ms. The delayed call checks self again, because the screen may
            // have been closed in the meantime.
            if (self)
                Scheduler::after(self, 1600, [self, sending = SendGuard::current()]() {
                    if (self)
                        self->returnBtn();
                });
        },
        [](const QString &) { HudNotice::showError(QStringLiteral("上传失败!")); }, [](const QString &) {});
}

void HealthCertificateVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
