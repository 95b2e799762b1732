/*
 * Gives a new memo its default look and connects its gutter and change events to its own methods.
 * The handlers capture this object, and assigning another handler to one of those events replaces
 * the built-in reaction.
 */
#include "controls/memo/ready/vez_memo.h"

TVezMemo::TVezMemo(TComponent* owner) : TVezCustomMemo(owner)
{
    SetBounds(0, 0, 350, 250);
    SetBkColor(clWhite);
    SetHiddenCaret(false);
    SetDelErase(true);
    SetCaseSensitive(false);
    SetReadOnly(false);
    TFont font;
    font.SetName("COURIER NEW");
    font.SetColor(clBlack);
    font.SetHeight(-13);
    font.SetStyle({});
    Font()->Assign(&font);
    OnGutterClick = [this](TObject* sender, int lineNo) { GutterClickGotoLine(sender, lineNo); };
    OnGutterDraw = [this](TObject* sender, TCanvas* canvas, int lineNo, TRect rect) {
        DrawGutterLine(sender, canvas, lineNo, rect);
    };
    OnChange = [this](TObject*) { InvalidateChange(); };
    FVersionString = GetVersionString();
}

bool TVezMemo::IsDelimiter(char32_t ch) const
{
    // The base class decides first; the styler can only add delimiters. ActiveStyler is tested
    // before use because it may be null.
    if (TVezCustomMemo::IsDelimiter(ch))
        return true;
    return ActiveStyler() && UseStyler() && ActiveStyler()->AllStyles()->IsWordBoundary(ch);
}

void TVezMemo::DrawGutterLine(TObject*, TCanvas* canvas, int lineNo, TRect rect)
{
    PaintGutterLine(*canvas, lineNo, rect);
}
