/*
 * Implements the drop-down list. A plain table fills the widget and is fed from m_dataArray
 * through the data-source methods, and each tapped row's text goes to the delegate. The widget
 * clips itself to a rounded rectangle whenever it is resized.
 */
#include "wallet/TableSelectView.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "wallet/WalletUi.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

// Row cell with a grey background, its text inset 15 points from the left and a thin divider at
// the bottom; both are laid out again whenever the cell's size changes.
class SelectCell final : public TableViewCell
{
public:
    SelectCell()
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Look::backgroundGrey());
        setPalette(pal);
        m_text = WalletUi::label(contentView(), QString(), Look::textGrey(), 14, QRectF());
        m_text->setObjectName(QStringLiteral("textLabel"));
        m_line = new QWidget(this);
        m_line->setAutoFillBackground(true);
        QPalette linePal = m_line->palette();
        linePal.setColor(QPalette::Window, Look::lineGrey());
        m_line->setPalette(linePal);
    }
    void setText(const QString &text) { m_text->setText(text); }
    QString text() const { return m_text->text(); }

protected:
    void layoutSubviews() override
    {
        const QRectF f = Geometry::frame(this);
        Geometry::setFrame(m_text, 15, 0, f.width() - 20, f.height());
        Geometry::setFrame(m_line, 0, f.height() - 1.0, f.width(), 0.5);  // the last whole pixel row
    }

private:
    QLabel *m_text = nullptr;
    QWidget *m_line = nullptr;
};

}  // namespace

TableSelectView::TableSelectView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TableSelectView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    setPalette(pal);
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("selectTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Look::backgroundGrey());
    m_tableView->registerClass<SelectCell>(QStringLiteral("Cell"));
    m_tableView->setDataSource(this);
}

void TableSelectView::setDataArray(const QStringList &data)
{
    m_dataArray = data;
    m_tableView->reloadData();
    // New data always shows from its first row.
    m_tableView->setContentOffset(QPointF(0, 0));
}

void TableSelectView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
    // Rounded corners of 6 points.
    const qreal r = 6 * width() / qMax<qreal>(1, Geometry::frame(this).width());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), r, r);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

int TableSelectView::numberOfRows(const TableView *, int) const
{
    return int(m_dataArray.size());
}

qreal TableSelectView::heightForRow(const TableView *, const IndexPath &) const
{
    return 36;
}

TableViewCell *TableSelectView::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<SelectCell *>(table->dequeueReusableCell(QStringLiteral("Cell"), path));
    // Rows are named by index (suggestion0, suggestion1 and so on) and renamed as cells are
    // reused.
    cell->setObjectName(QStringLiteral("suggestion%1").arg(path.row));
    cell->setText(m_dataArray.value(path.row));
    return cell;
}

void TableSelectView::didSelectRow(TableView *, const IndexPath &path)
{
    // Without a delegate, or for a row outside the list, the tap is ignored.
    if (m_delegate && path.row >= 0 && path.row < m_dataArray.size())
        m_delegate->TableSelectView_selectStr(this, m_dataArray.at(path.row));
}
