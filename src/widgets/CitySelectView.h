#pragma once

#include "platform/Scheduler.h"
#include "platform/SheetVeil.h"
#include "platform/WheelPicker.h"

#include <QList>
#include <QString>

#include <functional>

class Button;

// A bottom sheet with two wheels (province, city) or three (and district), filled
// from the region database. It covers its host with a dimmed veil, slides its panel
// up from the bottom edge, and hands the choice back as one text on "确定":
// "province,provinceCode,city,cityCode" and, with three wheels, ",district,districtCode".
// Choices left open take the first row of their wheel. "取消" or a click on the veil
// above the panel closes it without calling back.
class CitySelectView : public SheetVeil, public WheelPickerDataSource
{
    Q_OBJECT

public:
    using SelectBlock = std::function<void(const QString &)>;

    // Creates the sheet over the host, which it covers, and opens it on the next turn.
    static CitySelectView *showCityView(QWidget *host, int pcatype, SelectBlock selectBlock);

    CitySelectView(QWidget *host, int pcatype, SelectBlock selectBlock);
    ~CitySelectView() override;

    int pcatype() const { return m_pcatype; }
    QWidget *panel() const { return m_panel; }
    WheelPicker *picker() const { return m_picker; }
    // The text last handed to the callback.
    QString resultText() const { return m_resultText; }
    bool isClosing() const { return m_closing; }

    // The buttons' actions.
    void cancel();
    void confirm();

    // Wheel
    int numberOfComponents(const WheelPicker *picker) const override;
    int numberOfRows(const WheelPicker *picker, int component) const override;
    QString titleForRow(const WheelPicker *picker, int row, int component) const override;
    void didSelectRow(WheelPicker *picker, int row, int component) override;

    static constexpr qint64 slideMs = 260;

private:
    // One row of a wheel.
    struct Place
    {
        QString code;
        QString name;
    };
    struct Choice
    {
        QString name;
        QString code;
        void clear() { *this = {}; }
        // Takes the first place of the list when the choice is still open.
        void fillFrom(const QList<Place> &places);
    };

    static QList<Place> provinces();
    static QList<Place> citiesOf(const QString &provinceCode);
    static QList<Place> districtsOf(const QString &cityCode);
    bool hasDistricts() const { return m_pcatype == 1; }

    void build();
    void open();
    void close();

    SelectBlock m_selectBlock;
    int m_pcatype = 0;
    QWidget *m_panel = nullptr;
    WheelPicker *m_picker = nullptr;
    Button *m_cancelButton = nullptr;
    Button *m_confirmButton = nullptr;
    QList<Place> m_provinces;
    QList<Place> m_cities;
    QList<Place> m_districts;
    Choice m_province;
    Choice m_city;
    Choice m_district;
    QString m_resultText;
    bool m_closing = false;
    Scheduler::Handle m_slide;
};
