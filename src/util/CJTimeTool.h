#pragma once

#include <QString>

// Date texts compared with the present moment (Clock::now()).
class CJTimeTool final
{
public:
    // Reads the text as "yyyy-MM-dd HH:mm:ss" in the device's time zone; a text
    // shorter than 14 characters gets " 00:00:00" first (a date alone means its
    // midnight). 1 when that moment lies before now, -1 when it lies after now, 0
    // when it is now or the text cannot be read.
    int compareDate(const QString &date) const;
};
