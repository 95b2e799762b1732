/*
 * Keeps the selected line of a drop-down list and the text of its edit in step, whichever of them
 * moves first. Keys go through SelectItem and raise OnSelect; the wheel, callers and typed text go
 * through SetItemIndex, which stays silent. SelectItem stores the index and writes the text under
 * updatingIndex_, so that Change and SetItemIndex ignore the combo box's own writing. DrawItem
 * paints a list item in up to three steps, chosen by drawingOptions_.
 */
#include "controls/grid/edits6/combo_box6.h"

#include "controls/grid/paint/flag_scope.h"
#include "controls/grid/paint/text_drawing.h"

TGxComboBox6::TGxComboBox6(TComponent* owner)
    : TGxDropDownEdit6(owner), items_(std::make_unique<TGxStringList>())
{
    items_->OnChange = [this](TObject*) { DoItemsChange(); };
}

TGxComboBox6::~TGxComboBox6()
{
    // The handler captures this, and items_ is destroyed only after this body: a change raised
    // then must not reach DoItemsChange.
    items_->OnChange = nullptr;
}

std::string TGxComboBox6::GetDisplayText(int index) const
{
    const std::string line = items_->Strings(index);
    // Only the first "=" splits the line: "a=b=c" shows "a" in dmNameList and "b=c" in
    // dmValueList. dmIndentList takes the value branch too.
    const size_t equals = line.find('=');
    if (displayMode_ == dmDefault || equals == std::string::npos)
        return line;
    return displayMode_ == dmNameList ? line.substr(0, equals) : line.substr(equals + 1);
}

void TGxComboBox6::WriteText(const std::string& text)
{
    const TFlagScope updating(updatingIndex_);
    SetText(text);
}

// --- selection ---------------------------------------------------------------------------------------------

void TGxComboBox6::SetItemIndex(int value)
{
    if (updatingIndex_)
        return;
    // Clearing leaves the text alone, because Change comes here with -1 while the user types
    // something that matches no line.
    if (value == -1 && itemIndex_ != -1) {
        itemIndex_ = -1;
        if (PopupControl())
            PopupControl()->SyncSelection();
        Invalidate();
        return;
    }
    SelectItem(value, false);
}

void TGxComboBox6::SelectItem(int index, bool notify)
{
    if (index < 0 || index >= Count() || index == itemIndex_)
        return;
    // The index is stored before the text is written, so code run by the text change already reads
    // the new one. DoSelect comes last, when text and list agree.
    itemIndex_ = index;
    WriteText(GetDisplayText(index));
    if (DroppedDown() && PopupControl()) {
        PopupControl()->SyncSelection();
        Invalidate();
    }
    if (notify)
        DoSelect();
}

void TGxComboBox6::DoItemsChange()
{
    // The old index may now mean another line or none. Text in the dsDropDown style is kept.
    itemIndex_ = -1;
    if (Style() == dsDropDownList)
        WriteText("");
}

// A text of the user's selects the line it equals (any letter case) in the default display, else nothing.
void TGxComboBox6::Change()
{
    TGxDropDownEdit6::Change();
    if (updatingIndex_)
        return;
    // With a line "Apple" not yet selected, typing "apple" selects it and SelectItem rewrites the
    // text as "Apple".
    SetItemIndex(displayMode_ == dmDefault ? items_->IndexOf(Text()) : -1);
}

// --- the list ----------------------------------------------------------------------------------------------

TGxPopupControl6* TGxComboBox6::CreatePopupControl()
{
    return new TGxStringsPopupControl6(this);
}

TCanvas* TGxComboBox6::ListCanvas() const
{
    return PopupControl() ? PopupControl()->Canvas() : nullptr;
}

bool TGxComboBox6::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas* canvas = ListCanvas();
    if (!canvas)
        return true;
    // This step also sets the font colour; without it the content is drawn in whatever colour the
    // canvas font has.
    if (drawingOptions_.Contains(ItemDrawing::doBackground)) {
        const bool selected = state.Contains(odSelected);
        canvas->Font()->SetColor(selected ? selectionTextColor_ : clWindowText);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(selected ? selectionColor_ : Color());
        canvas->FillRect(rect);
    }
    if (drawingOptions_.Contains(ItemDrawing::doContent))
        DrawItemContent(index, rect, state);
    if (drawingOptions_.Contains(ItemDrawing::doCustom))
        DoDrawItem(index, rect, state);
    return true;
}

void TGxComboBox6::DrawItemContent(int index, const TRect& rect, TOwnerDrawState)
{
    TRect text = rect;
    text.Left += 2;
    DrawTextInRect(*ListCanvas(), text, itemsAlignment_, taVerticalCenter, GetDisplayText(index),
                   TextWrap::twNone, false);
}

void TGxComboBox6::DoDrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    if (OnDrawItem)
        OnDrawItem(ListCanvas(), index, rect, state);
}

// --- keys and the wheel ------------------------------------------------------------------------------------

void TGxComboBox6::KeyDown(uint16_t& key, TShiftState shift)
{
    TGxDropDownEdit6::KeyDown(key, shift);
    // The inherited method has already used Alt+Up and Alt+Down to toggle the list; they must not
    // move the selection as well.
    if (shift.Contains(ssAlt))
        return;
    switch (key) {
    case VK_END:
        SelectItem(Count() - 1, true);
        break;
    case VK_HOME:
        SelectItem(0, true);
        break;
    case VK_UP:
        // At index 0 this asks for -1, which SelectItem rejects, so the first line stays selected.
        // Down with no selection asks for 0, the first line.
        SelectItem(itemIndex_ - 1, true);
        break;
    case VK_DOWN:
        SelectItem(itemIndex_ + 1, true);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (DroppedDown() && PopupControl())
            PopupControl()->HandleKey(key, shift);
        break;
    }
}

// While the list is down a notch scrolls it a line; otherwise, while the box has the keyboard, it moves the
// selection (without OnSelect). A box the pointer only passes over keeps its choice.
void TGxComboBox6::WheelStep(int step)
{
    if (auto* list = dynamic_cast<TGxListPopupControl6*>(PopupControl()); list && DroppedDown()) {
        if (step > 0)
            list->ScrollDown();
        else
            list->ScrollUp();
        return;
    }
    // The lower bound is tested here because SetItemIndex takes -1 as a request to clear; past the
    // last line SelectItem refuses by itself.
    if (Focused() && itemIndex_ + step >= 0)
        SetItemIndex(itemIndex_ + step);
}

bool TGxComboBox6::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxDropDownEdit6::DoMouseWheelDown(shift, mousePos);
    WheelStep(1);
    return handled;
}

bool TGxComboBox6::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    const bool handled = TGxDropDownEdit6::DoMouseWheelUp(shift, mousePos);
    WheelStep(-1);
    return handled;
}
