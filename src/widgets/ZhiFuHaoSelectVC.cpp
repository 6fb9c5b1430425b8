/*
 * A picker sheet whose panel fills the lower half of the screen with a one-column wheel fed from
 * m_dataArray, under a 44-point row of two buttons. The wheel's selection callback records the
 * chosen text in m_selectData, and confirmAction hands it to the confirm callback. Every closing
 * path (confirm, cancel, veil tap) goes through beginClosing, so only the first of them takes
 * effect.
 */
#include "widgets/ZhiFuHaoSelectVC.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/SheetVeil.h"
#include "util/Look.h"

ZhiFuHaoSelectVC::ZhiFuHaoSelectVC(ConfirmBlock confirmBlock, CancelBlock cancelBlock, const QStringList &data)
    : PickerSheet(std::move(cancelBlock)), m_dataArray(data), m_confirmBlock(std::move(confirmBlock))
{
    setObjectName(QStringLiteral("zhiFuHaoSelectVC"));
}

QWidget *ZhiFuHaoSelectVC::buildPanel()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    auto *panel = new QWidget(veil());
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    // On a screen 667 points high, the panel starts at 333.5 and is 333.5 high; the wheel inside
    // takes that height minus the 44-point button row.
    Geometry::setFrame(panel, 0, H / 2, W, H / 2);

    m_pickerView = new WheelPicker(panel);
    m_pickerView->setObjectName(QStringLiteral("pickerView"));
    m_pickerView->setBackgroundColor(Qt::white);
    m_pickerView->setRowFont(Geometry::systemFont(20 * Geometry::unit()));
    Geometry::setFrame(m_pickerView, 0, 44, W, H / 2 - 44);
    // The sheet is the wheel's data source, so the wheel gets its rows, titles and heights from
    // the methods below.
    m_pickerView->setDataSource(this);
    return panel;
}

void ZhiFuHaoSelectVC::showAlertView()
{
    // showAlertView runs on every appearance; an existing cancel button means the buttons were
    // already made, so they are not added twice.
    if (m_cancelButton)
        return;
    // Each button takes half the panel's width: on a 375-wide panel, cancel spans 0 to 187.5 and
    // confirm spans 187.5 to 375.
    const qreal half = operateView()->width() / 2.0;
    const qreal u = Geometry::unit();
    m_cancelButton = createButtonWithFrame(QRectF(0, 0, half, 44), QStringLiteral("取消"), [this]() { cancelAction(); });
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setTitleColor(QColor(51, 51, 51));
    m_cancelButton->setFont(Geometry::boldSystemFont(20 * u));
    m_cancelButton->setBackgroundColor(Look::backgroundGrey());

    m_confirmButton =
        createButtonWithFrame(QRectF(half, 0, half, 44), QStringLiteral("确认"), [this]() { confirmAction(); });
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_confirmButton->setTitleColor(Qt::white);
    m_confirmButton->setFont(Geometry::boldSystemFont(20 * u));
    m_confirmButton->setBackgroundColor(Look::accentBlue());
}

void ZhiFuHaoSelectVC::confirmAction()
{
    if (!beginClosing())
        return;
    // When didSelectRow never ran, m_selectData is still empty and the first entry becomes the
    // choice; a chosen entry whose text is empty also gives way to the first entry.
    if (m_selectData.isEmpty() && !m_dataArray.isEmpty())
        m_selectData = m_dataArray.first();
    // An empty list offers nothing to confirm: the sheet only closes.
    if (m_confirmBlock && !m_dataArray.isEmpty())
        m_confirmBlock(m_selectData);
    removeAlertView();
}

void ZhiFuHaoSelectVC::handleTap()
{
    if (!beginClosing())
        return;
    // A veil tap skips both the cancel callback and the shrink-and-fade, and dismisses straight
    // away.
    dismissNow();
}

int ZhiFuHaoSelectVC::numberOfComponents(const WheelPicker *) const
{
    return 1;
}

int ZhiFuHaoSelectVC::numberOfRows(const WheelPicker *, int) const
{
    return int(m_dataArray.size());
}

qreal ZhiFuHaoSelectVC::rowHeightForComponent(const WheelPicker *, int) const
{
    return 40;
}

QString ZhiFuHaoSelectVC::titleForRow(const WheelPicker *, int row, int) const
{
    // value() returns an empty text for a row outside the list instead of asserting.
    return m_dataArray.value(row);
}

void ZhiFuHaoSelectVC::didSelectRow(WheelPicker *, int row, int)
{
    m_selectData = m_dataArray.value(row);
}
