/*
 * Builds the settings screen: a fixed, non-scrolling table whose five entries are five one-row
 * sections, a grey gap after the password entry, and a logout button below it. Choosing a row
 * pushes that entry's screen onto the navigation stack. Logging out removes the stored user id and
 * that user's password digest, then presents a new launch gate without animation. The section
 * number is the only link between the title list, the cell object names and the screen chosen in
 * didSelectRow, so all three must keep the same order.
 */
#include "profile/SetVC.h"

#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "account/StoredPassword.h"
#include "app/ViewController.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "profile/AboutUsVC.h"
#include "profile/FeedBackVC.h"
#include "profile/JionOursVC.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace {

// The single reuse identifier; registerClass in viewDidLoad and dequeueReusableCell in cellForRow
// must pass the same text.
const QString cellId = QStringLiteral("Cell");

// A settings row: the title, a disclosure mark and a full-width line at the bottom.
class SetCell final : public TableViewCell
{
public:
    SetCell()
    {
        setSelectionStyle(SelectionStyle::None);
        m_title = UIKongJian::creatLabeleText(QString(), Qt::black, 15);
        m_title->setParent(contentView());
        m_title->setObjectName(QStringLiteral("titleLab"));
        m_mark = new ImageView(contentView());
        m_mark->setImageNamed(QStringLiteral("disclosure"));
        m_line = UIKongJian::addLineSV(contentView(), Look::lineGrey(), QRectF());
    }

    QLabel *title() const { return m_title; }

protected:
    void layoutSubviews() override
    {
        const qreal w = width();
        const qreal h = height();
        Geometry::setFrame(m_title, 15, 0, w - 50, h);
        // The title runs from 15 to w - 35, which leaves 12 before the mark at w - 23. The 8 by 14
        // mark is centred: in a 50-high row its top is (50 - 14) / 2 = 18.
        Geometry::setFrame(m_mark, w - 15 - 8, (h - 14) / 2, 8, 14);
        Geometry::setFrame(m_line, 0, h - 0.8, w, 0.8);
    }

private:
    QLabel *m_title = nullptr;
    ImageView *m_mark = nullptr;
    QWidget *m_line = nullptr;
};

}  // namespace

SetVC::SetVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("SetVC"));
}

void SetVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("软件设置"), [this]() { returnBtn(); });

    m_dataAry = {QStringLiteral("更换手机号"), QStringLiteral("修改密码"), QStringLiteral("意见反馈"),
                 QStringLiteral("加入我们"), QStringLiteral("关于我们")};

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowHeight(50);
    m_tableView->setScrollEnabled(false);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<SetCell>(cellId);
    m_tableView->setDataSource(this);
    // Five 50-high rows and the 10-high gap take 260 of the 280, so every entry shows with
    // scrolling off; the table ends at 344, above the logout button at 366.
    Geometry::setFrame(m_tableView, 0, 64, W, 280);

    m_logOutBtn = UIKongJian::creatBtnTitle(QStringLiteral("退出登录"), QString(), QStringLiteral("btnhighLightImg"),
                                            Look::accentBlue(), Qt::white, 16);
    m_logOutBtn->setParent(this);
    m_logOutBtn->setObjectName(QStringLiteral("logOutBtn"));
    m_logOutBtn->setCornerRadius(8);
    Geometry::setFrame(m_logOutBtn, 20, 366, W - 40, 44);
    connect(m_logOutBtn, &QAbstractButton::clicked, this, &SetVC::logOut);
}

// One section per title, each with a single row, so path.section indexes m_dataAry directly.
int SetVC::numberOfSections(const TableView *) const
{
    return int(m_dataAry.size());
}

int SetVC::numberOfRows(const TableView *, int) const
{
    return 1;
}

TableViewCell *SetVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<SetCell *>(table->dequeueReusableCell(cellId, path));
    cell->setObjectName(QStringLiteral("setRow%1").arg(path.section));
    cell->title()->setText(m_dataAry.value(path.section));
    return cell;
}

// The two account entries stand apart from the other three.
QWidget *SetVC::viewForFooter(TableView *, int section)
{
    // Only section 1, the password entry, gets a footer; heightForFooter must give it the matching
    // height of 10 and 0 elsewhere.
    if (section != 1)
        return nullptr;
    auto *gap = new QWidget;
    gap->setObjectName(QStringLiteral("accountGap"));
    gap->setAutoFillBackground(true);
    QPalette pal = gap->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    gap->setPalette(pal);
    return gap;
}

qreal SetVC::heightForFooter(const TableView *, int section) const
{
    return section == 1 ? 10 : 0;
}

void SetVC::didSelectRow(TableView *, const IndexPath &path)
{
    NavigationController *nav = navigationController();
    // Without a navigation controller the selection does nothing and no screen is created.
    if (!nav)
        return;
    Screen *next = nullptr;
    switch (path.section) {
    case 0:
        next = new ChangeMobileVC;
        break;
    case 1:
        next = new ChangePasswordVC;
        break;
    case 2:
        next = new FeedBackVC;
        break;
    case 3:
        next = new JionOursVC;
        break;
    case 4:
        next = new AboutUsVC;
        break;
    // Sections past 4 push nothing.
    default:
        return;
    }
    nav->pushScreen(next, true);
}

void SetVC::logOut()
{
    // The id is read before the stored user-id entry is removed, and that value is what
    // forgetForUser receives.
    const QString userId = UIKongJian::huoquUserid();
    UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
    // The digest of the record's password goes with the session; the login data
    // and the other per-user values stay.
    StoredPassword::forgetForUser(userId);
    // The launch gate is presented without animation; this screen is not popped first.
    presentScreen(new ViewController, false);
}

void SetVC::returnBtn()
{
    HudNotice::hideHUD();
    // Pops only when this screen is on top, so a late call made after another screen was pushed
    // over it does not pop that one.
    if (NavigationController *nav = navigationController(); nav && nav->topScreen() == this)
        nav->popScreen(true);
}
