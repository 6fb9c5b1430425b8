/*
 * Shows one job's details. viewDidLoad adds the top bar and a share button, then getInfoMsg
 * fetches the job by its code. On success it stores the record and builds the table and the bottom
 * bar. An empty code, an empty result or a failed request shows an error and leaves the screen
 * after 1.6 s. The table has six sections: a head cell, four sections of MSGDetailsCell1 rows
 * filled by the static explainText and valueText and extended by decorate, and a tips cell. The
 * bottom bar follows or unfollows the job and runs the application chain shengQing,
 * testEarnestMoney, baoming, markApplied. Every network callback checks a QPointer because the
 * screen may be gone when the reply arrives.
 */
#include "jobdetail/MSGDetailsVC.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/DashedLineView.h"
#include "jobdetail/MSGDetailsCell1.h"
#include "jobdetail/PostTipsCell.h"
#include "jobdetail/ShareViewController.h"
#include "jobdetail/ToApplyForJobVC.h"
#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridView.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "platform/UrlOpener.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/SincerityGoldVC.h"
#include "widgets/ClickChangeBig.h"
#include "widgets/UIImageColtoinCell.h"


#include <QLabel>
#include <QPointer>

#include <cmath>

namespace {

// The time in milliseconds between an error message and the automatic return.
constexpr qint64 returnDelayMs = 1600;
// The head, the four detail sections and the tips; numberOfSections returns this only once a
// record has loaded.
constexpr int sectionCount = 6;

QFont font14()
{
    return Geometry::systemFont(14);
}

// The height of text wrapped to width in the system font of the given size; the row heights and
// the decoration positions are built on it.
qreal textHeight(const QString &text, qreal size, qreal width)
{
    return Geometry::textSize(text, Geometry::systemFont(size), width).height();
}

// Width of "岗位介绍", the explanation the picture grid is placed after.
qreal descriptionTitleWidth()
{
    return Geometry::textSize(QStringLiteral("岗位介绍"), font14()).width();
}

QString orElse(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// True only when the text parses to exactly 1.
bool isOne(const QString &code)
{
    return TextValue::intValue(code) == 1;
}

// The blue, framed tag after a value.
QLabel *tagLabel(const QString &text, qreal x)
{
    // The tag is 16 high at y 12, on the explanation's line. Its width is the text's width plus 6,
    // and only x is left to the caller.
    QLabel *tag = UIKongJian::creatLabeleText(text, Look::accentBlue(), 14);
    tag->setObjectName(QStringLiteral("detailTag"));
    tag->setTextFormat(Qt::PlainText);
    tag->setAlignment(Qt::AlignCenter);
    tag->setStyleSheet(QStringLiteral("QLabel { border: 1px solid rgb(23,178,235); color: rgb(23,178,235); }"));
    const qreal w = Geometry::textSize(text, font14()).width() + 6;
    Geometry::setFrame(tag, x, 12, w, 16);
    return tag;
}

// Number of grid lines for a number of pictures, three to a line.
int pictureLines(qsizetype count)
{
    // Rounds up, so 0 pictures give 0 lines, 1 to 3 give 1 and 4 give 2.
    return int((count + 2) / 3);
}

// The description pictures, three to a line; a tap on one enlarges it.
class PictureGrid final : public GridView, private GridViewDataSource
{
public:
    // The grid never scrolls because decorate makes its frame tall enough for every line. A tap is
    // forwarded to onTap with the tapped image view.
    PictureGrid(const QStringList &paths, std::function<void(ImageView *)> onTap) : m_paths(paths)
    {
        setObjectName(QStringLiteral("pictureGrid"));
        setBackgroundColor(Qt::white);
        setScrollEnabled(false);
        setShowsScrollIndicators(false);
        // The tap connection is made in the factory when a cell is created, rather than each time
        // cellForItem fills a cell.
        registerCell(QString::fromLatin1(UIImageColtoinCell::reuseIdentifierName), [this, onTap]() {
            auto *cell = new UIImageColtoinCell;
            ImageView *view = cell->imgView();
            QObject::connect(view, &ImageView::tapped, this, [view, onTap]() {
                if (onTap)
                    onTap(view);
            });
            return cell;
        });
        setDataSource(this);
    }

private:
    int numberOfItems(const GridView *) const override { return int(m_paths.size()); }
    GridCell *cellForItem(GridView *grid, int index) override
    {
        auto *cell = static_cast<UIImageColtoinCell *>(
            grid->dequeueReusableCell(QString::fromLatin1(UIImageColtoinCell::reuseIdentifierName), index));
        // An empty path leaves the cell without a new image; any other path is made into a full
        // URL on the service's host.
        const QString path = m_paths.at(index);
        if (cell && !path.isEmpty())
            cell->setShowImg(MSGDetailsVC::pictureUrl(path).toString(QUrl::FullyEncoded));
        return cell;
    }

    QStringList m_paths;
};

}  // namespace

MSGDetailsVC::MSGDetailsVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MSGDetailsVC"));
}

// ---- texts ----

QString MSGDetailsVC::stateText(const PositionDetailsModel &model)
{
    // Both application dates must have at least ten characters, or the state stays "报名中". The end
    // date is checked before the start date, so "未开始" wins when both checks hold, and a completed
    // application overrides everything.
    QString state = QStringLiteral("报名中");
    if (model.applystartdate.size() >= 10 && model.applyenddate.size() >= 10) {
        if (UIKongJian::compearNowTime(model.applyenddate.left(10)) == 1)
            state = QStringLiteral("报名结束");
        if (UIKongJian::compearNowTime(model.applystartdate.left(10)) == -1)
            state = QStringLiteral("未开始");
    }
    if (model.isApply)
        state = QStringLiteral("已报名");
    return state;
}

QString MSGDetailsVC::peopleText(const PositionDetailsModel &model)
{
    // Later checks overwrite earlier ones. A count for all beats a single gender, and counts for
    // both genders beat everything: boy "3" and girl "2" give "男3人,女2人". With no count the text is
    // empty.
    QString text = QStringLiteral("");
    if (!model.recruitboy.isEmpty())
        text = QStringLiteral("%1人,只限男生").arg(model.recruitboy);
    if (!model.recruitgirl.isEmpty())
        text = QStringLiteral("%1人,只限女生").arg(model.recruitgirl);
    if (!model.recruitall.isEmpty())
        text = QStringLiteral("%1人,男女不限").arg(model.recruitall);
    if (!model.recruitboy.isEmpty() && !model.recruitgirl.isEmpty())
        text = QStringLiteral("男%1人,女%2人").arg(model.recruitboy, model.recruitgirl);
    return text;
}

QString MSGDetailsVC::dateText(const PositionDetailsModel &model)
{
    // Takes characters six to ten of each date and joins them with "~". When either date is
    // shorter than ten characters the row reads "日期不限".
    if (model.jobstartdate.size() >= 10 && model.jobenddate.size() >= 10)
        return model.jobstartdate.mid(5, 5) + QLatin1Char('~') + model.jobenddate.mid(5, 5);
    return QStringLiteral("日期不限");
}

QString MSGDetailsVC::timeText(const PositionDetailsModel &model)
{
    if (model.jobstarttime.size() >= 5 && model.jobendtime.size() >= 5)
        return model.jobstarttime.left(5) + QLatin1Char('~') + model.jobendtime.left(5);
    return QStringLiteral("时间不限");
}

QString MSGDetailsVC::continuityText(const PositionDetailsModel &model)
{
    return isOne(model.jobcontinuous) ? QStringLiteral("工作必须连续做") : QStringLiteral("可自由选择工作日期");
}

QString MSGDetailsVC::languageText(const PositionDetailsModel &model)
{
    // -1 selects the free text otherforeign, 1 or more the named language, and 0 or any other
    // negative "不限".
    const int id = TextValue::intValue(model.foreignid);
    if (id == -1)
        return model.otherforeign;
    if (id >= 1)
        return model.foreignname;
    return QStringLiteral("不限");
}

QString MSGDetailsVC::settlementTag(const QString &settlementtime)
{
    // An unlisted code gives an empty string, which decorate still places as a tag 6 wide.
    switch (TextValue::intValue(settlementtime)) {
    case 1:
        return QStringLiteral("日结");
    case 2:
        return QStringLiteral("周结");
    case 3:
        return QStringLiteral("月结");
    case 4:
        return QStringLiteral("完工结算");
    default:
        return QStringLiteral("");
    }
}

QString MSGDetailsVC::levelTag(const QString &foreignlevel)
{
    switch (TextValue::intValue(foreignlevel)) {
    case 1:
        return QStringLiteral("日常问候");
    case 2:
        return QStringLiteral("工作交流");
    case 3:
        return QStringLiteral("学术交流");
    default:
        return QStringLiteral("");
    }
}

// Section 2 has six rows for an employed student (time, place, contact, phone, mobile, mail) and
// three otherwise. These counts have to stay within the six rows per section registered in
// creatTableView.
int MSGDetailsVC::rowCount(const PositionDetailsModel &model, int section)
{
    switch (section) {
    case 0:
    case 5:
        return 1;
    case 1:
        return 5;
    case 2:
        return model.isEmploy ? 6 : 3;
    case 3:
    case 4:
        return 3;
    default:
        return 0;
    }
}

// value() gives an empty string for a row past a list's end. Section 1 row 0 has no explanation
// because decorate hides both labels there and shows the company name.
QString MSGDetailsVC::explainText(const PositionDetailsModel &model, int section, int row)
{
    static const QStringList terms{QString(), QStringLiteral("人数:"), QStringLiteral("结算:"), QStringLiteral("提成:"),
                                   QStringLiteral("报名截止:")};
    static const QStringList place{QStringLiteral("工作时间:"), QStringLiteral("工作地点:"),
                                   QStringLiteral("联  系  人:"), QStringLiteral("联系电话:"),
                                   QStringLiteral("联系手机:"), QStringLiteral("联系邮箱:")};
    static const QStringList needs{QStringLiteral("学历要求:"), QStringLiteral("外语水平:"),
                                   QStringLiteral("岗位要求:")};
    static const QStringList more{QStringLiteral("底薪任务:"), QStringLiteral("岗位介绍:"),
                                  QStringLiteral("其他说明:")};
    switch (section) {
    case 1:
        return terms.value(row);
    case 2:
        // Before employment the third row of section 2 becomes the contact row, whose value says
        // the details appear only after the company hires the student.
        if (row == 2 && !model.isEmploy)
            return QStringLiteral("联系方式:");
        return place.value(row);
    case 3:
        return needs.value(row);
    case 4:
        return more.value(row);
    default:
        return QString();
    }
}

QString MSGDetailsVC::valueText(const PositionDetailsModel &model, int section, int row)
{
    // Rows stay below 10, so section * 10 + row is unique: section 2 row 5 is 25, the contact
    // mail.
    switch (section * 10 + row) {
    case 10:
        return model.busfullname;
    case 11:
        return peopleText(model);
    case 12:
        return isOne(model.settlementtype) ? QStringLiteral("线上结算") : QStringLiteral("线下结算");
    case 13:
        return UIKongJian::changeWu(model.commission);
    case 14:
        return orElse(model.applyenddate, QStringLiteral("不限"));
    case 20:
        // The date and time share the first line, three spaces apart, and the continuity rule
        // takes a second line.
        return QStringLiteral("%1   %2\n%3").arg(dateText(model), timeText(model), continuityText(model));
    case 21:
        return orElse(model.address, QStringLiteral("工作地点不限"));
    case 22:
        return model.isEmploy ? UIKongJian::changeWu(model.contacts) : QStringLiteral("需要企业录用后才会显示");
    case 23:
        return UIKongJian::changeWu(model.contactphone);
    case 24:
        return UIKongJian::changeWu(model.contactmphone);
    case 25:
        return UIKongJian::changeWu(model.contactmail);
    case 30:
        return orElse(model.degreename, QStringLiteral("不限"));
    case 31:
        return languageText(model);
    case 32:
        return UIKongJian::changeWu(model.jobdemands);
    case 40:
        return UIKongJian::changeWu(model.basicsalary);
    case 41:
        return UIKongJian::changeWu(model.jobdescription);
    case 42:
        return UIKongJian::changeWu(model.other);
    default:
        return QString();
    }
}

QUrl MSGDetailsVC::pictureUrl(const QString &path)
{
    // The path is only ever the URL's path: it cannot change the scheme, the host,
    // the port, the query or the fragment.
    QUrl url(ServiceConfig::baseUrl());
    // A path without a leading slash gets one, so "img/a.png" becomes "/img/a.png". DecodedMode
    // takes a "%" in the path literally instead of as an escape.
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path, QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    url.setUserInfo(QString());
    return url;
}

// ---- loading ----

void MSGDetailsVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The top bar's back action pops this screen like any other return.
    TopBar bar = TopBar::add(this, QStringLiteral("职位详情"), [this]() { returnBtn(); });
    const qreal W = Geometry::screenWidth();
    // The share button sits on the bar when the bar exists, and otherwise on the screen itself, 32
    // from the right edge.
    auto *share = new Button(bar.bar ? bar.bar : this);
    share->setObjectName(QStringLiteral("shareBtn"));
    share->setImage(Images::named(QStringLiteral("fenxiangBtn")));
    Geometry::setFrame(share, W - 32, 33, 20, 20);
    connect(share, &QAbstractButton::clicked, this, &MSGDetailsVC::shareWork);
    share->show();
    getInfoMsg();
}

void MSGDetailsVC::getInfoMsg()
{
    // Every delayed or asynchronous step below reaches the screen only through this pointer, which
    // is null once the screen is destroyed.
    QPointer<MSGDetailsVC> self(this);
    if (m_jobCode.isEmpty()) {
        HudNotice::showError(QStringLiteral("岗位已下架!"));
        Scheduler::after(this, returnDelayMs, [self]() {
            if (self)
                self->AutomaticReturn();
        });
        return;
    }
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    // Schedules AutomaticReturn 1.6 s later, with the screen as the context of the delay.
    auto backLater = [](QPointer<MSGDetailsVC> screen) {
        Scheduler::after(screen, returnDelayMs, [screen]() {
            if (screen)
                screen->AutomaticReturn();
        });
    };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCode"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("jobcode"), m_jobCode}},
        [self, backLater](const DataModel &model) {
            if (!self)
                return;
            if (model.successDataAry.isEmpty()) {
                HudNotice::showError(QStringLiteral("未找到数据!"));
                backLater(self);
                return;
            }
            // Only the first record is used. Its state text is computed here, and the distance
            // comes from m_distJuli as it stands at this moment.
            PositionDetailsModel record = PositionDetailsModel::initWithDictionnary(model.record(0));
            record.baoMingState = stateText(record);
            record.xiangJu = self->m_distJuli;
            self->m_detailMd = record;
            // Both builders return early when their view already exists, so each view is built at
            // most once.
            self->creatTableView();
            self->creatBtnGuanXinApply();
        },
        [self, backLater](const QString &) {
            if (!self)
                return;
            HudNotice::showError(QStringLiteral("查询失败!"));
            backLater(self);
        },
        [](const QString &) {});
}

void MSGDetailsVC::creatTableView()
{
    if (m_tableView)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Grouped, this);
    m_tableView->setObjectName(QStringLiteral("detailTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerClass<JobDescriptionCell>(QStringLiteral("detailHead"));
    m_tableView->registerClass<PostTipsCell>(QStringLiteral("detailTips"));
    // One identifier per position, "detail1_0" to "detail4_5", so a dequeued cell was last used at
    // the same section and row.
    for (int section = 1; section <= 4; ++section) {
        for (int row = 0; row < 6; ++row)
            m_tableView->registerClass<MSGDetailsCell1>(QStringLiteral("detail%1_%2").arg(section).arg(row));
    }
    // The table starts at 64, under the top bar, and is H - 110 high, so it ends at H - 46, where
    // the 46-high bottom bar begins.
    Geometry::setFrame(m_tableView, 0, 64, W, H - 110);
    m_tableView->setDataSource(this);
    m_tableView->reloadData();
    m_tableView->show();
}

void MSGDetailsVC::creatBtnGuanXinApply()
{
    // Needs the loaded record, because the follow state and the apply title come from it.
    if (m_bottomView || !m_detailMd)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_bottomView = new QWidget(this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setAutoFillBackground(true);
    QPalette pal = m_bottomView->palette();
    pal.setColor(QPalette::Window, Look::accentBlue());
    m_bottomView->setPalette(pal);
    Geometry::setFrame(m_bottomView, 0, H - 46, W, 46);

    m_guanXinJob = new Button(m_bottomView);
    m_guanXinJob->setObjectName(QStringLiteral("guanXinJob"));
    m_guanXinJob->setBackgroundColor(Look::backgroundGrey());
    Geometry::setFrame(m_guanXinJob, 0, 0, W / 2, 46);
    connect(m_guanXinJob, &QAbstractButton::clicked, this, &MSGDetailsVC::guanZhuWork);

    m_guanZhuLab = UIKongJian::creatLabeleText(QString(), Look::grey80(), 16);
    m_guanZhuLab->setParent(m_guanXinJob);
    m_guanZhuLab->setObjectName(QStringLiteral("guanZhuLab"));
    // The label and the heart pass mouse events through, so a tap anywhere on the left half
    // reaches the follow button.
    m_guanZhuLab->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Geometry::setFrame(m_guanZhuLab, W / 4 - 5, 13, 60, 20);
    m_xinImg = new ImageView(m_guanXinJob);
    m_xinImg->setObjectName(QStringLiteral("xinImg"));
    m_xinImg->setContentMode(ImageView::ContentMode::AspectFit);
    m_xinImg->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Geometry::setFrame(m_xinImg, W / 4 - 35, 11, 27.5, 24);
    // The button's selected state stands for the followed state from here on, and guanZhuWork
    // reads it.
    setFollowed(TextValue::boolValue(m_detailMd->isFocus));

    m_shenQingJob = UIKongJian::creatBtnTitle(QStringLiteral("申请职位"), QString(), QStringLiteral("btnhighLightImg"),
                                              Look::accentBlue(), Qt::white, 16);
    m_shenQingJob->setParent(m_bottomView);
    m_shenQingJob->setObjectName(QStringLiteral("shenQingJob"));
    Geometry::setFrame(m_shenQingJob, W / 2, 0, W / 2, 46);
    if (m_detailMd->isApply)
        m_shenQingJob->setTitle(QStringLiteral("已报名"));
    connect(m_shenQingJob, &QAbstractButton::clicked, this, &MSGDetailsVC::shengQing);
    m_bottomView->show();
}

// ---- the table ----

int MSGDetailsVC::numberOfSections(const TableView *) const
{
    // No sections until the record has loaded, so the table stays empty before then.
    return m_detailMd ? sectionCount : 0;
}

int MSGDetailsVC::numberOfRows(const TableView *, int section) const
{
    return m_detailMd ? rowCount(*m_detailMd, section) : 0;
}

qreal MSGDetailsVC::heightForHeader(const TableView *, int) const
{
    return 1;
}

qreal MSGDetailsVC::heightForFooter(const TableView *, int) const
{
    return 10;
}

QWidget *MSGDetailsVC::viewForHeader(TableView *, int)
{
    return new QWidget;
}

QWidget *MSGDetailsVC::viewForFooter(TableView *, int)
{
    return new QWidget;
}

// A height per row, matched to what cellForRow and decorate put in it. For example, with W 375 and
// a title 56 wide, row 1 of section 4 with four pictures gets its text height + 12 plus 2 lines of
// (375 - 81) / 3 = 98.
qreal MSGDetailsVC::heightForRow(const TableView *, const IndexPath &path) const
{
    if (!m_detailMd)
        return 28;
    const PositionDetailsModel &m = *m_detailMd;
    const qreal W = Geometry::screenWidth();
    switch (path.section) {
    case 0:
        // The job name wraps at W - 170 inside the head cell; 96 covers the rest of that cell.
        return textHeight(m.jobname, 16, W - 170) + 96;
    case 1:
        if (path.row == 0)
            return 43;
        if (path.row == 4)
            return 40;
        return 28;
    case 2:
        if (path.row == 0)
            return 48;
        if (path.row == 1)  // the text shown: the address, or "工作地点不限" in its place
            return textHeight(valueText(m, 2, 1), 14, W - 110) + 14;
        // The last row of section 2 is row 5 for an employed student and row 2 otherwise, and it
        // gets the extra space either way.
        if (path.row == rowCount(m, 2) - 1)
            return 40;
        return 28;
    case 3:
        if (path.row == 2)
            return textHeight(m.jobdemands, 14, W - 100) + 24;
        return 28;
    case 4: {
        qreal h = textHeight(valueText(m, 4, path.row), 14, W - 100) + 12;
        if (path.row == 1 && !m.jobdescriptionImg.isEmpty())
            h += (W - (descriptionTitleWidth() + 25)) / 3 * pictureLines(m.jobdescriptionImg.size());
        if (path.row == 2)
            h += 10;
        return h;
    }
    case 5:
        return 96;
    default:
        return 28;
    }
}

TableViewCell *MSGDetailsVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (!m_detailMd)
        return nullptr;
    if (path.section == 0) {
        auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(QStringLiteral("detailHead"), path));
        if (cell)
            cell->setDetailModel(*m_detailMd);
        return cell;
    }
    if (path.section == 5) {
        auto *cell = static_cast<PostTipsCell *>(table->dequeueReusableCell(QStringLiteral("detailTips"), path));
        if (cell) {
            // The old connection is removed first, so a reused tips cell calls callPhone once per
            // tap.
            disconnect(cell->phoneNumBtn(), nullptr, this, nullptr);
            connect(cell->phoneNumBtn(), &QAbstractButton::clicked, this, &MSGDetailsVC::callPhone);
        }
        return cell;
    }
    auto *cell = static_cast<MSGDetailsCell1 *>(
        table->dequeueReusableCell(QStringLiteral("detail%1_%2").arg(path.section).arg(path.row), path));
    if (!cell)
        return nullptr;
    // Clearing first deletes the extras from the cell's previous use and shows both labels again
    // before decorate may hide them.
    cell->clearDecorations();
    cell->setExplainStr(explainText(*m_detailMd, path.section, path.row));
    cell->setDetailStr(valueText(*m_detailMd, path.section, path.row));
    decorate(cell, path);
    return cell;
}

void MSGDetailsVC::decorate(MSGDetailsCell1 *cell, const IndexPath &path)
{
    const PositionDetailsModel &m = *m_detailMd;
    const qreal W = Geometry::screenWidth();
    // The blue mark goes on section 1 row 1 and on the first row of sections 2 to 4.
    const bool marked = (path.section == 1 && path.row == 1) || (path.section >= 2 && path.row == 0);
    cell->lineImg()->setVisible(marked);

    // The company row shows the name alone with a chevron and a dashed line at y 42 along its
    // bottom; a tap on it is handled by didSelectRow.
    if (path.section == 1 && path.row == 0) {
        cell->explainLab()->hide();
        cell->detailLab()->hide();
        cell->setDisclosureIndicator(true);
        QLabel *name = UIKongJian::creatLabeleText(m.busfullname, Look::textGrey(), 16);
        name->setObjectName(QStringLiteral("companyName"));
        name->setTextFormat(Qt::PlainText);
        Geometry::setFrame(name, 20, 13, W - 80, 18);
        cell->addDecoration(name);
        cell->addDecoration(
            new DashedLineView(cell->contentView(), QLineF(5, 42, W - 10, 42), Look::lineGrey(), 1));
        return;
    }
    if (path.section == 1 && path.row == 2) {
        cell->addDecoration(tagLabel(settlementTag(m.settlementtime), 125));
        return;
    }
    if (path.section == 3 && path.row == 1 && !m.foreignname.isEmpty()) {
        // The level tag follows the language name: its x is the name's width plus 95, right after
        // the value.
        const qreal x = Geometry::textSize(m.foreignname, font14()).width() + 95;
        cell->addDecoration(tagLabel(levelTag(m.foreignlevel), x));
        return;
    }
    if (path.section == 2 && path.row == 1 && !m.address.isEmpty()) {
        const qreal wrap = W - 110;
        // The pin follows the address's last line: one, two or three and more lines.
        const qreal lineHeight = Geometry::textSize(QStringLiteral("地"), font14()).height();
        // The line count is the wrapped height divided by one line's height, rounded and at least
        // 1. For example, with W 375 the wrap is 265, so an address 400 wide takes two lines and
        // the pin goes to x 400 - 265 + 94 = 229, y 30.
        const int lines = qMax(1, qRound(textHeight(m.address, 14, wrap) / lineHeight));
        const qreal w = std::floor(Geometry::textSize(m.address, font14()).width());
        QPointF at(w + 94, 12);
        if (lines >= 3)
            at = QPointF(w - 2 * wrap + 94, 46);
        else if (lines == 2)
            at = QPointF(w - wrap + 94, 30);
        // The pin is created without a parent; addDecoration moves it onto the content view.
        auto *pin = new Button;
        pin->setObjectName(QStringLiteral("mapPin"));
        pin->setBackgroundImageNamed(QStringLiteral("dingwei"));
        Geometry::setFrame(pin, at.x(), at.y(), 14, 16);
        connect(pin, &QAbstractButton::clicked, this, &MSGDetailsVC::openIOSMAP);
        cell->addDecoration(pin);
        return;
    }
    if (path.section == 4 && path.row == 1 && !m.jobdescriptionImg.isEmpty()) {
        // The grid starts 25 past the title's width and is G wide. Each picture is (G - 30) / 3
        // square, and the grid sits 15 below the description's wrapped text, G / 3 high per line.
        const qreal L = descriptionTitleWidth();
        const qreal G = W - (L + 30);
        QPointer<MSGDetailsVC> self(this);
        auto *grid = new PictureGrid(m.jobdescriptionImg, [self](ImageView *view) {
            if (self)
                self->fangBigg(view);
        });
        const qreal item = (G - 30) / 3;
        grid->setItemSize(QSizeF(item, item));
        grid->setMinimumInteritemSpacing(0);
        grid->setMinimumLineSpacing(5);
        grid->setSectionInset(QMarginsF(5, 5, 5, 5));
        const qreal y = textHeight(m.jobdescription, 14, W - 100) + 15;
        Geometry::setFrame(grid, L + 25, y, G, G / 3 * pictureLines(m.jobdescriptionImg.size()));
        cell->addDecoration(grid);
        grid->reloadData();
    }
}

void MSGDetailsVC::didSelectRow(TableView *, const IndexPath &path)
{
    // Only the company row reacts. A set m_companyAllow or a company type of 2 keeps the profile
    // from opening.
    if (path.section != 1 || path.row != 0 || !m_detailMd)
        return;
    if (m_companyAllow || m_detailMd->bustype == 2)
        return;
    auto *company = new CompanyProfileVC;
    company->setCompanyName(m_detailMd->busfullname);
    company->setBusCode(m_detailMd->buscode);
    pushOnward(company);
}

// ---- actions ----

void MSGDetailsVC::setFollowed(bool followed)
{
    // Does nothing before the bottom bar exists. Otherwise the button's state, the label's text
    // and colour and the heart image all follow the flag together.
    if (!m_guanXinJob)
        return;
    m_guanXinJob->setSelected(followed);
    m_guanZhuLab->setText(followed ? QStringLiteral("已关注") : QStringLiteral("关注"));
    QPalette pal = m_guanZhuLab->palette();
    pal.setColor(QPalette::WindowText, followed ? Look::accentBlue() : Look::grey80());
    m_guanZhuLab->setPalette(pal);
    m_xinImg->setImage(Images::named(followed ? QStringLiteral("foucsh") : QStringLiteral("foucsn")));
}

void MSGDetailsVC::guanZhuWork()
{
    if (!m_detailMd || !m_guanXinJob)
        return;
    // The current state picks the endpoint, and only a successful reply flips the state; a failure
    // leaves it as it was.
    const bool followed = m_guanXinJob->isSelected();
    const Params params{{QStringLiteral("userid"), UIKongJian::huoquUserid()},
                        {QStringLiteral("type"), QStringLiteral("0")},
                        {QStringLiteral("code"), m_detailMd->jobcode}};
    QPointer<MSGDetailsVC> self(this);
    HudNotice::showMessage(followed ? QStringLiteral("取消关注...") : QStringLiteral("正在关注..."));
    NetworkRequestObj::USERJOBRequestWithURL(
        followed ? QStringLiteral("deleteFocusPosition") : QStringLiteral("focusPosition"), params,
        [self, followed](const DataModel &) {
            if (!self)
                return;
            HudNotice::showSuccess(followed ? QStringLiteral("已取消关注!") : QStringLiteral("关注成功!"));
            self->setFollowed(!followed);
        },
        [self, followed](const QString &) {
            if (!self)
                return;
            HudNotice::showError(followed ? QStringLiteral("取消关注失败!") : QStringLiteral("关注失败!"));
        },
        [](const QString &) {});
}

void MSGDetailsVC::shengQing()
{
    if (!m_detailMd)
        return;
    // One application per tap: the check of the deposit and the registration both.
    const SendGuard guard(m_shenQingJob);
    // When the guard does not allow the tap, nothing happens.
    if (!guard)
        return;
    const PositionDetailsModel &m = *m_detailMd;
    if (m.isApply) {
        HudNotice::showError(QStringLiteral("不能重复报名"));
        return;
    }
    // The same date rule as stateText, with a message for each refused case.
    if (m.applystartdate.size() >= 10 && m.applyenddate.size() >= 10) {
        if (UIKongJian::compearNowTime(m.applystartdate.left(10)) == -1) {
            UIKongJian::showMessage(QStringLiteral("报名未开始,请耐心等待!"));
            return;
        }
        if (UIKongJian::compearNowTime(m.applyenddate.left(10)) == 1) {
            UIKongJian::showMessage(QStringLiteral("报名已结束,请选择其他职位!"));
            return;
        }
    }
    // Only a job whose screenmsg1 is 1 needs the deposit check; any other job registers straight
    // away.
    if (TextValue::intValue(m.screenmsg1) != 1) {
        baoming();
        return;
    }
    testEarnestMoney();
}

void MSGDetailsVC::testEarnestMoney()
{
    const QString userId = UIKongJian::huoquUserid();
    QPointer<MSGDetailsVC> self(this);
    NetworkRequestObj::ACCOUNTRequestWithURL(
        QStringLiteral("getAccount"), {{QStringLiteral("userid"), userId}},
        [self, userId](const DataModel &model) {
            // An empty account result ends the chain without a message.
            if (model.successDataAry.isEmpty())
                return;
            const QString text = TextValue::text(model.record(0), QStringLiteral("earnestmoney"));
            const double earnest = TextValue::doubleValue(text);
            // The student's deposit is kept whether or not the screen is still there.
            if (earnest > 0)
                UIKongJian::saveDataForUesrdefaults(text, userId + QStringLiteral("CHENGYIJIN"));
            if (!self)
                return;
            // A deposit below earnestMoneyNeeded stops the application, and the alert's second
            // button opens the deposit screen.
            if (earnest < earnestMoneyNeeded) {
                AlertView::show(
                    QStringLiteral("提示"),
                    QStringLiteral("此岗位需要交纳诚意金才可以报名,你的诚意金金额不足,是否需要充值?"),
                    {QStringLiteral("取消"), QStringLiteral("充值")},
                    [self](int index) {
                        if (index != 1 || !self)
                            return;
                        if (NavigationController *nav = self->navigationController())
                            nav->pushScreen(new SincerityGoldVC, true);
                    },
                    100);
                return;
            }
            self->baoming();
        },
        [self](const QString &msg) {
            if (self)
                HudNotice::showError(msg);
        },
        [](const QString &) {});
}

void MSGDetailsVC::baoming()
{
    if (!m_detailMd)
        return;
    QPointer<MSGDetailsVC> self(this);
    // A job whose jobstate and jobenddate are both set is applied for on ToApplyForJobVC, and a
    // nonzero result there marks it applied. Any other job registers directly with registerJob.
    if (!m_detailMd->jobstate.isEmpty() && !m_detailMd->jobenddate.isEmpty()) {
        auto *apply = new ToApplyForJobVC;
        apply->setPositionModel(*m_detailMd);
        apply->ApplyJobYesOrNo([self](int result) {
            if (self && result != 0)
                self->markApplied();
        });
        pushOnward(apply);
        return;
    }
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("registerJob"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("jobcode"), m_detailMd->jobcode}},
        [self](const DataModel &) {
            if (!self)
                return;
            HudNotice::showSuccess(QStringLiteral("报名成功!"));
            self->markApplied();
        },
        [self](const QString &msg) {
            if (self)
                UIKongJian::showMessage(msg);
        },
        [](const QString &) {});
}

void MSGDetailsVC::markApplied()
{
    if (!m_detailMd)
        return;
    // The record follows the registration, so a further tap is refused instead of
    // registering the student again.
    m_detailMd->isApply = true;
    m_detailMd->baoMingState = QStringLiteral("已报名");
    if (m_shenQingJob)
        m_shenQingJob->setTitle(QStringLiteral("已报名"));
    // Reloads only the head row, whose cell shows the application state.
    if (m_tableView)
        m_tableView->reloadRows({IndexPath{0, 0}});
}

void MSGDetailsVC::shareWork()
{
    auto *sheet = new ShareViewController;
    // Before the record has loaded the sheet shares an empty job (its own fallbacks).
    sheet->setJobdetailModel(m_detailMd ? ShareJobFields(*m_detailMd) : ShareJobFields());
    sheet->setShareType(1);
    presentScreen(sheet, false);
}

void MSGDetailsVC::openIOSMAP()
{
    if (m_detailMd)
        UIKongJian::locationNString(m_detailMd->address);
}

void MSGDetailsVC::callPhone()
{
    // Dials the report number that the tips cell shows.
    UrlOpener::open(QUrl(QStringLiteral("tel:") + PostTipsCell::reportTelephone()));
}

void MSGDetailsVC::fangBigg(ImageView *view)
{
    // Only an image that has loaded is enlarged.
    if (view && !view->image().isNull())
        ClickChangeBig::fangBigTabelView(view);
}

void MSGDetailsVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

// Used by the delayed returns after an error, and does the same as the back button.
void MSGDetailsVC::AutomaticReturn()
{
    returnBtn();
}
