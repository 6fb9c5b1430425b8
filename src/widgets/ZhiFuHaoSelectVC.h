#pragma once

#include "platform/WheelPicker.h"
#include "widgets/PickerSheet.h"

#include <QStringList>

#include <functional>

// A modal sheet offering a short list of texts on one wheel; "确认" hands the text
// under the wheel to the confirm callback, "取消" calls the cancel callback, a tap
// on the veil closes it at once without calling either. The caller presents it
// (animated) and keeps no reference.
class ZhiFuHaoSelectVC : public PickerSheet, public WheelPickerDataSource
{
    Q_OBJECT

public:
    using ConfirmBlock = std::function<void(const QString &)>;

    ZhiFuHaoSelectVC(ConfirmBlock confirmBlock, CancelBlock cancelBlock, const QStringList &data);

    const QStringList &dataArray() const { return m_dataArray; }
    QString selectData() const { return m_selectData; }
    WheelPicker *pickerView() const { return m_pickerView; }

    void confirmAction();

    // Wheel
    int numberOfComponents(const WheelPicker *picker) const override;
    int numberOfRows(const WheelPicker *picker, int component) const override;
    qreal rowHeightForComponent(const WheelPicker *picker, int component) const override;
    QString titleForRow(const WheelPicker *picker, int row, int component) const override;
    void didSelectRow(WheelPicker *picker, int row, int component) override;

protected:
    QWidget *buildPanel() override;
    void showAlertView() override;
    void handleTap() override;

private:
    QStringList m_dataArray;
    ConfirmBlock m_confirmBlock;
    QString m_selectData;
    WheelPicker *m_pickerView = nullptr;
    Button *m_cancelButton = nullptr;
    Button *m_confirmButton = nullptr;
};
