#pragma once

#include <QList>
#include <QString>

// The seven states an application passes through, one numbering everywhere: the
// code travels as decimal text under "postStatus"; the title is also the state
// text of an application row and tells the detail screen its state.
namespace WorkStates {

// Which days a state's list shows.
enum class Days {
    All,       // every application of the state
    Forward,   // one day, chosen from today forward
    Backward,  // one day, chosen from today backward
};

struct State
{
    int code;              // 1 to 7
    QString title;         // "待录用" ...
    QString countKey;      // its count in the reply of the count request
    QString icon;          // the row icon of the Work tab
    Days days;
    QString rowButton;     // the list row's button; empty: none
    QString detailIdKey;   // the id the detail is read by
    QString detailButton;  // the detail's action button (tagged with the code); empty: none
};

// The seven states in code order.
const QList<State> &all();
// The state of a code; nullptr for any other code.
const State *byCode(int code);
// The code of a title; 0 for any other text.
int codeOfTitle(const QString &title);

}  // namespace WorkStates
