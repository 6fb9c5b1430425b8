#pragma once

#include "net/NetworkRequestObj.h"

#include <functional>

class GridView;
class QObject;
class ScrollView;
class QWidget;

// Pieces the profile's form screens are built from.
namespace ProfileForm {

// A borderless scroll area named "scrollView" that fills the screen below the
// 64-point top bar and scrolls vertically only.
ScrollView *scrollBelowBar(QWidget *screen);

// A white page named "scrollContent", to be put in a scroll area.
QWidget *whitePage();

// The grid named "collectionView" that shows a resume's photos at the resume's
// photo size, eight points between rows and ten around.
GridView *photoGrid(QWidget *parent);

// Stores the fields in the student's record ("modifyStudentUserInfo", with the
// student's "userid"). Every answer hides the busy display; a failure shows
// failureText, a success "提交成功!" and, while the screen lives, calls back after
// backAfterMs (the send on its way, SendGuard, lasts until then).
void submit(QObject *screen, const Params &fields, const QString &failureText, qint64 backAfterMs,
            std::function<void()> back);

}  // namespace ProfileForm
