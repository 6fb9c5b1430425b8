/*
 * Builds a province and city (and, when pcatype is 1, district) picker sheet over a host widget
 * and reports the choice as one comma-joined text. The constructor covers the host and build()
 * places the panel just below the screen, loads the first province's cities and that city's
 * districts, and defers open(), which slides the panel up to half height. Wheel selections reload
 * the dependent lists and clear the dependent choices, and confirm fills open choices from the
 * first row of each list before calling back. close() slides the panel down, fades the veil and
 * deletes the view; m_closing makes open, confirm, close and selection do nothing once it has
 * started.
 */
#include "widgets/CitySelectView.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "store/RegionQuery.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QPointer>

namespace {
// Height of the button row at the top of the panel; the picker takes the rest of the half-screen
// panel below it.
constexpr qreal buttonHeight = 44;
const QColor veilColor(0, 0, 0, 77);  // black at 30 %
}  // namespace

// A choice with both name and code set is kept; an empty list leaves it open. After a province
// change m_city is cleared, so confirming without touching the city wheel takes the first city,
// which is the row the wheel shows.
void CitySelectView::Choice::fillFrom(const QList<Place> &places)
{
    if ((code.isEmpty() || name.isEmpty()) && !places.isEmpty()) {
        name = places.first().name;
        code = places.first().code;
    }
}

// Place is ordered {code, name}, so the code comes first in each initializer; no records give an
// empty list.
QList<CitySelectView::Place> CitySelectView::provinces()
{
    QList<Place> places;
    for (const Provinces &p : RegionQuery::queryProvinces())
        places.append({p.provinceCode, p.provinceName});
    return places;
}

QList<CitySelectView::Place> CitySelectView::citiesOf(const QString &provinceCode)
{
    QList<Place> places;
    for (const Citys &c : RegionQuery::queryCitysByprovinceID(provinceCode))
        places.append({c.cityCode, c.cityName});
    return places;
}

QList<CitySelectView::Place> CitySelectView::districtsOf(const QString &cityCode)
{
    QList<Place> places;
    for (const Areas &a : RegionQuery::queryAreasByCityCode(cityCode))
        places.append({a.areaCode, a.areaName});
    return places;
}

CitySelectView *CitySelectView::showCityView(QWidget *host, int pcatype, SelectBlock selectBlock)
{
    // Without a host nothing is created.
    if (!host)
        return nullptr;
    auto *view = new CitySelectView(host, pcatype, std::move(selectBlock));
    view->show();
    view->raise();
    return view;
}

CitySelectView::CitySelectView(QWidget *host, int pcatype, SelectBlock selectBlock)
    : SheetVeil(host), m_selectBlock(std::move(selectBlock)), m_pcatype(pcatype)
{
    setObjectName(QStringLiteral("citySelectView"));
    // With a null host the geometry is left unset.
    if (host)
        setGeometry(host->rect());
    build();
}

CitySelectView::~CitySelectView()
{
    // The pending slide is cancelled so its callbacks cannot run during teardown, and the picker
    // (destroyed later with its parent widgets) is detached so it no longer queries this object.
    m_slide.cancel();
    if (m_picker)
        m_picker->setDataSource(nullptr);
}

void CitySelectView::build()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setColor(veilColor);
    connect(this, &SheetVeil::tappedOutside, this, &CitySelectView::close);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    m_panel->setPalette(pal);
    // The panel starts at y = H, just off the bottom edge, and is H/2 tall; open() moves it to y =
    // H/2.
    Geometry::setFrame(m_panel, 0, H, W, H / 2);
    setPanel(m_panel);

    m_provinces = provinces();
    if (m_provinces.isEmpty())
        UIKongJian::showMessage(QStringLiteral("地区数据无法读取"));  // missing or damaged region database
    // Each list follows the first row of the wheel before it, which is the row every wheel shows
    // at first.
    m_cities = m_provinces.isEmpty() ? QList<Place>() : citiesOf(m_provinces.first().code);
    m_districts = m_cities.isEmpty() ? QList<Place>() : districtsOf(m_cities.first().code);

    m_picker = new WheelPicker(m_panel);
    m_picker->setObjectName(QStringLiteral("picker"));
    m_picker->setBackgroundColor(Look::backgroundGrey());
    m_picker->setRowFont(Geometry::systemFont(14));
    Geometry::setFrame(m_picker, 0, buttonHeight, W, H / 2 - buttonHeight);
    m_picker->setDataSource(this);

    m_cancelButton = UIKongJian::creatBtnTitle(QStringLiteral("取消"), QString(), QStringLiteral("btnSelectImg"),
                                               Qt::white, Look::textGrey(), 16);
    m_cancelButton->setParent(m_panel);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    Geometry::setFrame(m_cancelButton, 0, 0, W / 2, buttonHeight);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &CitySelectView::cancel);

    m_confirmButton = UIKongJian::creatBtnTitle(QStringLiteral("确定"), QString(), QStringLiteral("btnhighLightImg"),
                                                Look::accentBlue(), Qt::white, 16);
    m_confirmButton->setParent(m_panel);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    Geometry::setFrame(m_confirmButton, W / 2, 0, W / 2, buttonHeight);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &CitySelectView::confirm);

    // open() runs on a later event-loop turn; the guard covers a view deleted before then.
    QPointer<CitySelectView> self(this);
    Scheduler::after(this, 0, [self]() {
        if (self)
            self->open();
    });
}

void CitySelectView::open()
{
    // A deferred open that arrives after close has started must not pull the closing panel back
    // up.
    if (m_closing)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    const QRect from = m_panel->geometry();
    // Only y changes: with H = 800 the panel goes from 800 to 400, and at t = 0.5 it is at 600.
    const QRect to(0, qRound(H / 2), qRound(W), m_panel->height());
    QPointer<QWidget> panel(m_panel);
    m_slide = Animator::animate(m_panel, slideMs, [panel, from, to](qreal t) {
        if (panel)
            panel->move(from.x(), qRound(from.y() + (to.y() - from.y()) * t));
    });
}

void CitySelectView::close()
{
    if (m_closing)
        return;
    m_closing = true;
    // Cancelling the opening slide keeps two animations from moving the panel at once; the close
    // starts from wherever the panel is now.
    m_slide.cancel();
    const int fromY = m_panel->y();
    const int toY = Geometry::screenHeight();
    // The veil fades from its current alpha: from 77 at t = 0 to 39 at t = 0.5 (qRound of 38.5)
    // and 0 at the end.
    const int fromAlpha = color().alpha();
    QPointer<CitySelectView> self(this);
    m_slide = Animator::animate(
        this, slideMs,
        [self, fromY, toY, fromAlpha](qreal t) {
            if (!self)
                return;
            self->m_panel->move(self->m_panel->x(), qRound(fromY + (toY - fromY) * t));
            QColor c = self->color();
            c.setAlpha(qRound(fromAlpha * (1.0 - t)));
            self->setColor(c);
        },
        [self]() {
            if (!self)
                return;
            self->hide();
            self->deleteLater();
        });
}

// Closes without calling back.
void CitySelectView::cancel()
{
    close();
}

void CitySelectView::confirm()
{
    // A second click while closing does not call back again.
    if (m_closing)
        return;
    m_province.fillFrom(m_provinces);
    m_city.fillFrom(m_cities);
    // Each place adds name then code: "province,provinceCode,city,cityCode", and with districts
    // two more fields.
    QStringList parts{m_province.name, m_province.code, m_city.name, m_city.code};
    if (hasDistricts()) {
        m_district.fillFrom(m_districts);
        parts << m_district.name << m_district.code;
    }
    m_resultText = parts.join(QLatin1Char(','));
    // The callback may delete the view, so it is checked again before closing; if the callback
    // already closed it, m_closing turns the second close into nothing.
    QPointer<CitySelectView> self(this);
    if (m_selectBlock)
        m_selectBlock(m_resultText);
    if (self)
        close();
}

int CitySelectView::numberOfComponents(const WheelPicker *) const
{
    // pcatype 1 gives three wheels; any other value gives two.
    return hasDistricts() ? 3 : 2;
}

int CitySelectView::numberOfRows(const WheelPicker *, int component) const
{
    switch (component) {
    case 0:
        return int(m_provinces.size());
    case 1:
        return int(m_cities.size());
    default:
        return int(m_districts.size());
    }
}

QString CitySelectView::titleForRow(const WheelPicker *, int row, int component) const
{
    const QList<Place> &list = component == 0 ? m_provinces : component == 1 ? m_cities : m_districts;
    // Rows outside the list give an empty title.
    return row >= 0 && row < list.size() ? list.at(row).name : QString();
}

void CitySelectView::didSelectRow(WheelPicker *picker, int row, int component)
{
    if (m_closing)
        return;
    // A province change refetches its cities, clears the city choice and puts the city wheel back
    // on row 0; with districts it also loads the first city's districts and resets that wheel.
    if (component == 0 && row < m_provinces.size()) {
        m_province = {m_provinces.at(row).name, m_provinces.at(row).code};
        m_cities = citiesOf(m_province.code);
        m_city.clear();
        picker->reloadComponent(1);
        picker->selectRow(0, 1, true);
        if (hasDistricts()) {
            m_districts = m_cities.isEmpty() ? QList<Place>() : districtsOf(m_cities.first().code);
            m_district.clear();
            picker->reloadComponent(2);
            picker->selectRow(0, 2, true);
        }
        picker->reloadAllComponents();
    } else if (component == 1 && row < m_cities.size()) {
        m_city = {m_cities.at(row).name, m_cities.at(row).code};
        if (hasDistricts()) {
            // A city change refetches only the districts, and only in three-wheel mode.
            m_districts = districtsOf(m_city.code);
            m_district.clear();
            picker->reloadComponent(2);
            picker->selectRow(0, 2, true);
            picker->reloadAllComponents();
        }
    } else if (component == 2 && hasDistricts() && row < m_districts.size()) {
        // A district is only recorded when the third wheel exists.
        m_district = {m_districts.at(row).name, m_districts.at(row).code};
    }
}
