#pragma once

#include <QColor>

class Button;

// The look of the profile's choice buttons: white on the accent when chosen,
// grey on white when not, fading between the two.
namespace ChoiceLook {

// The colour a share p (0 to 1) of the way from one colour to the other.
QColor mix(const QColor &from, const QColor &to, qreal p);

// Shows the button chosen or not, fading from the other look over the given time.
void showChosen(Button *button, bool chosen, qint64 ms);

}  // namespace ChoiceLook
