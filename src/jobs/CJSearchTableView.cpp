/*
 * Shows the stored keyword history as a table with a grey "历史搜索" header strip and a grey footer
 * holding "清空搜索历史" and "关闭". The list is read once, at construction, from a stored map whose
 * "array" entry holds the keywords. Picking a row or pressing "关闭" answers through the one stored
 * callback, and "关闭" sends an empty text. Clearing deletes the stored file and empties the rows.
 * recordKeyword writes to storage without touching an open panel's list, so new keywords show only
 * in a panel built afterwards.
 */
#include "jobs/CJSearchTableView.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/CJTool.h"
#include "util/Look.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const QString historyFile = QStringLiteral("searchHistory");
const QString historyKey = QStringLiteral("array");
const QString cellId = QStringLiteral("keyWordCell");
const QColor hintGrey(102, 102, 102);

// One text line per keyword, inset 15 on each side. Plain text format keeps a keyword that
// contains markup from being shown as rich text.
class KeywordCell final : public TableViewCell
{
public:
    KeywordCell()
    {
        m_label = new QLabel(contentView());
        m_label->setObjectName(QStringLiteral("keyword"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(Geometry::systemFont(16));
    }
    void setKeyword(const QString &text) { m_label->setText(text); }

protected:
    void layoutSubviews() override { m_label->setGeometry(15, 0, contentView()->width() - 30, height()); }

private:
    QLabel *m_label;
};

// Returns an unparented 40-high strip in the background grey. The constructor hands it to the
// table as the header or the footer.
QWidget *greyStrip(qreal width)
{
    auto *strip = new QWidget;
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    strip->setPalette(pal);
    strip->resize(int(width), 40);
    return strip;
}

Button *stripButton(QWidget *parent, const QString &title, const QString &name, const QRectF &frame)
{
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(hintGrey);
    button->setFont(Geometry::systemFont(15));
    Geometry::setFrame(button, frame);
    return button;
}

}  // namespace

CJSearchTableView::CJSearchTableView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CJSearchTableView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    Geometry::setFrame(this, frame);
    m_keyWord = loadHistory();

    const qreal W = frame.width();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("keywordTable"));
    m_tableView->registerClass<KeywordCell>(cellId);
    m_tableView->setRowHeight(50);
    m_tableView->setDataSource(this);
    // The table covers only the top two fifths of the panel. For a frame 600 high it is 240 high,
    // and the rest of the white panel stays empty.
    Geometry::setFrame(m_tableView, 0, 0, W, frame.height() * 2 / 5);

    QWidget *header = greyStrip(W);
    auto *title = new QLabel(QStringLiteral("历史搜索"), header);
    title->setFont(Geometry::systemFont(15));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, hintGrey);
    title->setPalette(tp);
    Geometry::setFrame(title, 30, 0, 200, 40);
    m_tableView->setTableHeaderView(header);

    QWidget *footer = greyStrip(W);
    Button *clear = stripButton(footer, QStringLiteral("清空搜索历史"), QStringLiteral("clearBtn"), QRectF(0, 0, W / 2, 40));
    Button *close = stripButton(footer, QStringLiteral("关闭"), QStringLiteral("closeBtn"), QRectF(W / 2, 0, W / 2, 40));
    auto *divider = new QWidget(footer);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, QColor(222, 222, 222));
    divider->setPalette(dp);
    // The 1-wide divider is shifted half a point left so that it is centred on W/2 between the
    // footer's two halves. It starts 8 down and is 24 high inside the 40-high strip.
    Geometry::setFrame(divider, W / 2 - 0.5, 8, 1, 24);
    connect(clear, &QAbstractButton::clicked, this, &CJSearchTableView::clearBtnAction);
    connect(close, &QAbstractButton::clicked, this, &CJSearchTableView::closeBtnAction);
    m_tableView->setTableFooterView(footer);
    m_tableView->reloadData();
}

QStringList CJSearchTableView::loadHistory()
{
    const auto dict = CJTool::loadData(historyFile);
    // A missing file gives an empty list. A stored map without a list under the key also gives an
    // empty list, because an invalid QVariant converts to an empty string list.
    return dict ? dict->value(historyKey).toStringList() : QStringList();
}

void CJSearchTableView::recordKeyword(const QString &keyword)
{
    auto dict = CJTool::loadData(historyFile).value_or(QVariantMap());
    QStringList list = dict.value(historyKey).toStringList();
    // Removing every earlier copy before prepending keeps each keyword once. With ["a","b"],
    // recording "b" gives ["b","a"]. Nothing here trims the list, so it grows with each new
    // keyword.
    list.removeAll(keyword);
    list.prepend(keyword);
    dict.insert(historyKey, list);
    CJTool::saveData(historyFile, dict);
}

void CJSearchTableView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CJSearchTableView::clearBtnAction()
{
    CJTool::deleteData(historyFile);
    // The in-memory list is emptied along with the file, so the table shows no rows at once.
    m_keyWord.clear();
    m_tableView->reloadData();
}

void CJSearchTableView::closeBtnAction()
{
    // Without a callback the button does nothing. The panel does not close itself; its owner has
    // to remove it.
    if (m_block)
        m_block(QString());
}

int CJSearchTableView::numberOfRows(const TableView *, int) const
{
    return int(m_keyWord.size());
}

TableViewCell *CJSearchTableView::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<KeywordCell *>(table->dequeueReusableCell(cellId, path));
    // value() gives an empty text for a row past the end of the list instead of failing.
    cell->setKeyword(m_keyWord.value(path.row));
    return cell;
}

void CJSearchTableView::didSelectRow(TableView *, const IndexPath &path)
{
    // The bound check drops a selection of a row that the list no longer has.
    if (m_block && path.row < m_keyWord.size())
        m_block(m_keyWord.at(path.row));
}
