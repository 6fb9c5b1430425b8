#pragma once

#include <QString>

class QWidget;

// What the resume editor and the preview draw alike.
namespace ResumeLook {

// A section header: a grey 245 bar with a blue mark and the title in grey 80.
QWidget *sectionHeader(const QString &title, bool showMark);
// The height of the photo grid (and its row) for a number of photos.
qreal photoGridHeight(int count);
// The side of one photo of the grid.
qreal photoSide();
// The height of the self-appraisal text, wrapped at the screen width less 102.
qreal appraisalHeight(const QString &text);
// The height of the self-appraisal row: its text with 12 above and below, and
// never lower than a one-line row, so that its caption keeps the room of the rows
// above it while no label is chosen (the empty text has no height).
qreal appraisalRowHeight(const QString &text);
// The height of a row of one line: a caption and a value or a choice.
constexpr qreal oneLineRowHeight = 44;

}  // namespace ResumeLook
