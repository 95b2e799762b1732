#pragma once

#include <string>
#include <vector>

class TControl;
class TCustomForm;
class TWinControl;

// Room for the texts of a language: the windows are laid out for their English texts, and where a
// language's texts are longer, the columns they stand in widen. A label stands before the box it names (a
// column of such rows shares the boxes' left edge); where a label's text would run under its box, every
// box of the column and what stands right of it move over by as much. Check boxes, radio buttons and push
// buttons widen to their captions, lists to their items where a window asks for it. The windows then grow
// by what their contents lack, within the work area, and their smallest size keeps their texts whole.

// The room on each side of a push button's picture and caption.
inline constexpr int ButtonPadding = 10;

// Where the control's content ends in its parent: a label's text, a check box's or radio button's mark
// and caption, a push button's picture and caption with their padding, measured in their fonts; any other
// control's right edge.
int ContentRight(TControl& control);

// How much wider the client area of parent must be for every content of its children to end margin short
// of its right edge; 0 when they fit. Children aligned in it or anchored at its right edge follow its size
// and lack nothing.
int WidthLacking(TWinControl& parent, int margin);

// The narrowest client area of parent in which every content of its children shows whole: what stands at
// the left ends margin short of the right edge and of what is kept at the right edge on its lines, which
// itself keeps margin from the left edge; a child stretched with the parent keeps its content whole, and
// a panel aligned in it or stretched with it needs as much for its own children. Value labels stretched
// with their parent shorten their texts and need nothing; scrolled areas scroll.
int ClientWidthNeeded(TWinControl& parent, int margin);

// Widens the form's client area by the distance, as far as its monitor's work area allows, and keeps it,
// frame included, on that work area; its size limits follow.
void WidenForm(TCustomForm& form, int distance);

// The form grows by what its contents lack (ClientWidthNeeded), within its work area, and is never made
// narrower than they need.
void FitFormToTexts(TCustomForm& form, int margin);

// The room a window made for the texts of its language. It remembers each control it moved or widened, so
// that the next language starts again from the designed layout: one whose texts are shorter finds the
// columns as they were designed (the window keeps its size).
class TTextRoom
{
public:
    // Puts back what this room moved and widened, the last change first.
    void GiveBack();

    // A check box, radio button, push button or fixed-width label narrower than its text, or a list
    // narrower than its widest item, widens to it; one kept at its parent's right edge grows to the left.
    // Other controls stay.
    void FitCaptionWidth(TControl& control);
    // Widens the controls to their contents as FitCaptionWidth does, and makes room for them on their
    // lines. Those that stand left form a column: what stands right of it moves over by what the farthest
    // lacks (WidenColumn at the column's right edge). One kept at the right edge grows to the left: the
    // controls kept there left of it move over to the left, and one stretched before it narrows. Answers
    // how far the widest widened.
    int FitWidth(const std::vector<TControl*>& controls);
    // Widens the lists as FitWidth does, so that each shows the texts whole: the items a language gives a
    // list whose other items are the program's own names, which the English layout leaves as they are.
    int FitListWidth(const std::vector<TControl*>& lists, const std::vector<std::string>& texts);
    // Each push button among the parent's children fits its caption (FitWidth).
    void FitButtons(TWinControl& parent);
    // Makes the column that ends at edge wide enough for the controls before it, each ending gap short of
    // the edge (their captions and lists first widened to their texts). The controls may stand in several
    // parents (a column running through several panels): in each, every control at or right of the edge on
    // the lines the controls before it take moves over by what the farthest of them lacks, and with it the
    // rest of the column it begins (the controls of its left edge above and below); one anchored at both
    // sides keeps its right edge and narrows, and one anchored at the right only stays where it is. Answers
    // how far the column widened, 0 when every text fits.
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
    // What a control needs, from its left edge: where its content ends, and the width it widens to (0 for
    // one that keeps its width, as a label that sizes itself).
    struct TNeed
    {
        TControl* Control;
        int Content;
        int Widen;
    };
    // FitWidth and FitListWidth for the needs found.
    int FitNeeds(const std::vector<TNeed>& needs);
    // WidenColumn for the needs found.
    int WidenColumnTo(const std::vector<TNeed>& before, int edge, int gap);
    // Widens the control to the width where it is narrower; one kept at the right edge grows to the left.
    void WidenTo(TControl& control, int width);
    // Moves the control's left edge and changes its width, remembered.
    void Change(TControl& control, int moved, int widened);
    // The controls of parent at or right of edge on the lines from top to bottom, with the rest of their
    // columns, move over by distance.
    void MoveOver(TWinControl& parent, int top, int bottom, int edge, int distance);
    // The controls of parent kept at its right edge that end at or left of edge on the lines of control
    // move to the left by distance; one stretched that ends there narrows.
    void MoveOverToTheLeft(TControl& control, int edge, int distance);

    std::vector<TChange> FChanges;
};
