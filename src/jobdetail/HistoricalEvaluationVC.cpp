/*
 * Shows evaluations in a grouped table, one EvaluationCell per section. With m_typeForm 1, it
 * loads a company's evaluations by m_codeCompany together with its good, middle and bad shares,
 * which section 0's header draws as a panel. Otherwise it loads the evaluations for the user id
 * from UIKongJian::huoquUserid, without the panel. A round button appears once the table has been
 * scrolled past 100 and scrolls back to the top.
 */
#include "jobdetail/HistoricalEvaluationVC.h"

#include "jobdetail/EvaluationCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {

QLabel *label(const QString &text, const QColor &colour, qreal size, QWidget *parent)
{
    QLabel *l = UIKongJian::creatLabeleText(text, colour, size);
    l->setTextFormat(Qt::PlainText);
    l->setParent(parent);
    return l;
}

// The object name lets the style sheet paint only this box white, not its children.
// WA_StyledBackground makes a plain QWidget draw that background.
QWidget *whiteBox(QWidget *parent, const QRectF &frame)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("whiteBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#whiteBox { background: white; }"));
    Geometry::setFrame(box, frame);
    return box;
}

QString wholePercent(float share)
{
    // Multiplies the share by 100 and drops the decimals: 0.5 gives "50", 0.834 gives "83".
    const float product = share * 100.0f;
    return QString::asprintf("%.0f", double(product));
}

}  // namespace

HistoricalEvaluationVC::HistoricalEvaluationVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("HistoricalEvaluationVC"));
}

QString HistoricalEvaluationVC::percentNumber(float share)
{
    // Adds a space and the percent sign, so 0.5 gives "50 %".
    return wholePercent(share) + QStringLiteral(" %");
}

void HistoricalEvaluationVC::viewDidLoad()
{
    m_dataAry.clear();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("收到的历史评价"), [this]() { returnBtn(); });

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Grouped, this);
    m_tableView->setObjectName(QStringLiteral("evaluationTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    Geometry::setFrame(m_tableView, 0, 64, W, H - 64);
    m_tableView->registerClass<EvaluationCell>(QString::fromLatin1(EvaluationCell::identifier));
    m_tableView->setDataSource(this);
    // Each scroll end decides whether the top button shows.
    connect(m_tableView, &TableView::scrollEnded, this, &HistoricalEvaluationVC::scrollEnded);

    m_zhiDingBtn = new Button(this);
    m_zhiDingBtn->setObjectName(QStringLiteral("zhiDingBtn"));
    m_zhiDingBtn->setCornerRadius(20);
    m_zhiDingBtn->setBackgroundImage(Images::solid(Geometry::rgb(0, 0, 0, 0.5)), Button::Normal);
    m_zhiDingBtn->setBackgroundImage(Images::solid(Geometry::rgb(0, 0, 0, 0.6)), Button::Highlighted);
    Geometry::setFrame(m_zhiDingBtn, W - 50, H - 80, 40, 40);
    auto *arrow = new ImageView(m_zhiDingBtn);
    arrow->setImageNamed(QStringLiteral("zhiding"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(arrow, 10, 10, 20, 20);
    connect(m_zhiDingBtn, &QAbstractButton::clicked, this, &HistoricalEvaluationVC::zhiDing);
    m_zhiDingBtn->hide();

    // m_typeForm must be set before the view loads; any value other than 1 loads the user's
    // evaluations.
    if (m_typeForm == 1)
        getInfoMsgCompany();
    else
        getInfoMSGUser();
}

void HistoricalEvaluationVC::getInfoMsgCompany()
{
    // With no company code neither request is sent, and only an error shows.
    if (m_codeCompany.isEmpty()) {
        HudNotice::showError(QStringLiteral("暂无评论!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    // Both requests share these parameters and are sent together, so either may answer first. Each
    // answer reloads the table, so the shares show once their answer arrives.
    const Params params{{QStringLiteral("buscode"), m_codeCompany}};
    QPointer<HistoricalEvaluationVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getBusCommentByBuscode"), params,
        [self](const DataModel &model) {
            // An empty answer shows its notice before the self check, so the notice appears even
            // if the screen is gone.
            if (model.recordCount() == 0) {
                HudNotice::showError(QStringLiteral("暂无评论"));
                return;
            }
            if (!self)
                return;
            for (int i = 0; i < model.recordCount(); ++i)
                self->m_dataAry.append(EvaluationModel::initWithDictionary(model.record(i)));
            self->m_tableView->reloadData();
        },
        [](const QString &) {}, [](const QString &) {});
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getBusCommentLevelByBuscode"), params,
        [self](const DataModel &model) {
            if (!self)
                return;
            // Without a record the shares stay at 0.
            if (model.recordCount() > 0)
                self->m_goodModel = GoodPingLunModel::initWithDictionary(model.record(0));
            self->m_tableView->reloadData();
        },
        [](const QString &) {}, [](const QString &) {});
}

void HistoricalEvaluationVC::getInfoMSGUser()
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    QPointer<HistoricalEvaluationVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getStuCommentByUserid"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (model.recordCount() == 0) {
                HudNotice::showError(QStringLiteral("暂无评论"));
                return;
            }
            if (!self)
                return;
            // The evaluations received, one row each, without the company's shares.
            for (int i = 0; i < model.recordCount(); ++i)
                self->m_dataAry.append(EvaluationModel::initWithDictionary(model.record(i)));
            self->m_tableView->reloadData();
        },
        [](const QString &) { HudNotice::hideHUD(); }, [](const QString &) { HudNotice::hideHUD(); });
}

TableViewCell *HistoricalEvaluationVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell =
        static_cast<EvaluationCell *>(table->dequeueReusableCell(QString::fromLatin1(EvaluationCell::identifier), path));
    // The lookup uses the section, because each evaluation is a section of one row.
    if (path.section < m_dataAry.size())
        cell->setEvaluationModel(m_dataAry.at(path.section));
    return cell;
}

qreal HistoricalEvaluationVC::heightForRow(const TableView *, const IndexPath &path) const
{
    if (path.section >= m_dataAry.size())
        return 80;
    return EvaluationCell::heightFor(m_dataAry.at(path.section), Geometry::screenWidth());
}

qreal HistoricalEvaluationVC::heightForHeader(const TableView *, int section) const
{
    if (section == 0 && m_typeForm == 1)
        return Geometry::screenWidth() / 3.0;
    return 10;
}

QWidget *HistoricalEvaluationVC::viewForHeader(TableView *, int section)
{
    if (section == 0 && m_typeForm == 1)
        return makeSharesPanel();
    return nullptr;
}

QWidget *HistoricalEvaluationVC::makeSharesPanel() const
{
    const qreal W = Geometry::screenWidth();
    // Before the shares answer arrives, or when it had no record, every share is 0.
    const GoodPingLunModel shares = m_goodModel.value_or(GoodPingLunModel());
    // A new panel is built on each call, with no parent of its own.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("sharesPanel"));
    panel->resize(int(W), int(W / 3));

    // Left: the share of good evaluations in large type.
    const qreal boxHeight = W / 3 - 10;
    // The left box ends 1 short of 2W/5, where the right box starts, leaving a one-point gap of
    // the table's background between them.
    QWidget *left = whiteBox(panel, QRectF(0, 0, 2 * W / 5 - 1, boxHeight));
    const QColor red(234, 57, 63);
    QLabel *big = label(QString(), red, 40, left);
    big->setObjectName(QStringLiteral("goodShareLabel"));
    big->setTextFormat(Qt::RichText);
    big->setText(QStringLiteral("<span style=\"font-size:40px\">%1 </span><span style=\"font-size:18px\">%</span>")
                     .arg(wholePercent(shares.goodpercent)));
    // The rich text shows the number large and the percent sign small. The plainText property
    // holds the same value as text like "83 %".
    big->setProperty("plainText", percentNumber(shares.goodpercent));
    const QSizeF bigSize = Geometry::textSize(wholePercent(shares.goodpercent) + QStringLiteral(" "),
                                              Geometry::systemFont(40));
    const qreal bigWidth = bigSize.width() + Geometry::textSize(QStringLiteral("%"), Geometry::systemFont(18)).width();
    const qreal bigBottom = boxHeight / 2 + 10;
    // The label is as wide as the number plus a space at 40 points and the sign at 18. It is
    // centred in the left box, with its bottom 10 below the box's middle, and the caption sits 3
    // under it. On a 375-wide screen boxHeight is 115, so the number ends at 67.5 and the caption
    // starts at 70.5.
    Geometry::setFrame(big, (2 * W / 5 - 1 - bigWidth) / 2, bigBottom - bigSize.height(), bigWidth + 2,
                       bigSize.height());
    QLabel *caption = label(QStringLiteral("收到的好评度"), Look::grey120(), 12, left);
    caption->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(caption, 0, bigBottom + 3, 2 * W / 5 - 1, 16);

    // Right: the three bars.
    QWidget *right = whiteBox(panel, QRectF(2 * W / 5, 0, 3 * W / 5, boxHeight));
    const QSizeF titleSize = Geometry::textSize(QStringLiteral("好评"), Geometry::systemFont(14));
    const qreal tw = titleSize.width();
    const qreal th = titleSize.height();
    // Hn is an int, so Hn / 2 below is integer division: 115 gives 57.
    const int Hn = int(W / 3 - 10);
    // The track fills the right box's width less the title column and 35 of margins. On a 375-wide
    // screen, with a title 28 wide, that is 162.
    const qreal barMax = 3 * W / 5 - 35 - tw;
    struct Bar
    {
        QString title;
        QString image;
        float share;
        QString name;
    };
    const Bar bars[] = {{QStringLiteral("好评"), QStringLiteral("back-hao"), shares.goodpercent, QStringLiteral("good")},
                        {QStringLiteral("中评"), QStringLiteral("back-zhong"), shares.inpercent, QStringLiteral("middle")},
                        {QStringLiteral("差评"), QStringLiteral("back-cha"), shares.badpercent, QStringLiteral("bad")}};
    for (int i = 0; i < 3; ++i) {
        // The three rows are each th high, 6 apart, and placed around Hn / 2 less 6. With th 17
        // and Hn 115, the tops are 25.5, 48.5 and 71.5.
        const qreal top = (Hn / 2 - 6) - 1.5 * th + i * (th + 6);
        QLabel *title = label(bars[i].title, Look::textGrey(), 14, right);
        Geometry::setFrame(title, 15, top, tw, th);
        QWidget *track = new QWidget(right);
        track->setObjectName(QStringLiteral("track"));
        track->setAttribute(Qt::WA_StyledBackground, true);
        track->setStyleSheet(QStringLiteral("#track { background: rgb(239, 239, 244); }"));
        Geometry::setFrame(track, tw + 20, top, barMax, th);
        auto *bar = new ImageView(right);
        bar->setObjectName(bars[i].name + QStringLiteral("Bar"));
        bar->setImageNamed(bars[i].image);
        // A share of 0.5 fills 81 of a 162-wide track; a share of 0 or below hides the bar.
        const qreal barWidth = qMax<qreal>(0, barMax * bars[i].share);
        Geometry::setFrame(bar, tw + 20, top, barWidth, th);
        bar->setVisible(barWidth > 0);
        QLabel *value = label(wholePercent(bars[i].share) + QStringLiteral("%"), Qt::white, 14, right);
        value->setObjectName(bars[i].name + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The value shares the bar's frame and is right-aligned in white, so it ends at the bar's
        // right end, inside it. With an empty bar it has no width.
        Geometry::setFrame(value, tw + 20, top, barWidth, th);
    }
    return panel;
}

void HistoricalEvaluationVC::scrollEnded()
{
    // The button shows when the table is scrolled more than 100 down and hides when it is back
    // within 100.
    m_zhiDingBtn->setVisible(m_tableView->contentOffset().y() > 100);
}

void HistoricalEvaluationVC::zhiDing()
{
    m_tableView->scrollToTop(true);
    // The button is hidden at once, without waiting for the next scroll end.
    m_zhiDingBtn->hide();
}

void HistoricalEvaluationVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
