/*
 * Builds and lays out the job summary row. The constructor creates every subview once and calls
 * resetToNew, which restores placeholder texts and pictures and drops the tags. Each setter stores
 * its record and calls fill, which resets the cell, writes the record's fields and calls
 * placeTexts. placeTexts stacks the title, district, dates and tags downward from the title's
 * measured height. layoutSubviews places the parts tied to the cell's size: logo, stars, wage,
 * settlement, button and separator. rowHeight is a static, cached estimate the list uses before
 * cells exist.
 */
#include "jobs/JobDescriptionCell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "widgets/AttributedLabel.h"

#include <QHash>
#include <QLabel>

#include <cstdio>

namespace {

const QColor cellGrey(80, 80, 80);
const QColor wageRed(240, 67, 57);

constexpr qreal logoX = 10;
constexpr qreal logoSide = 70;
// 10 + 70 + 8 gives 88, the x of the location, time and tag icons.
constexpr qreal textX = logoX + logoSide + 8;  // the icons' column

QLabel *greyLabel(QWidget *parent, const QString &text, const char *name)
{
    QLabel *label = UIKongJian::creatLabeleText(text, cellGrey, 12);
    label->setParent(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

ImageView *icon(QWidget *parent, const char *image, const char *name)
{
    auto *view = new ImageView(parent);
    view->setImageNamed(QString::fromLatin1(image));
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

// Each grey label is framed to its own text width plus one point, so the distance label can sit 10
// points after the district's actual end.
qreal textWidth(const QLabel *label)
{
    return Geometry::textSize(label->text(), label->font()).width() + 1;
}

}  // namespace

JobDescriptionCell::JobDescriptionCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setObjectName(QStringLiteral("JobDescriptionCell"));
    QWidget *content = contentView();
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content->setPalette(pal);

    m_touXiangImg = new ImageView(content);
    m_touXiangImg->setObjectName(QStringLiteral("touXiangImg"));
    m_touXiangImg->setCornerRadius(5);
    m_touXiangImg->setContentMode(ImageView::ContentMode::AspectFill);

    m_stateLab = UIKongJian::creatLabeleText(QString(), Qt::white, 12);
    m_stateLab->setParent(m_touXiangImg);
    m_stateLab->setObjectName(QStringLiteral("stateLab"));
    m_stateLab->setTextFormat(Qt::PlainText);
    m_stateLab->setAlignment(Qt::AlignCenter);
    m_stateLab->setAttribute(Qt::WA_StyledBackground);
    m_stateLab->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,128); color: white;"));
    // The state strip is 15 points high across the logo's bottom, at y 55 of the 70-point logo.
    Geometry::setFrame(m_stateLab, 0, logoSide - 15, logoSide, 15);

    m_startImg = new ImageView(content);
    m_startImg->setObjectName(QStringLiteral("startImg"));

    m_moneyLab = new AttributedLabel(content);
    m_moneyLab->setObjectName(QStringLiteral("moneyLab"));
    m_moneyLab->setFont(Geometry::boldSystemFont(18));
    m_moneyLab->setTextColor(wageRed);
    m_moneyLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_moneyLab->setAdjustsFontSizeToFitWidth(true);

    m_titleLab = new AttributedLabel(content);
    m_titleLab->setObjectName(QStringLiteral("titleLab"));
    m_titleLab->setFont(Geometry::systemFont(16));
    m_titleLab->setTextColor(Qt::black);
    m_titleLab->setWordWrap(true);

    m_locationImg = icon(content, "huisedingwei", "locationImg");
    m_locationLab = greyLabel(content, QString(), "locationLab");
    m_distanceLab = greyLabel(content, QString(), "distanceLab");
    m_timeImg = icon(content, "icons-time", "timeImg");
    m_timeLab = greyLabel(content, QString(), "timeLab");
    m_riJieLab = greyLabel(content, QString(), "riJieLab");
    m_riJieLab->setAlignment(Qt::AlignCenter);
    m_biaoqianImg = icon(content, "biaoqian", "biaoqianImg");
    m_arrayLab = new QWidget(content);
    m_arrayLab->setObjectName(QStringLiteral("arrayLab"));

    m_eventBtn = new Button(content);
    m_eventBtn->setObjectName(QStringLiteral("eventBtn"));
    m_eventBtn->setTitle(QStringLiteral("事件响应"));
    m_eventBtn->setTitleColor(Look::accentBlue());
    m_eventBtn->setFont(Geometry::systemFont(14));
    m_eventBtn->setBorder(1, Look::accentBlue());
    m_eventBtn->setCornerRadius(16);
    m_eventBtn->hide();

    m_line = new QWidget(content);
    m_line->setAutoFillBackground(true);
    QPalette linePal = m_line->palette();
    linePal.setColor(QPalette::Window, Look::groupTableBackground());
    m_line->setPalette(linePal);

    resetToNew();
}

void JobDescriptionCell::resetToNew()
{
    m_touXiangImg->setImageNamed(QStringLiteral("upimg"));
    m_stateLab->setText(QStringLiteral("报名中"));
    setStar(QStringLiteral("star-8"));
    setWage(QStringLiteral("0元/天"));
    setTitle(QStringLiteral("Plok"), false);
    m_locationLab->setText(QStringLiteral("黄浦区"));
    m_distanceLab->setText(QStringLiteral("相距0km"));
    m_timeLab->setText(QStringLiteral("00.00~00.00"));
    m_riJieLab->setText(QString());
    // Only the direct children are removed, which are the tag views ShowLabView put into
    // m_arrayLab.
    qDeleteAll(m_arrayLab->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_tagsHeight = 0;
    m_tagsTopGap = 8;
    placeTexts();
}

void JobDescriptionCell::prepareForReuse()
{
    // Stops the loading for the previous record so its image is not set on the reused cell.
    ImageLoader::cancel(m_touXiangImg);
    m_eventBtn->hide();
    // All three records are cleared, so the getters report only what the next filler gives.
    m_jianModel.reset();
    m_detailModel.reset();
    m_workListModel.reset();
    resetToNew();
}

void JobDescriptionCell::setJianModel(const JobSummary &model)
{
    m_jianModel = model;
    fill(model, Filler::Jian);
}

void JobDescriptionCell::setDetailModel(const JobSummary &model)
{
    m_detailModel = model;
    fill(model, Filler::Detail);
}

void JobDescriptionCell::setWorkListModel(const JobSummary &model)
{
    m_workListModel = model;
    fill(model, Filler::WorkList);
}

QString JobDescriptionCell::listStarName(const QString &starNum)
{
    // The C library's formatting: an exact half goes to the even neighbour.
    char buffer[64];
    // For example, "3.75" doubles to 7.5 and gives "star-8", while "3.25" doubles to 6.5 and gives
    // "star-6".
    std::snprintf(buffer, sizeof buffer, "star-%.0f", TextValue::doubleValue(starNum) * 2);
    return QString::fromLatin1(buffer);
}

QString JobDescriptionCell::wholeStarName(const QString &starNum)
{
    // Widening to qint64 keeps the doubling from overflowing an int. For example, "3" gives
    // "star-6".
    return QStringLiteral("star-%1").arg(qint64(TextValue::intValue(starNum)) * 2);
}

qreal JobDescriptionCell::rowHeight(const JobSummary &model)
{
    // The same title text that setTitle builds, so the measured height matches what the cell
    // shows.
    const QString title = model.isCheng ? QStringLiteral("%1 诚").arg(model.jobname) : model.jobname;
    const qreal width = Geometry::screenWidth() - 170;
    // Lists ask for every row's height at each reload: titles are measured once.
    static QHash<QString, qreal> measured;
    // The key is the title text alone, so a cached height holds only while the screen width stays
    // the same.
    if (auto it = measured.constFind(title); it != measured.constEnd())
        return *it;
    // Past 4096 entries the whole cache is dropped, which bounds its size; later titles are
    // measured again.
    if (measured.size() > 4096)
        measured.clear();
    // 96 covers the rows under the title. For example, a title measuring 20 points high gives 116.
    const qreal height = Geometry::textSize(title, Geometry::systemFont(16), width).height() + 96;
    measured.insert(title, height);
    return height;
}

void JobDescriptionCell::fill(const JobSummary &model, Filler filler)
{
    // Resetting first means fields this record leaves unwritten show the new-cell look, not the
    // last record's. For example, the distance keeps "相距0km" when the district is empty.
    resetToNew();
    ImageLoader::setImage(m_touXiangImg, model.buslogo, QStringLiteral("upimg"));

    setTitle(model.jobname.isEmpty() ? QStringLiteral("发布者懒,没写工作名") : model.jobname, model.isCheng);

    if (!model.areaname.isEmpty()) {
        m_locationLab->setText(model.areaname);
        m_distanceLab->setText(model.xiangJu);
    } else {
        m_locationLab->setText(QStringLiteral("地址不限"));
    }

    // A detail record with no tags skips the tag view entirely, so m_tagsHeight stays 0 from the
    // reset. Other fillers always lay out, even an empty tag text.
    if (filler != Filler::Detail || !model.labelnames.isEmpty()) {
        const qreal W = Geometry::screenWidth();
        m_tagsHeight = UIKongJian::ShowLabView(model.labelnames.split(QLatin1Char(',')), m_arrayLab, float(W - 110));
        // Tags are the service's texts: never read as markup.
        for (QLabel *tag : m_arrayLab->findChildren<QLabel *>())
            tag->setTextFormat(Qt::PlainText);
    }
    // Detail rows start the tags 7 points below the date row; the other fillers use 8.
    m_tagsTopGap = filler == Filler::Detail ? 7 : 8;

    setStar(filler == Filler::Jian ? listStarName(model.starNum) : wholeStarName(model.starNum));

    // Both dates need at least 10 characters. mid(5, 5) keeps the five characters after the first
    // five, the month-and-day part of a year-month-day text.
    if (model.jobstartdate.size() >= 10 && model.jobenddate.size() >= 10)
        m_timeLab->setText(QStringLiteral("%1~%2").arg(model.jobstartdate.mid(5, 5), model.jobenddate.mid(5, 5)));
    else
        m_timeLab->setText(filler == Filler::WorkList ? QStringLiteral("工作时间不限") : QStringLiteral("工作日期不限"));

    m_stateLab->setText(model.baoMingState);

    // Salary types other than 1 to 3 keep the "0元/天" placeholder from the reset.
    switch (TextValue::intValue(model.salarytype)) {
    case 1:
        setWage(QStringLiteral("%1元/时").arg(model.salary));
        break;
    case 2:
        setWage(QStringLiteral("%1元/天").arg(model.salary));
        break;
    case 3:
        setWage(QStringLiteral("%1元/单").arg(model.salary));
        break;
    default:
        break;
    }

    // An unknown settlement mode blanks the label instead of keeping the last one.
    switch (TextValue::intValue(model.settlementtime)) {
    case 1:
        m_riJieLab->setText(QStringLiteral("日结"));
        break;
    case 2:
        m_riJieLab->setText(QStringLiteral("周结"));
        break;
    case 3:
        m_riJieLab->setText(QStringLiteral("月结"));
        break;
    case 4:
        m_riJieLab->setText(QStringLiteral("完工结算"));
        break;
    default:
        m_riJieLab->setText(QString());
        break;
    }
    placeTexts();
}

void JobDescriptionCell::setTitle(const QString &title, bool marked)
{
    if (!marked) {
        m_titleLab->setText(title);
        return;
    }
    const QString text = QStringLiteral("%1 诚").arg(title);
    m_titleLab->setText(text);
    AttributedLabel::Span mark;
    // The span covers only the final "诚", drawn white on orange in a smaller font.
    mark.start = int(text.size()) - 1;
    mark.length = 1;
    mark.color = Qt::white;
    mark.font = Geometry::systemFont(15);
    mark.hasFont = true;
    mark.background = Look::orange();
    m_titleLab->addSpan(mark);
}

void JobDescriptionCell::setWage(const QString &text)
{
    m_moneyLab->setText(text);
    // The unit span starts at the slash and covers it and the next character. For example,
    // "120元/天" has its slash at 4, so the span is "/天". qMin gives length 1 when the slash is
    // last.
    const int slash = int(text.indexOf(QLatin1Char('/')));
    if (slash < 0)
        return;
    AttributedLabel::Span unit;
    unit.start = slash;
    unit.length = qMin(2, int(text.size()) - slash);
    unit.color = cellGrey;
    unit.font = Geometry::systemFont(12);
    unit.hasFont = true;
    m_moneyLab->addSpan(unit);
}

void JobDescriptionCell::setStar(const QString &name)
{
    m_starName = name;
    m_startImg->setImageNamed(name);
}

void JobDescriptionCell::placeTexts()
{
    const qreal W = Geometry::screenWidth();
    const qreal titleX = logoX + logoSide + 9;
    const qreal titleWidth = (W - 6 - 70 - 1) - titleX;
    // The title wraps in the space between x 89 and the wage column. For a 375-point screen that
    // is 375 − 77 − 89 = 209 points wide.
    const qreal titleHeight = m_titleLab->textHeight(titleWidth);
    Geometry::setFrame(m_titleLab, titleX, 12, titleWidth, titleHeight);

    // With a title 20 points high, the location row sits at y 42, the time row at 64 and the tag
    // icon at 86.
    const qreal locationY = 12 + titleHeight + 10;
    Geometry::setFrame(m_locationImg, textX, locationY, 11, 12);
    const qreal locationLabX = textX + 11 + 6;
    const qreal locationW = textWidth(m_locationLab);
    Geometry::setFrame(m_locationLab, locationLabX, locationY, locationW, 12);
    Geometry::setFrame(m_distanceLab, locationLabX + locationW + 10, locationY, textWidth(m_distanceLab), 12);

    const qreal timeY = locationY + 12 + 10;
    Geometry::setFrame(m_timeImg, textX, timeY, 12, 12);
    Geometry::setFrame(m_timeLab, textX + 12 + 5, timeY, textWidth(m_timeLab), 12);

    Geometry::setFrame(m_biaoqianImg, textX, timeY + 12 + 10, 11, 11);
    Geometry::setFrame(m_arrayLab, textX + 11 + 3, timeY + 12 + m_tagsTopGap, W - 110, m_tagsHeight);
    // Refilling changes only texts, so the size-bound parts are placed again here too.
    layoutSubviews();
}

void JobDescriptionCell::layoutSubviews()
{
    // Before the cell has been sized its width is 0, so the screen width stands in.
    const qreal W = width() > 0 ? width() : Geometry::screenWidth();
    const qreal h = height();
    // The logo is centred 7 points above the row's middle. For example, a 116-point row gives y =
    // 58 − 7 − 35 = 16.
    const qreal logoY = h / 2 - 7 - logoSide / 2;
    Geometry::setFrame(m_touXiangImg, logoX, logoY, logoSide, logoSide);
    // The 52-point star strip is centred under the logo at x 19, 5 points below it.
    Geometry::setFrame(m_startImg, logoX + logoSide / 2 - 26, logoY + logoSide + 5, 52, 10);
    Geometry::setFrame(m_moneyLab, W - 6 - 70, 12, 70, 18);
    Geometry::setFrame(m_riJieLab, W - 8 - 70, 12 + 18 + 10, 70, 12);
    Geometry::setFrame(m_eventBtn, W - 8 - 70, h - 6 - 32, 70, 32);
    Geometry::setFrame(m_line, 0, h - 0.8, W, 0.8);
}
