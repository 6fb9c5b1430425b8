/*
 * Holds the fixed table of the seven application states and two lookups over it. all() builds the
 * list once as a function-local static. byCode indexes it directly and relies on the list being in
 * code order 1 to 7.
 */
#include "work/WorkStates.h"

namespace WorkStates {

const QList<State> &all()
{
    static const QList<State> states = {
        {1, QStringLiteral("待录用"), QStringLiteral("dlyNum"), QStringLiteral("dailuyong"), Days::All, {},
         QStringLiteral("registerid"), QStringLiteral("取消申请")},
        {2, QStringLiteral("待签到"), QStringLiteral("dqdNum"), QStringLiteral("daiqiandao"), Days::Forward,
         QStringLiteral("扫码签到"), QStringLiteral("workid"), QStringLiteral("扫码签到")},
        {3, QStringLiteral("待结算"), QStringLiteral("djsNum"), QStringLiteral("daijiesuan"), Days::All, {},
         QStringLiteral("settlementid"), {}},
        {4, QStringLiteral("待评价"), QStringLiteral("dpjNum"), QStringLiteral("daipingjia"), Days::All,
         QStringLiteral("添加评价"), QStringLiteral("registerid"), QStringLiteral("评价")},
        {5, QStringLiteral("未录用"), QStringLiteral("wlyNum"), QStringLiteral("weiluyong"), Days::All, {},
         QStringLiteral("registerid"), QStringLiteral("重新申请")},
        {6, QStringLiteral("爽约"), QStringLiteral("syNum"), QStringLiteral("shuangyue"), Days::Backward, {},
         QStringLiteral("workid"), {}},
        {7, QStringLiteral("已评价"), QStringLiteral("ypjNum"), QStringLiteral("yipingjia"), Days::All, {},
         QStringLiteral("registerid"), {}},
    };
    return states;
}

const State *byCode(int code)
{
    // The range check comes first so that code - 1 is a valid index. Example: code 4 returns the
    // entry at index 3, "待评价".
    if (code < 1 || code > 7)
        return nullptr;
    return &all().at(code - 1);
}

int codeOfTitle(const QString &title)
{
    // A linear search. A title that matches no entry returns 0, which no state uses as its code.
    for (const State &s : all()) {
        if (s.title == title)
            return s.code;
    }
    return 0;
}

}  // namespace WorkStates
