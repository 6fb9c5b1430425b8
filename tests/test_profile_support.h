// Helpers shared by the resume and verification tests: the process and the
// signed-in student they start from, and what the service received.
#pragma once

#include "support/TestSupport.h"

#include "platform/ImagePicker.h"
#include "util/UIKongJian.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <memory>

// Pictures come from the test, not from a picker the student works.
inline void initProfileProcess()
{
    initTestProcess();
    ImagePicker::setScripted(true);
}

// A fresh harness with student 10001 signed in, against the demo world when asked.
inline bool startSignedIn(std::unique_ptr<AppHarness> &h, bool demo = false)
{
    h = std::make_unique<AppHarness>();
    if (demo && !h->useDemoService())
        return false;
    UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    return true;
}

// The operations the service received, in order, an upload with its picture type;
// the operation `skipped` (if any) is left out.
inline QStringList sentOperations(AppHarness &h, const QString &skipped = {})
{
    QStringList ops;
    for (const RecordedRequest &r : h.service().requests()) {
        if (skipped.isEmpty() || r.operation != skipped)
            ops << r.operation + (r.operation == "uploadImages" ? ":" + r.field("type") : QString());
    }
    return ops;
}

// The picture chooser once its list has filled (from a thread: the names first,
// the rest after them): every column of the rows shown reads whole, the column
// title too, every column shows without scrolling sideways, and the dialog, its
// frame included, lies inside the available area of its screen.
inline void verifyPictureChooserFits(QFileDialog *dialog)
{
    QVERIFY(dialog && dialog->isVisible());
    auto *view = dialog->findChild<QTreeView *>("treeView");
    QVERIFY(view && view->isVisible());
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    QVERIFY(AppHarness::waitFor([&]() {
        const int rows = model->rowCount(root);
        for (int row = 0; row < rows; ++row) {
            for (int column = 2; column <= 3; ++column) {
                if (model->index(row, column, root).data().toString().isEmpty())
                    return false;
            }
        }
        return rows > 0;
    }));
    const QHeaderView *header = view->header();
    QCOMPARE(header->count(), 4);
    for (int column = 0; column < header->count(); ++column) {
        // The view's own measure of its cells: the widest text with the cell's margins.
        const int rows = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(column);
        const int title = header->sectionSizeHint(column);
        QVERIFY2(header->sectionSize(column) >= qMax(rows, title),
                 qPrintable(QString("column %1 is %2 wide, its texts need %3, its title %4")
                                .arg(column)
                                .arg(header->sectionSize(column))
                                .arg(rows)
                                .arg(title)));
    }
    QVERIFY2(header->length() <= view->viewport()->width(),
             qPrintable(QString("columns %1 wide in a list %2 wide").arg(header->length()).arg(view->viewport()->width())));
    const QRect available = dialog->screen()->availableGeometry();
    QVERIFY2(available.contains(dialog->frameGeometry()),
             qPrintable(QString("dialog %1,%2 %3x%4 on %5x%6")
                            .arg(dialog->frameGeometry().x())
                            .arg(dialog->frameGeometry().y())
                            .arg(dialog->frameGeometry().width())
                            .arg(dialog->frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
}
