/*
 * Shows one fixed withdrawal as five label-value rows. viewDidLoad fills two parallel string
 * lists, labels and values, and then creates the table with this screen as its data source. For
 * each row, the table gets a reusable ValueCell filled from the same index in both lists. Rows are
 * 22 points high, and only the third row's value, the amount, is drawn in the accent colour.
 */
#include "wallet/WithdeawalDetailVC.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "wallet/WalletUi.h"

#include <QLabel>

namespace {

// A line with the label at the left and the value at the right.
class ValueCell final : public TableViewCell
{
public:
    // Both labels start with an empty frame; layoutSubviews sizes them once the cell has its
    // width.
    ValueCell()
    {
        setSelectionStyle(SelectionStyle::None);
        m_label = WalletUi::label(contentView(), QString(), Look::grey80(), 12, QRectF());
        m_label->setObjectName(QStringLiteral("textLabel"));
        m_value = WalletUi::label(contentView(), QString(), Look::grey120(), 12, QRectF());
        m_value->setObjectName(QStringLiteral("detailTextLabel"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    void fill(const QString &label, const QString &value, const QColor &valueColor)
    {
        m_label->setText(label);
        m_value->setText(value);
        // The colour is set on every fill because cells are reused; otherwise a cell reused after
        // row 2 would keep the accent colour.
        QPalette pal = m_value->palette();
        pal.setColor(QPalette::WindowText, valueColor);
        m_value->setPalette(pal);
    }

protected:
    void layoutSubviews() override
    {
        const QRectF f = Geometry::frame(contentView());
        // Splits the row at half width with 15-point margins: at width 320 the label spans 15–160
        // and the right-aligned value spans 160–305.
        Geometry::setFrame(m_label, 15, 0, f.width() / 2 - 15, f.height());
        Geometry::setFrame(m_value, f.width() / 2, 0, f.width() / 2 - 15, f.height());
    }

private:
    QLabel *m_label = nullptr;
    QLabel *m_value = nullptr;
};

}  // namespace

WithdeawalDetailVC::WithdeawalDetailVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("WithdeawalDetailVC"));
}

void WithdeawalDetailVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("提现详情"), [this]() { returnBtn(); });
    m_array1 = {QStringLiteral("流水号"), QStringLiteral("类型"), QStringLiteral("支出"), QStringLiteral("支付方式"),
                QStringLiteral("交易时间")};
    m_array2 = {QStringLiteral("1611012792788109302"), QStringLiteral("提现"), QStringLiteral("100"),
                QStringLiteral("余额"), QStringLiteral("2016.06.06")};
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setRowHeight(22);
    // Registered under "CELL", the same identifier cellForRow dequeues, which is what makes its
    // static_cast to ValueCell hold.
    m_tableView->registerClass<ValueCell>(QStringLiteral("CELL"));
    m_tableView->setDataSource(this);
    // Placed below the 64-point top bar and filling the rest of the screen.
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    m_tableView->show();
}

void WithdeawalDetailVC::returnBtn()
{
    WalletUi::popScreen(this);
}

int WithdeawalDetailVC::numberOfRows(const TableView *, int) const
{
    // Always five rows, matching the length of both lists.
    return 5;
}

TableViewCell *WithdeawalDetailVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<ValueCell *>(table->dequeueReusableCell(QStringLiteral("CELL"), path));
    // value() gives the empty text for a row outside a list, and row 2 gets the accent colour.
    cell->fill(m_array1.value(path.row), m_array2.value(path.row), path.row == 2 ? Look::accentBlue() : Look::grey120());
    return cell;
}
