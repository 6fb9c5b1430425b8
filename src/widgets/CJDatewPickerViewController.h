#pragma once

#include "widgets/PickerSheet.h"

#include <QStringList>

#include <functional>

class CJDatePicker;

// A modal sheet asking for one day, not later than today, on the wheels of
// CJDatePicker. "确认" hands [year, month, day] to the confirm callback, "取消"
// calls the cancel callback, a tap on the veil closes it without calling either.
// Without date wheels (withDateOrAddress false) the panel is empty and "确认" only
// closes. The caller presents it (animated) and keeps no reference.
class CJDatewPickerViewController : public PickerSheet
{
    Q_OBJECT

public:
    using ConfirmBlock = std::function<void(const QStringList &)>;

    CJDatewPickerViewController(ConfirmBlock confirmBlock, CancelBlock cancelBlock, bool withDateOrAddress);

    // The day last reported by the wheels: [yyyy, MM, dd]; empty without wheels.
    QStringList selectData() const { return m_selectData; }
    CJDatePicker *datePicker() const { return m_datePicker; }

    void confirmAction();

protected:
    QWidget *buildPanel() override;
    void showAlertView() override;
    void handleTap() override;

private:
    ConfirmBlock m_confirmBlock;
    bool m_withDate = true;
    QStringList m_selectData;
    CJDatePicker *m_datePicker = nullptr;
    Button *m_cancelButton = nullptr;
    Button *m_confirmButton = nullptr;
};
