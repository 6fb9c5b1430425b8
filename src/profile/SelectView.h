#pragma once

#include "platform/Scheduler.h"
#include "platform/SheetVeil.h"
#include "platform/TableView.h"
#include "profile/LanguageModel.h"
#include "profile/SelfAssessment.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Button;
class CJDatePicker;
class ScrollView;
class SelectView;

// Who hears the choice sheet's result.
class SelectViewDelegate
{
public:
    virtual ~SelectViewDelegate() = default;
    // A date (kind 1, no code), an education level or a listed language with its code.
    virtual void viewSelect(SelectView *view, const QString &dateStr, const QString &idCode) = 0;
    // A language the student typed (kind 3, the entry "其他").
    virtual void otherStr(const QString &text) {}
    // The chosen labels' texts and ids, in the order they were chosen (kind 4).
    virtual void labNames(const QStringList &names, const QStringList &ids) {}
};

// The resume's bottom choice sheet: a dimmed veil over its host with a white panel
// (half the screen high) that slides up, "取消" and "确定" on top. Kinds: 1 a date
// (1970-01-01 to today), 2 the education level, 3 a foreign language from the
// service ("getForeign") plus "其他" for a typed one, 4 self-appraisal labels from
// the service ("loadAppraisalLabels"), several at once. "确定" hands the pending
// choice to the delegate; a tap outside the panel or "取消" closes without one.
class SelectView final : public SheetVeil, public TableViewDataSource
{
    Q_OBJECT

public:
    // Covers the host and slides in on the next turn.
    explicit SelectView(QWidget *host);

    // Creates a sheet of a kind over the host, as the resume editor opens them.
    static SelectView *show(QWidget *host, int slvType, int tag, SelectViewDelegate *delegate);

    void setDelegate(SelectViewDelegate *delegate) { m_delegate = delegate; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setSlvType(int slvType);
    int slvType() const { return m_slvType; }

    // The pending choice
    QString dateSlt() const { return m_dateSlt; }
    QString dateCode() const { return m_dateCode; }
    QStringList labNameAry() const { return m_labNameAry; }
    QStringList labidAry() const { return m_labidAry; }
    qint64 indexRowtab() const { return m_indexRowtab; }
    // The rows of kinds 2 (texts) and 3 (languages) and the labels of kind 4.
    QStringList rowTexts() const;
    const QList<SelfAssessment> &labels() const { return m_labels; }

    QWidget *panel() const { return m_bgView; }
    TableView *tableView() const { return m_tableview; }
    CJDatePicker *datePicker() const { return m_datePicker; }
    ScrollView *labelScroll() const { return m_labelScroll; }
    bool isClosing() const { return m_closing; }

    // The confirm button, a tap on the dimmed area, a label button.
    void clickSelectBlock();
    void removeSelfAction();
    void clickWay(Button *button);

    // Table
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    static constexpr qint64 slideMs = 260;
    static constexpr qint64 noRow = 100000;
    static constexpr qint64 noRowAfterEntry = 10000;

private:
    void addViewForSubView();
    void dateSelect();
    void xueliSelect();
    void languageSelect();
    void creatTableView();
    void selfAssessmentLabs();
    void creatDuoXuanBtn();
    void showSelfAction();
    void otherLanguageEntered(int button, const QString &text);
    QRect contentFrame() const;

    SelectViewDelegate *m_delegate = nullptr;
    int m_tag = 0;
    int m_slvType = 0;
    QString m_dateSlt;
    QString m_dateCode;
    QStringList m_labNameAry;
    QStringList m_labidAry;
    qint64 m_indexRowtab = noRow;
    QStringList m_levels;
    QList<LanguageModel> m_languages;
    QList<SelfAssessment> m_labels;
    QWidget *m_bgView = nullptr;
    CJDatePicker *m_datePicker = nullptr;
    TableView *m_tableview = nullptr;
    ScrollView *m_labelScroll = nullptr;
    bool m_closing = false;
    Scheduler::Handle m_slide;
};
