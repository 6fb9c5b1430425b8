/*
 * Runs a bottom sheet on PickerSheet that holds the date wheels with cancel and confirm buttons.
 * buildPanel places a grey panel, 300 units high, at the bottom of the screen and optionally fills
 * it with a CJDatePicker. The picker's callback keeps the latest day in m_selectData, and
 * confirmAction later passes that to the confirm callback. Closing by confirm or by a tap first
 * asks beginClosing whether it may proceed.
 */
#include "widgets/CJDatewPickerViewController.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/SheetVeil.h"
#include "util/CJTool.h"
#include "util/Look.h"
#include "widgets/CJDatePicker.h"

CJDatewPickerViewController::CJDatewPickerViewController(ConfirmBlock confirmBlock, CancelBlock cancelBlock,
                                                         bool withDateOrAddress)
    : PickerSheet(std::move(cancelBlock)), m_confirmBlock(std::move(confirmBlock)), m_withDate(withDateOrAddress)
{
    setObjectName(QStringLiteral("cjDatewPickerViewController"));
}

QWidget *CJDatewPickerViewController::buildPanel()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    const qreal u = Geometry::unit();
    auto *panel = new QWidget(veil());
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    panel->setPalette(pal);
    // The panel spans the full width and the bottom 300 units of the screen.
    Geometry::setFrame(panel, 0, H - 300 * u, W, 300 * u);
    if (m_withDate) {
        // The picker ends at the panel's bottom (given 300 high, its lowest 50 points
        // would lie below the panel, cutting off the wheels' lower rows).
        m_datePicker = CJDatePicker::addSubView(panel, QRectF(0, 50 * u, W, 250 * u),
                                                [this](const QStringList &day) { m_selectData = day; });
    }
    return panel;
}

void CJDatewPickerViewController::showAlertView()
{
    // Already built buttons mean a repeat call creates nothing new.
    if (m_cancelButton)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal u = Geometry::unit();
    // Both buttons are 80 units wide and inset 20 units from their edges; the confirm button's x
    // of W - 100 puts its right edge at W - 20.
    m_cancelButton = createButtonWithFrame(QRectF(20 * u, 5 * u, 80 * u, 40 * u), QStringLiteral("取消"),
                                           [this]() { cancelAction(); });
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setTitleColor(QColor(51, 51, 51));
    m_cancelButton->setFont(Geometry::systemFont(16));
    m_cancelButton->setBackgroundColor(Qt::white);
    m_cancelButton->setCornerRadius(8 * u);
    CJTool::setBorderWidthTool(m_cancelButton, QColor(222, 222, 222));

    m_confirmButton = createButtonWithFrame(QRectF(W - 100 * u, 5 * u, 80 * u, 40 * u), QStringLiteral("确认"),
                                            [this]() { confirmAction(); });
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_confirmButton->setTitleColor(Qt::white);
    m_confirmButton->setFont(Geometry::systemFont(16));
    m_confirmButton->setBackgroundColor(Look::accentBlue());
    m_confirmButton->setCornerRadius(8 * u);
}

void CJDatewPickerViewController::confirmAction()
{
    // Proceeds only when beginClosing() returns true.
    if (!beginClosing())
        return;
    // Without wheels m_selectData stays empty, so confirm only closes.
    if (m_confirmBlock && !m_selectData.isEmpty())
        m_confirmBlock(m_selectData);
    removeAlertView();
}

void CJDatewPickerViewController::handleTap()
{
    if (!beginClosing())
        return;
    // No callback is called on a tap.
    removeAlertView();
}
