/*
 * Joins an edit, its up/down button and the options object that holds the number. Button clicks
 * and arrow keys step the options, which hand the new text back through OnSetText; typed text goes
 * the other way, fetched through OnGetText on Enter, on focus loss or, with ExtendedAccept, on
 * each change. The edit keeps no number of its own, so the value and its rules live in the options
 * alone.
 */
#include "controls/skins/controls/spin_edit.h"

#include "controls/skins/controls/edit_button.h"
#include "platform/gui/windows/keys.h"
#include "support/utf8.h"

#include <limits>

namespace {

constexpr int SpinButtonWidth = 14;

} // namespace

TQvSpinEdit::TQvSpinEdit(TComponent* owner)
    : TQvEdit(owner), FSpinButton(new TQvSpinButton(this)),
      FSpinOptions(std::make_unique<TQvSpinEditOptions>())
{
    SetAlignment(taRightJustify);
    FSpinOptions->OnGetText = [this](TObject*, std::string& newText, bool&) { newText = Text(); };
    FSpinOptions->OnSetText = [this](TObject*, const std::string& text) { ShowValueText(text); };
    FSpinButton->SetParent(this);
    FSpinButton->FreeNotification(this);
    FSpinButton->OnUpClick = [this](TObject*) { DoUpClick(); };
    FSpinButton->OnDownClick = [this](TObject*) { DoDownClick(); };
    FSpinButton->SetAlign(alRight);
    FSpinButton->SetWidth(SpinButtonWidth);
    // Does nothing while there is no window; CreateWnd then sets the margins.
    UpdateEditMargins();
    SetText("0");
}

TQvSpinEdit::~TQvSpinEdit()
{
    // Goes first, so that messages and text changes during the rest of the destruction find a null
    // pointer and skip the options.
    FSpinOptions.reset();
    delete FSpinButton;
}

void TQvSpinEdit::Notification(TComponent* component, TOperation operation)
{
    TQvEdit::Notification(component, operation);
    // Covers a button freed by other code: the pointer becomes null and the destructor's delete
    // has nothing to do.
    if (operation == opRemove && component == FSpinButton)
        FSpinButton = nullptr;
}

void TQvSpinEdit::ShowValueText(const std::string& text)
{
    // Text that already matches is not set again, which leaves the caret where it is.
    if (text == Text())
        return;
    const size_t oldLength = Utf8Length(Text());
    SetText(text);
    if (Utf8Length(text) > oldLength)
        SetSelStart(static_cast<int>(oldLength + Utf8Length(FSpinOptions->Prefix())));
}

void TQvSpinEdit::DoUpClick()
{
    FSpinOptions->ValueInc();
}

void TQvSpinEdit::DoDownClick()
{
    FSpinOptions->ValueDec();
}

void TQvSpinEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    TQvEdit::KeyDown(key, shift);
    if (key == VK_UP)
        DoUpClick();
    else if (key == VK_DOWN)
        DoDownClick();
}

void TQvSpinEdit::KeyPress(char32_t& key)
{
    TQvEdit::KeyPress(key);
    if (key == U'\r') {
        key = 0;
        TakeText();
    }
}

void TQvSpinEdit::TakeText()
{
    FSpinOptions->UpdateValueFromText(true);
}

void TQvSpinEdit::Change()
{
    // The options are gone while the edit is being destroyed.
    if (FExtendedAccept && FSpinOptions)
        FSpinOptions->UpdateValueFromText(false);
    TQvEdit::Change();
}

void TQvSpinEdit::Dispatch(TMessage& message)
{
    // The text is read before the base handles the focus loss, so whatever the base sets off finds
    // the value up to date.
    if (message.Msg == WM_KILLFOCUS && FSpinOptions)
        TakeText();
    TQvEdit::Dispatch(message);
}

std::optional<TAccessibleRange> TQvSpinEdit::AccessibleRange() const
{
    // Equal bounds bound nothing.
    const bool bounded = FSpinOptions->MinValue() != FSpinOptions->MaxValue();
    const double highest = std::numeric_limits<double>::max();
    return TAccessibleRange{bounded ? FSpinOptions->MinValue() : -highest,
                            bounded ? FSpinOptions->MaxValue() : highest, FSpinOptions->Increment(),
                            FSpinOptions->Value()};
}

bool TQvSpinEdit::SetAccessibleValue(double value)
{
    if (ReadOnly())
        return false;
    FSpinOptions->SetValue(value);
    return true;
}
