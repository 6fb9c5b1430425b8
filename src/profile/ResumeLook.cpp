/*
 * Builds the pieces that the resume screens draw the same way: a full-width, 40-high grey section
 * bar with an optional blue mark and a title, and row heights worked out from the screen width.
 * photoGridHeight builds on photoSide, and appraisalRowHeight builds on appraisalHeight, so
 * changing a width rule moves both results.
 */
#include "profile/ResumeLook.h"

#include "platform/Geometry.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

namespace ResumeLook {

QWidget *sectionHeader(const QString &title, bool showMark)
{
    const qreal W = Geometry::screenWidth();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("sectionHeader"));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    bar->setPalette(pal);
    bar->resize(int(W), 40);
    QWidget *mark = UIKongJian::addLineSV(bar, Look::accentBlue(), QRectF(6, 13.5, 6, 14));
    mark->setVisible(showMark);
    QLabel *label = UIKongJian::creatLabeleText(title, Look::grey80(), 15);
    label->setParent(bar);
    label->setObjectName(QStringLiteral("sectionTitle"));
    Geometry::setFrame(label, 18, 12, 200, 16);
    // An empty title leaves only the bar and, when shown, the mark.
    label->setVisible(!title.isEmpty());
    return bar;
}

qreal photoSide()
{
    // Three photos share the screen width less 112; on a 375-wide screen each side is (375 - 112)
    // / 3 ≈ 87.67.
    return (qreal(Geometry::screenWidth()) - 112) / 3;
}

qreal photoGridHeight(int count)
{
    const qreal s = photoSide();
    // Up to three photos fit one row, which is the side plus 20; four or more take two rows, so a
    // side of 87.67 gives 2 * 97.67 + 10 ≈ 205.3.
    return count < 4 ? s + 20 : 2 * (s + 10) + 10;
}

qreal appraisalHeight(const QString &text)
{
    return Geometry::textSize(text, Geometry::systemFont(15), qreal(Geometry::screenWidth()) - 102).height();
}

qreal appraisalRowHeight(const QString &text)
{
    return qMax(oneLineRowHeight, appraisalHeight(text) + 24);
}

}  // namespace ResumeLook
