/*
 * A filter panel with two parts, a list of choices and a calendar, of which setTypeBtntag shows
 * one: tag 1 the settlement choices, tag 3 the sort choices, tag 2 the calendar. The chosen row is
 * remembered per list in m_indexSelect1 and m_indexSelect3, and it is marked blue when the list is
 * drawn again. Each choice goes to the delegate with its parameter key and canshuid, and calendar
 * picks go to the delegate too. setYinCang(true) folds the list away, and setMoveSltd(true)
 * forgets the choices.
 */
#include "jobs/SelectdataView.h"

#include "platform/Geometry.h"
#include "platform/ViewAnimation.h"
#include "util/Look.h"
#include "widgets/CalenderView.h"

#include <QLabel>

namespace {

const QString rowIdentifier = QStringLiteral("SCELL");

// A row of a choice list: its title on white, or white on blue when chosen.
class ChoiceCell final : public TableViewCell
{
public:
    ChoiceCell()
    {
        setSelectionStyle(SelectionStyle::None);
        setObjectName(QStringLiteral("choiceCell"));
        // Without an auto-filled background, the Window colour that setMarked sets would not be
        // painted.
        contentView()->setAutoFillBackground(true);
        m_label = new QLabel(contentView());
        m_label->setObjectName(QStringLiteral("choiceTitle"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(Geometry::systemFont(17));
        // Every cell starts in the unmarked look, white with grey text.
        setMarked(false);
    }

    void setTitle(const QString &title) { m_label->setText(title); }
    QString title() const { return m_label->text(); }
    void setMarked(bool marked)
    {
        m_marked = marked;
        QPalette pal = contentView()->palette();
        pal.setColor(QPalette::Window, marked ? Look::accentBlue() : QColor(Qt::white));
        contentView()->setPalette(pal);
        QPalette text = m_label->palette();
        text.setColor(QPalette::WindowText, marked ? QColor(Qt::white) : Look::textGrey());
        m_label->setPalette(text);
    }
    bool isMarked() const { return m_marked; }

protected:
    void layoutSubviews() override { Geometry::setFrame(m_label, 15, 0, width() - 30, height()); }

private:
    QLabel *m_label = nullptr;
    bool m_marked = false;
};

}  // namespace

SelectdataView::SelectdataView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sldView"));
    Geometry::setFrame(this, frame);
    const qreal W = Geometry::screenWidth();

    m_sltTabView = new TableView(TableView::Style::Plain, this);
    m_sltTabView->setObjectName(QStringLiteral("sltTabView"));
    Geometry::setFrame(m_sltTabView, 0, 0, W, 200);
    // Every row uses the same ChoiceCell; cellForRow sets its look.
    m_sltTabView->registerCell(rowIdentifier, []() { return new ChoiceCell; });
    m_sltTabView->setDataSource(this);
    // Both parts start hidden until setTypeBtntag shows one.
    m_sltTabView->hide();

    m_calendarView = new CalenderView(QRectF(0, 0, W, 314), this);
    m_calendarView->setObjectName(QStringLiteral("calendarView"));
    m_calendarView->setSlttime([this](const QString &date) {
        // The delegate is optional; without one, a picked date goes nowhere.
        if (m_delegate)
            m_delegate->requestDate(date);
    });
    m_calendarView->setSltmd([this](const QString &title) {
        if (m_delegate)
            m_delegate->yueHao(title);
    });
    m_calendarView->hide();
}

QList<SelectdataView::Choice> SelectdataView::settlementChoices()
{
    // Each choice pairs its title with the value sent to the service; this order is the row order,
    // on which the remembered row index depends.
    return {{QStringLiteral("日结"), QStringLiteral("1")},
            {QStringLiteral("周结"), QStringLiteral("2")},
            {QStringLiteral("月结"), QStringLiteral("3")},
            {QStringLiteral("完工结算"), QStringLiteral("4")},
            {QStringLiteral("全部方式"), QStringLiteral("5")}};
}

QList<SelectdataView::Choice> SelectdataView::sortChoices()
{
    return {{QStringLiteral("最新发布"), QStringLiteral("1")},
            {QStringLiteral("好评优先"), QStringLiteral("2")},
            {QStringLiteral("人气优先"), QStringLiteral("3")},
            {QStringLiteral("距离最近"), QStringLiteral("4")},
            {QStringLiteral("默认排序"), QStringLiteral("5")}};
}

void SelectdataView::setTypeBtntag(int tag)
{
    m_typeBtntag = tag;
    // Any other tag is recorded but shows and hides nothing.
    if (tag == 1 || tag == 3) {
        m_calendarView->hide();
        m_sltTabView->show();
        // Any running move, such as a hide started by setYinCang, is cancelled before the list
        // opens to 220 high.
        m_move.cancel();
        m_move = ViewAnimation::moveTo(m_sltTabView, 160, QRect(0, 0, Geometry::screenWidth(), 220));
        m_dataAry = tag == 1 ? settlementChoices() : sortChoices();
        m_sltTabView->reloadData();
    } else if (tag == 2) {
        m_sltTabView->hide();
        m_calendarView->show();
    }
}

void SelectdataView::setYinCang(bool yinCang)
{
    m_yinCang = yinCang;
    // False only records the flag; the panel stays as it is.
    if (!yinCang)
        return;
    m_calendarView->hide();
    m_move.cancel();
    QPointer<TableView> list = m_sltTabView;
    // The list folds to zero height and is hidden once the move ends; the QPointer covers the list
    // being gone by then.
    m_move = ViewAnimation::moveTo(m_sltTabView, 260, QRect(0, 0, Geometry::screenWidth(), 0), [list]() {
        if (list)
            list->hide();
    });
}

void SelectdataView::setMoveSltd(bool moveSltd)
{
    m_moveSltd = moveSltd;
    if (!moveSltd)
        return;
    // The cleared marks show when the list is next reloaded, which setTypeBtntag does.
    m_indexSelect1 = noRow;
    m_indexSelect3 = noRow;
    m_calendarView->setTimeStr(QStringLiteral("0000-00-00"));
}

int SelectdataView::numberOfRows(const TableView *, int) const
{
    return int(m_dataAry.size());
}

TableViewCell *SelectdataView::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<ChoiceCell *>(table->dequeueReusableCell(rowIdentifier, path));
    // An out-of-range row gets an unfilled cell.
    if (path.row < 0 || path.row >= m_dataAry.size())
        return cell;
    cell->setTitle(m_dataAry.at(path.row).title);
    // Only the remembered row of the list on show is marked; with tag 2 or any other tag, no row
    // is.
    const int marked = m_typeBtntag == 1 ? m_indexSelect1 : (m_typeBtntag == 3 ? m_indexSelect3 : noRow);
    cell->setMarked(path.row == marked);
    return cell;
}

void SelectdataView::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.row < 0 || path.row >= m_dataAry.size())
        return;
    const Choice &choice = m_dataAry.at(path.row);
    // Tapping "周结" in the settlement list remembers row 1 and calls typeInt(1, "settlementtype",
    // "2", "周结"). With tag 2, a tap picks nothing.
    if (m_typeBtntag == 1) {
        m_indexSelect1 = path.row;
        if (m_delegate)
            m_delegate->typeInt(1, QStringLiteral("settlementtype"), choice.canshuid, choice.title);
    } else if (m_typeBtntag == 3) {
        m_indexSelect3 = path.row;
        if (m_delegate)
            m_delegate->typeInt(3, QStringLiteral("sortType"), choice.canshuid, choice.title);
    }
}
