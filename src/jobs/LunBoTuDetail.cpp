#include "jobs/LunBoTuDetail.h"

#include "jobs/LunBoTuModel.h"
#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/ClickChangeBig.h"

#include <QLabel>
#include <QPointer>

namespace {
const QString textId = QStringLiteral("TextCell");
const QString imageId = QStringLiteral("ImageCell");
}  // namespace

TextCell::TextCell()
{
    setSelectionStyle(SelectionStyle::None);
    m_txtLab = UIKongJian::creatLabeleText(QStringLiteral("内容"), Look::textGrey(), 14);
    m_txtLab->setParent(contentView());
    m_txtLab->setObjectName(QStringLiteral("txtLab"));
    // Plain text, so any markup in the service's text shows as typed.
    m_txtLab->setTextFormat(Qt::PlainText);
    m_txtLab->setWordWrap(true);
    m_txtLab->setAlignment(Qt::AlignCenter);
}

void TextCell::layoutSubviews()
{
    // Insets of 8 to each side and 5 above and below; qMax keeps the label's size from going
    // negative while the cell is still tiny.
    m_txtLab->setGeometry(8, 5, qMax(0, contentView()->width() - 16), qMax(0, height() - 10));
}

ImageCell::ImageCell()
{
    setSelectionStyle(SelectionStyle::None);
    m_imgView = new ImageView(contentView());
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setContentMode(ImageView::ContentMode::AspectFill);
    m_imgView->setCornerRadius(5);
    m_imgView->setBackgroundColor(Look::groupTableBackground());
    m_imgView->setUserInteractionEnabled(true);
}

void ImageCell::layoutSubviews()
{
    m_imgView->setGeometry(10, 2, qMax(0, contentView()->width() - 20), qMax(0, height() - 4));
}

LunBoTuDetail::LunBoTuDetail(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("LunBoTuDetail"));
}

bool LunBoTuDetail::isPictureRow(const QString &row)
{
    return row.startsWith(QLatin1String("http://"));
}

void LunBoTuDetail::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("活动详情"), [this]() { returnBtn(); });

    m_tableView = new TableView(TableView::Style::Grouped, this);
    m_tableView->setObjectName(QStringLiteral("detailTable"));
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerClass<TextCell>(textId);
    m_tableView->registerClass<ImageCell>(imageId);
    m_tableView->setDataSource(this);
    // The table starts at 64, below the top bar.
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    m_tableView->reloadData();

    HudNotice::showMessage(QStringLiteral("正在加载..."));
    QPointer<LunBoTuDetail> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getHomeLbtDetail"), {{QStringLiteral("imageid"), m_imgIndex}},
        [self](const DataModel &model) {
            if (!self)
                return;
            // The rows are built whole and then swapped in at once, so the table never sees a
            // partly filled list.
            QStringList rows;
            for (const QJsonValue &value : model.successDataAry) {
                const LunBoTuModel line = LunBoTuModel::initWithDetailMsg(value.toObject());
                // One detail line can give two rows, its picture first and then its text; texts
                // shorter than two characters are left out.
                if (isPictureRow(line.Ddetailimg))
                    rows << line.Ddetailimg;
                if (line.Ddetails.size() >= 2)
                    rows << line.Ddetails;
            }
            self->m_allAry = rows;
            self->m_tableView->reloadData();
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

int LunBoTuDetail::numberOfRows(const TableView *, int) const
{
    return int(m_allAry.size());
}

qreal LunBoTuDetail::heightForRow(const TableView *, const IndexPath &path) const
{
    const qreal W = Geometry::screenWidth();
    // value() gives an empty string past the end, which is laid out as an empty text row.
    const QString row = m_allAry.value(path.row);
    if (isPictureRow(row))
        return W / 2.5;
    // The text is measured at the label's width in a full-width cell (8 off each side) and given
    // 15 more: 10 for the label's insets above and below, and 5 spare.
    return Geometry::textSize(row, Geometry::systemFont(14), W - 16).height() + 15;
}

TableViewCell *LunBoTuDetail::cellForRow(TableView *table, const IndexPath &path)
{
    const QString row = m_allAry.value(path.row);
    if (isPictureRow(row)) {
        auto *cell = static_cast<ImageCell *>(table->dequeueReusableCell(imageId, path));
        ImageLoader::setImage(cell->imgView(), row, QStringLiteral("upimg"));
        // Cells are reused, so the tap is connected only the first time a cell is filled;
        // connecting on every fill would call ClickImgCell once per connection for a single tap.
        if (!cell->property("plokWired").toBool()) {
            cell->setProperty("plokWired", true);
            connect(cell->imgView(), &ImageView::tapped, this, [this, cell]() { ClickImgCell(cell); });
        }
        return cell;
    }
    auto *cell = static_cast<TextCell *>(table->dequeueReusableCell(textId, path));
    cell->txtLab()->setText(row);
    return cell;
}

QWidget *LunBoTuDetail::viewForHeader(TableView *, int)
{
    auto *header = new QWidget;
    auto *label = new QLabel(header);
    label->setObjectName(QStringLiteral("activeTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setText(m_activeTitle);
    label->setFont(Geometry::boldSystemFont(16));
    label->setAlignment(Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Look::textGrey());
    label->setPalette(pal);
    // The label sits 10 down and is 20 high, inside the 40-high header that heightForHeader gives.
    Geometry::setFrame(label, 0, 10, Geometry::screenWidth(), 20);
    return header;
}

qreal LunBoTuDetail::heightForHeader(const TableView *, int) const
{
    return 40;
}

void LunBoTuDetail::ClickImgCell(ImageCell *cell)
{
    ClickChangeBig::fangBigTabelView(cell->imgView());
}

void LunBoTuDetail::returnBtn()
{
    // The loading notice shown by viewDidLoad may still be up, so it is hidden before the pop.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
