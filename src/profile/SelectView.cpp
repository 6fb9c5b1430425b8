/*
 * Runs a bottom choice sheet whose content depends on the kind given to setSlvType: a date picker,
 * a table of levels or languages, or a scroll of toggle buttons for labels. The pending choice
 * lives in m_dateSlt and m_dateCode, or in the two label lists, and is filled by the picker
 * callback, didSelectRow or clickWay. clickSelectBlock hands that choice to the delegate by kind
 * and then closes the sheet. The panel starts below the screen and slides up on a later turn;
 * removeSelfAction sets m_closing, slides the panel back down and deletes the sheet, and m_closing
 * turns any later confirm or slide into a no-op. Network replies and alerts hold a QPointer, so a
 * sheet that is gone ignores them.
 */
#include "profile/SelectView.h"

#include "net/NetworkRequestObj.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ScrollView.h"
#include "platform/TextEntryAlert.h"
#include "platform/TextField.h"
#include "profile/CenterLabCell.h"
#include "profile/PersonalMsgModel.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "widgets/CJDatePicker.h"

#include <QLabel>

SelectView::SelectView(QWidget *host) : SheetVeil(host)
{
    setObjectName(QStringLiteral("SelectView"));
    // Without a host, the sheet keeps its default geometry.
    if (host)
        setGeometry(host->rect());
    // The panel must exist before the deferred slide-in reads its y.
    addViewForSubView();
    setColor(Qt::transparent);
    // A tap outside the panel closes the sheet without telling the delegate.
    connect(this, &SheetVeil::tappedOutside, this, &SelectView::removeSelfAction);
    // Runs on a later turn, so show() can first set the kind and show the widget; the slide reads
    // the panel's position at that time.
    Scheduler::after(this, 0, [this]() { showSelfAction(); });
}

SelectView *SelectView::show(QWidget *host, int slvType, int tag, SelectViewDelegate *delegate)
{
    auto *view = new SelectView(host);
    view->setDelegate(delegate);
    view->setTag(tag);
    // setSlvType builds the kind's content at the moment it is called.
    view->setSlvType(slvType);
    view->QWidget::show();
    // Raised so the veil sits above the host's other children.
    view->raise();
    return view;
}

void SelectView::addViewForSubView()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_dateSlt.clear();
    m_dateCode.clear();

    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("selectPanel"));
    m_bgView->setAutoFillBackground(true);
    QPalette pal = m_bgView->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_bgView->setPalette(pal);
    // The panel starts just below the screen (y = H) and is half a screen high; showSelfAction
    // moves it up to H / 2.
    Geometry::setFrame(m_bgView, 0, H, W, H / 2);
    setPanel(m_bgView);

    Button *cancel = UIKongJian::creatBtnTitle(QStringLiteral("取消"), QString(), QStringLiteral("btnSelectImg"),
                                               Look::backgroundGrey(), Look::textGrey(), 16);
    cancel->setParent(m_bgView);
    cancel->setObjectName(QStringLiteral("selectCancel"));
    Geometry::setFrame(cancel, 0, 0, W / 2, 44);
    connect(cancel, &QAbstractButton::clicked, this, &SelectView::removeSelfAction);

    Button *sure = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 16);
    sure->setParent(m_bgView);
    sure->setObjectName(QStringLiteral("selectSure"));
    Geometry::setFrame(sure, W / 2, 0, W / 2, 44);
    // Confirm goes through clickSelectBlock, which reports the choice and then closes.
    connect(sure, &QAbstractButton::clicked, this, &SelectView::clickSelectBlock);

    // A 1-pixel line under the 44-high button row.
    UIKongJian::addLineSV(m_bgView, Look::lineGrey(), QRectF(0, 43, W, 1));
}

QRect SelectView::contentFrame() const
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    // The area under the buttons: on a 667-high screen it is at (0, 44) with height 333.5 - 44 =
    // 289.5, which toRect rounds.
    return QRectF(0, 44, W, H / 2 - 44).toRect();
}

void SelectView::setSlvType(int slvType)
{
    m_slvType = slvType;
    // Any other kind builds nothing; the sheet then shows only its buttons, and confirm closes
    // without a report.
    switch (slvType) {
    case 1:
        dateSelect();
        break;
    case 2:
        xueliSelect();
        break;
    case 3:
        languageSelect();
        // Kind 3 builds its table now while it is still empty; the language reply fills it and
        // reloads it.
        creatTableView();
        break;
    case 4:
        selfAssessmentLabs();
        break;
    default:
        break;
    }
}

QStringList SelectView::rowTexts() const
{
    // Kind 2 lists the levels; every other kind lists the language names, which stay empty outside
    // kind 3.
    if (m_slvType == 2)
        return m_levels;
    QStringList texts;
    for (const LanguageModel &l : m_languages)
        texts << l.languageName;
    return texts;
}

// ---- kind 1 ----

void SelectView::dateSelect()
{
    // The wheels run from 1970-01-01 to today and start at today, which is
    // reported at once, so confirming without a turn hands back today.
    QPointer<SelectView> self(this);
    // The callback may outlive the sheet, hence the guard; each report joins the day's parts with
    // '-'.
    m_datePicker = CJDatePicker::addSubView(m_bgView, contentFrame(), [self](const QStringList &day) {
        if (self)
            self->m_dateSlt = day.join(QLatin1Char('-'));
    });
    m_datePicker->setObjectName(QStringLiteral("selectDatePicker"));
}

// ---- kinds 2 and 3 ----

void SelectView::xueliSelect()
{
    // The levels are known locally, so the table fills at once.
    m_levels = PersonalMsgModel::degreeNames();
    creatTableView();
}

void SelectView::languageSelect()
{
    QPointer<SelectView> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getForeign"), {},
        [self](const DataModel &model) {
            if (!self)
                return;
            // Each reply entry becomes a language; "其他" with code 10000 is then appended, so the
            // typed-language entry is the last row.
            for (const QJsonValue &v : model.successDataAry)
                self->m_languages.append(LanguageModel::initWith(v.toObject()));
            self->m_languages.append({QStringLiteral("其他"), QStringLiteral("10000")});
            // If the reply comes before the table exists, creatTableView's own reload shows the
            // list.
            if (self->m_tableview)
                self->m_tableview->reloadData();
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

void SelectView::creatTableView()
{
    // noRow is beyond any real row, so no cell starts checked.
    m_indexRowtab = noRow;
    m_tableview = new TableView(TableView::Style::Plain, m_bgView);
    m_tableview->setObjectName(QStringLiteral("selectTable"));
    m_tableview->setGeometry(contentFrame());
    m_tableview->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableview->setRowHeight(44);
    m_tableview->registerClass<CenterLabCell>(QStringLiteral("CenterLabCell"));
    m_tableview->setDataSource(this);
    m_tableview->show();
    m_tableview->reloadData();
}

int SelectView::numberOfRows(const TableView *, int) const
{
    // Kinds other than 2 count the languages; kinds 1 and 4 have no table.
    return m_slvType == 2 ? int(m_levels.size()) : int(m_languages.size());
}

TableViewCell *SelectView::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<CenterLabCell *>(table->dequeueReusableCell(QStringLiteral("CenterLabCell"), path));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const QStringList texts = rowTexts();
    // A row beyond the texts shows blank.
    cell->centerLab()->setText(path.row < texts.size() ? texts.at(path.row) : QString());
    // The check mark goes only on the picked row; noRow and noRowAfterEntry match no row.
    cell->setChecked(path.row == m_indexRowtab);
    return cell;
}

void SelectView::didSelectRow(TableView *table, const IndexPath &path)
{
    const int count = numberOfRows(table, 0);
    // Ignores a row outside the list.
    if (path.row < 0 || path.row >= count)
        return;
    m_indexRowtab = path.row;
    if (m_slvType == 2) {
        m_dateSlt = m_levels.at(path.row);
        // The level code is the 1-based position, so the third level gives "3".
        m_dateCode = QString::number(path.row + 1);
    } else if (m_slvType == 3) {
        const LanguageModel &language = m_languages.at(path.row);
        m_dateSlt = language.languageName;
        m_dateCode = language.languageCode;
        // The last row is "其他": picking it asks for a typed language, and until the answer the
        // pending choice is "其他" with its code 10000.
        if (path.row == count - 1) {
            QPointer<SelectView> self(this);
            TextEntryAlert::show(QStringLiteral("添加语言"), QStringLiteral("请输入你擅长的其它语言"),
                                 {QStringLiteral("取消"), QStringLiteral("确定")},
                                 [self](int button, const QString &text) {
                                     if (self)
                                         self->otherLanguageEntered(button, text);
                                 });
        }
    }
    // The reload moves the check mark.
    table->reloadData();
}

void SelectView::otherLanguageEntered(int button, const QString &text)
{
    // Cancelling, an empty entry or a duplicate name leaves nothing pending and no row checked.
    auto clearPick = [this]() {
        m_indexRowtab = noRowAfterEntry;
        m_dateSlt.clear();
        m_dateCode.clear();
        if (m_tableview)
            m_tableview->reloadData();
    };
    // Button 1 is the second button, "确定".
    if (button != 1 || text.isEmpty()) {
        clearPick();
        return;
    }
    // A name equal to any listed name, "其他" included, is refused.
    for (const LanguageModel &language : std::as_const(m_languages)) {
        if (language.languageName == text) {
            clearPick();
            HudNotice::showError(QStringLiteral("语言已存在!"));
            return;
        }
    }
    if (m_languages.isEmpty())
        return;
    // The last row shows the typed name with a suffix, but the pending text stays bare: typing
    // "Thai" shows "Thai(其它)" and reports "Thai", and the code stays 10000 from the row pick.
    m_languages.last().languageName = QStringLiteral("%1(其它)").arg(text);
    m_dateSlt = text;
    if (m_tableview)
        m_tableview->reloadData();
}

// ---- kind 4 ----

void SelectView::selfAssessmentLabs()
{
    // The chosen labels start empty for each load.
    m_labNameAry.clear();
    m_labidAry.clear();
    QPointer<SelectView> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("loadAppraisalLabels"), {},
        [self](const DataModel &model) {
            if (!self)
                return;
            for (const QJsonValue &v : model.successDataAry)
                self->m_labels.append(SelfAssessment::initWith(v.toObject()));
            // The buttons are built once the labels arrive.
            self->creatDuoXuanBtn();
        },
        [](const QString &msg) { HudNotice::showError(msg); }, [](const QString &) {});
}

void SelectView::creatDuoXuanBtn()
{
    const qreal W = Geometry::screenWidth();
    // Replaces any earlier scroll along with its buttons.
    delete m_labelScroll;
    m_labelScroll = new ScrollView(m_bgView);
    m_labelScroll->setObjectName(QStringLiteral("labelScroll"));
    m_labelScroll->setGeometry(contentFrame());
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("labelContent"));
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content->setPalette(pal);

    const QFont font = Geometry::systemFont(15);
    qreal x = 15;
    qreal y = 15;
    qreal lastH = 0;
    for (const SelfAssessment &label : std::as_const(m_labels)) {
        auto *button = new Button(content);
        button->setObjectName(QStringLiteral("labelButton%1").arg(label.labelid));
        button->setTitle(label.labelcontent);
        // The id is kept as an integer property and turned back into text in clickWay.
        button->setProperty("labelTag", qint64(TextValue::integerValue(label.labelid)));
        button->setCornerRadius(8);
        button->setBorder(0.8, Look::accentBlue());
        button->setTitleColor(Look::textGrey());
        button->setBackgroundColor(Qt::white);
        button->setFont(font);
        // The width is the one-line text plus 30, at most the screen less 30; a 60-wide title
        // gives 90.
        const qreal w = qMin(Geometry::textSize(label.labelcontent, font).width() + 30, W - 30);
        // Wraps when the button would pass the right edge; a button at most W - 30 wide always
        // fits from x 15, so a wrapped button never wraps again.
        if (x + w > W) {
            x = 15;
            y += lastH + 15;
        }
        // The text wraps at the screen width less 30 and 20 is added, so a long label grows taller
        // rather than wider.
        const qreal h = Geometry::textSize(label.labelcontent, font, W - 30).height() + 20;
        Geometry::setFrame(button, x, y, w, h);
        lastH = h;
        x += w + 20;
        connect(button, &QAbstractButton::clicked, this, [this, button]() { clickWay(button); });
    }
    // With no labels, the content is only the 15 margin.
    const qreal contentH = m_labels.isEmpty() ? 15 : y + lastH + 15;
    content->resize(int(W), int(contentH));
    m_labelScroll->setWidget(content);
    m_labelScroll->show();
}

// Toggles a label: selecting it appends its title and id, so both lists keep the order of choice,
// and deselecting removes them again.
void SelectView::clickWay(Button *button)
{
    const QString title = button->title();
    const QString tag = QString::number(button->property("labelTag").toLongLong());
    if (!button->isSelected()) {
        button->setSelected(true);
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(Look::accentBlue());
        m_labNameAry.append(title);
        m_labidAry.append(tag);
    } else {
        button->setSelected(false);
        button->setTitleColor(Look::textGrey());
        button->setBackgroundColor(Qt::white);
        m_labNameAry.removeAll(title);
        m_labidAry.removeAll(tag);
    }
}

// ---- confirming, showing and closing ----

void SelectView::clickSelectBlock()
{
    // Ignored once closing, so a second tap during the slide-out reports nothing.
    if (m_closing)
        return;
    if (m_delegate) {
        // The row count matters only for kind 3, where the last row is the typed-language entry.
        const qint64 rows = m_slvType == 3 ? qint64(m_languages.size()) : 0;
        if (m_slvType == 1) {
            if (!m_dateSlt.isEmpty())
                m_delegate->viewSelect(this, m_dateSlt, QString());
        } else if (m_slvType == 3 && rows > 0 && m_indexRowtab == rows - 1) {
            if (!m_dateSlt.isEmpty())
                m_delegate->otherStr(m_dateSlt);
        } else if (m_slvType == 2 || m_slvType == 3) {
            if (!m_dateSlt.isEmpty() && !m_dateCode.isEmpty())
                m_delegate->viewSelect(this, m_dateSlt, m_dateCode);
        } else if (m_slvType == 4) {
            if (!m_labNameAry.isEmpty() && !m_labidAry.isEmpty())
                m_delegate->labNames(m_labNameAry, m_labidAry);
        }
    }
    // Closes whether or not anything was reported.
    removeSelfAction();
}

void SelectView::showSelfAction()
{
    // The deferred slide-in may run after a close has begun, and then it does nothing.
    if (m_closing)
        return;
    const qreal H = Geometry::screenHeight();
    const int fromY = m_bgView->y();
    // Slides the panel from its start (H) to H / 2 and fades the veil to 30% black; at t = 0.5 the
    // alpha is round(255 * 0.3 * 0.5) = 38.
    const int toY = qRound(H / 2);
    QPointer<SelectView> self(this);
    m_slide = Animator::animate(this, slideMs, [self, fromY, toY](qreal t) {
        if (!self)
            return;
        self->m_bgView->move(0, qRound(fromY + (toY - fromY) * t));
        self->setColor(QColor(0, 0, 0, qRound(255 * 0.3 * t)));
    });
}

void SelectView::removeSelfAction()
{
    if (m_closing)
        return;
    m_closing = true;
    // Stops a slide-in that is still running, so two animations don't move the panel at once.
    m_slide.cancel();
    // Starts from where the panel and veil are now, so closing mid-slide doesn't jump.
    const int fromY = m_bgView->y();
    const int toY = Geometry::screenHeight();
    const int fromAlpha = color().alpha();
    QPointer<SelectView> self(this);
    m_slide = Animator::animate(
        this, slideMs,
        [self, fromY, toY, fromAlpha](qreal t) {
            if (!self)
                return;
            self->m_bgView->move(0, qRound(fromY + (toY - fromY) * t));
            self->setColor(QColor(0, 0, 0, qRound(fromAlpha * (1.0 - t))));
        },
        [self]() {
            if (!self)
                return;
            // Deletion waits for the event loop, after the animation's callback has returned.
            self->hide();
            self->deleteLater();
        });
}
