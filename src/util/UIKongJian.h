#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

class Button;
class QLabel;
class QWidget;
class TextField;

// Helpers every screen uses: view factories, the toast, the null-text rules,
// user-defaults access with the logged-in student's id, date comparison with now,
// tag layout and showing an address in the maps application.
class UIKongJian final
{
public:
    // View factories (no frame is set; sizes in points)
    static QLabel *creatLabeleText(const QString &text, const QColor &txtColor, qreal font);
    static TextField *creatTextFieldTxtColor(const QColor &color, const QString &placeHorder, qreal font);
    static Button *creatBtnTitle(const QString &title, const QString &bgImgN, const QString &bgImgH,
                                 const QColor &bgColorN, const QColor &titleColor, qreal font);
    // Adds a plain line of a colour at a frame to the view.
    static QWidget *addLineSV(QWidget *view, const QColor &color, const QRectF &rect);
    static QImage createImageWithColor(const QColor &color);

    // The toast: a black box near the bottom of the key window that fades over 2.6 s.
    static void showMessage(const QString &text);

    // Text rules
    // The empty text for nothing (a null QString), "<null>" and "(null)"; otherwise the text.
    static QString replaceNull(const QString &text);
    // "无" for the empty text; nothing stays nothing.
    static QString changeWu(const QString &text);
    // Whether the whole text matches the regular expression.
    static bool judgeSelectionExpression(const QString &pattern, const QString &content);

    // User defaults. Saving writes the store at once, unless the key already holds
    // the value.
    static void saveDataForUesrdefaults(const QVariant &object, const QString &key);
    static QVariant takeDataForUesrdefaults(const QString &key);
    static void removeDataForUesrdefaults(const QString &key);
    // The logged-in student's id ("NSUSERID"), the empty text when none is stored.
    static QString huoquUserid();

    // Compares now, formatted by the text's length ("yyyy-MM-dd", "yyyy-MM-dd HH:mm",
    // "yyyy-MM-dd HH:mm:ss"; other lengths format now as the empty text), with the
    // text: -1 when now sorts first (the text lies ahead), 0 when equal, 1 when now sorts later.
    static int compearNowTime(const QString &dateText);

    // Lays out one grey tag label per text in the container, wrapping at `width`;
    // returns the top of the last row plus 20.
    static float ShowLabView(const QStringList &texts, QWidget *inSubView, float width);

    // Looks the address up and opens the first place found in the maps application.
    static void locationNString(const QString &address);

    static constexpr const char *userIdKey = "NSUSERID";
};
