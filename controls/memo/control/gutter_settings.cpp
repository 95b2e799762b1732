/*
 * Holds the look of the memo's number strip and active line and turns a changed setting into the
 * redrawing it needs. A gutter setter as a rule goes through SetAndInvalidate, which marks just
 * the strip; the width goes to the memo's layout, and visibility and margin invalidate the whole
 * memo, as the active-line setters do. The memo pointer may be null, and while the memo is loading
 * the width and margin setters leave it alone. Both Assign methods run through the setters, so
 * copying causes the same redrawing.
 */
#include "controls/memo/control/gutter_settings.h"

#include "controls/memo/control/vez_custom_memo.h"
#include "platform/gui/windows/window_functions.h"

// --- TVezGutter
// ---------------------------------------------------------------------------------------------

TVezGutter::TVezGutter(TVezCustomMemo* memo) : memo_(memo), font_(std::make_unique<TFont>())
{
    // The handler is attached after the defaults, so setting them up does not run it.
    font_->SetName("Courier New");
    font_->SetSize(10);
    font_->OnChange = [this](TObject* sender) { GutterFontChanged(sender); };
}

TVezGutter::~TVezGutter() = default;

void TVezGutter::GutterFontChanged(TObject*)
{
    if (FOnChange)
        FOnChange(this);
}

void TVezGutter::InvalidateArea()
{
    if (!memo_ || !memo_->HandleAllocated())
        return;
    const TRect area = FullRect();
    InvalidateRect(memo_->Handle(), &area, false);
}

void TVezGutter::StoreColors(TColor color, TColor colorTo)
{
    FColor = color;
    FColorTo = colorTo;
}

void TVezGutter::SetVisible(bool value)
{
    SetAndInvalidate(FShowGutter, value);
    if (memo_)
        memo_->Invalidate();
}

void TVezGutter::SetGutterWidth(int value)
{
    // Width has to follow gutterWidth_, because FullRect is computed from Width: with Left at 1, a
    // value of 60 puts the right edge at 61.
    gutterWidth_ = value;
    Width = value;
    if (memo_ && !memo_->ComponentState().Contains(csLoading))
        memo_->UpdateLayout();
}

void TVezGutter::SetGutterMargin(int value)
{
    // Raising to the minimum comes before the comparison, so a request for 30 on a margin of 45
    // becomes 45 and ends without a repaint.
    value = std::max(value, 45);
    if (value == gutterMargin_)
        return;
    gutterMargin_ = value;
    if (memo_ && !memo_->ComponentState().Contains(csLoading))
        memo_->Invalidate();
}

void TVezGutter::SetGutterColor(TColor value)
{
    if (value != FColor)
        SetAndInvalidate(FColor, value);
}

void TVezGutter::SetGutterColorTo(TColor value)
{
    SetAndInvalidate(FColorTo, value);
}

void TVezGutter::SetBorderColor(TColor value)
{
    SetAndInvalidate(borderColor_, value);
}

void TVezGutter::SetShowLineNumbers(bool value)
{
    SetAndInvalidate(showLineNumbers_, value);
}

void TVezGutter::SetLineNumberTextColor(TColor value)
{
    if (value != lineNumberTextColor_)
        SetAndInvalidate(lineNumberTextColor_, value);
}

void TVezGutter::SetLineNumberStart(int value)
{
    // An unfit value is dropped, not raised to the limit: -1 leaves the old start in place.
    if (value >= 0 && value != lineNumberStart_)
        SetAndInvalidate(lineNumberStart_, value);
}

void TVezGutter::SetLineNumberAt(int value)
{
    if (value >= 1 && value != lineNumberAt_)
        SetAndInvalidate(lineNumberAt_, value);
}

void TVezGutter::SetNumberSuffix(const std::string& value)
{
    SetAndInvalidate(numberSuffix_, value);
}

void TVezGutter::SetDigitCount(int value)
{
    SetAndInvalidate(digitCount_, value);
}

void TVezGutter::SetShowLeadingZeros(bool value)
{
    SetAndInvalidate(showLeadingZeros_, value);
}

void TVezGutter::SetShowModified(bool value)
{
    SetAndInvalidate(showModified_, value);
}

void TVezGutter::SetModifiedColor(TColor value)
{
    SetAndInvalidate(modifiedColor_, value);
}

void TVezGutter::SetModifiedColorBkg(TColor value)
{
    SetAndInvalidate(modifiedColorBkg_, value);
}

void TVezGutter::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TVezGutter*>(source);
    if (!other)
        return;
    SetDigitCount(other->digitCount_);
    SetFont(other->font_.get());
    SetBorderColor(other->borderColor_);
    // This also sets Width and may lay the memo out, whereas Left, Top, Height, the memo pointer
    // and FOnChange stay the target's own.
    SetGutterWidth(other->gutterWidth_);
    SetGutterMargin(other->gutterMargin_);
    SetGutterColor(other->FColor);
    SetGutterColorTo(other->FColorTo);
    SetLineNumberAt(other->lineNumberAt_);
    SetLineNumberStart(other->lineNumberStart_);
    SetLineNumberTextColor(other->lineNumberTextColor_);
    SetModifiedColorBkg(other->modifiedColorBkg_);
    SetModifiedColor(other->modifiedColor_);
    SetNumberSuffix(other->numberSuffix_);
    SetShowLineNumbers(other->showLineNumbers_);
    SetShowModified(other->showModified_);
    SetVisible(other->FShowGutter);
    SetShowLeadingZeros(other->showLeadingZeros_);
}

// --- TVezActiveLineSettings
// ---------------------------------------------------------------------------------

template <typename T> void TVezActiveLineSettings::SetAndRepaint(T& field, const T& value, bool onlyOnChange)
{
    // With onlyOnChange false, an equal value is stored and repainted all the same.
    if (onlyOnChange && field == value)
        return;
    field = value;
    if (memo_)
        memo_->Invalidate();
}

void TVezActiveLineSettings::SetShowActiveLine(bool value)
{
    SetAndRepaint(showActiveLine_, value, false);
}

void TVezActiveLineSettings::SetShowActiveLineIndicator(bool value)
{
    SetAndRepaint(showActiveLineIndicator_, value);
}

void TVezActiveLineSettings::SetActiveLineColor(TColor value)
{
    SetAndRepaint(activeLineColor_, value);
}

void TVezActiveLineSettings::SetActiveLineTextColor(TColor value)
{
    SetAndRepaint(activeLineTextColor_, value);
}

void TVezActiveLineSettings::SetActiveLineAtCursor(bool value)
{
    if (value == activeLineAtCursor_)
        return;
    activeLineAtCursor_ = value;
    // Takes the cursor line of this moment: with CurY() at 12 this passes 12, and switching off
    // passes -1 for no active line. The field is already set, so code called from here sees the
    // new state.
    if (memo_)
        memo_->SetActiveLine(value ? memo_->CurY() : -1);
    if (memo_)
        memo_->Invalidate();
}

void TVezActiveLineSettings::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TVezActiveLineSettings*>(source);
    if (!other)
        return;
    SetShowActiveLine(other->showActiveLine_);
    SetShowActiveLineIndicator(other->showActiveLineIndicator_);
    SetActiveLineColor(other->activeLineColor_);
    // A differing flag makes this memo's own cursor line active; the other memo's line is not
    // copied.
    SetActiveLineAtCursor(other->activeLineAtCursor_);
    SetActiveLineTextColor(other->activeLineTextColor_);
}
