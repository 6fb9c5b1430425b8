#pragma once

#include "platform/LocationService.h"
#include "platform/Screen.h"
#include "store/Areas.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Button;
struct Placemark;
class ScrollView;

// The screen "兼职区域": where the student wants to work, either a maximum
// distance ("1KM", "2KM", "3KM", "5KM", "不限": codes 1 to 5) or one district of
// a city (its area code). The choice code selectTag is 0 for nothing, 1 to 5 for
// a distance and the district's code otherwise; "确定" saves a code below 11 as
// "distarea" and any other as "xzarea".
//
// The districts are those of the stored district's city, or else those of the
// city the phone is in ("上海市" when it cannot be found). Every location report
// rebuilds the buttons, keeping the choice.
class PartTimeAreaVC final : public Screen
{
    Q_OBJECT

public:
    explicit PartTimeAreaVC(QWidget *parent = nullptr);

    // Set by the opener before the screen loads.
    void setXzarea(const QString &value) { m_xzarea = value; }
    QString xzarea() const { return m_xzarea; }
    void setDistarea(const QString &value) { m_distarea = value; }
    QString distarea() const { return m_distarea; }

    // Builds the section heads and the choice buttons (again, replacing any earlier set).
    void CreatView();
    void ClickChoose(Button *button);
    void sureBtn();
    void startLocating();
    void didChangeAuthorizationStatus(LocationService::Authorization status);
    void returnBtn();

    qint64 selectTag() const { return m_selectTag; }
    const QList<Areas> &array2() const { return m_array2; }

    static constexpr qint64 backAfterSuccessMs = 1600;
    static constexpr qint64 chooseAnimationMs = 200;
    // The city whose districts stand in when the phone's city is unknown.
    static constexpr const char *fallbackCity = "上海市";

protected:
    void viewDidLoad() override;

private:
    void placemarksFound(const QList<Placemark> &places, bool failed, LocationService::Authorization status);
    Button *choiceButton(const QString &title, qint64 tag, const QString &name);
    Button *buttonWithTag(qint64 tag) const;

    QString m_xzarea;
    QString m_distarea;
    qint64 m_selectTag = 0;
    bool m_onece1 = true;
    bool m_built = false;
    bool m_locating = false;
    bool m_reported = false;
    const QStringList m_array1{QStringLiteral("1KM"), QStringLiteral("2KM"), QStringLiteral("3KM"),
                               QStringLiteral("5KM"), QStringLiteral("不限")};
    QList<Areas> m_array2;
    ScrollView *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QList<QPointer<Button>> m_choiceButtons;
    QPointer<Button> m_juLiBtn;
    QPointer<Button> m_Btn;
    QPointer<Button> m_sureBtn;
};
