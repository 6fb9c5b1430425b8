// Helpers shared by the Work tab's tests: a scanner the test drives, a geocoder
// that answers when the test says so, and the logged-in student.
#pragma once

#include "support/TestSupport.h"

#include "platform/Geocoder.h"
#include "platform/ProgressHud.h"
#include "platform/QrScanner.h"
#include "platform/TableView.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QJsonArray>
#include <QJsonObject>

// A scanner that reports what the test tells it to.
class ScriptedScanner final : public QrScanner
{
public:
    ScriptedScanner() { setObjectName(QStringLiteral("ScriptedScanner")); }
};

// Installs a factory of scripted scanners and remembers the last one made.
struct ScannerScript
{
    QPointer<ScriptedScanner> last;
    int made = 0;
    ScannerScript()
    {
        QrScanner::setFactory([this]() {
            ++made;
            auto *s = new ScriptedScanner;
            last = s;
            return s;
        });
    }
    ~ScannerScript() { QrScanner::setFactory({}); }
};

// A geocoder whose answers wait until the test releases them, in any order. Every
// address is placed at one point 1.5 km from the located position of the student.
class HeldGeocoder final : public Geocoder
{
public:
    struct Pending
    {
        QString address;
        QPointer<QObject> context;
        bool hasContext;
        Callback done;
    };
    QList<Pending> pending;

    void geocodeAddress(const QString &address, QObject *context, Callback done) override
    {
        pending.append({address, context, context != nullptr, std::move(done)});
    }
    void reverseGeocode(double, double, QObject *, Callback done) override { done({}, true); }
    // Answers the pending lookup of an address (the first one asked).
    bool answer(const QString &address)
    {
        for (int i = 0; i < pending.size(); ++i) {
            if (pending[i].address != address)
                continue;
            Pending p = pending.takeAt(i);
            if (p.hasContext && !p.context)
                return true;
            Placemark place;
            place.name = address;
            place.latitude = 31.2323 + 0.0135;  // about 1.5 km north of the located position
            place.longitude = 121.4757;
            p.done({place}, false);
            return true;
        }
        return false;
    }
};

inline void logIn()
{
    UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), QStringLiteral("NSUSERID"));
    CJTool::saveData(QString::fromLatin1(CJTool::nowCityFile),
                     {{QStringLiteral("latitude"), 31.2323}, {QStringLiteral("longitude"), 121.4757}});
}

// An application record as the service lists it.
inline QJsonObject application(const QString &registerid, const QString &jobname, const QString &area = QStringLiteral("黄浦区"))
{
    return QJsonObject{{"registerid", registerid},
                       {"workid", "W" + registerid},
                       {"settlementid", "S" + registerid},
                       {"jobcode", "J" + registerid},
                       {"jobname", jobname},
                       {"cityname", "上海市"},
                       {"areaname", area},
                       {"address", "南京东路" + registerid + "号"},
                       {"salary", "20"},
                       {"salarytype", "1"},
                       {"settlementtime", "1"},
                       {"starNum", "4"},
                       {"isCheng", "0"},
                       {"jobstartdate", "2026-12-12"},
                       {"jobenddate", "2026-12-20"}};
}

// Clicks the row's cell of a table (it must be on screen).
inline bool tapRow(TableView *table, const IndexPath &path)
{
    TableViewCell *cell = table ? table->cellForRow(path) : nullptr;
    if (!cell)
        return false;
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
    return true;
}

