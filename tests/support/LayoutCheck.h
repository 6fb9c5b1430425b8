#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whole text and whole pictures on what a window shows. For every visible widget
// under root: a text widget's text fits its rectangle (one line: the font's line
// height fits the height; wrapped or broken text: its bounding rectangle at the
// widget's width fits), and the widget lies inside its parent (the content of a
// scrolling area aside), and a label given a text colour draws its text in it.
// A one-line text (a label that does not wrap, a button's title, a field's
// placeholder, the lines of a DrawnLines widget) lies whole across: where its
// alignment places it, no side reaches past the widget, its parent, a further
// ancestor or the window (a field's text scrolls and is not checked). No scroll
// bar shows: scrolling areas keep their whole width and show an indicator.
// Each fault is one line naming the widget (its path of object names or classes),
// its text and the overflow in pixels (and what cuts it) or the colours.
QStringList layoutFaults(const QWidget *root);
