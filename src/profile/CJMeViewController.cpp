/*
 * The root "我的" screen: viewDidLoad builds a blue header holding the head picture and nickname
 * over a two-column grid of the eight entries in m_dataAry, and the screen serves as the grid's
 * data source. Each viewWillAppear calls getInfoMsg. It fetches the student record, stores the
 * phone number and password for the user id that was asked for and, if the screen still exists,
 * copies the record into m_personModel and fills the header. A failed fetch resets the header to
 * its placeholders. A tapped entry below gatedEntries first goes through checkStudentUserInfo in
 * checkThenOpen, while the others open at once; push gives every entry screen a hidden tab bar.
 */
#include "profile/CJMeViewController.h"

#include "account/StoredPassword.h"
#include "net/NetworkRequestObj.h"
#include "platform/AlertView.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "profile/ApplyForRecommendVC.h"
#include "profile/FillMyInformationVC.h"
#include "profile/JobCustomVC.h"
#include "profile/MyAttentionVC.h"
#include "profile/RealNameVC.h"
#include "profile/SelfShowInformation.h"
#include "profile/SetVC.h"
#include "util/CJCheckSomeString.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "wallet/MyWalletVC.h"
#include "wallet/ShareErWeiMaVC.h"
#include "widgets/MyCell.h"

#include <QLabel>
#include <QPointer>

namespace {

// The reuse identifier registered for MyCell in viewDidLoad and dequeued in cellForItem; the two
// uses must match or the cast in cellForItem goes wrong.
const QString cellId = QStringLiteral("MYCELL");
// Shown before any record arrives, used as the placeholder while ImageLoader fetches the logo, and
// restored by resetHeader.
const QString headPlaceholder = QStringLiteral("imglogo");
// Stays in the header until a record brings a non-empty nickname.
const QString nicknamePlaceholder = QStringLiteral("昵称");
// Taken off the screen height so the header and grid end above the tab bar.
constexpr qreal tabBarHeight = 49;

}  // namespace

CJMeViewController::CJMeViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJMeViewController"));
}

// Indexes 0 to 4 match the first five entries of m_dataAry, the gated ones. Any other index, such
// as 5, gives an empty string, but checkThenOpen is only reached with index < gatedEntries.
QString CJMeViewController::gateAlertText(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("您的信息资料还没完善，不能查看个人信息，请先去完善个人信息后再来查看!");
    case 1:
        return QStringLiteral("您的个人信息还未填写\n请先填写个人资料!");
    case 2:
        return QStringLiteral("您的信息资料还没完善，请先去完善资料后，再进行实名认证!");
    case 3:
        return QStringLiteral("您的个人信息还没完善\n不能申请岗位定制!");
    case 4:
        return QStringLiteral("您的个人信息还没完善\n不能申请保送!");
    default:
        return {};
    }
}

void CJMeViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    const qreal u = Geometry::unit();
    // The height above the tab bar is split into 11 equal units: 3 for the header and 2 for each
    // of the four grid rows (3 + 8 = 11). For example, H = 667 gives (667 - 49) / 11 ≈ 56.2.
    m_biliGao = (H - tabBarHeight) / 11;
    const qreal h = m_biliGao;

    // The order fixes each entry's index. cellForItem names the icon "myh<index+1>", and openEntry
    // and gateAlertText switch on the same indexes, so a reordering must change all three.
    m_dataAry = {QStringLiteral("我的信息"), QStringLiteral("我的钱包"), QStringLiteral("实名认证"),
                 QStringLiteral("岗位定制"), QStringLiteral("申请保送"), QStringLiteral("分享好友"),
                 QStringLiteral("我的关注"), QStringLiteral("软件设置")};

    // Header: the head picture and the nickname on the blue band.
    m_backView = new QWidget(this);
    m_backView->setObjectName(QStringLiteral("backView"));
    m_backView->setAutoFillBackground(true);
    QPalette pal = m_backView->palette();
    pal.setColor(QPalette::Window, Look::accentBlue());
    m_backView->setPalette(pal);
    Geometry::setFrame(m_backView, 0, 0, W, 3 * h);

    const qreal head = 1.5 * h;
    // Centres the picture plus 26 points for the nickname (a 6 gap and a 20-high label) inside the
    // 3h band, then shifts the group down by 10. With h = 56: head = 84, so headTop = (168 - 110)
    // / 2 + 10 = 39.
    const qreal headTop = (3 * h - (head + 26)) / 2 + 10;
    m_headBtn = new ImageView(m_backView);
    m_headBtn->setObjectName(QStringLiteral("headBtn"));
    m_headBtn->setContentMode(ImageView::ContentMode::AspectFill);
    // A radius of half the side makes the square picture round.
    m_headBtn->setCornerRadius(head / 2);
    m_headBtn->setImageNamed(headPlaceholder);
    Geometry::setFrame(m_headBtn, (W - head) / 2, headTop, head, head);

    m_nicknameLab = UIKongJian::creatLabeleText(nicknamePlaceholder, Qt::white, 15);
    m_nicknameLab->setParent(m_backView);
    m_nicknameLab->setObjectName(QStringLiteral("nicknameLab"));
    m_nicknameLab->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(m_nicknameLab, 0, headTop + head + 6, W, 20);

    // Grid: two columns of four rows.
    m_collectionView = new GridView(this);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    // Each item is half the width and 2h tall, so two columns of four rows fill the grid frame's H
    // - 3h - tabBarHeight = 8h exactly.
    m_collectionView->setItemSize(QSizeF(W / 2, 2 * h));
    m_collectionView->setMinimumLineSpacing(0);
    m_collectionView->setMinimumInteritemSpacing(0);
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<MyCell>(cellId);
    m_collectionView->setDataSource(this);
    Geometry::setFrame(m_collectionView, 0, 3 * h, W, H - 3 * h - tabBarHeight);
    m_collectionView->reloadData();

    const QColor line = Look::backgroundGrey();
    QWidget *grid = m_collectionView->contentView();
    // A vertical divider runs between the columns, and the loop below adds five horizontal lines
    // at y = 0, 2h, … 8h, inset 10 units on each side. raise() keeps every line above the cells
    // that reloadData has already created.
    UIKongJian::addLineSV(grid, line, QRectF(W / 2, 0, 1, H - 3 * h - tabBarHeight))->raise();
    for (int i = 0; i < 5; ++i)
        UIKongJian::addLineSV(grid, line, QRectF(10 * u, 2 * h * i, W - 20 * u, 1))->raise();
}

void CJMeViewController::viewWillAppear()
{
    // The record is fetched again on every appearance, so the header follows the latest record
    // each time the screen returns.
    getInfoMsg();
}

void CJMeViewController::viewWillDisappear()
{
    // A busy display started by checkThenOpen does not stay up over whatever comes next.
    HudNotice::hideHUD();
}

void CJMeViewController::getInfoMsg()
{
    // Lets each callback tell whether the screen was deleted before the reply came.
    QPointer<CJMeViewController> self(this);
    // Captured now, so the stores below belong to the user the request was made for.
    const QString userId = UIKongJian::huoquUserid();
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserInfo"), {{QStringLiteral("userid"), userId}},
        [self, userId](const DataModel &model) {
            // An empty reply changes nothing: no reset and no message.
            if (model.recordCount() == 0)
                return;
            const PersonalMsgModel record = PersonalMsgModel::initWithDictionary(model.record(0));
            // The stores are kept for the user the record was asked for, whether or
            // not the screen is still there. The password is kept only as a digest,
            // worked out off this thread when the password is new (an empty one keeps
            // nothing, so the password change lets the service judge).
            if (!userId.isEmpty()) {
                // The number is stored only when checkPhoneNum accepts it, under the key userId +
                // "STRTELPHONE".
                if (CJCheckSomeString::checkPhoneNum(record.telephone))
                    UIKongJian::saveDataForUesrdefaults(record.telephone, userId + QStringLiteral("STRTELPHONE"));
                StoredPassword::keepForUser(userId, record.password);
            }
            if (self) {
                self->m_personModel = record;
                self->handleRecord();
            }
        },
        [self](const QString &) {
            // The header falls back to the placeholders rather than keeping whatever it showed
            // before.
            if (self)
                self->resetHeader();
            UIKongJian::showMessage(QStringLiteral("获取个人信息失败!"));
        },
        [](const QString &) {});
}

void CJMeViewController::handleRecord()
{
    // The logo loads with the placeholder shown meanwhile. An empty nickname falls back to "昵称".
    ImageLoader::setImage(m_headBtn, m_personModel.logo, headPlaceholder);
    m_nicknameLab->setText(m_personModel.nickname.isEmpty() ? nicknamePlaceholder : m_personModel.nickname);
}

void CJMeViewController::resetHeader()
{
    // A load started by handleRecord is cancelled first, so it cannot replace the placeholder set
    // just below.
    ImageLoader::cancel(m_headBtn);
    m_headBtn->setImageNamed(headPlaceholder);
    m_nicknameLab->setText(nicknamePlaceholder);
}

int CJMeViewController::numberOfItems(const GridView *) const
{
    // Eight, the size of the list set in viewDidLoad.
    return int(m_dataAry.size());
}

GridCell *CJMeViewController::cellForItem(GridView *grid, int index)
{
    // The static cast relies on cellId being registered to MyCell.
    auto *cell = static_cast<MyCell *>(grid->dequeueReusableCell(cellId, index));
    // Set on every call because reused cells move between indexes: "meItem0" to "meItem7".
    cell->setObjectName(QStringLiteral("meItem%1").arg(index));
    cell->tuBiaoImg()->setImageNamed(QStringLiteral("myh%1").arg(index + 1));
    // value() gives an empty string for an index outside the list.
    cell->msgLabel()->setText(m_dataAry.value(index));
    return cell;
}

void CJMeViewController::didSelectItem(GridView *grid, int index)
{
    // Deselecting comes before the range check, so even an ignored tap clears its highlight.
    grid->deselectItem(index);
    if (index < 0 || index >= m_dataAry.size())
        return;
    // Indexes 0 to 4 are checked with the service first; 5 to 7 open at once with isStudent false.
    if (index < gatedEntries)
        checkThenOpen(index);
    else
        openEntry(index);
}

void CJMeViewController::checkThenOpen(int index)
{
    // The busy display stays up until one of the three callbacks below hides it.
    HudNotice::showMessage(QStringLiteral("检查个人信息..."));
    QPointer<CJMeViewController> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("checkStudentUserInfo"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self, index](const DataModel &model) {
            HudNotice::hideHUD();
            if (!self)
                return;
            // A success without a record says nothing about the student: not one.
            const bool isStudent = model.recordCount() > 0
                                   && TextValue::intValue(TextValue::text(model.record(0), QStringLiteral("isstudent")))
                                          != 0;
            // Any successful check opens the entry; only RealNameVC makes use of the flag.
            self->openEntry(index, isStudent);
        },
        [self, index](const QString &msg) {
            HudNotice::hideHUD();
            // Only an error message whose number is 1 leads to the alert with this entry's text;
            // any other error shows "检查失败!".
            if (TextValue::intValue(msg) == 1) {
                // Buttons 0 "取消" and 1 "确定", alert tag 100; the answer goes to alertView100.
                AlertView::show(QStringLiteral("提示"), gateAlertText(index),
                                {QStringLiteral("取消"), QStringLiteral("确定")},
                                [self](int button) {
                                    // The alert can outlive the screen, so the pointer is checked
                                    // before use.
                                    if (self)
                                        self->alertView100(button);
                                },
                                100);
            } else {
                HudNotice::showError(QStringLiteral("检查失败!"));
            }
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void CJMeViewController::alertView100(int buttonIndex)
{
    // Only "确定" (1) goes on; "取消" closes the alert and nothing more.
    if (buttonIndex != 1)
        return;
    auto *editor = new FillMyInformationVC;
    // With pushWhere 3, FillMyInformationVC::returnBtn pops back here rather than calling
    // CJTool::gotoMain.
    editor->setPushWhere(3);
    push(editor);
}

void CJMeViewController::openEntry(int index, bool isStudent)
{
    switch (index) {
    case 0: {
        auto *preview = new SelfShowInformation;
        preview->setDetaSource(1);
        push(preview);
        break;
    }
    case 1:
        push(new MyWalletVC);
        break;
    case 2: {
        auto *realName = new RealNameVC;
        // Entry 2 is gated, so isStudent here always comes from the check reply.
        realName->setIsStudent(isStudent);
        push(realName);
        break;
    }
    case 3:
        push(new JobCustomVC);
        break;
    case 4:
        push(new ApplyForRecommendVC);
        break;
    case 5:
        push(new ShareErWeiMaVC);
        break;
    case 6:
        push(new MyAttentionVC);
        break;
    case 7:
        push(new SetVC);
        break;
    // didSelectItem has already cut off out-of-range indexes.
    default:
        break;
    }
}

void CJMeViewController::push(Screen *screen)
{
    NavigationController *nav = navigationController();
    // With no navigation controller the new screen has no owner, so it is deleted here.
    if (!nav) {
        delete screen;
        return;
    }
    // Every entry screen hides the tab bar while it is on the stack.
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushScreen(screen, true);
}
