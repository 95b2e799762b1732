#pragma once

#include "support/basic_types.h"

#include <vector>

class TControl;
class TWinControl;

// Lines of controls that wrap in a parent narrower than they were laid out for, as words wrap in a
// paragraph. A line is the controls that share rows. Where one of them would pass the right edge, it and
// what stands right of it on its line go under the line, to the line's left edge, in the places they had
// to each other, and what lies below moves down. A control that still passes the edge on a line of its own
// narrows: a list as far as its text shows whole, a box, a memo or a track bar, a label by wrapping its
// words, a panel or group with its own lines wrapped inside it (and as much higher as they need). The wrap
// remembers what it moved and sized, and gives it back.
class TLineWrap
{
public:
    struct TResult
    {
        int Lacking = 0; // how far the widest control that could not narrow still passes the edge
        int Bottom = 0;  // the bottom of the lowest control
    };

    // Puts back what Wrap moved and sized, the last change first.
    void GiveBack();
    // Wraps the lines of the parent's controls, as they stand, so that they end margin short of width; the
    // parent keeps its size (a scrolled area scrolls the lines that lie below).
    TResult Wrap(TWinControl& parent, int width, int margin);
    // Makes the control narrower by the distance, remembered as the wrap's changes are.
    void Narrow(TControl& control, int distance);

private:
    struct TChange
    {
        TControl* Control;
        TRect Bounds;  // before the change
        bool WordWrap; // a label's, before the change
    };
    // Wraps the lines of parent's controls within the right edge limit; answers how much lower its lowest
    // control now ends, and notes in lacking how far a control that could not narrow passes the edge.
    int WrapLines(TWinControl& parent, int limit, int margin, int& lacking);
    // Narrows a control that passes limit on a line of its own as far as it may; answers how far it still
    // passes the edge.
    int NarrowToEdge(TControl& control, int limit, int margin);
    void Place(TControl& control, const TRect& bounds);
    void Note(TControl& control);

    std::vector<TChange> FChanges;
};
