/*
 * Applies changed settings to the memo together with what each one entails, from a plain repaint
 * to a new layout, a moved gutter or a call to the window system. Some setters return early on an
 * unchanged value, while others repeat their follow-up work on each call. Attaching a styler also
 * moves the free notification and the owner link from the old styler to the new one. Copying from
 * another memo goes largely through these same setters, so their side effects run during the copy,
 * while fields without side effects here are written directly.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "platform/gui/services/dropped_files.h"
#include "support/utf8.h"

// The simple setters of the memo, its styler, its lines and copying from another memo.

void TVezCustomMemo::SetColorIndex(int index, TColor value)
{
    // The index addresses this array directly and must be 0 to 2; reordering the entries changes
    // which colour an index sets.
    TColor* fields[] = {&FBkColor, &FSelColor, &FSelBkColor};
    SetRepaintingValue(*fields[index], value);
}

void TVezCustomMemo::SetBorderColor(TColor value)
{
    StoreAndRepaint(FBorderColor, value);
}

void TVezCustomMemo::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    PlaceGutter();
    Invalidate();
}

void TVezCustomMemo::SetCtl3D(bool value)
{
    FCtl3D = value;
    PlaceGutter();
    Invalidate();
}

void TVezCustomMemo::PlaceGutter()
{
    // A single border takes one pixel, so the gutter starts at 1,1 instead of 0,0.
    const int offset = FBorderStyle == bsSingle ? 1 : 0;
    FGutter->Left = offset;
    FGutter->Top = offset;
    FGutter->Width = FGutter->GutterWidth();
}

void TVezCustomMemo::SetHiddenCaret(bool value)
{
    if (value == FHiddenCaret)
        return;
    FHiddenCaret = value;
    // The two flags have opposite senses, so equal values mean the caret on screen contradicts the
    // request: hiding (true) while it is visible (true) calls UpdateCaret(false). Without focus
    // only the flag changes.
    if (Focused() && value == FCaretVisible)
        UpdateCaret(!value);
}

void TVezCustomMemo::SetAcceptFiles(bool value)
{
    FAcceptFiles = value;
    // The registration needs a window handle; before there is one, only the field records the
    // wish.
    if (HandleAllocated())
        DragAcceptFiles(Handle(), value);
}

void TVezCustomMemo::SetFileName(const std::string& value)
{
    FFileName = value;
    // The field is already set here, so a handler reading it sees the new name; assigning the same
    // name again notifies too.
    if (OnFileNameChange)
        OnFileNameChange(this, value);
}

void TVezCustomMemo::SetMemoCursor(TCursor value)
{
    TCustomControl::SetCursor(value);
    FOldCursor = value;
}

void TVezCustomMemo::SetUndoLimit(int value)
{
    if (value == FUndoLimit)
        return;
    // The undo list gets the clamped limit, not the raw value: 0 becomes 1 and 250 becomes 100.
    FUndoLimit = std::clamp(value, 1, 100);
    FUndoList->SetLimit(FUndoLimit);
}

void TVezCustomMemo::SetAutoHintParameters(TAutoHintParameters value)
{
    FAutoHintParameters = value;
    HideParameterHint();
}

void TVezCustomMemo::SetAutoHintParameterDelay(int value)
{
    FAutoHintParameterDelay = value;
    // A negative delay is stored but leaves the timer's interval alone; the cast would turn it
    // into a huge unsigned number.
    if (value >= 0)
        Timer->SetInterval(static_cast<unsigned>(value));
}

void TVezCustomMemo::SetRightMargin(int value)
{
    if (value == FRightMargin)
        return;
    FRightMargin = value;
    // Only wrapping at the margin makes the rows depend on it; in the other modes a repaint is
    // enough.
    if (FWordWrap == wwRightMargin)
        UpdateLayout();
    Invalidate();
}

void TVezCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars)
        return;
    FScrollBars = value;
    UpdateLayout();
    Invalidate();
}

// --- styler
// -------------------------------------------------------------------------------------------------

void TVezCustomMemo::SetUseStyler(bool value)
{
    FUseStyler = value;
    StylesChanged();
}

void TVezCustomMemo::SetSyntaxStyles(TVezCustomMemoStyler* value)
{
    if (FInternalStyles && FInternalStyles != value) {
        FInternalStyles->RemoveFreeNotification(this);
        // The owner link is cleared only while it still names this memo, since attaching the
        // styler to another memo overwrites it.
        if (FInternalStyles->AllStyles()->FOwner == this)
            FInternalStyles->AllStyles()->FOwner = nullptr;
    }
    FInternalStyles = value;
    // A null styler switches styling off. The new pointer is stored first because this call
    // already runs StylesChanged.
    SetUseStyler(value != nullptr);
    if (value) {
        value->FreeNotification(this);
        value->AllStyles()->FOwner = this;
        // The renderer lower-cases each token of a memo that ignores case, so the keywords are lower-cased
        // once here, in the styler's own lists.
        for (int i = 0; i < value->AllStyles()->Count(); ++i) {
            TElementStyle* element = value->AllStyles()->GetItem(i);
            if (element->StyleType() != stKeyword)
                continue;
            TStringList& words = *element->KeyWords();
            const bool sorted = words.Sorted();
            // Lower-casing in place can change the order of the words, so sorting is suspended
            // until all are replaced and then put back as it was.
            words.SetSorted(false);
            if (!FCaseSensitive)
                for (int w = 0; w < words.Count(); ++w)
                    words.Put(w, Utf8LowerCase(words.Get(w)));
            words.SetSorted(sorted);
        }
    }
    FCachedDelimiters.clear();
    // SetUseStyler ran this before the keywords were lower-cased and the delimiter cache emptied,
    // so it runs again on the final state.
    StylesChanged();
}

// --- lines
// --------------------------------------------------------------------------------------------------

void TVezCustomMemo::SetLines(const TStrings* value)
{
    // Null leaves the present text untouched; an empty list clears it.
    if (!value)
        return;
    TVezMemoStrings& lines = *ActiveLines();
    lines.Clear();
    lines.AddStrings(*value);
    if (FTrimTrailingSpaces)
        for (int i = 0; i < lines.Count(); ++i)
            lines.Put(i, EncodeLine(RemoveTrailingSpaces(DecodeLine(lines.Get(i)))));
    DoSelectionChange();
    Invalidate();
}

// --- copying
// ------------------------------------------------------------------------------------------------

void TVezCustomMemo::Assign(const TPersistent* source)
{
    // A null source or one of another type is silently ignored.
    if (const auto* memo = dynamic_cast<const TVezCustomMemo*>(source))
        AssignSettings(*memo);
}

// The helper objects copy their contents through Assign, so each memo keeps its own instances.
void TVezCustomMemo::AssignSettings(const TVezCustomMemo& source)
{
    SetAcceptFiles(source.FAcceptFiles);
    FActiveLineSettings->Assign(source.FActiveLineSettings.get());
    SetAlign(source.Align());
    SetAlignWithMargins(source.AlignWithMargins());
    SetAnchors(source.Anchors());
    FAutoCompletion->Assign(source.FAutoCompletion.get());
    SetAutoCompletionListImages(source.FAutoCompletionListImages);
    FAutoCorrect->Assign(source.FAutoCorrect.get());
    FAutoExpand = source.FAutoExpand;
    SetAutoHintParameterDelay(source.FAutoHintParameterDelay);
    FAutoHintParameterPos = source.FAutoHintParameterPos;
    SetAutoHintParameters(source.FAutoHintParameters);
    FAutoIndent = source.FAutoIndent;
    SetAutoThemeAdapt(source.FAutoThemeAdapt);
    SetBandColor(source.FBandColor);
    SetBkColor(source.FBkColor);
    FBlockColor = source.FBlockColor;
    FBlockLineColor = source.FBlockLineColor;
    FBlockShow = source.FBlockShow;
    SetBorderColor(source.FBorderColor);
    SetBorderStyle(source.FBorderStyle);
    SetBreakpointColor(source.FBreakpointColor);
    SetBreakpointTextColor(source.FBreakpointTextColor);
    SetCaseSensitive(source.FCaseSensitive);
    FCharCase = source.FCharCase;
    FClipboardFormats = source.FClipboardFormats;
    FCodeFolding->Assign(source.FCodeFolding.get());
    SetCtl3D(source.FCtl3D);
    SetMemoCursor(source.Cursor());
    FDelErase = source.FDelErase;
    SetDragMode(source.DragMode());
    SetEnabled(source.Enabled());
    SetEnhancedHomeKey(source.FEnhancedHomeKey);
    FFont->Assign(&source.SettledFont());
    FGutter->Assign(source.FGutter.get());
    SetHint(source.Hint());
    FLines->Assign(source.FLines.get());
    FMarkerList->Assign(source.FMarkerList.get());
    FPrintOptions->Assign(source.FPrintOptions.get());
    FReadOnly = source.FReadOnly;
    SetRightMargin(source.FRightMargin);
    SetRightMarginColor(source.FRightMarginColor);
    SetScrollBars(source.FScrollBars);
    FScrollHint = source.FScrollHint;
    FScrollMode = source.FScrollMode;
    SetSelBkColor(source.FSelBkColor);
    SetShowHint(source.ShowHint());
    SetShowRightMargin(source.FShowRightMargin);
    SetSmartTabs(source.FSmartTabs);
    SetTabStop(source.TabStop());
    SetTag(source.Tag());
    SetTrimTrailingSpaces(source.FTrimTrailingSpaces);
    SetUndoLimit(source.FUndoLimit);
    FUndoLineByLine = source.FUndoLineByLine;
    SetUrlAware(source.FUrlAware);
    FUrlStyle->Assign(source.FUrlStyle.get());
    // Only the flag is copied; this memo keeps the styler it already has.
    SetUseStyler(source.FUseStyler);
    SetVisible(source.Visible());
    FWantTab = source.FWantTab;
    // Wrapping comes last, when the text, font, right margin and scroll bars it may depend on are
    // in place.
    SetWordWrap(source.FWordWrap);
}
