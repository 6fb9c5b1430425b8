/*
 * Shared helpers for the 60-point record tables. add builds a full-height table below the top bar
 * with one registered cell type. cell takes a reused row. backToTop and scrollEnded drive a
 * back-to-top button from the table's offset.
 */
#include "wallet/RecordTable.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "wallet/IntegralSubsidiaryCell.h"

namespace RecordTable {

TableView *add(QWidget *screen, TableViewDataSource *source)
{
    auto *table = new TableView(TableView::Style::Plain, screen);
    table->setObjectName(QStringLiteral("tableView"));
    table->setRowHeight(60);
    table->registerClass<IntegralSubsidiaryCell>(QStringLiteral("Cell"));
    table->setDataSource(source);
    Geometry::setFrame(table, 0, 64, Geometry::screenWidth(), Geometry::screenHeight() - 64);
    table->show();
    return table;
}

IntegralSubsidiaryCell *cell(TableView *table, const IndexPath &path)
{
    // The cast depends on "Cell" being registered as IntegralSubsidiaryCell in add.
    auto *cell = static_cast<IntegralSubsidiaryCell *>(table->dequeueReusableCell(QStringLiteral("Cell"), path));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void backToTop(TableView *table, Button *button)
{
    // The table scrolls to the top with animation and the button hides at once.
    table->setContentOffset(QPointF(0, 0), true);
    button->hide();
}

void scrollEnded(TableView *table, Button *button)
{
    // The button shows only past 100 points of scroll and is then raised above the table.
    button->setVisible(table->contentOffset().y() > 100);
    if (button->isVisible())
        button->raise();
}

}  // namespace RecordTable
