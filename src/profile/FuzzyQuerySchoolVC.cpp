/*
 * Searches schools by name as the student types and lists the matching names in a table. Each
 * search bumps m_searchGeneration and clears m_dataSchlAry. Its answer or error is used only if no
 * later search has started since. Selecting a row passes the name to the callback set through
 * blockName, then closes the screen through ProfileNavigation.
 */
#include "profile/FuzzyQuerySchoolVC.h"

#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/TextField.h"
#include "profile/ProfileNavigation.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {

// A default row: one left-aligned text.
class SchoolCell final : public TableViewCell
{
public:
    SchoolCell()
    {
        m_label = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 15);
        m_label->setParent(contentView());
        m_label->setObjectName(QStringLiteral("textLabel"));
        m_label->setTextFormat(Qt::PlainText);
        setSeparatorInset(15);
    }
    QLabel *label() const { return m_label; }

protected:
    // The label keeps 15 points on each side and clamps to zero width on very narrow rows.
    void layoutSubviews() override { m_label->setGeometry(15, 0, qMax(0, width() - 30), height()); }

private:
    QLabel *m_label;
};

}  // namespace

FuzzyQuerySchoolVC::FuzzyQuerySchoolVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("FuzzyQuerySchoolVC"));
}

void FuzzyQuerySchoolVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("学校查询"), [this]() { returnBtn(); });

    m_sbearb = new TextField(this);
    m_sbearb->setObjectName(QStringLiteral("sbearb"));
    m_sbearb->setPlaceholderText(QStringLiteral("请查询你所在的学校"));
    m_sbearb->setFont(Geometry::systemFont(15));
    m_sbearb->setLeftMargin(10);
    m_sbearb->setClearButtonEnabled(true);
    m_sbearb->setCornerRadius(5);
    m_sbearb->setBorder(0.5, Look::lineGrey());
    Geometry::setFrame(m_sbearb, 8, 68, W - 16, 32);
    connect(m_sbearb, &QLineEdit::textChanged, this, &FuzzyQuerySchoolVC::searchBarTextDidChange);
    connect(m_sbearb, &TextField::shouldReturn, this, &FuzzyQuerySchoolVC::searchBarSearchButtonClicked);

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("schoolTable"));
    Geometry::setFrame(m_tableView, 0, 104, W, H - 104);
    m_tableView->setRowHeight(44);
    m_tableView->registerClass<SchoolCell>(QStringLiteral("CELL"));
    m_tableView->setDataSource(this);
    m_tableView->reloadData();

    m_sbearb->setFocus();
}

void FuzzyQuerySchoolVC::searchBarTextDidChange(const QString &text)
{
    // Every change is searched, including a cleared field, which sends an empty school name.
    searchSchool(text);
}

void FuzzyQuerySchoolVC::searchBarSearchButtonClicked()
{
    const QString text = m_sbearb->text();
    // The search key does nothing on empty text, unlike a text change.
    if (text.isEmpty())
        return;
    m_sbearb->clearFocus();
    searchSchool(text);
}

void FuzzyQuerySchoolVC::searchSchool(const QString &text)
{
    // Searches are not cancelled; only the answer of the latest one is shown.
    const quint64 generation = ++m_searchGeneration;
    // The old names are cleared at once, but the table is reloaded only when the answer comes.
    // Until then the rows on screen may be longer than the list, which is why the row lookups
    // check bounds.
    m_dataSchlAry.clear();
    QPointer<FuzzyQuerySchoolVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getAllSchools"), {{QStringLiteral("schoolname"), text}},
        [self, generation](const DataModel &model) {
            if (!self || generation != self->m_searchGeneration)
                return;
            QStringList names;
            for (const QJsonValue &v : model.successDataAry)
                names << TextValue::text(v.toObject(), QStringLiteral("schoolname"));
            self->m_dataSchlAry = names;
            self->m_tableView->reloadData();
        },
        [self, generation](const QString &msg) {
            // Errors from outdated searches are silent, so only the latest search can show an
            // error.
            if (self && generation == self->m_searchGeneration)
                HudNotice::showError(msg);
        },
        [](const QString &) {});
}

int FuzzyQuerySchoolVC::numberOfRows(const TableView *, int) const
{
    return int(m_dataSchlAry.size());
}

TableViewCell *FuzzyQuerySchoolVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<SchoolCell *>(table->dequeueReusableCell(QStringLiteral("CELL"), path));
    // An out-of-range row shows an empty label instead of reading past the list.
    cell->label()->setText(path.row < m_dataSchlAry.size() ? m_dataSchlAry.at(path.row) : QString());
    return cell;
}

void FuzzyQuerySchoolVC::didSelectRow(TableView *, const IndexPath &path)
{
    // Between a search and its answer the table may still show older rows.
    if (path.row < 0 || path.row >= m_dataSchlAry.size())
        return;
    // Without a callback the screen still closes, and the chosen name is discarded.
    if (m_blockName)
        m_blockName(m_dataSchlAry.at(path.row));
    returnBtn();
}

void FuzzyQuerySchoolVC::returnBtn()
{
    m_sbearb->clearFocus();
    HudNotice::hideHUD();
    ProfileNavigation::close(this);
}
