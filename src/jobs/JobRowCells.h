#pragma once

#include "jobs/JobRows.h"
#include "platform/TableView.h"

class MSGDetailsVC;

// The rows of a job list in its table: a row per job, or the single empty-result
// row while there is none, and the job's detail for a tapped row.
namespace JobRowCells {

// Registers the job row and the empty-result row with the table.
void registerOn(TableView *table);
int rowCount(const JobRows &rows);
// The job's row, which greys when tapped unless `highlight` is false, or the empty-result row.
TableViewCell *cellForRow(TableView *table, const IndexPath &path, const JobRows &rows, bool highlight = true);
qreal heightForRow(const JobRows &rows, int row);
// The detail screen of the row's job, ready to push; null for a row outside the list.
MSGDetailsVC *detailFor(const JobRows &rows, int row);

}  // namespace JobRowCells
