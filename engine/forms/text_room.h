#pragma once

#include <vector>

class TControl;
class TCustomForm;
class TWinControl;

// Room for the texts of a language: the windows are laid out for their English texts, and where a
// language's texts are longer, the columns they stand in widen. A label stands before the box it names (a
// column of such rows shares the boxes' left edge); where a label's text would run under its box, every
// box of the column and what stands right of it move over by as much. The windows then grow by what their
// contents lack, within the screen.

// Where the control's content ends in its parent: a label's text, or a check box's or radio button's mark
// and caption, measured in its font; any other control's right edge.
int ContentRight(TControl& control);

// How much wider the client area of parent must be for every content of its children to end margin short
// of its right edge; 0 when they fit. Children aligned in it or anchored at its right edge follow its size
// and lack nothing.
int WidthLacking(TWinControl& parent, int margin);

// Widens the form's client area by the distance, as far as the work area allows; its size limits follow.
void WidenForm(TCustomForm& form, int distance);

// The room a window made for the texts of its language. It remembers each control it moved or widened, so
// that the next language starts again from the designed layout: one whose texts are shorter finds the
// columns as they were designed (the window keeps its size).
class TTextRoom
{
public:
    // Puts back what this room moved and widened, the last change first.
    void GiveBack();

    // A check box, radio button or fixed-width label narrower than its text widens to it; one kept at its
    // parent's right edge grows to the left. Other controls stay.
    void FitCaptionWidth(TControl& control);
    // A push button narrower than its caption with padding at both sides widens to it.
    void FitButtonWidth(TControl& button, int padding);
    // Makes the column that ends at edge wide enough for the controls before it, each ending gap short of
    // the edge (their captions first widened to their texts). The controls may stand in several parents
    // (a column running through several panels): in each, every control at or right of the edge on the
    // lines the controls before it take moves over by what the farthest of them lacks, and with it the rest
    // of the column it begins (the controls of its left edge above and below); one anchored at both sides
    // keeps its right edge and narrows, and one anchored at the right only stays where it is. Answers how
    // far the column widened, 0 when every text fits.
    int WidenColumn(const std::vector<TControl*>& before, int edge, int gap);
    // Widens the control by the distance (a panel that holds a widened column).
    void Widen(TControl& control, int distance);

private:
    struct TChange
    {
        TControl* Control;
        int Moved;
        int Widened;
    };
    // Moves the control's left edge and changes its width, remembered.
    void Change(TControl& control, int moved, int widened);
    // The controls of parent at or right of edge on the lines from top to bottom, with the rest of their
    // columns, move over by distance.
    void MoveOver(TWinControl& parent, int top, int bottom, int edge, int distance);

    std::vector<TChange> FChanges;
};
