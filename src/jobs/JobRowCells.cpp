/*
 * Maps a JobRows list onto table rows. Every index inside the list is a job row built from its
 * record, and any other index, including row 0 of an empty list, is the empty-result row.
 */
#include "jobs/JobRowCells.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJNOShopJobTableViewCell.h"
#include "jobs/JobDescriptionCell.h"

namespace {
const QString jobCellId = QStringLiteral("JobDescriptionCELL");
const QString emptyCellId = QStringLiteral("CJNOShopJobTableViewCell");

bool isJobRow(const JobRows &rows, int row)
{
    return row >= 0 && row < rows.count();
}
}  // namespace

namespace JobRowCells {

void registerOn(TableView *table)
{
    table->registerClass<JobDescriptionCell>(jobCellId);
    table->registerClass<CJNOShopJobTableViewCell>(emptyCellId);
}

int rowCount(const JobRows &rows)
{
    // An empty list still shows one row, the empty-result row.
    return rows.isEmpty() ? 1 : rows.count();
}

TableViewCell *cellForRow(TableView *table, const IndexPath &path, const JobRows &rows, bool highlight)
{
    if (!isJobRow(rows, path.row))
        return table->dequeueReusableCell(emptyCellId, path);
    auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
    if (!highlight)
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setJianModel(rows.at(path.row));
    return cell;
}

qreal heightForRow(const JobRows &rows, int row)
{
    if (!isJobRow(rows, row))
        return CJNOShopJobTableViewCell::rowHeight;
    // A job row's height depends on its record.
    return JobDescriptionCell::rowHeight(rows.at(row));
}

MSGDetailsVC *detailFor(const JobRows &rows, int row)
{
    if (!isJobRow(rows, row))
        return nullptr;
    const WorkJianModel &job = rows.at(row);
    // The caller owns the new screen and pushes it; it carries the job code and the distance text
    // the row shows.
    auto *detail = new MSGDetailsVC;
    detail->setHidesBottomBarWhenPushed(true);
    detail->setJobCode(job.jobcode);
    detail->setDistJuli(job.xiangJu);
    return detail;
}

}  // namespace JobRowCells
