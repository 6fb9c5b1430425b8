#pragma once

#include <QScrollArea>

class ScrollIndicator;

// A scrolling area as the phone has it: no scroll bars that take room from the
// content (they only keep the offset), a thin indicator over the content while
// it moves, and the content follows a vertical mouse drag that starts anywhere in
// the area, on its controls too (DragScroller), within its range. The area and its
// content are clear unless given a colour: what lies under them shows, never a
// colour of the desktop's palette.
class ScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollView(QWidget *parent = nullptr);

    // As QScrollArea's, except that a content without a ground colour of its own
    // stays clear (QScrollArea has it fill with the palette's).
    void setWidget(QWidget *widget);

    void setShowsScrollIndicators(bool shows);
    // Shows the indicator for a moment where the content overflows, so the
    // student sees there is more to scroll to.
    void flashScrollIndicators();

private:
    ScrollIndicator *m_indicator = nullptr;
};
