#pragma once

#include <QString>

// The mobile-number and e-mail patterns.
class CJCheckSomeString final
{
public:
    // 11 characters: "1", one of 3, 4, 5, 7, 8, then nine digits.
    static bool checkPhoneNum(const QString &text);
    static bool checkEmailNum(const QString &text);
};
