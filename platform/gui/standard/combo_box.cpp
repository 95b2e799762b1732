/*
 * Implements a combo box that draws its own face and answers the CB_ messages itself, with an edit
 * for the editable styles and a list window that is either permanent (csSimple) or built at each
 * drop-down. Messages pass through Dispatch and then DefaultHandler, where ComboMessage shares
 * them out. Keys, clicks, the wheel and typed letters end in ChooseItem, which sets itemIndex_ and
 * sends CBN_SELCHANGE; Notify brings such codes back as CN_COMMAND, and Notified turns them into
 * events. The parts share itemIndex_, the items and canvas_, and settingText_ keeps text set by
 * the program from counting as typing.
 */
#include "platform/gui/standard/combo_box.h"

#include "platform/gui/forms/drop_down_lists.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/text_metrics.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/list_items_accessible.h"
#include "platform/gui/standard/text_editing.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

#include "support/system_colors.h"
#include "support/utf8.h"

#include <algorithm>
#include <cstring>

// --- the items ---------------------------------------------------------------------------------------------

class TCustomComboBox::TComboItems : public TStringList
{
public:
    explicit TComboItems(TCustomComboBox& combo) : combo_(combo) {}

protected:
    void Changed() override
    {
        TStringList::Changed();
        // While an update batch is open the box is not told of the single changes, so filling a
        // long list does not repaint it for each item.
        if (UpdateCount() == 0)
            combo_.ItemsChanged();
    }

private:
    TCustomComboBox& combo_;
};

// --- the edit part -----------------------------------------------------------------------------------------

// The edit of the editable faces. Its keys go through the combo box's key handling first, and the form sees
// the combo box, not the edit, as the control with the focus.
class TCustomComboBox::TComboEdit : public TCustomEdit
{
public:
    explicit TComboEdit(TCustomComboBox& combo) : TCustomEdit(&combo), combo_(combo)
    {
        // PlaceParts alone decides the size of the edit, so it must not size itself. It is no tab
        // stop because Tab reaches the box, which passes the focus on in WM_SETFOCUS.
        SetBorderStyle(bsNone);
        SetAutoSize(false);
        SetTabStop(false);
        SetParentColor(true);
    }

    void WndProc(TMessage& message) override
    {
        // Until the combo box holds it (while it is built), the edit handles its messages alone.
        if (combo_.edit_ == this)
            combo_.EditWndProc(message);
        else
            EditDefault(message);
    }
    void EditDefault(TMessage& message) { TCustomEdit::WndProc(message); }
    // The face a reader reads is the combo box's.
    std::string AccessibleName() const override { return combo_.AccessibleName(); }

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override { combo_.KeyDown(key, shift); }
    void KeyPress(char32_t& key) override { combo_.KeyPress(key); }
    void KeyUp(uint16_t& key, TShiftState shift) override { combo_.KeyUp(key, shift); }
    void Change() override { combo_.EditTextChanged(); }

    unsigned DialogCode() const override
    {
        // With the list down the edit asks for all keys, so that Enter and Escape reach
        // NavigationKey instead of working the form's default and cancel buttons.
        return TCustomEdit::DialogCode() | (combo_.DroppedDown() ? DLGC_WANTALLKEYS : 0);
    }

    void Dispatch(TMessage& message) override
    {
        switch (message.Msg) {
        case WM_SETFOCUS:
            controlState_.Include(csFocusing);
            TCustomEdit::Dispatch(message);
            controlState_.Exclude(csFocusing);
            if (TCustomForm* form = GetParentForm(this))
                form->SetFocusedControl(&combo_);
            return;
        case WM_KILLFOCUS:
            // The box's own WM_KILLFOCUS leaves the list open while the edit has the focus, so in
            // the editable faces it is this branch that closes the list when the keyboard goes
            // elsewhere.
            TCustomEdit::Dispatch(message);
            combo_.ShowList(false);
            // A box without the keyboard shows the start of its text, not the end typing scrolled to;
            // the caret stays for the keyboard's return.
            ShowTextStart();
            return;
        case CM_WANTSPECIALKEY: {
            const uint16_t key = TKeyView(message).Key();
            // Enter and Escape are claimed only while the list is down; with it closed they stay
            // with the form.
            message.Result = combo_.DroppedDown() && (key == VK_RETURN || key == VK_ESCAPE);
            return;
        }
        case CN_KEYDOWN:
            if (combo_.CloseListOnEscape(message))
                return;
            TCustomEdit::Dispatch(message);
            return;
        default:
            TCustomEdit::Dispatch(message);
        }
    }

private:
    TCustomComboBox& combo_;
};

// --- the list ----------------------------------------------------------------------------------------------

// The items in a window of their own: below the face while dropped down (a window that never takes the
// focus), or inside the combo box for csSimple.
class TCustomComboBox::TComboList : public TCustomControl
{
public:
    TComboList(TCustomComboBox& combo, bool popup) : TCustomControl(&combo), combo_(combo), popup_(popup)
    {
        hot_ = combo.itemIndex_;
    }

    int Hot() const { return hot_; }
    // The index is limited to the items, with -1 for none: of 3 items, 7 becomes 2, and an empty
    // list gives -1. Accessibility children count from 1, since 0 stands for the list itself,
    // hence index + 1 in the event.
    void SetHot(int index)
    {
        index = std::clamp(index, -1, combo_.items_->Count() - 1);
        if (index == hot_)
            return;
        hot_ = index;
        ShowItem(index);
        Invalidate();
        // A reader follows the item the keys or the pointer reached in the dropped-down list.
        if (popup_ && index >= 0 && HandleAllocated())
            NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, Handle(), index + 1);
    }

    // A list to a reader, named as its combo box, whose items are pressed as a click chooses them.
    int AccessibleRole() const override { return ROLE_SYSTEM_LIST; }
    std::string AccessibleName() const override { return combo_.AccessibleName(); }
    std::shared_ptr<TControlAccObject> CreateAccessibleObject() override
    {
        return std::make_shared<TListAccObject>(
            this,
            TListItems{[this] { return combo_.items_->Count(); },
                       [this](int index) { return combo_.items_->Strings(index); },
                       [this](int index) { return index == hot_; },
                       [this](int index) { return ItemRect(index); }, [this](int index) { Choose(index); }});
    }

    // An empty list still opens with room for one row. With a drop-down count of 8, 20 items show
    // 8 rows, 3 items show 3 and none shows 1.
    int VisibleCount() const { return std::max(1, std::min(combo_.items_->Count(), combo_.dropDownCount_)); }

    // The height of the window that shows the first rows items, its border included.
    int WindowHeight(int rows) const
    {
        // Rows are added up one by one because their heights may differ. Three rows of 16 with a
        // border of 1 give 48 + 2 = 50; without items one ordinary row is taken, 16 + 2 = 18.
        int height = 0;
        for (int i = 0; i < std::min(rows, combo_.items_->Count()); ++i)
            height += combo_.ItemHeightOf(i);
        return std::max(height, combo_.ItemHeightOf(-1)) + 2 * GetSystemMetrics(SM_CYBORDER);
    }

    void ShowItem(int index)
    {
        if (index < 0)
            return;
        if (index < top_)
            top_ = index;
        // The top moves a row at a time, since the number of rows that fit depends on which row is
        // first. RowsFitting is at least 1, so the loop ends at the latest when index itself is
        // the top row.
        while (index >= top_ + RowsFitting())
            ++top_;
        UpdateBar();
    }

    void UpdateBar()
    {
        if (!HandleAllocated() || !(GetWindowLong(Handle(), GWL_STYLE) & WS_VSCROLL))
            return;
        TScrollInfo info;
        // SIF_DISABLENOSCROLL greys the bar instead of hiding it when all rows fit, so the client
        // width stays the same. With 20 items and 8 rows the range is 0 to 19 with a page of 8,
        // which makes 12 the last position, the same limit as in ScrollTo.
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        info.nMax = std::max(0, combo_.items_->Count() - 1);
        info.nPage = static_cast<unsigned>(RowsFitting());
        info.nPos = top_;
        SetScrollInfo(Handle(), SB_VERT, info, true);
    }

    void ScrollTo(int top)
    {
        top = std::clamp(top, 0, std::max(0, combo_.items_->Count() - RowsFitting()));
        if (top == top_)
            return;
        top_ = top;
        UpdateBar();
        Invalidate();
    }

    // The item's row in client coordinates; rows above the first shown lie above the top.
    TRect ItemRect(int index) const
    {
        // Only one of the two loops runs. With rows of 16 and item 2 at the top, item 4 starts at
        // 32 and item 0 at -32.
        int y = 0;
        for (int i = top_; i < index; ++i)
            y += combo_.ItemHeightOf(i);
        for (int i = index; i < top_; ++i)
            y -= combo_.ItemHeightOf(i);
        return {0, y, ClientWidth(), y + combo_.ItemHeightOf(index)};
    }

    // The user's click on an item.
    void Choose(int item)
    {
        // The selection comes first because ShowList(false) frees this very list. Nothing may
        // touch its members after that call, and Dispatch returns straight after Choose for the
        // same reason.
        combo_.SelectByUser(item);
        if (popup_)
            combo_.ShowList(false);
    }

    int ItemAt(TPoint p) const
    {
        if (p.X < 0 || p.X >= ClientWidth() || p.Y < 0)
            return -1;
        // A row owns its first pixel but not the one after its last: with rows of 16, y = 15 is
        // the first row shown and y = 16 the second. Below the last item the answer is -1.
        int y = 0;
        for (int i = top_; i < combo_.items_->Count(); ++i) {
            y += combo_.ItemHeightOf(i);
            if (p.Y < y)
                return i;
        }
        return -1;
    }

protected:
    void CreateParams(TCreateParams& params) override
    {
        TCustomControl::CreateParams(params);
        params.Style |= WS_BORDER;
        if (popup_) {
            // As a popup the list can reach beyond the box and its form. The combo box becomes its
            // owner, which keeps it above the form's window.
            params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
            params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
            params.WndParent = combo_.Handle();
            params.WindowClass.style |= CS_DROPSHADOW;
        }
        // A dropped-down list scrolls when it holds more items than it shows, also when it was shortened
        // to stay on the screen.
        if (!popup_ || WindowHeight(combo_.items_->Count()) > Height())
            params.Style |= WS_VSCROLL;
    }

    void Paint() override
    {
        TCanvas& canvas = *Canvas();
        canvas.Brush()->SetColor(combo_.Color());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(ClientRect());
        // Items are drawn on the combo box's canvas, the one DrawItem uses, so for the length of
        // this painting that canvas is bound to the list's. The font is set after binding, for the
        // list's drawing surface.
        TCanvasBinding binding(*combo_.canvas_, &canvas);
        combo_.canvas_->SetFont(combo_.Font());
        int y = 0;
        for (int i = top_; i < combo_.items_->Count() && y < ClientHeight(); ++i) {
            const int height = combo_.ItemHeightOf(i);
            const TRect rect{0, y, ClientWidth(), y + height};
            TOwnerDrawState state;
            // The highlight follows hot_, not itemIndex_, so it can run ahead of the selection
            // while the pointer moves over the list.
            if (i == hot_)
                state = {odSelected, odFocused};
            if (!combo_.EffectiveEnabled())
                state.Include(odDisabled);
            combo_.DrawItem(i, rect, state);
            y += height;
        }
    }

    void Dispatch(TMessage& message) override
    {
        switch (message.Msg) {
        case WM_MOUSEMOVE:
            // Off the rows the last hot item stays, so the highlight does not vanish when the
            // pointer slips into the empty space.
            if (const int item = ItemAt(TMouseView(message).Pos); item >= 0)
                SetHot(item);
            break;
        case WM_LBUTTONUP:
            if (const int item = ItemAt(TMouseView(message).Pos); item >= 0) {
                Choose(item);
                return;
            }
            break;
        case WM_LBUTTONDBLCLK:
            if (!popup_)
                combo_.Notify(CBN_DBLCLK);
            break;
        case WM_VSCROLL:
            Scroll(TScrollView(message).Code);
            return;
        case WM_MOUSEACTIVATE:
            // A click must not activate the list window: the box would lose the focus, and its
            // WM_KILLFOCUS would close the list before the button's release could choose an item.
            message.Result = MA_NOACTIVATE;
            return;
        case WM_SIZE:
            UpdateBar();
            break;
        }
        TCustomControl::Dispatch(message);
    }

    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override
    {
        if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos))
            return true;
        // One notch scrolls three rows. Multiplying before dividing keeps finer wheels working: a
        // delta of 40 gives 3 * 40 / 120 = 1 row. The message counts as handled even at the ends,
        // so nothing behind the list scrolls.
        ScrollTo(top_ - 3 * wheelDelta / WHEEL_DELTA);
        return true;
    }

private:
    int RowsFitting() const
    {
        // Counts the whole rows from top_ on. In a client height of 50 with rows of 16, three fit
        // (48) and the fourth would end at 64. A single row taller than the window still counts as
        // one, which ShowItem and the page size rely on.
        int rows = 0;
        int y = 0;
        for (int i = top_; i < combo_.items_->Count(); ++i) {
            y += combo_.ItemHeightOf(i);
            if (y > ClientHeight() && rows > 0)
                break;
            ++rows;
        }
        return std::max(1, rows);
    }

    void Scroll(unsigned code)
    {
        // SB_ENDSCROLL only reports that scrolling has stopped and carries no new position.
        if (code != SB_ENDSCROLL)
            ScrollTo(
                ScrollCodePosition(Handle(), SB_VERT, code, top_, 1, RowsFitting(), combo_.items_->Count()));
    }

    TCustomComboBox& combo_;
    // Fixed for the life of the list, so CreateParts builds a new one when the style changes.
    bool popup_;
    // The highlighted row, -1 for none. It starts at the box's selection and becomes the selection
    // only through Choose.
    int hot_ = -1;
    // The index of the first row shown; row positions, hit tests and the scroll bar are all
    // reckoned from it.
    int top_ = 0;
};

// --- the combo box -----------------------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TComboItems>(*this)), canvas_(std::make_unique<TCanvas>())
{
    controlStyle_ = {csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight, csReflector};
    SetBounds(0, 0, 145, ItemHeightOf(-1) + 8);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    CreateParts();
}

TCustomComboBox::~TCustomComboBox() = default;

TStrings* TCustomComboBox::Items() const
{
    return items_.get();
}

void TCustomComboBox::SetItems(const TStrings* items)
{
    items_->Assign(items);
}

TCustomEdit* TCustomComboBox::EditControl() const
{
    return edit_;
}

TWinControl* TCustomComboBox::ListControl() const
{
    return list_;
}

bool TCustomComboBox::Focused() const
{
    // The box counts as focused while its edit has the keyboard. Clicks, the wheel and
    // SetItemIndex ask here, so they need not tell the two windows apart.
    return TWinControl::Focused() || (edit_ && edit_->Focused());
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == style_)
        return;
    // The list has to close while the old style still holds. Once style_ is csSimple, ShowList
    // returns at once, and the program would get no CBN_CLOSEUP for the list it saw open.
    ShowList(false);
    style_ = value;
    CreateParts();
    if (style_ != csSimple)
        SetHeight(ItemHeightOf(-1) + 8);
    RecreateWnd();
    PlaceParts();
}

void TCustomComboBox::SetItemIndex(int value)
{
    // An index outside the items means no selection. No CBN_SELCHANGE goes out from here;
    // ChooseItem adds it for choices made by the user.
    if (value < 0 || value >= items_->Count())
        value = -1;
    itemIndex_ = value;
    if (edit_) {
        // Without the raised counter the edit's change would run EditTextChanged, which looks the
        // text up again and sends CBN_EDITCHANGE. With the items "A" and "a", setting index 1
        // would then end at 0, the first match.
        ++settingText_;
        edit_->SetText(value >= 0 ? items_->Strings(value) : std::string());
        --settingText_;
        edit_->SelectAll();
        if (!Focused())
            edit_->ShowTextStart();
    }
    if (list_)
        list_->SetHot(value);
    Invalidate();
    NotifyAccessibleChange(EVENT_OBJECT_VALUECHANGE);
}

void TCustomComboBox::SetSorted(bool value)
{
    if (value == sorted_)
        return;
    sorted_ = value;
    // Sorting moves the items, so the selection is found again by its text: with "b", "a" and
    // index 0, the sorted list has "b" at 1.
    const std::string selected = itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string();
    items_->SetSorted(value);
    if (!selected.empty())
        itemIndex_ = items_->IndexOf(selected);
}

void TCustomComboBox::SetItemHeight(int value)
{
    if (value <= 0 || value == itemHeight_)
        return;
    itemHeight_ = value;
    if (style_ != csSimple)
        SetHeight(value + 8);
    PlaceParts();
    Invalidate();
}

bool TCustomComboBox::DroppedDown() const
{
    // The drop-down list exists only while it is open, so the pointer itself is the state. The
    // permanent list of csSimple does not count as dropped down.
    return list_ && style_ != csSimple;
}

void TCustomComboBox::SetDroppedDown(bool value)
{
    // Going through the message gives the property and a program that sends CB_SHOWDROPDOWN the
    // same path, by way of ListMessage to ShowList.
    Perform(CB_SHOWDROPDOWN, value, 0);
}

void TCustomComboBox::SetMaxLength(int value)
{
    // The limit is kept in the box as well, because CreateParts gives it to an edit that is built
    // later. Negative values become 0.
    maxLength_ = std::max(0, value);
    if (edit_)
        edit_->SetMaxLength(maxLength_);
}

void TCustomComboBox::SetCharCase(TEditCharCase value)
{
    charCase_ = value;
    if (edit_)
        edit_->SetCharCase(value);
}

int TCustomComboBox::ItemHeightOf(int index)
{
    // An itemHeight_ of 0 means the font's line height. Index -1 asks for the ordinary height,
    // without the program's measuring. The result is at least 1, so sums over rows always advance.
    int height = itemHeight_ > 0 ? itemHeight_ : MakeFontMeasurer(*Font())->LineHeight();
    if (style_ == csOwnerDrawVariable && index >= 0)
        MeasureItem(index, height);
    return std::max(1, height);
}

int TCustomComboBox::ButtonWidth() const
{
    // With 0 for csSimple, placing and width sums need no case of their own for a box without a
    // button.
    return style_ == csSimple ? 0 : GetSystemMetrics(SM_CXVSCROLL);
}

int TCustomComboBox::WidestItemWidth() const
{
    const TTextMetrics metrics(*Font());
    int widest = 0;
    for (int i = 0; i < items_->Count(); ++i)
        widest = std::max(widest, metrics.Width(Utf8ToUtf32(items_->Strings(i))));
    return widest;
}

int TCustomComboBox::WidthShowing(int textWidth) const
{
    // The window's borders are what its width has beyond the client area. For a list face with
    // borders of 4, a text of 100 and a button of 17, the sum is 4 + 1 + 2 + 100 + 2 + 1 + 17 =
    // 127.
    const int frame = Width() - ClientWidth();
    if (!edit_) // the item in the face, drawn 2 pixels into its rectangle 1 pixel inside the client area
        return frame + 1 + 2 + textWidth + 2 + 1 + ButtonWidth();
    const LRESULT margins = edit_->Perform(EM_GETMARGINS, 0, 0);
    // EM_GETMARGINS packs the left margin in the low word and the right one in the high word.
    const int inside = LOWORD(static_cast<uintptr_t>(margins)) + HIWORD(static_cast<uintptr_t>(margins));
    // The edit stands 1 pixel inside the client area; its caret takes a pixel after the text.
    return frame + 1 + inside + textWidth + 1 + 1 + ButtonWidth();
}

int TCustomComboBox::ListWidthForItems() const
{
    // The width of the text says nothing about what a program draws itself. With 0, ShowList falls
    // back on the box's width and the width set by message.
    if (OwnerDrawn())
        return 0;
    // Items are drawn 2 pixels into the list, whose border and scroll bar take their room.
    const int rows = std::max(1, std::min(items_->Count(), dropDownCount_));
    const int bar = items_->Count() > rows ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // With borders of 1, a widest item of 100 and a scroll bar of 17, the list needs 2 + 2 + 100 +
    // 2 + 17 = 123 pixels.
    return 2 * GetSystemMetrics(SM_CXBORDER) + 2 + WidestItemWidth() + 2 + bar;
}

std::string TCustomComboBox::GetText() const
{
    // In an editable face the text may be one that names no item, so the edit is asked and not the
    // selection.
    if (edit_)
        return edit_->Text();
    return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string();
}

// --- parts -------------------------------------------------------------------------------------------------

void TCustomComboBox::CreateParts()
{
    // Read before the parts change: when a list face becomes editable, the new edit starts with
    // the text of the selected item.
    const std::string text = GetText();
    if (Editable() && !edit_) {
        edit_ = new TComboEdit(*this);
        edit_->SetMaxLength(maxLength_);
        edit_->SetCharCase(charCase_);
        ++settingText_;
        edit_->SetText(text);
        --settingText_;
        edit_->SetParent(this);
    } else if (!Editable() && edit_) {
        edit_->Free();
        edit_ = nullptr;
    }
    // The old list goes in any case, since a list cannot change between popup and child window.
    // Outside csSimple the next one is built by ShowList.
    if (list_) {
        list_->Free();
        list_ = nullptr;
    }
    if (style_ == csSimple) {
        list_ = new TComboList(*this, false);
        list_->SetParent(this);
    }
    PlaceParts();
}

void TCustomComboBox::PlaceParts()
{
    const TRect client = ClientRect();
    // In csSimple the face takes one row and 4 pixels, and the list gets the rest of the height.
    // Elsewhere the face is the whole client area. A client area of 141 by 20 with a button of 17
    // gives an edit of 122 by 18 at 1, 1; sizes too small for that stop at 0.
    const int faceHeight = style_ == csSimple ? ItemHeightOf(-1) + 4 : client.Height();
    if (edit_)
        edit_->SetBounds(1, 1, std::max(0, client.Width() - ButtonWidth() - 2), std::max(0, faceHeight - 2));
    if (list_ && style_ == csSimple)
        list_->SetBounds(0, faceHeight, client.Width(), std::max(0, client.Height() - faceHeight));
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WinClassName = "COMBOBOX";
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    PlaceParts();
}

void TCustomComboBox::ShowList(bool show)
{
    if (style_ == csSimple || show == DroppedDown())
        return;
    if (!show) {
        // list_ is cleared before the list is freed, so any message that arrives meanwhile already
        // finds the box closed and cannot free it twice. CBN_CLOSEUP goes out last, when
        // DroppedDown is false.
        TComboList* list = list_;
        list_ = nullptr;
        list->Free();
        Invalidate();
        Notify(CBN_CLOSEUP);
        return;
    }
    if (!HandleAllocated() || !Showing())
        return;
    // Sent before anything is measured, so that a handler can fill the items at this moment; the
    // selection to go back to, the width and the row count are all read afterwards.
    Notify(CBN_DROPDOWN);
    search_.Reset();
    indexWhenDropped_ = itemIndex_;
    list_ = new TComboList(*this, true);
    const TSize size{std::max({Width(), droppedWidth_, ListWidthForItems()}),
                     list_->WindowHeight(list_->VisibleCount())};
    TRect face;
    GetWindowRect(Handle(), face);
    const TRect place = PlaceDropDownOnScreen(face, size, ItemHeightOf(items_->Count() > 0 ? 0 : -1));
    // The bounds must be set before the window is created: the list's CreateParams compares its
    // height with that of all items to decide on a scroll bar.
    list_->SetBounds(place.Left, place.Top, place.Width(), place.Height());
    list_->HandleNeeded();
    // The list's constructor sets its hot item without scrolling, so a selection far down would
    // otherwise open out of sight.
    list_->ShowItem(itemIndex_);
    ShowWindow(list_->Handle(), SW_SHOWNOACTIVATE);
    Invalidate();
}

// Closes the dropped-down list with the keyboard: Enter keeps the item chosen in it (CBN_SELENDOK), Escape
// goes back to the item chosen when it opened (CBN_SELENDCANCEL), which the program hears as a selection.
void TCustomComboBox::EndListChoice(bool accept)
{
    // Keys in the open list have already moved the selection through SelectByUser, so accepting
    // has nothing left to set and only cancelling changes the item.
    if (!accept)
        ChooseItem(indexWhenDropped_);
    Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    ShowList(false);
}

// Esc in the open list, from the face or its edit, goes back to the item chosen when it opened, before the
// form can take the key as a shortcut (Esc commands that close windows).
bool TCustomComboBox::CloseListOnEscape(TMessage& message)
{
    // The leading :: calls the free function of the same name; without it the name would mean this
    // member.
    return ::CloseListOnEscape(message, DroppedDown(), [this] { EndListChoice(false); });
}

// --- selection and text ------------------------------------------------------------------------------------

void TCustomComboBox::SelectByUser(int index)
{
    // A click, an arrow key or the wheel ends the typed search, so the next letter starts a new
    // one.
    search_.Reset();
    if (index >= 0 && index < items_->Count())
        ChooseItem(index);
}

// The user's choice of an item (-1: none): the program hears CBN_SELCHANGE when it is another than before.
void TCustomComboBox::ChooseItem(int index)
{
    if (index == itemIndex_)
        return;
    SetItemIndex(index);
    Notify(CBN_SELCHANGE);
}

void TCustomComboBox::ItemsChanged()
{
    // A selection past the end is dropped, while the list's highlight moves to the last item: when
    // 3 items remain, a selection of 5 becomes -1 and a highlight of 5 becomes 2.
    if (itemIndex_ >= items_->Count())
        itemIndex_ = -1;
    if (list_) {
        list_->SetHot(std::min(list_->Hot(), items_->Count() - 1));
        list_->UpdateBar();
        list_->Invalidate();
    }
    Invalidate();
}

// Text typed in the edit part selects the item it names, if any.
void TCustomComboBox::EditTextChanged()
{
    // settingText_ is a count and not a flag, so nested settings by the program stay silent until
    // the outermost one is done.
    if (settingText_ > 0)
        return;
    const std::string text = edit_->Text();
    // The whole text must match, in either case, and the first match wins: "red" finds "Red", but
    // "re" leaves the selection at -1.
    itemIndex_ = -1;
    for (int i = 0; i < items_->Count(); ++i)
        if (SameTextIgnoreCase(items_->Strings(i), text)) {
            itemIndex_ = i;
            break;
        }
    if (list_)
        list_->SetHot(itemIndex_);
    NotifyAccessibleChange(EVENT_OBJECT_VALUECHANGE);
    Notify(CBN_EDITCHANGE);
}

void TCustomComboBox::Notify(unsigned code)
{
    // The box sends itself the form in which a parent reflects WM_COMMAND, with the code in the
    // high word, so Dispatch treats it like a control's own notification.
    Perform(CN_COMMAND, MAKEWPARAM(0, static_cast<int>(code)),
            reinterpret_cast<LPARAM>(HandleAllocated() ? Handle() : nullptr));
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // A program that sets only OnChange hears choices from the list there too; with OnSelect set,
    // OnChange is left to typed text.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    // The caller must have bound canvas_ first, as Paint and the list's Paint do.
    TCanvas& canvas = *canvas_;
    if (OwnerDrawn() && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    const bool selected = state.Contains(odSelected);
    canvas.Brush()->SetColor(selected ? clHighlight : Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(rect);
    // The background is filled before this test, so a face without a selection is cleared and
    // merely gets no text.
    if (index < 0 || index >= items_->Count())
        return;
    SetBkMode(canvas, TRANSPARENT);
    // Disabled comes before selected, so a disabled box shows grey text even on a highlighted row.
    SetTextColor(canvas, state.Contains(odDisabled) ? clGrayText
                         : selected                 ? clHighlightText
                                                    : Font()->Color());
    canvas.TextOut(rect.Left + 2, rect.Top, items_->Strings(index));
}

void TCustomComboBox::MeasureItem(int index, int& height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, index, height);
}

// --- keys --------------------------------------------------------------------------------------------------

void TCustomComboBox::KeyDown(uint16_t& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    // The program's handler runs first and can swallow the key by setting it to 0. A key that
    // worked the list is zeroed in turn, so the edit does not also move its caret.
    if (key != 0 && NavigationKey(key, shift))
        key = 0;
}

void TCustomComboBox::KeyPress(char32_t& key)
{
    TWinControl::KeyPress(key);
}

// Keys that work the list: arrows, pages, F4 and Alt+arrows, Enter and Escape while dropped down.
bool TCustomComboBox::NavigationKey(uint16_t key, TShiftState shift)
{
    const bool alt = shift.Contains(ssAlt);
    // Alt+F4 is left alone, since it closes the window. In csSimple these keys count as used
    // although there is nothing to open.
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (style_ != csSimple)
            ShowList(!DroppedDown());
        return true;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && DroppedDown()) {
        EndListChoice(key == VK_RETURN);
        return true;
    }
    const int count = items_->Count();
    const int page = list_ ? list_->VisibleCount() : dropDownCount_;
    int target = itemIndex_;
    switch (key) {
    case VK_UP:
        target = itemIndex_ < 0 ? 0 : itemIndex_ - 1;
        break;
    case VK_DOWN:
        target = itemIndex_ + 1;
        break;
    case VK_PRIOR:
        target = itemIndex_ - page;
        break;
    case VK_NEXT:
        target = itemIndex_ + page;
        break;
    case VK_HOME:
    case VK_END:
        // In an editable face Home and End belong to the caret in the text.
        if (Editable())
            return false;
        target = key == VK_HOME ? 0 : count - 1;
        break;
    default:
        return false;
    }
    // Targets may lie outside the items and are brought back here: with 20 items and a page of 8,
    // Page Up from 5 aims at -3 and lands on 0, and Page Down from 15 aims at 23 and lands on 19.
    if (count > 0)
        SelectByUser(std::clamp(target, 0, count - 1));
    return true;
}

// Typed characters in a list face find the item that starts with them.
void TCustomComboBox::IncrementalSearch(char32_t ch)
{
    const int found =
        search_.Type(ch, itemIndex_, items_->Count(), [this](int index) { return items_->Strings(index); });
    if (found < 0)
        return;
    // ChooseItem is called directly because SelectByUser would reset search_ and lose the letters
    // typed so far.
    ChooseItem(found);
    // ChooseItem does nothing when the found item is already selected, yet the pointer may have
    // moved the highlight away from it.
    if (list_)
        list_->SetHot(found);
}

// The wheel steps a box that has the keyboard or its list down. A closed box the pointer only passes over
// leaves the wheel to its parent, so that a panel scrolled with the wheel goes on scrolling under it.
bool TCustomComboBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TWinControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    if (!Focused() && !DroppedDown())
        return false;
    // Turning the wheel away from the user is positive and goes up the list: a delta of -240 moves
    // two items down. Less than a whole notch gives 0 and is left to the parent.
    const int notches = wheelDelta / WHEEL_DELTA;
    if (notches == 0 || items_->Count() == 0)
        return false;
    SelectByUser(std::clamp(itemIndex_ - notches, 0, items_->Count() - 1));
    return true;
}

// --- messages ----------------------------------------------------------------------------------------------

void TCustomComboBox::WndProc(TMessage& message)
{
    TWinControl::WndProc(message);
}

void TCustomComboBox::EditWndProc(TMessage& message)
{
    // The edit sends its messages here first, and EditDefault leads them back to its base class.
    // Calling the edit's WndProc instead would return here without end.
    edit_->EditDefault(message);
}

void TCustomComboBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_KEYDOWN:
        if (CloseListOnEscape(message))
            return;
        TWinControl::Dispatch(message);
        return;
    case CN_COMMAND:
        Notified(TCommandView(message).NotifyCode);
        return;
    case WM_SETFOCUS:
        TWinControl::Dispatch(message);
        // Tab and clicks give the focus to the box's window, which hands it on so that typing
        // reaches the edit.
        if (edit_ && edit_->HandleAllocated())
            ::SetFocus(edit_->Handle());
        Invalidate();
        return;
    case WM_KILLFOCUS:
        TWinControl::Dispatch(message);
        // Handing the focus to its own edit also takes it from the box; that must not close the
        // list.
        if (!edit_ || !edit_->Focused())
            ShowList(false);
        Invalidate();
        return;
    case CM_ENTER:
        if (edit_)
            edit_->SelectAll();
        TWinControl::Dispatch(message);
        return;
    case WM_SIZE:
        PlaceParts();
        TWinControl::Dispatch(message);
        return;
    case CM_FONTCHANGED:
        // The base class goes first, and the height is then taken from the new font.
        TWinControl::Dispatch(message);
        if (style_ != csSimple)
            SetHeight(ItemHeightOf(-1) + 8);
        PlaceParts();
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

// The box's own notifications become its events.
void TCustomComboBox::Notified(unsigned code)
{
    switch (code) {
    case CBN_SELCHANGE:
        // A new selection counts as a click as well, with Click ahead of Select. Codes without a
        // case here, such as CBN_SELENDOK, raise no event.
        Click();
        Select();
        break;
    case CBN_EDITCHANGE:
        Change();
        break;
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    }
}

void TCustomComboBox::DefaultHandler(TMessage& message)
{
    if (!ComboMessage(message))
        TWinControl::DefaultHandler(message);
}

// The box's own handling of a message; false for those it leaves to the window.
bool TCustomComboBox::ComboMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        if (HDC dc = TPaintView(message).DC)
            Paint(dc);
        return true;
    case WM_GETDLGCODE:
        message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (DroppedDown() ? DLGC_WANTALLKEYS : 0);
        return true;
    case WM_CHAR:
        // Characters below 32 are control codes such as Backspace and Enter and find no item. In
        // the editable faces the edit takes the typing.
        if (const char32_t ch = TCharView(message).Char(); !Editable() && ch >= 32)
            IncrementalSearch(ch);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The focus is fetched before the list opens, so that the keys and the closing on
        // WM_KILLFOCUS work from the start. A double click counts as a second click and closes the
        // list again.
        if (CanFocus() && !Focused())
            SetFocus();
        if (style_ != csSimple)
            ShowList(!DroppedDown());
        return true;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        TextMessage(message);
        return true;
    default:
        return ItemMessage(message) || ListMessage(message) || EditPartMessage(message);
    }
}

void TCustomComboBox::TextMessage(TMessage& message)
{
    if (message.Msg == WM_SETTEXT) {
        const char* text = TSetTextView(message).Text;
        ++settingText_;
        if (edit_)
            edit_->SetText(text);
        --settingText_;
        // Setting the text also sets the selection, to -1 when no item has that text. A list face
        // then shows nothing, while an edit keeps the text.
        itemIndex_ = items_->IndexOf(text);
        if (list_)
            list_->SetHot(itemIndex_);
        Invalidate();
        message.Result = 1;
    } else if (edit_) {
        message.Result = edit_->Perform(message.Msg, message.WParam, message.LParam);
    } else if (message.Msg == WM_GETTEXTLENGTH) {
        message.Result = static_cast<LRESULT>(GetText().size());
    } else {
        message.Result = CopyTextToBuffer(GetText(), message.WParam, message.LParam);
    }
}

// The items: counting, adding, removing, finding and selecting them; false for other messages.
bool TCustomComboBox::ItemMessage(TMessage& message)
{
    const int index = WParamInt(message);
    const char* text = TSetTextView(message).Text;
    const bool inItems = index >= 0 && index < items_->Count();
    switch (message.Msg) {
    case CB_GETCOUNT:
        message.Result = items_->Count();
        return true;
    case CB_GETCURSEL:
        message.Result = itemIndex_;
        return true;
    case CB_SETCURSEL:
        // As with SetItemIndex, the program gets no CBN_SELCHANGE for a selection it makes itself.
        // Clearing with -1 also answers CB_ERR.
        SetItemIndex(index);
        message.Result = itemIndex_ >= 0 ? itemIndex_ : CB_ERR;
        return true;
    case CB_ADDSTRING:
        message.Result = items_->Add(text);
        return true;
    case CB_INSERTSTRING:
        // -1 appends, and an index equal to the count is allowed: with 3 items, both -1 and 3
        // insert at 3 and answer 3.
        if (index < -1 || index > items_->Count()) {
            message.Result = CB_ERR;
            return true;
        }
        items_->Insert(index < 0 ? items_->Count() : index, text);
        message.Result = index < 0 ? items_->Count() - 1 : index;
        return true;
    case CB_DELETESTRING:
        if (inItems)
            items_->Delete(index);
        message.Result = inItems ? items_->Count() : CB_ERR;
        return true;
    case CB_RESETCONTENT:
        items_->Clear();
        // Clearing the items only drops the index; this call also empties the edit.
        SetItemIndex(-1);
        return true;
    case CB_GETLBTEXTLEN:
        message.Result = inItems ? static_cast<LRESULT>(items_->Strings(index).size()) : CB_ERR;
        return true;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        message.Result = FindItem(text, index, message.Msg == CB_FINDSTRINGEXACT);
        return true;
    case CB_SELECTSTRING:
        message.Result = FindItem(text, index, false);
        if (message.Result != CB_ERR)
            SetItemIndex(static_cast<int>(message.Result));
        return true;
    default:
        return false;
    }
}

// The first item after index (-1: from the start, wrapping round) whose text is text, or starts with it,
// either case; CB_ERR for none.
LRESULT TCustomComboBox::FindItem(const char* text, int after, bool exact) const
{
    const int count = items_->Count();
    for (int n = 0; n < count; ++n) {
        // The search starts behind the given item and comes to that item last: of 5 items, after
        // 3, the order is 4, 0, 1, 2, 3. Without items the loop does not run, so there is no
        // division by 0.
        const int i = (std::max(-1, after) + 1 + n) % count;
        const std::string item = items_->Strings(i);
        // The head is cut by characters, not bytes, because a UTF-8 letter can take several bytes.
        const std::string head = exact ? item : Utf8Substr(item, 0, Utf8Length(text));
        if (SameTextIgnoreCase(head, text))
            return i;
    }
    return CB_ERR;
}

// The list's drop-down state and the sizes of the list and its items; false for other messages.
bool TCustomComboBox::ListMessage(TMessage& message)
{
    const int index = WParamInt(message);
    switch (message.Msg) {
    case CB_SHOWDROPDOWN:
        ShowList(message.WParam != 0);
        message.Result = 1;
        return true;
    case CB_GETDROPPEDSTATE:
        message.Result = DroppedDown();
        return true;
    case CB_SETDROPPEDWIDTH:
        droppedWidth_ = std::max(0, index);
        message.Result = std::max(droppedWidth_, Width());
        return true;
    case CB_GETDROPPEDWIDTH:
        message.Result = std::max(droppedWidth_, Width());
        return true;
    case CB_SETITEMHEIGHT:
        // Index -1 means the face. With csOwnerDrawVariable the height of a single item comes from
        // MeasureItem, so a request to set it is passed over.
        if (index < 0 || style_ != csOwnerDrawVariable)
            SetItemHeight(LParamInt(message));
        return true;
    case CB_GETITEMHEIGHT:
        message.Result = index < 0 ? ClientHeight() : ItemHeightOf(index);
        return true;
    default:
        return false;
    }
}

// The edit part's limit and selection; false for other messages.
bool TCustomComboBox::EditPartMessage(TMessage& message)
{
    switch (message.Msg) {
    case CB_LIMITTEXT:
        SetMaxLength(WParamInt(message));
        message.Result = 1;
        return true;
    case CB_GETEDITSEL:
        message.Result = edit_ ? edit_->Perform(EM_GETSEL, message.WParam, message.LParam) : CB_ERR;
        return true;
    // Each half is read as a signed 16-bit number, so 0xFFFF arrives at the edit as -1 and not as
    // 65535.
    case CB_SETEDITSEL:
        // LParam holds the start and the end, each -1 or more.
        if (edit_)
            edit_->Perform(EM_SETSEL, static_cast<WPARAM>(static_cast<int16_t>(LOWORD(message.LParam))),
                           static_cast<int16_t>(HIWORD(message.LParam)));
        else
            message.Result = CB_ERR;
        return true;
    default:
        return false;
    }
}

// --- painting ----------------------------------------------------------------------------------------------

void TCustomComboBox::Paint(HDC dc)
{
    TCanvasBinding binding(*canvas_, dc);
    TCanvas& canvas = *canvas_;
    canvas.SetFont(Font());
    const TRect client = ClientRect();
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(client);
    // In csSimple the edit and the list cover the face, and there is no button to draw.
    if (style_ == csSimple)
        return;
    TRect button{client.Right - ButtonWidth(), client.Top, client.Right, client.Bottom};
    if (HTHEME theme = OpenThemeData("ComboBox")) {
        DrawThemeBackground(theme, canvas, CP_DROPDOWNBUTTON,
                            !EffectiveEnabled() ? 4
                            : DroppedDown()     ? 3
                                                : 1,
                            button);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(canvas, button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (EffectiveEnabled() ? 0u : DFCS_INACTIVE) |
                             (DroppedDown() ? DFCS_PUSHED : 0u));
    }
    // In the editable faces the edit's own window paints this area.
    if (!Editable())
        PaintFace(canvas,
                  {client.Left + 1, client.Top + 1, client.Right - ButtonWidth() - 1, client.Bottom - 1});
}

// The selected item in a list face: highlighted with a focus frame while the box has the focus.
void TCustomComboBox::PaintFace(TCanvas& canvas, const TRect& rect)
{
    TOwnerDrawState state{odComboBoxEdit};
    // While the list is down the highlight belongs to its rows, so the face shows the item plain.
    const bool focused = Focused() && !DroppedDown();
    if (focused)
        state += TOwnerDrawState{odSelected, odFocused};
    if (!EffectiveEnabled())
        state.Include(odDisabled);
    const int height = ItemHeightOf(itemIndex_);
    // The item is centred in the face: 16 pixels in a height of 18 start 1 pixel down. One taller
    // than the face starts at its top.
    const TRect itemRect{rect.Left, rect.Top + std::max(0, (rect.Height() - height) / 2), rect.Right,
                         rect.Top + std::max(0, (rect.Height() - height) / 2) + height};
    // A program's drawing handler is not called for a face without a selection, so it gets no
    // index of -1 from here; the face is just filled.
    if (itemIndex_ >= 0 || !OwnerDrawn() || !OnDrawItem) {
        DrawItem(itemIndex_, itemIndex_ >= 0 ? itemRect : rect, state);
    } else {
        canvas.Brush()->SetColor(focused ? clHighlight : Color());
        canvas.FillRect(rect);
    }
    if (focused)
        canvas.DrawFocusRect(rect);
}
