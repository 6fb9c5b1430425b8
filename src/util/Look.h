#pragma once

#include <QColor>

// The app's shared colours (red, green, blue of 255).
namespace Look {

inline QColor accentBlue() { return QColor(23, 178, 235); }        // tab tint, main buttons, links, marks
inline QColor pressedBlue() { return QColor(40, 160, 234); }       // pressed links
inline QColor textGrey() { return QColor(40, 40, 40); }
inline QColor grey80() { return QColor(80, 80, 80); }
inline QColor grey120() { return QColor(120, 120, 120); }
inline QColor backgroundGrey() { return QColor(245, 245, 245); }
inline QColor lineGrey() { return QColor(219, 219, 223); }         // lines and borders
inline QColor groupTableBackground() { return QColor(239, 239, 244); }
inline QColor lightGray() { return QColor(170, 170, 170); }       // a disabled main button
inline QColor orange() { return QColor(255, 127, 0); }            // the platform's orange

}  // namespace Look
