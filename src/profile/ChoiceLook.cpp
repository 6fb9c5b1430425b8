/*
 * Colour helpers for the profile's choice buttons. mix blends two colours channel by channel, and
 * showChosen sets the button's selected state at once, then fades its background and title colours
 * through mix over the given milliseconds.
 */
#include "profile/ChoiceLook.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "util/Look.h"

namespace ChoiceLook {

QColor mix(const QColor &from, const QColor &to, qreal p)
{
    // Alpha is dropped, so the result is always opaque. p is used as given; for example, p = 0.5
    // between (1, 1, 1) and (0, 0.5, 1) gives (0.5, 0.75, 1).
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * p),
                            float(from.greenF() + (to.greenF() - from.greenF()) * p),
                            float(from.blueF() + (to.blueF() - from.blueF()) * p));
}

void showChosen(Button *button, bool chosen, qint64 ms)
{
    // Set before the fade, so isSelected already reports the new state while the colours are still
    // changing.
    button->setSelected(chosen);
    const QColor bgFrom = chosen ? QColor(Qt::white) : Look::accentBlue();
    const QColor bgTo = chosen ? Look::accentBlue() : QColor(Qt::white);
    const QColor titleFrom = chosen ? Look::textGrey() : QColor(Qt::white);
    const QColor titleTo = chosen ? QColor(Qt::white) : Look::textGrey();
    Animator::animate(button, ms, [button, bgFrom, bgTo, titleFrom, titleTo](qreal p) {
        button->setBackgroundColor(mix(bgFrom, bgTo, p));
        button->setTitleColor(mix(titleFrom, titleTo, p));
    });
}

}  // namespace ChoiceLook
