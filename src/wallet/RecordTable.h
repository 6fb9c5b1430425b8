#pragma once

#include "platform/TableView.h"

class Button;
class IntegralSubsidiaryCell;
class QWidget;

// The wallet's record lists (points, transactions): rows of IntegralSubsidiaryCell
// in a plain table below the top bar, with the round back-to-top button.
namespace RecordTable {

// A plain table of 60-point rows from the top bar down to the screen's bottom,
// shown, its rows asked of the source.
TableView *add(QWidget *screen, TableViewDataSource *source);
// A row of the table, not highlighted when tapped.
IntegralSubsidiaryCell *cell(TableView *table, const IndexPath &path);
// Scrolls the list back to its top, animated, and hides the button.
void backToTop(TableView *table, Button *button);
// Once a scroll ends, the button shows (on top) when the list has left its
// first 100 points, otherwise it hides.
void scrollEnded(TableView *table, Button *button);

}  // namespace RecordTable
