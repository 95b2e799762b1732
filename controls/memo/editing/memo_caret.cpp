/*
 * Holds the caret position in FCurX and FCurY and keeps scrolling, padding, trimming and the
 * selection in step with it. SetCurX and SetCurY do the checking, and each can call the other: a
 * column below 0 climbs a row, and a new row fits the column again. The moves ask ExtendsSelection
 * whether Shift carries on the present selection, place the caret through the setters, and end in
 * FinishMove, which extends or collapses the selection. That question compares the caret with
 * FPrevSelX and FPrevSelY, so its place before or after a caret change decides the answer.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "controls/memo/text/flag_holder.h"

#include <algorithm>

// The caret: the setters that keep it inside the text, the selection that follows it, and the moves the
// keys and the mouse make.

TLineText TVezCustomMemo::LineAt(int line) const
{
    const TVezMemoStrings& lines = *ActiveLines();
    return line >= 0 && line < lines.Count() ? DecodeLine(lines.Get(line)) : TLineText();
}

int TVezCustomMemo::LineLengthAt(int line) const
{
    const TVezMemoStrings& lines = *ActiveLines();
    if (line < 0 || line >= lines.Count())
        return 0;
    // The stored lengths may cover fewer lines than the text has; a line beyond them is measured
    // from its text.
    if (line < lines.ListLengths().Count())
        return lines.ListLengths().GetInteger(line);
    return LineLength(lines.Get(line));
}

void TVezCustomMemo::PutLine(int line, const TLineText& text)
{
    ActiveLines()->Put(line, EncodeLine(text));
}

void TVezCustomMemo::AddEmptyLineSilently()
{
    TFlagHolder<bool> silent(FDisableChange, true);
    ActiveLines()->Add("");
}

// A negative column means the end of the visible row above: with the caret at column 0,
// SetCurX(-1) first moves the row up and then takes that row's length. On the first line it
// becomes 0.
void TVezCustomMemo::SetCurX(int value)
{
    TVezMemoStrings& lines = *ActiveLines();
    // Without FAutoExpand an unchanged column still runs through, because SetCurY passes FCurX
    // back in to have it cut to the length of the new line.
    if (value == FCurX && FAutoExpand)
        return;
    if (lines.Count() == 0 && !FAutoExpand)
        return;
    if (value < 0) {
        if (FCurY <= 0) {
            value = 0;
        } else {
            SetCurY(VisIndexToLineIndex(LineIndexToVisIndex(FCurY) - 1));
            value = LineLengthAt(FCurY);
        }
    }
    FCurX = value;
    if (FCurY >= 0 && FCurY < lines.Count()) {
        TFlagHolder<bool> noRefresh(FLetRefresh, false);
        const int length = LineLengthAt(FCurY);
        if (value > FMaxLength) {
            // With 80 visible columns, a caret at 120 puts the left column at 40.
            FLeftCol = std::max(value - VisiblePosCount(), 0);
            FMaxLength = value;
        } else {
            UpdateMaxLength();
        }
        // For a line of 5 characters and a value of 9, the caret falls back to 5 without
        // FAutoExpand; with it, an editable memo gets 4 blanks appended.
        if (value > length) {
            // A read-only memo keeps its text: the caret may stand beyond the end without padding it.
            if (!FAutoExpand)
                value = length;
            else if (!FReadOnly)
                PutLine(FCurY, LineAt(FCurY) + Spaces(value - length));
            Invalidate();
        }
    }
    FCurX = value;
    ApplyCursorUpdate();
    DoCursorChange();
    DoColumnChange(FCurX);
}

// What follows every caret assignment: the view follows the caret, the bars and the status are updated,
// the caret is placed again, and a parameter hint follows it.
void TVezCustomMemo::ApplyCursorUpdate()
{
    if (FLetCursorUpdate) {
        MakeCursorVisible();
        UpdateScrollBars(false);
        DoStatusChange();
        if (FCaretVisible)
            UpdateCaret(true);
    }
    if ((FAutoHintParameters == AutoHint::hpAuto && FAllowAutoHint) || (FHintForm && FHintForm->Visible()))
        ShowParameterHint();
}

void TVezCustomMemo::SetCurY(int value)
{
    // Taken before the clamp. If the text has shrunk below the caret's row, SetCurY(FCurY) still
    // moves the caret, but then requested is false and the DoCursorChange further down is skipped.
    const bool requested = value != FCurY;
    TVezMemoStrings& lines = *ActiveLines();
    // The clamp needs at least one line, or its upper bound would be -1, below the lower one.
    if (lines.Count() == 0)
        AddEmptyLineSilently();
    value = std::clamp(value, 0, lines.Count() - 1);
    if (value == FCurY)
        return;
    const int left = FCurY;
    FCurY = value;
    if (FActiveLineSettings->ActiveLineAtCursor() && value != FActiveLine) {
        SetActiveLine(value);
        DoActiveLineChange(FCurY);
    }
    {
        TFlagHolder<bool> noRefresh(FLetRefresh, false);
        // The line left behind loses its trailing blanks, unless the memo is read-only: its user reads it.
        if (left >= 0 && left < lines.Count() && (FTrimTrailingSpaces || FWordWrap != wwNone) && !FReadOnly &&
            !FKeepLineBlanks) {
            const std::string trimmed = TrimmedLine(left, true);
            if (trimmed != lines.Get(left))
                lines.Put(left, trimmed);
        }
        HideParameterHint();
    }
    // The column has to fit the new line. With FAutoExpand this call returns at once, which is why
    // ApplyCursorUpdate follows separately.
    SetCurX(FCurX);
    ApplyCursorUpdate();
    if (requested)
        DoCursorChange();
    if (FGutter->LineNumberAt() != 1)
        InvalidateGutter();
    // KeyPress sets this flag and the arrow keys clear it, so folding is checked once, on the
    // first row change after typing. Folding can alter the rows shown, hence the second scroll to
    // the caret.
    if (FShouldCheckCodeFolding) {
        AutoCodeFold();
        FShouldCheckCodeFolding = false;
        MakeCursorVisible();
        UpdateScrollBars(false);
    }
}

// Returns the trimmed text without storing it; the caller puts it back if it wants to. With
// addUndo the undo list does change, so callers that only measure must pass false. A row continued
// by a wrapped one comes back whole, since its blanks lie inside the paragraph.
std::string TVezCustomMemo::TrimmedLine(int line, bool addUndo)
{
    const std::string s = ActiveLines()->Get(line);
    if (IsWrappedLine(line + 1))
        return s;
    const TLineText full = DecodeLine(s);
    const TLineText trimmed = TrimTrailingBlanks(full);
    if (addUndo && trimmed.size() != full.size()) {
        // For "ab" followed by three blanks, from is 2 and to is 5, and the record keeps the three
        // blanks.
        const int from = static_cast<int>(trimmed.size());
        const int to = static_cast<int>(full.size());
        const TAuthorPos end = AuthorPos(to, line);
        const TAuthorPos start = AuthorPos(from, line);
        auto* record = new TDeleteBufUndo(end.X, end.Y, start.X, start.Y, EncodeLine(Columns(full, from)));
        record->SetSelection(start.X, start.Y, end.X, end.Y);
        UndoList()->Add(record);
    }
    return EncodeLine(trimmed);
}

// --- selection ---------------------------------------------------------------------------------------------

void TVezCustomMemo::ClearSelection()
{
    // Must be read before the ends are overwritten; the event and the redraw are spared when
    // nothing was selected.
    const bool selected = FSelStartX != FSelEndX || FSelStartY != FSelEndY;
    FBlockSelection = TRect();
    FSelStartX = FSelEndX = FPrevSelX = FCurX;
    FSelStartY = FSelEndY = FPrevSelY = FCurY;
    if (selected) {
        DoSelectionChange();
        Invalidate();
    }
}

// Only the moving end follows the caret; FSelStartX and FSelStartY stay as the anchor. Storing the
// same position in FPrevSelX and FPrevSelY lets the next Shift move carry on from here.
void TVezCustomMemo::ExtendSelection()
{
    FSelEndX = FPrevSelX = FCurX;
    FSelEndY = FPrevSelY = FCurY;
    DoSelectionChange();
    TFlagHolder<bool> selChange(FSelChange, true);
    Repaint();
}

// Neither moves the caret nor raises the selection event. A later Shift move extends this
// selection only if the caret stands at its end.
void TVezCustomMemo::SetSelectionEnds(int startX, int startY, int endX, int endY)
{
    FSelStartX = startX;
    FSelStartY = startY;
    FSelEndX = FPrevSelX = endX;
    FSelEndY = FPrevSelY = endY;
    Invalidate();
}

bool TVezCustomMemo::ExtendsSelection(TShiftState shift) const
{
    return shift.Contains(ssShift) && FCurX == FPrevSelX && FCurY == FPrevSelY;
}

void TVezCustomMemo::FinishMove(bool extend)
{
    if (extend)
        ExtendSelection();
    else
        ClearSelection();
}

// --- moves -------------------------------------------------------------------------------------------------

void TVezCustomMemo::MoveCursor(int dx, int dy, TShiftState shift)
{
    // Asked before the caret moves; afterwards the comparison with the old selection end would
    // fail and Shift would select nothing.
    const bool extend = ExtendsSelection(shift);
    if (shift.Contains(ssCtrl)) {
        if (dx > 0)
            WordRight();
        else if (dx < 0)
            WordLeft();
        FinishMove(extend);
        return;
    }
    // dy counts visible rows, so the step goes through visible indexes and back to a line index.
    if (dy != 0)
        SetCurY(VisIndexToLineIndex(LineIndexToVisIndex(FCurY) + dy));
    const bool withShift = shift.Contains(ssShift);
    if (FSelectionMode == smBlock && withShift) {
        SetCurX(FCurX + dx);
        // The corners are put in order: an anchor at column 8, row 5 and a caret at column 3, row
        // 2 give the rectangle 3, 2, 8, 5.
        FBlockSelection = Rect(std::min(FSelStartX, FCurX), std::min(FSelStartY, FCurY),
                               std::max(FSelStartX, FCurX), std::max(FSelStartY, FCurY));
        Repaint();
    } else if (withShift && FSelectSingleLine && !FAutoExpand) {
        // The clamp keeps the column from going negative, which SetCurX would take as a step to
        // the row above.
        SetCurX(std::clamp(FCurX + dx, 0, LineLengthAt(FCurY)));
        if (FSelEndY != FSelStartY)
            FSelStartY = FSelEndY;
    } else if (FAutoExpand || dx < 0 || dy != 0) {
        SetCurX(FCurX + dx);
    } else if (FCurX == LineLength(TrimmedLine(FCurY, false)) && FCurY < ActiveLines()->Count() - 1) {
        // Right at the end of a line's text goes on at the start of the next line (the last line's end
        // stays where it is).
        SetCurX(0);
        SetCurY(FCurY + 1);
    } else {
        SetCurX(FCurX + dx);
    }
    // SetCurY has cut the column only to the full length of the line; here it also leaves the
    // trailing blanks.
    if (dy != 0 && dx == 0 && !FAutoExpand) {
        const int length = LineLength(TrimmedLine(FCurY, false));
        if (length < FCurX)
            SetCurX(length);
    }
    FinishMove(extend);
}

// The first style of type stSymbol decides alone, so a blank is a delimiter then only if its
// characters include it. Without such a style only the blank counts.
bool TVezCustomMemo::IsStylerDelimiter(char32_t ch) const
{
    const TVezCustomMemoStyler* styler = ActiveStyler();
    if (FUseStyler && styler)
        for (int i = 0; i < styler->AllStyles()->Count(); ++i) {
            const TElementStyle* element = styler->AllStyles()->GetItem(i);
            if (element->StyleType() == stSymbol)
                return element->SymbolChars().find(ch) != std::u32string::npos;
        }
    return ch == U' ';
}

void TVezCustomMemo::WordLeft()
{
    TFlagHolder<bool> noRefresh(FLetRefresh, false);
    // Stepping first gets a caret off the word start it already stands on, and from column 0 takes
    // it to the end of the row above.
    SetCurX(FCurX - 1);
    const TLineText s = DecodeLine(TrimmedLine(FCurY, false));
    int x = FCurX;
    // In "foo bar" with blanks as delimiters, a caret at 7 stops at 4, after the blank; from 4 it
    // starts at 3, passes the blank and reaches 0. Beyond the trimmed text the loop stops at once,
    // as the index would be out of range.
    while (x > 0) {
        if (x > static_cast<int>(s.size()))
            break;
        const bool atSpace = x < static_cast<int>(s.size()) && s[static_cast<size_t>(x)] == U' ';
        if (IsStylerDelimiter(s[static_cast<size_t>(x - 1)]) && !atSpace)
            break;
        --x;
    }
    SetCurX(x);
}

void TVezCustomMemo::WordRight()
{
    TFlagHolder<bool> noRefresh(FLetRefresh, false);
    const TLineText s = DecodeLine(TrimmedLine(FCurY, false));
    const int length = static_cast<int>(s.size());
    int x = FCurX + 1;
    if (!FAutoExpand)
        x = std::min(x, LineLengthAt(FCurY));
    // Stops after a delimiter that no blank follows, so a run of blanks is crossed whole: in "foo
    // bar" the caret goes from 0 to 4.
    while (x < length) {
        if (IsStylerDelimiter(s[static_cast<size_t>(x - 1)]) && s[static_cast<size_t>(x)] != U' ')
            break;
        ++x;
    }
    if (x > length && FCurY < ActiveLines()->Count() - 1) {
        SetCurY(VisIndexToLineIndex(LineIndexToVisIndex(FCurY) + 1));
        SetCurX(0);
    } else {
        SetCurX(x);
    }
}

void TVezCustomMemo::MovePage(int direction, TShiftState shift)
{
    const int rowHeight = CellSize().H;
    if (rowHeight == 0)
        return;
    // Kept because SetCurY scrolls the caret into view and may change FTopLine; the page is
    // counted from the old top. With 25 rows, a top line of 10 becomes 35.
    const int oldTop = FTopLine;
    const bool extend = ExtendsSelection(shift);
    const TRect text = GetTextAreaRect();
    const int rows = text.Height() / rowHeight;
    const int count = ActiveLines()->Count();
    if (FCodeFolding->Enabled()) {
        SetCurY(VisIndexToLineIndex(LineIndexToVisIndex(FCurY) + direction * rows));
        SetTopLine(VisIndexToLineIndex(LineIndexToVisIndex(oldTop) + direction * rows));
    } else if (rows < count) {
        SetCurY(FCurY + direction * rows);
        SetTopLine(oldTop + direction * rows);
    } else {
        SetCurY(direction > 0 ? count - 1 : 0);
    }
    if (shift.Contains(ssCtrl)) {
        if (direction > 0) {
            SetCurY(ActiveLines()->Count() - 1);
            SetCurX(LineLengthAt(FCurY));
        } else {
            SetCurX(0);
            SetCurY(0);
        }
    }
    FinishMove(extend);
}

void TVezCustomMemo::MoveHome(TShiftState shift)
{
    // The caret jumps before ExtendsSelection is asked, so a selection ending elsewhere is
    // collapsed by FinishMove. For Ctrl+Shift, HomeEndKey puts the anchor back afterwards.
    if (shift.Contains(ssCtrl)) {
        SetCurX(0);
        SetCurY(0);
    }
    const bool extend = ExtendsSelection(shift);
    if (FEnhancedHomeKey) {
        const TLineText s = LineAt(FCurY);
        // Each press stops at the next word start to the left, and at column 0 stays there.
        int v = std::max(std::min(FCurX - 1, static_cast<int>(s.size())), 0);
        // A position at or past the end is no blank, so on "foo " a caret at column 10 stops first
        // at 4, the end of the line.
        const auto isSpace = [&](int i) {
            return i < static_cast<int>(s.size()) && s[static_cast<size_t>(i)] == U' ';
        };
        // On "  foo bar" a caret at 9 goes to 6, then 2, then 0.
        while (v > 0 && !(isSpace(v - 1) && !isSpace(v)))
            --v;
        SetCurX(v);
        if (FCurX < FLeftCol)
            SetLeftCol(FCurX);
    } else {
        SetCurX(0);
        SetLeftCol(0);
    }
    FinishMove(extend);
}

void TVezCustomMemo::MoveEnd(TShiftState shift)
{
    if (shift.Contains(ssCtrl)) {
        SetCurY(ActiveLines()->Count() - 1);
        SetCurX(LineLengthAt(FCurY));
    }
    const bool extend = ExtendsSelection(shift);
    // The two branches differ on a row that wraps into the next: TrimmedLine keeps its trailing
    // blanks, while TrimTrailingBlanks drops them.
    if (FAutoExpand)
        SetCurX(static_cast<int>(TrimTrailingBlanks(LineAt(FCurY)).size()));
    else
        SetCurX(LineLength(TrimmedLine(FCurY, false)));
    FinishMove(extend);
}
