/*
 * Keeps a floating-point value as the edit's text, with no separate number stored: reading parses
 * and clamps the text, setting formats the number into it. Setters that alter the look go through
 * Reshow, which carries the value from the old format to the new one. Formatting, filtering and
 * pasting rules come from the functions of number_edit_text, all given the same format_.
 */
#include "controls/grid/edits6/number_edit6.h"

#include "platform/gui/services/clipboard.h"
#include "platform/system/float_text.h"

#include <cmath>

TGxNumberEdit6::TGxNumberEdit6(TComponent* owner) : TGxEdit6(owner)
{
    // The component's name never becomes the text.
    controlStyle_.Exclude(csSetCaption);
    SetValue(0);
}

void TGxNumberEdit6::SetHideLeadingZeros(bool value)
{
    // The change runs inside Reshow because the current text can only be read with the format that
    // wrote it; for instance, the old unit must still be known to be taken off.
    if (value != format_.HideLeadingZeros)
        Reshow([&] { format_.HideLeadingZeros = value; });
}

void TGxNumberEdit6::SetNumericEditOptions(TGxNumericEditOptions value)
{
    if (value != format_.Options)
        Reshow([&] { format_.Options = value; });
}

void TGxNumberEdit6::SetPrecision(int value)
{
    if (value != format_.Precision)
        Reshow([&] { format_.Precision = value; });
}

void TGxNumberEdit6::SetTextAfter(const std::string& value)
{
    if (value != format_.TextAfter)
        Reshow([&] { format_.TextAfter = value; });
}

std::string TGxNumberEdit6::FormatValue(double value, bool withUnit) const
{
    return FormatNumberValue(format_, value, withUnit);
}

void TGxNumberEdit6::SetValue(double value)
{
    SetText(FormatValue(value, true));
}

double TGxNumberEdit6::GetValue() const
{
    return ReadNumberValue(format_, Text());
}

int TGxNumberEdit6::AsInteger() const
{
    // Rounds the clamped value: in the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(Value()));
}

std::string TGxNumberEdit6::AsString() const
{
    return FloatToStr(Value());
}

void TGxNumberEdit6::AssignValue(const IGxBase& source)
{
    SetAsFloat(source.AsFloat());
}

void TGxNumberEdit6::Assign(const TPersistent* source)
{
    TGxEdit6::Assign(source);
    if (const auto* number = dynamic_cast<const TGxNumberEdit6*>(source)) {
        SetAdjustToRange(number->AdjustToRange());
        SetHideLeadingZeros(number->HideLeadingZeros());
        SetMax(number->Max());
        SetMin(number->Min());
        SetNumericEditOptions(number->NumericEditOptions());
        SetPrecision(number->Precision());
        SetTextAfter(number->TextAfter());
    }
}

void TGxNumberEdit6::RefreshText()
{
    // Not a no-op: with a range of 0 to 10, a typed "12" is read as 10 and written back in the
    // number format.
    SetValue(GetValue());
}

// Pasting puts in the filtered number whatever the paste switch says; a read-only edit takes nothing.
void TGxNumberEdit6::Paste()
{
    if (ReadOnly())
        return;
    // Taken before SetText replaces the text, so that the caret can return to where the selection
    // began.
    const int caret = SelStart();
    const std::string clipboardText = Clipboard()->HasFormat(CF_TEXT) ? Clipboard()->AsText() : "";
    SetText(PasteIntoNumberEdit(format_, {Text(), caret, SelLength()}, clipboardText));
    SetSelStart(caret);
}

void TGxNumberEdit6::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PASTE:
        Paste();
        // Returns without the base class, so the window's own paste does not insert the raw
        // clipboard text as well.
        return;
    case WM_KILLFOCUS:
        // The base class handles the loss of focus first; the text is rewritten after that.
        TGxEdit6::Dispatch(message);
        RefreshText();
        return;
    default:
        TGxEdit6::Dispatch(message);
    }
}
