/*
 * Builds the shared pieces of the profile's form screens and sends their edits. The scroll area,
 * white page and photo grid come from plain factory calls that each caller places itself. submit
 * adds the user id to the caller's fields and routes the request's three reply paths to the busy
 * display and notices.
 */
#include "profile/ProfileForm.h"

#include "net/SendGuard.h"
#include "platform/Geometry.h"
#include "platform/GridView.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "profile/ResumeLook.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

#include <QPalette>
#include <QPointer>

namespace ProfileForm {

ScrollView *scrollBelowBar(QWidget *screen)
{
    auto *scrollView = new ScrollView(screen);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    // The top 64 points hold the top bar, so the area starts under it and takes the rest of the
    // screen height.
    Geometry::setFrame(scrollView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    return scrollView;
}

QWidget *whitePage()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollContent"));
    // Auto-fill must be on for the palette's Window colour to be painted; without it the page
    // would show its parent's background.
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content->setPalette(pal);
    return content;
}

GridView *photoGrid(QWidget *parent)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(QStringLiteral("collectionView"));
    grid->setBackgroundColor(Qt::white);
    const qreal side = ResumeLook::photoSide();
    grid->setItemSize(QSizeF(side, side));
    grid->setMinimumInteritemSpacing(0);
    grid->setMinimumLineSpacing(8);
    grid->setSectionInset(QMarginsF(10, 10, 10, 10));
    grid->setScrollDirection(GridView::ScrollDirection::Vertical);
    return grid;
}

void submit(QObject *screen, const Params &fields, const QString &failureText, qint64 backAfterMs,
            std::function<void()> back)
{
    // The fields are copied, so the caller's Params do not gain the "userid" entry.
    Params sent = fields;
    sent.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    // The guarded pointer lets the success path skip scheduling the callback once the screen is
    // gone.
    QPointer<QObject> self(screen);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("modifyStudentUserInfo"), sent,
        [self, backAfterMs, back = std::move(back)](const DataModel &) {
            HudNotice::hideHUD();
            HudNotice::showSuccess(QStringLiteral("提交成功!"));
            // The send lasts until the form has gone back.
            if (self)
                Scheduler::after(self, backAfterMs, [back, sending = SendGuard::current()]() { back(); });
        },
        [failureText](const QString &) {
            HudNotice::hideHUD();
            // The caller's text is shown instead of any message from the server. The last handler
            // only hides the busy display and shows nothing.
            HudNotice::showError(failureText);
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

}  // namespace ProfileForm
