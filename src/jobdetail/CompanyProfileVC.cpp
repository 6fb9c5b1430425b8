/*
 * Shows a company's page as a table of three sections with one row each: the figures, the
 * introduction and the pictures. viewDidLoad adds the top bar and the follow button, then asks the
 * service for the record when a company code was set. The reply is stored in m_cmModel, raises
 * m_recordVersion, and builds or reloads the table. A cell is rebuilt only when the record version
 * it stores differs from the current one. clickGuanZhu reads the follow button's selected state to
 * choose between following and unfollowing.
 */
#include "jobdetail/CompanyProfileVC.h"

#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/ClickChangeBig.h"

#include <QLabel>
#include <QPointer>

namespace {

// These are the image names for the follow button's two states. setFollowing picks one and keeps
// the button's selected flag in step with it.
const QString notFollowingImage = QStringLiteral("foucsn");
const QString followingImage = QStringLiteral("foucsh");

// Creates a label through the shared helper, then replaces its font and sets plain text so that
// record values are shown literally.
QLabel *plainLabel(const QString &text, const QColor &colour, const QFont &font, QWidget *parent)
{
    QLabel *label = UIKongJian::creatLabeleText(text, colour, 14);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setParent(parent);
    return label;
}

// Each section number has its own reuse identifier, so a cell built for one section is never
// handed to another.
const QString rowIdentifiers[] = {QStringLiteral("figuresCell"), QStringLiteral("introCell"),
                                  QStringLiteral("picturesCell")};
// The record a cell's content was built from.
const char *const builtForProperty = "builtForRecord";

// A cell that only holds what was built into it.
class PlainCell final : public TableViewCell
{
public:
    // These cells never show a selection highlight. Taps are handled by the widgets built inside
    // them.
    PlainCell() { setSelectionStyle(SelectionStyle::None); }
};

}  // namespace

CompanyProfileVC::CompanyProfileVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CompanyProfileVC"));
}

// Any value whose integer reading is below 1 shows as "0"; any other value keeps its own text. For
// example, "12" stays "12" and "-3" becomes "0".
QString CompanyProfileVC::figureText(const QString &value)
{
    return TextValue::intValue(value) >= 1 ? value : QStringLiteral("0");
}

// Pictures sit two to a line, each S/2.5 tall, where S is the width less 26, plus 70 for the
// heading and margins. For n = 3 on a 375-point screen: S = 349, giving two lines of 139.6, so 70
// + 139.6 + 139.6 = 349.2.
qreal CompanyProfileVC::picturesRowHeight(int n, qreal width)
{
    const qreal S = width - 26;
    return 70 + (n / 2) * S / 2.5 + (n % 2 ? S / 2.5 : 0);
}

// When no name was set, the title falls back to a placeholder text.
void CompanyProfileVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const qreal W = Geometry::screenWidth();
    TopBar bar = TopBar::add(this, m_companyName.isEmpty() ? QStringLiteral("公司名") : m_companyName,
                             [this]() { returnBtn(); });
    bar.titleLabel->setTextFormat(Qt::PlainText);

    m_guanZhuCompanyBtn = new Button(bar.bar);
    m_guanZhuCompanyBtn->setObjectName(QStringLiteral("guanZhuCompanyBtn"));
    Geometry::setFrame(m_guanZhuCompanyBtn, W - 36, 31, 26, 22);
    // The button starts as not following. The reply switches it on when isFocus reads 1.
    setFollowing(false);
    connect(m_guanZhuCompanyBtn, &QAbstractButton::clicked, this, &CompanyProfileVC::clickGuanZhu);

    // Without a company code no request is sent, so the page never gets a table.
    if (m_busCode.isEmpty()) {
        HudNotice::showError(QStringLiteral("没有相关信息!"));
        return;
    }
    HudNotice::showMessage(QStringLiteral("公司简介..."));
    getInfoMsg();
}

void CompanyProfileVC::setFollowing(bool following)
{
    m_guanZhuCompanyBtn->setBackgroundImageNamed(following ? followingImage : notFollowingImage, Button::Normal);
    m_guanZhuCompanyBtn->setSelected(following);
}

void CompanyProfileVC::getInfoMsg()
{
    // The guarded pointer lets the reply callbacks see that the page was closed before the reply
    // came, and then do nothing.
    QPointer<CompanyProfileVC> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getBusInfoByBuscode"),
        {{QStringLiteral("buscode"), m_busCode}, {QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            if (!self)
                return;
            // An empty reply leaves m_cmModel unset and shows no table. When several records
            // arrive, only the first is used.
            if (model.recordCount() < 1) {
                HudNotice::showError(QStringLiteral("无公司数据!"));
                return;
            }
            self->m_cmModel = CompanyMSGModel::initWithDictionary(model.record(0));
            // Raising the version makes cellForRow rebuild every cell's content from the new
            // record on the next reload.
            ++self->m_recordVersion;
            // Only an isFocus reading of 1 turns following on; any other value leaves the button
            // as it is.
            if (TextValue::intValue(self->m_cmModel->isFocus) == 1)
                self->setFollowing(true);
            self->showTable();
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("获取失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void CompanyProfileVC::showTable()
{
    // The table is created with the first record only; later records just reload it.
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Plain, this);
        m_tableView->setObjectName(QStringLiteral("companyTable"));
        m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
        m_tableView->setBackgroundColor(Qt::white);
        // The table sits below the 64-point top bar and fills the rest of the screen.
        Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
        for (const QString &identifier : rowIdentifiers)
            m_tableView->registerClass<PlainCell>(identifier);
        m_tableView->setDataSource(this);
        m_tableView->show();
    }
    m_tableView->reloadData();
}

QStringList CompanyProfileVC::pictureTexts() const
{
    // The busimg text is split on commas. An empty text still gives one empty entry, so the
    // pictures row keeps room for one picture and one image view is built for it.
    return m_cmModel ? m_cmModel->busimg.split(QLatin1Char(',')) : QStringList();
}

qreal CompanyProfileVC::heightForRow(const TableView *, const IndexPath &path) const
{
    const qreal W = Geometry::screenWidth();
    // Section 0 is fixed at 60, which matches its 1-point line plus the 59-point figure buttons.
    switch (path.section) {
    case 0:
        return 60;
    case 1:
        // This is the introduction's wrapped height at the label width W − 16, plus 44 for the
        // heading and margins. cellForRow sizes the label to this height less 40.
        return Geometry::textSize(m_cmModel ? m_cmModel->buscontent : QString(), Geometry::systemFont(14), W - 16)
                   .height()
               + 44;
    default:
        // Every section past 1 is treated as the pictures section.
        return picturesRowHeight(int(pictureTexts().size()), W);
    }
}

QWidget *CompanyProfileVC::viewForFooter(TableView *, int section)
{
    // Sections 0 and 1 get a light grey gap below them, 10 points tall to match heightForFooter.
    // The last section gets none.
    if (section >= 2)
        return nullptr;
    auto *footer = new QWidget;
    footer->setAttribute(Qt::WA_StyledBackground, true);
    footer->setStyleSheet(QStringLiteral("background: rgb(245, 245, 245);"));
    return footer;
}

TableViewCell *CompanyProfileVC::cellForRow(TableView *table, const IndexPath &path)
{
    // Three rows of their own kind, each cell reused as its row scrolls back: its
    // content is built from the record once, and again only for another record.
    TableViewCell *cell = table->dequeueReusableCell(rowIdentifiers[qBound(0, path.section, 2)], path);
    // The data source is set only in showTable, after the version was raised, so the version is at
    // least 1 here. A fresh cell has no such property yet, so it is always built. A reused cell is
    // rebuilt only after a new record arrives.
    if (cell->property(builtForProperty) == m_recordVersion)
        return cell;
    cell->setProperty(builtForProperty, m_recordVersion);
    QWidget *c = cell->contentView();
    // Deleting the direct children of the old content also deletes their own children. It clears
    // m_jianJieMsg when its label is among them.
    qDeleteAll(c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const qreal W = Geometry::screenWidth();
    // The record is copied, or an empty one is used, so the building below never reads an unset
    // optional.
    const CompanyMSGModel record = m_cmModel.value_or(CompanyMSGModel());

    if (path.section == 0) {
        UIKongJian::addLineSV(c, Look::groupTableBackground(), QRectF(0, 0, W, 1));
        const QString captions[] = {QStringLiteral("累计招聘岗位"), QStringLiteral("累计招聘人数"),
                                    QStringLiteral("累计获得评论")};
        const QString values[] = {record.zpgw, record.zprs, record.hdpj};
        for (int i = 0; i < 3; ++i) {
            // Each figure takes a third of the width; on a 375-point screen the buttons start at
            // 0, 125 and 250. A thin divider sits at each right edge.
            const qreal x = i * W / 3;
            auto *button = new Button(c);
            button->setObjectName(QStringLiteral("figure%1").arg(100 + i));
            // The tag 100 + i is the value that click() takes: 100 for posted jobs, 101 for hired
            // students and 102 for evaluations.
            button->setProperty("tag", 100 + i);
            button->setBackgroundImageNamed(QStringLiteral("btnSelectImg"), Button::Highlighted);
            Geometry::setFrame(button, x, 1, W / 3, 59);
            QLabel *value = plainLabel(figureText(values[i]), Qt::red, Geometry::boldSystemFont(14), button);
            value->setObjectName(QStringLiteral("figureValue%1").arg(100 + i));
            value->setAlignment(Qt::AlignCenter);
            value->setAttribute(Qt::WA_TransparentForMouseEvents);
            Geometry::setFrame(value, 0, 6, W / 3, 20);
            QLabel *caption = plainLabel(captions[i], Look::grey80(), Geometry::systemFont(14), button);
            caption->setAlignment(Qt::AlignCenter);
            caption->setAttribute(Qt::WA_TransparentForMouseEvents);
            Geometry::setFrame(caption, 0, 32, W / 3, 20);
            UIKongJian::addLineSV(c, QColor(237, 237, 237), QRectF(x + W / 3, 0, 0.5, 60));
        }
    } else if (path.section == 1) {
        QLabel *heading = plainLabel(QStringLiteral("企业简介"), Look::textGrey(), Geometry::boldSystemFont(16), c);
        Geometry::setFrame(heading, 8, 8, 200, 20);
        // m_jianJieMsg always points at the newest introduction label. Being a QPointer, it turns
        // null when a rebuild deletes that label.
        m_jianJieMsg = plainLabel(record.buscontent, Look::grey80(), Geometry::systemFont(14), c);
        m_jianJieMsg->setObjectName(QStringLiteral("jianJieMsg"));
        m_jianJieMsg->setWordWrap(true);
        m_jianJieMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The label takes the row's height less the 34 points above it and 6 below.
        const qreal h = heightForRow(nullptr, path);
        Geometry::setFrame(m_jianJieMsg, 8, 34, W - 16, h - 40);
    } else {
        QLabel *heading = plainLabel(QStringLiteral("企业展示"), Look::textGrey(), Geometry::boldSystemFont(16), c);
        Geometry::setFrame(heading, 8, 8, 200, 20);
        const qreal S = W - 26;
        // Picture i goes to column i % 2 and line i / 2. Each picture is S/2 wide and S/2.5 tall,
        // with 6-point gaps. For example, the third picture (i = 2) starts the second line at x =
        // 10.
        const QStringList texts = pictureTexts();
        for (int i = 0; i < texts.size(); ++i) {
            auto *view = new ImageView(c);
            view->setObjectName(QStringLiteral("busimg%1").arg(10000 + i));
            view->setProperty("tag", 10000 + i);
            view->setContentMode(ImageView::ContentMode::AspectFit);
            view->setCornerRadius(10);
            view->setUserInteractionEnabled(true);
            Geometry::setFrame(view, (i % 2) * (S / 2 + 6) + 10, (i / 2) * (S / 2.5 + 6) + 36, S / 2, S / 2.5);
            ImageLoader::setImage(view, texts[i], QStringLiteral("upimg"));
            // The view is a child of the cell's content, so a rebuild deletes it and its
            // connection ends with it.
            connect(view, &ImageView::tapped, this, [this, view]() { fangBigg(view); });
        }
    }
    return cell;
}

void CompanyProfileVC::clickGuanZhu()
{
    // Nothing to follow before the company's record is known.
    if (!m_cmModel || m_cmModel->buscode.isEmpty())
        return;
    // The same parameters serve both the follow request and the unfollow request.
    const Params params{{QStringLiteral("userid"), UIKongJian::huoquUserid()},
                        {QStringLiteral("type"), QStringLiteral("1")},
                        {QStringLiteral("code"), m_cmModel->buscode}};
    QPointer<CompanyProfileVC> self(this);
    // The button's selected state decides the direction: selected means the company is followed
    // now, so this tap unfollows it.
    if (m_guanZhuCompanyBtn->isSelected()) {
        HudNotice::showMessage(QStringLiteral("取消关注..."));
        NetworkRequestObj::USERJOBRequestWithURL(
            QStringLiteral("deleteFocusPosition"), params,
            [self](const DataModel &) {
                HudNotice::hideHUD();
                HudNotice::showSuccess(QStringLiteral("取消关注成功"));
                // The messages still show after the page is gone; only the button update needs the
                // page.
                if (self)
                    self->setFollowing(false);
            },
            [](const QString &msg) {
                HudNotice::hideHUD();
                HudNotice::showError(msg);
            },
            [](const QString &) { HudNotice::hideHUD(); });
    } else {
        HudNotice::showMessage(QStringLiteral("正在关注..."));
        NetworkRequestObj::USERJOBRequestWithURL(
            QStringLiteral("focusPosition"), params,
            [self](const DataModel &) {
                // The state changes only on success, so a failed request leaves the button as it
                // was.
                HudNotice::showSuccess(QStringLiteral("关注成功"));
                if (self)
                    self->setFollowing(true);
            },
            [](const QString &) { HudNotice::showError(QStringLiteral("关注失败!")); }, [](const QString &) {});
    }
}

void CompanyProfileVC::fangBigg(ImageView *view)
{
    // A picture that is still loading or failed to load has a null image and does not open.
    if (view && !view->image().isNull())
        ClickChangeBig::fangBigTabelView(view);
}

// Each figure opens its list only when its count reads at least 1; otherwise a message says there
// is nothing. Any other tag, and any tap before the record is loaded, does nothing.
void CompanyProfileVC::click(int tag)
{
    if (!m_cmModel)
        return;
    const CompanyMSGModel &m = *m_cmModel;
    if (tag == 100) {
        if (TextValue::intValue(m.zpgw) < 1) {
            UIKongJian::showMessage(QStringLiteral("暂时没有已招聘岗位!"));
            return;
        }
        auto *vc = new CumulativeHiringJobsVC;
        vc->setBusCode(m.buscode);
        vc->setAllNumPeople(m.zpgw);
        pushOnward(vc);
    } else if (tag == 101) {
        if (TextValue::intValue(m.zprs) < 1) {
            UIKongJian::showMessage(QStringLiteral("暂时没有已招人数!"));
            return;
        }
        auto *vc = new CumulativePeopleNumVC;
        vc->setCompanyCode(m.buscode);
        pushOnward(vc);
    } else if (tag == 102) {
        if (TextValue::intValue(m.hdpj) < 1) {
            UIKongJian::showMessage(QStringLiteral("暂时没有评论!"));
            return;
        }
        auto *vc = new HistoricalEvaluationVC;
        vc->setCodeCompany(m.buscode);
        vc->setTypeForm(1);
        pushOnward(vc);
    }
}

void CompanyProfileVC::returnBtn()
{
    HudNotice::hideHUD();
    // The screen is popped only when it sits in a navigation stack. The progress message is hidden
    // first so it does not outlive the page.
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
