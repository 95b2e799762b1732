/*
 * Replays single changes of the memo backwards and forwards. Undo and Redo in the base check that
 * the step is allowed, put the caret where the change ended or began, call PerformUndo or
 * PerformRedo, and then put the caret at the other end. Many steps use memo operations that act at
 * the caret or on the selection, so they depend on that frame. Texts are decoded before they are
 * walked, so that each step handles one character, with CR for a line break.
 */
#include "controls/memo/control/undo_records.h"

#include "controls/memo/control/vez_custom_memo.h"
#include "controls/memo/text/line_text.h"

// --- TUndo
// --------------------------------------------------------------------------------------------------

TUndo::TUndo(int curX0, int curY0, int curX, int curY, const std::string& text)
    : FUndoCurX0(curX0), FUndoCurY0(curY0), FUndoCurX(curX), FUndoCurY(curY), FUndoText(text)
{}

// By default nothing merges, and the list stores each record on its own. An override that does
// merge copies what it needs, because the list deletes newUndo afterwards.
bool TUndo::Append(TUndo*)
{
    return false;
}

bool TUndo::Refused(bool) const
{
    return !Memo->CanEdit();
}

// The classes must match exactly, so a TNewLineUndo never joins a TInsertCharUndo although it
// derives from it. A record that ended at column 2 of row 3 is continued only by one starting at
// column 2 of row 3.
bool TUndo::Continues(const TUndo* newUndo) const
{
    return typeid(*newUndo) == typeid(*this) && newUndo->FUndoCurX0 == FUndoCurX &&
           newUndo->FUndoCurY0 == FUndoCurY;
}

void TUndo::MoveCaret(int x, int y)
{
    // The row goes first, so that the column is set with the caret already in its row.
    Memo->SetCurY(y);
    Memo->SetCurX(x);
}

bool TUndo::Undo()
{
    // The null check must come first, since Refused calls into Memo.
    if (!Memo || Refused(true))
        return false;
    if (FUndoCurY != -1)
        MoveCaret(FUndoCurX, FUndoCurY);
    PerformUndo();
    if (FUndoCurY != -1)
        MoveCaret(FUndoCurX0, FUndoCurY0);
    return true;
}

bool TUndo::Redo()
{
    if (!Memo || Refused(false))
        return false;
    if (FUndoCurY != -1)
        MoveCaret(FUndoCurX0, FUndoCurY0);
    PerformRedo();
    if (FUndoCurY != -1)
        MoveCaret(FUndoCurX, FUndoCurY);
    return true;
}

// --- typing
// ---------------------------------------------------------------------------------------------------

bool TInsertCharUndo::Append(TUndo* newUndo)
{
    if (!Continues(newUndo))
        return false;
    // Only the text and the end grow, the start stays: "ab" from column 0 to 2 and "c" from 2 to 3
    // become "abc" from 0 to 3.
    FUndoText += newUndo->UndoText();
    FUndoCurX = newUndo->UndoCurX();
    FUndoCurY = newUndo->UndoCurY();
    return true;
}

void TInsertCharUndo::PerformUndo()
{
    const TLineText text = DecodeLine(FUndoText);
    // Works from the last character back, as the caret stands behind the text. For "a", CR, "b" it
    // deletes b, joins the rows at column 0, then deletes a.
    for (size_t i = text.size(); i-- > 0;) {
        // Caret and line are read again in each round, because the deletion before changed both.
        const int x = Memo->CurX();
        const TLineText line = DecodeLine(Memo->ActiveLines()->Get(Memo->CurY()));
        const bool lineBreak = text[i] == U'\r' && x == 0;
        // A character is deleted only if it is the one recorded; on a mismatch it stays and the
        // loop goes on. The upper bound covers a caret beyond the end of the line.
        const bool typed =
            x > 0 && x <= static_cast<int>(line.size()) && line[static_cast<size_t>(x - 1)] == text[i];
        if (lineBreak || typed)
            Memo->DeleteCharLeft();
    }
}

void TInsertCharUndo::PerformRedo()
{
    for (const char32_t ch : DecodeLine(FUndoText)) {
        if (ch == U'\r') {
            Memo->NewLine();
            if (MarksNewLines())
                Memo->SetModifiedStateInt(Memo->CurY(), lmModified);
        } else {
            Memo->InsertChar(ch);
        }
    }
}

// After each exchange FUndoText holds what the next step needs. If "cat" became "cut", "a" is
// kept: undo restores "cat" and keeps "u", redo puts "u" back. FUndoCurX is the column of the
// replaced character itself.
void TOverwriteCharUndo::Exchange()
{
    TVezMemoStrings& lines = *Memo->ActiveLines();
    if (FUndoCurY < 0 || FUndoCurY >= lines.Count() || FUndoText.empty())
        return;
    TLineText line = DecodeLine(lines.Get(FUndoCurY));
    if (FUndoCurX < 0 || FUndoCurX >= static_cast<int>(line.size()))
        return;
    TLineText kept = DecodeLine(FUndoText);
    std::swap(line[static_cast<size_t>(FUndoCurX)], kept[0]);
    FUndoText = EncodeLine(kept);
    lines.Put(FUndoCurY, EncodeLine(line));
    Memo->LinesChanged(nullptr);
}

// --- deleting
// -------------------------------------------------------------------------------------------------

bool TDeleteCharUndo::Append(TUndo* newUndo)
{
    const auto* other = dynamic_cast<const TDeleteCharUndo*>(newUndo);
    // Continues must be asked first: it answers false for another class, so other is not used when
    // the cast gave null.
    if (!Continues(newUndo) || other->FIsBackspace != FIsBackspace)
        return false;
    // Backspacing over "bc" records "c", then "b", and the newer one in front gives "bc", which
    // undo can type from left to right.
    FUndoText = newUndo->UndoText() + FUndoText;
    FUndoCurX = newUndo->UndoCurX();
    FUndoCurY = newUndo->UndoCurY();
    return true;
}

void TDeleteCharUndo::PerformUndo()
{
    for (const char32_t ch : DecodeLine(FUndoText)) {
        // The Delete key removes "a" and then "b" at one spot, which is kept as "ba". Going back
        // to that spot before each character inserts b, then a in front of it, giving "ab".
        if (!FIsBackspace)
            MoveCaret(FUndoCurX0, FUndoCurY0);
        if (ch == U'\r') {
            Memo->NewLine();
        } else {
            Memo->InsertChar(ch);
            Memo->Invalidate();
        }
    }
}

void TDeleteCharUndo::PerformRedo()
{
    // Only the number of characters matters here; what is deleted follows from the caret position
    // that Redo has set.
    for (size_t i = 0, n = DecodeLine(FUndoText).size(); i < n; ++i) {
        if (FIsBackspace)
            Memo->DeleteCharLeft();
        else
            Memo->DeleteChar(-1, -1);
    }
}

void TDeleteLineUndo::PerformUndo()
{
    TVezMemoStrings& lines = *Memo->ActiveLines();
    // When the only line was emptied, its text goes back into that line, since an insertion would
    // leave an extra empty one. Otherwise the index is capped at the count: index 6 in a text of 4
    // lines appends at 4.
    if (FEmptiedOnly && lines.Count() > 0)
        lines.Put(0, FUndoText);
    else
        lines.DoInsert(std::min(FUndoCurY0, lines.Count()), FUndoText);
    Memo->ClearSelection();
    Memo->LinesChanged(nullptr);
}

void TDeleteLineUndo::PerformRedo()
{
    // DeleteLine is given no row; it relies on the caret that Redo has moved to the recorded
    // start.
    Memo->DeleteLine();
}

// --- selections
// -----------------------------------------------------------------------------------------------

void TSelUndo::SetSelection(int startX, int startY, int endX, int endY)
{
    FUndoSelStartX = startX;
    FUndoSelStartY = startY;
    FUndoSelEndX = endX;
    FUndoSelEndY = endY;
}

void TSelUndo::SelectRecorded()
{
    Memo->SetSelectionEnds(FUndoSelStartX, FUndoSelStartY, FUndoSelEndX, FUndoSelEndY);
}

bool TDeleteBufUndo::Refused(bool undo) const
{
    // Only redo deletes text here, so a read-only memo refuses redo but not undo.
    return TUndo::Refused(undo) || (!undo && Memo->ReadOnly());
}

void TDeleteBufUndo::PerformUndo()
{
    Memo->ClearSelection();
    Memo->SetSelection(FUndoText);
    if (Memo->CanFocus())
        Memo->SetFocus();
    SelectRecorded();
    Memo->DoSelectionChange();
}

void TDeleteBufUndo::PerformRedo()
{
    // The range to delete comes from the recorded selection, so SetSelection must have been called
    // on this record; otherwise all four ends are 0.
    SelectRecorded();
    Memo->DeleteSelectedText(true);
}

bool TPasteUndo::Refused(bool undo) const
{
    // The reverse of TDeleteBufUndo: here undo is the step that deletes.
    return TUndo::Refused(undo) || (undo && Memo->ReadOnly());
}

void TPasteUndo::PerformUndo()
{
    // The pasted text is found by its caret positions alone. This holds because the list undoes
    // newer records first, so the range contains the paste again by then.
    Memo->SetSelectionEnds(FUndoCurX0, FUndoCurY0, FUndoCurX, FUndoCurY);
    Memo->DeleteSelectedText(true);
}

void TPasteUndo::PerformRedo()
{
    Memo->ClearSelection();
    Memo->SetSelection(FUndoText);
}

// --- marks, modes and whole lines
// -----------------------------------------------------------------------------

void TModifiedUndo::PerformUndo()
{
    Memo->SetModifiedStateInt(FLineIndex, lmUnmodified);
}

void TModifiedUndo::PerformRedo()
{
    Memo->SetModifiedStateInt(FLineIndex, lmModified);
}

void TInsertOverwriteUndo::PerformUndo()
{
    // FInsertMode is the value handed to SetOverwrite on undo, so true turns overwriting on again;
    // redo sets the opposite.
    Memo->SetOverwrite(FInsertMode);
}

void TInsertOverwriteUndo::PerformRedo()
{
    Memo->SetOverwrite(!FInsertMode);
}

TIndentUndo::TIndentUndo(int curX, int curY, int selFrom, int selTo, int indent, std::vector<int> lost)
    : TUndo(0, 0, 0, 0, ""), FIndent(indent), FSelRowFrom(selFrom), FSelRowTo(selTo), FLost(std::move(lost))
{
    FUndoCurX0 = curX;
    FUndoCurY0 = curY;
}

void TIndentUndo::PerformUndo()
{
    // An indent is reversed by the opposite shift. An unindent is not, because short lines may
    // have lost less than FIndent: lines with 3, 1 and 0 leading spaces, unindented by 2, lose 2,
    // 1 and 0, and get back just that.
    if (FIndent > 0) {
        Memo->BlockIndent(FSelRowFrom, FSelRowTo, -FIndent, false);
    } else {
        TVezMemoStrings& lines = *Memo->ActiveLines();
        for (size_t i = 0; i < FLost.size(); ++i) {
            const int line = FSelRowFrom + static_cast<int>(i);
            // Rows that no longer exist and lines that lost nothing are left untouched.
            if (line < lines.Count() && FLost[i] > 0)
                lines.Put(line, std::string(static_cast<size_t>(FLost[i]), ' ') + lines.Get(line));
        }
        Memo->Invalidate();
    }
    MoveCaret(FUndoCurX0, FUndoCurY0);
}

void TIndentUndo::PerformRedo()
{
    Memo->BlockIndent(FSelRowFrom, FSelRowTo, FIndent, false);
    MoveCaret(FUndoCurX0, FUndoCurY0);
}

TCorrectUndo::TCorrectUndo(int lineNo, const std::string& undoLine)
    : TExchangeUndo(-1, -1, -1, -1, undoLine), FLineIndex(lineNo)
{}

void TCorrectUndo::Exchange()
{
    TVezMemoStrings& lines = *Memo->ActiveLines();
    if (FLineIndex < 0 || FLineIndex >= lines.Count())
        return;
    // The line must be read before Put overwrites it, as it becomes the text for the opposite
    // step.
    std::string previous = lines.Get(FLineIndex);
    lines.Put(FLineIndex, FUndoText);
    FUndoText = std::move(previous);
}

TBlockUndo::TBlockUndo(int curX0, int curY0, int curX, int curY, int first, std::vector<std::string> oldLines,
                       std::vector<std::string> newLines)
    : TUndo(curX0, curY0, curX, curY, ""), FFirst(first), FOld(std::move(oldLines)), FNew(std::move(newLines))
{}

void TBlockUndo::PerformUndo()
{
    // The count is that of the lines now in the text, not of those coming back: if 2 lines became
    // 5, undo replaces 5 lines by 2 and redo 2 by 5, both from FFirst.
    Memo->ReplaceLines(FFirst, static_cast<int>(FNew.size()), FOld);
}

void TBlockUndo::PerformRedo()
{
    Memo->ReplaceLines(FFirst, static_cast<int>(FOld.size()), FNew);
}
