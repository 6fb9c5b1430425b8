/*
 * Shows four preference rows, each with a completion mark, and opens that row's editing screen
 * when it is tapped. viewWillAppear calls loadMarks each time the screen appears. loadMarks asks
 * the service "getPostCustomInfo" for the user's record and keeps the first entry in m_dicData. It
 * then rebuilds m_wanshanAry in the row order of m_dataAry and reloads the table. stored() reads
 * one key of that record, and gives the empty text while m_youwushuju is false, so an empty reply
 * hands empty values to the editing screens.
 */
#include "profile/JobCustomVC.h"

#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "profile/FreeTimeVC.h"
#include "profile/HealthCertificateVC.h"
#include "profile/PartTimeAreaVC.h"
#include "profile/PartTimeJobIntentionVC.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {

// The two marks a row can show; an empty reply gives every row notDone.
const QString done = QStringLiteral("已完成");
const QString notDone = QStringLiteral("未完成");

// A row: the title on the left, the mark on the right, a disclosure arrow, and a
// line of its own along the bottom.
class CustomRowCell final : public TableViewCell
{
public:
    // Only creates the children; every frame is set in layoutSubviews, so the layout follows
    // whatever size the table gives the row.
    CustomRowCell()
    {
        setSelectionStyle(SelectionStyle::None);
        QWidget *content = contentView();
        m_title = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 15);
        m_title->setParent(content);
        m_title->setObjectName(QStringLiteral("titleLabel"));
        m_detail = UIKongJian::creatLabeleText(QString(), Look::grey120(), 13);
        m_detail->setParent(content);
        m_detail->setObjectName(QStringLiteral("detailLabel"));
        m_detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_accessory = new ImageView(content);
        m_accessory->setImageNamed(QStringLiteral("disclosure"));
        m_accessory->setContentMode(ImageView::ContentMode::AspectFit);
        // The rectangle given here is replaced by the frame set at layout.
        m_line = UIKongJian::addLineSV(content, Look::lineGrey(), QRectF(0, 0, 1, 0.8));
    }

    void setTexts(const QString &title, const QString &detail)
    {
        m_title->setText(title);
        m_detail->setText(detail);
    }

protected:
    void layoutSubviews() override
    {
        const qreal W = width();
        const qreal H = height();
        // The title takes the left half, and the mark runs from the middle to 38 before the right
        // edge, leaving room for the arrow. For W = 375 the mark spans 187.5 to 337 and the arrow
        // 352 to 360, ending 15 from the edge like the title's left inset.
        Geometry::setFrame(m_title, 15, 0, W / 2, H);
        Geometry::setFrame(m_detail, W / 2, 0, W / 2 - 38, H);
        // The 8 by 14 arrow is centred vertically: at H = 50 its top is at 18.
        Geometry::setFrame(m_accessory, W - 23, (H - 14) / 2, 8, 14);
        // The 0.8-high line sits with its bottom 0.8 above the cell's bottom: at H = 50 it spans
        // 48.4 to 49.2.
        Geometry::setFrame(m_line, 0, H - 0.8 - 0.8, W, 0.8);
    }

private:
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
    ImageView *m_accessory = nullptr;
    QWidget *m_line = nullptr;
};

}  // namespace

JobCustomVC::JobCustomVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("JobCustomVC"));
}

void JobCustomVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("岗位定制"), [this]() { returnBtn(); });

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowHeight(50);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    // Rows dequeued under "Cell" come from this factory, which the cast in cellForRow relies on.
    m_tableView->registerCell(QStringLiteral("Cell"), []() { return new CustomRowCell; });
    m_tableView->setDataSource(this);
    // The table starts below the 64-high top area and fills the rest of the screen.
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
}

void JobCustomVC::viewWillAppear()
{
    // Fetched on every appearance, so a mark changed on an editing screen shows once that screen
    // is popped.
    loadMarks();
}

void JobCustomVC::loadMarks()
{
    HudNotice::showMessage(QStringLiteral("正在刷新..."));
    // A reply that arrives after the screen is gone is dropped.
    QPointer<JobCustomVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getPostCustomInfo"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (!self)
                return;
            JobCustomVC &s = *self;
            // Cleared first; each branch then fills exactly four marks.
            s.m_wanshanAry.clear();
            if (!model.successDataAry.isEmpty()) {
                s.m_youwushuju = true;
                // Only the first record of the reply is used.
                s.m_dicData = model.successDataAry.first().toObject();
                auto mark = [](bool complete) { return complete ? done : notDone; };
                // Marks follow the order of m_dataAry. The health certificate counts as done only
                // if its stored value contains "http", and the area counts as done if either
                // xzarea or distarea is non-empty.
                s.m_wanshanAry << mark(!s.stored(QStringLiteral("freetime")).isEmpty())
                               << mark(s.stored(QStringLiteral("healthcard")).contains(QLatin1String("http")))
                               << mark(!s.stored(QStringLiteral("jobintension")).isEmpty())
                               << mark(!s.stored(QStringLiteral("xzarea")).isEmpty()
                                       || !s.stored(QStringLiteral("distarea")).isEmpty());
            } else {
                // With m_youwushuju false, stored() gives the empty text for every key.
                s.m_youwushuju = false;
                s.m_wanshanAry = {notDone, notDone, notDone, notDone};
            }
            s.m_tableView->reloadData();
        },
        [](const QString &) {}, [](const QString &) {});
}

QString JobCustomVC::stored(const QString &key) const
{
    if (!m_youwushuju)
        return QString();
    return TextValue::text(m_dicData, key);
}

int JobCustomVC::numberOfRows(const TableView *, int) const
{
    // There are always four rows, matching m_dataAry, even before the first reply.
    return 4;
}

TableViewCell *JobCustomVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<CustomRowCell *>(table->dequeueReusableCell(QStringLiteral("Cell"), path));
    cell->setObjectName(QStringLiteral("customRow%1").arg(path.row));
    // value() gives the empty text for a row past the end, so before the first reply the rows show
    // titles without marks.
    cell->setTexts(m_dataAry.value(path.row), m_wanshanAry.value(path.row));
    return cell;
}

void JobCustomVC::didSelectRow(TableView *, const IndexPath &path)
{
    Screen *next = nullptr;
    // The row picks the editing screen and seeds it with the stored value; the area screen gets
    // both area values.
    switch (path.row) {
    case 0: {
        auto *screen = new FreeTimeVC;
        screen->setTimeString(stored(QStringLiteral("freetime")));
        next = screen;
        break;
    }
    case 1: {
        auto *screen = new HealthCertificateVC;
        screen->setImageurlStr(stored(QStringLiteral("healthcard")));
        next = screen;
        break;
    }
    case 2: {
        auto *screen = new PartTimeJobIntentionVC;
        screen->setYiXiangCode(stored(QStringLiteral("jobintension")));
        next = screen;
        break;
    }
    case 3: {
        auto *screen = new PartTimeAreaVC;
        screen->setXzarea(stored(QStringLiteral("xzarea")));
        screen->setDistarea(stored(QStringLiteral("distarea")));
        next = screen;
        break;
    }
    default:
        // Any other row pushes nothing.
        return;
    }
    next->setHidesBottomBarWhenPushed(true);
    pushOnward(next);
}

void JobCustomVC::returnBtn()
{
    // Hides a display such as the refreshing message before popping; without a navigation
    // controller nothing is popped.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
