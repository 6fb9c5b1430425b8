#pragma once

#include <QChar>

// The initial of the pinyin reading of a CJK ideograph from U+4E00 to U+9FA5, as a
// lower-case letter a to z (never i, u or v); '#' for every other UTF-16 unit.
// The readings come from a fixed table bundled with the app.
QChar pinyinFirstLetter(QChar unit);
