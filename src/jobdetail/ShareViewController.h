#pragma once

#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/ShareKit.h"

#include <QImage>
#include <QVariantMap>

#include <optional>

class Button;
class SheetVeil;

// The fields of a job that the share sheet puts into what it shares. Made implicitly
// from a job's detail record (any record with these fields).
struct ShareJobFields
{
    QString jobstartdate;
    QString jobenddate;
    QString jobstarttime;
    QString jobendtime;
    QString address;
    QString jobcode;
    QString buslogo;
    QString jobname;

    ShareJobFields() = default;
    template <typename Record>
    ShareJobFields(const Record &r)  // NOLINT: implicit on purpose
        : jobstartdate(r.jobstartdate), jobenddate(r.jobenddate), jobstarttime(r.jobstarttime),
          jobendtime(r.jobendtime), address(r.address), jobcode(r.jobcode), buslogo(r.buslogo), jobname(r.jobname)
    {
    }
};

// The share sheet: presented over the screen that opens it (which stays visible
// behind a dimmed veil), a panel slides up with the four targets and "取消". A tap on
// a target shares the prepared content through the share kit; the sheet closes on
// the kit's first report, on "取消" and on a tap outside the panel.
//
// Type 1 shares a job, type 2 the student's referral (registration) link. The opener
// sets the type and the job or the link, then presents the sheet without animation.
class ShareViewController final : public Screen
{
    Q_OBJECT

public:
    explicit ShareViewController(QWidget *parent = nullptr);

    void setShareType(int type) { m_shareType = type; }
    int shareType() const { return m_shareType; }
    void setJobdetailModel(const ShareJobFields &job) { m_job = job; }
    void setZhuceUrl(const QString &url) { m_zhuceUrl = url; }

    // The prepared content (empty for an unknown type) and the link in it.
    const QVariantMap &shareParams() const { return m_shareParams; }
    QString shareUrlStr() const { return m_shareUrlStr; }

    void addView();
    void ShowView();
    // Slides the panel out, then dismisses the sheet; once only.
    void removeSelfAction();
    // A target's action, by its tag (1000 to 1003); other tags do nothing.
    void ClickShare(int tag);
    void share(ShareKit::Platform platform);

    QWidget *panel() const { return m_panel; }
    QWidget *msgView() const { return m_msgView; }
    Button *quXiao() const { return m_quXiao; }
    SheetVeil *veil() const { return m_veil; }
    bool isClosing() const { return m_closing; }

    // A 1 x 1 picture of one colour.
    static QImage imageWithColor(const QColor &color);

    // The share kit's platform for a target's tag, or nothing.
    static std::optional<ShareKit::Platform> platformForTag(int tag);
    // The left edge of target i on a screen `width` points wide.
    static int targetX(int width, int index);

    static constexpr qreal panelHeight = 220;
    static constexpr qint64 showDelayMs = 100;
    static constexpr qint64 slideMs = 260;
    static constexpr qreal veilAlpha = 0.3;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void prepareContent();
    void slide(qreal fromY, qreal toY, qreal fromAlpha, qreal toAlpha, std::function<void()> done);

    int m_shareType = 0;
    ShareJobFields m_job;
    QString m_zhuceUrl;
    QVariantMap m_shareParams;
    QString m_shareUrlStr;

    SheetVeil *m_veil = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_msgView = nullptr;
    Button *m_quXiao = nullptr;
    bool m_closing = false;
    Scheduler::Handle m_animation;
};
