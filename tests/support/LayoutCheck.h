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
// bar shows, and no scrolling area can show one when its content overflows:
// scrolling areas keep their whole width and show an indicator. Every button and
// picture view stands out from what lies under it: measured on the rendered
// root, a few of the pixels it draws on show differ clearly from the ground there.
// No widget fills its ground with a colour of the desktop's palette, one the app
// gave neither it nor the ancestors it takes its colours from.
// No control (a button, a picture view, a table's row, a grid's item) is cut by the
// widgets it lies in unless its scrolling area can scroll it whole into view: some
// offset within the area's scroll ranges puts it inside the part of the viewport on
// show (clipped up to the next scrolling area, taken to scroll its own part). Pages
// wholly beside a pager's page on show, and what moves under an effect, aside.
// Each fault is one line naming the widget (its path of object names or classes),
// its text and the overflow in pixels (and what cuts it) or the colours.
// The root is rendered (controls are painted once more through a passing effect of
// the check's own), so it must be in the state it is shown in.
QStringList layoutFaults(const QWidget *root);
