// The typed edit's lookup list: while the user types, the matching entries show in a pop-up under the
// edit, and a chosen one (or the value that goes with it) becomes the edit's value. With History the values
// the edit is left with join the entries.

#include "controls/edits/typed_edit/typed_edit.h"
#include "platform/gui/forms/drop_down_lists.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>

namespace {

// In pixels, for the widest row; UpdateLookup adds 8, so it asks for a list at least 58 wide.
constexpr int MinimumWidth = 50;

// A row's object slot holds the entry's index as a plain number, never a real object, so it must
// not be dereferenced. It moves with the row when the list is sorted, which lets AcceptLookup find
// the matching value.
TObject* EntryNumber(int index)
{
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(index));
}

int EntryNumberOf(const TObject* object)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(object));
}

} // namespace

void TVezEdit::CreateLookupWindow()
{
    lookupList_ = new TListHintWindow(this);
    lookupListBox_ = new TListBoxTab(lookupList_);
    lookupListBox_->SetParent(lookupList_);
    lookupListBox_->SetAlign(alClient);
    // Rows of one fixed height are what UpdateLookup counts on when it multiplies the item height
    // by the number of rows. The height of 12 below holds only until UpdateLookup sets one from
    // the lookup font.
    lookupListBox_->SetStyle(lbOwnerDrawFixed);
    lookupListBox_->SetItemHeight(12);
    lookupListBox_->SetCtl3D(false);
    lookupListBox_->SetBorderStyle(bsNone);
    lookupListBox_->SetTabStop(true);
    lookupListBox_->SetTabOrder(0);
    lookupListBox_->OnKeyPress = [this](TObject*, char32_t& key) { LookupListKey(key); };
    lookupListBox_->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { AcceptLookup(); };
    lookupList_->SetListControl(lookupListBox_);
}

bool TVezEdit::LookupVisible() const
{
    return lookupList_ && lookupList_->IsShown();
}

void TVezEdit::HideLookup()
{
    // Tests for a handle first: a list whose window was never made has nothing to hide.
    if (lookupList_ && lookupList_->HandleAllocated())
        ShowWindow(lookupList_->Handle(), SW_HIDE);
}

void TVezEdit::FocusAndHideLookup()
{
    // The edit takes the focus back before the list goes, so that Windows does not have to choose
    // where the focus of a hidden window should move.
    if (CanFocus() && !Focused())
        SetFocus();
    HideLookup();
}

void TVezEdit::MoveLookupSelection(int index)
{
    // An index outside the rows is ignored, so a step past either end keeps the selection. The
    // list box must already exist.
    if (index >= 0 && index < lookupListBox_->Count())
        lookupListBox_->SetItemIndex(index);
}

void TVezEdit::LookupListKey(char32_t& key)
{
    if (key == U'\r' || (key == U'\t' && lookup_->AcceptOnTab())) {
        // Zero marks the key as used, so the list box does not act on it as well. Tab is taken
        // only with AcceptOnTab, which UpdateLookup also passes to the list box.
        key = 0;
        AcceptLookup();
    } else if (key == 27) {
        key = 0;
        FocusAndHideLookup();
    }
}

void TVezEdit::DoLookupNeedData(const std::string& value, TStrings* list, int& itemIndex)
{
    if (OnLookupNeedData)
        OnLookupNeedData(this, value, list, itemIndex);
}

// The entries that match what is typed (the last part of a multi value), shown under where it starts.
void TVezEdit::UpdateLookup()
{
    if (!lookup_->Enabled())
        return;
    std::string search = Text();
    int before = 0;
    if (lookup_->Multi()) {
        // Works on whole characters rather than bytes, because the position is later passed to
        // PosFromChar. With ";" as separator, "ab;cd" gives last = 2, before = 3 and the search
        // text "cd".
        const std::u32string value = Utf8ToUtf32(search);
        const size_t last = value.rfind(lookup_->Separator());
        if (last != std::u32string::npos) {
            before = static_cast<int>(last) + 1;
            search = Utf32ToUtf8(value.substr(last + 1));
        }
    }
    if (static_cast<int>(Utf8Length(search)) < lookup_->NumChars() || !lookupList_ || !HandleAllocated()) {
        HideLookup();
        return;
    }
    TListBoxTab* list = lookupListBox_;
    list->SetColor(lookup_->Color());
    list->SetFont(lookup_->Font());
    list->SetCtl3D(false);
    list->SetHandleTab(lookup_->AcceptOnTab());
    lookupList_->SetColor(clWindow);

    // Sorting stays off while the list is filled, so the rows keep the order of the entries and
    // the index chosen by OnLookupNeedData refers to that order.
    list->SetSorted(false);
    list->Clear();
    const bool caseSensitive = lookup_->CaseSensitive();
    const auto [open, close] = ValueBrackets(lookup_->ValueSeparator());
    TStringList* entries = lookup_->DisplayList();
    TStringList* values = lookup_->ValueList();
    for (int i = 0; i < entries->Count(); ++i) {
        const std::string entry = entries->Strings(i);
        // The value list may be shorter than the display list; entries past its end are matched
        // and shown by their own text.
        const bool hasValue = i < values->Count();
        // Positions count from 1, and 0 means not found. Searching "an" in "banana" gives 2, which
        // matches only with fullTextSearch_; otherwise the match must be at position 1, in the
        // entry or, with SearchValue, in its value.
        const size_t p = PosText(search, entry, caseSensitive);
        const size_t q =
            lookup_->SearchValue() && hasValue ? PosText(search, values->Strings(i), caseSensitive) : 0;
        const bool matches = fullTextSearch_ ? (p > 0 || q > 0) : (p == 1 || q == 1);
        if (!matches)
            continue;
        std::string row = entry;
        if (lookup_->ShowValue() && hasValue && !values->Strings(i).empty())
            row += " " + open + values->Strings(i) + close;
        list->AddItem(row, EntryNumber(i));
    }
    int chosen = 0;
    // The handler works on the rows themselves and may add some, so the test for an empty list has
    // to wait until after it.
    DoLookupNeedData(search, list->Items(), chosen);
    // The chosen row stays chosen through the sort.
    const bool hasChoice = chosen >= 0 && chosen < list->Count();
    // Text and number are both kept, since sorting moves the rows and two of them can have the
    // same text.
    const std::string chosenText = hasChoice ? list->Items()->Strings(chosen) : std::string();
    const TObject* chosenNumber = hasChoice ? list->Items()->Objects(chosen) : nullptr;
    list->SetSorted(true);
    for (int i = 0; hasChoice && i < list->Count(); ++i)
        if (list->Items()->Strings(i) == chosenText && list->Items()->Objects(i) == chosenNumber) {
            chosen = i;
            break;
        }

    TBitmap scratch(1, 1);
    scratch.Canvas()->SetFont(lookup_->Font());
    list->SetItemHeight(scratch.Canvas()->TextHeight("gh") + lookup_->Spacing());
    if (hasChoice)
        list->SetItemIndex(chosen);
    const int rows = list->Count();
    if (rows == 0) {
        HideLookup();
        return;
    }
    // For 20 rows of height 16 and a DisplayCount of 8 this is 8 * 16 + 4 = 132.
    const int height = list->ItemHeight() * std::min(rows, lookup_->DisplayCount()) + 4;
    int widest = MinimumWidth;
    for (int i = 0; i < rows; ++i)
        widest = std::max(widest, scratch.Canvas()->TextWidth(list->Items()->Strings(i)));
    const int width = widest + 8;
    const int bar = GetSystemMetrics(SM_CXVSCROLL);

    // Under where the completed text starts, reaching 4 pixels into the edit; above the edit where there
    // is no room below, shortened where there is none either, and then it scrolls.
    const TPoint origin = ClientOrigin();
    // PosFromChar counts from the start of the window's text, so the prefix is added to the part
    // before the search text. The limit of Width() keeps the list near the edit when that position
    // lies beyond its right edge.
    const int left = origin.X + std::min(PosFromChar(PrefixLength() + before).X, Width()) + 8;
    TRect window;
    GetWindowRect(Handle(), window);
    const TRect box = Rect(left, window.Top, left, origin.Y + Height() - 4);
    const bool scrolls = rows > lookup_->DisplayCount();
    TRect place = PlaceDropDownOnScreen(box, {width + (scrolls ? bar : 0), height}, list->ItemHeight());
    // A list cut short by the screen can no longer show its rows at once, so it is placed again
    // with room for a scroll bar. When scrolls is set, the first call has already allowed for the
    // bar.
    if (!scrolls && place.Height() < height)
        place = PlaceDropDownOnScreen(box, {width + bar, height}, list->ItemHeight());
    lookupList_->SetOwnerWindow(Handle());
    lookupList_->SetBounds(place.Left, place.Top, place.Width(), place.Height());
    lookupList_->HandleNeeded();
    // Shown without being activated, so the edit keeps the focus and typing goes on.
    ShowWindow(lookupList_->Handle(), SW_SHOWNOACTIVATE);
    SetWindowPos(lookupList_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

// The selected row, or the value that goes with it, becomes the value (or the last part of a multi value).
void TVezEdit::AcceptLookup()
{
    const int row = lookupListBox_->ItemIndex();
    if (row < 0)
        return;
    // Row text and number are read before the focus moves, since handlers that run then could fill
    // the list anew.
    const std::string text = lookupListBox_->Items()->Strings(row);
    const int index = EntryNumberOf(lookupListBox_->Items()->Objects(row));
    FocusAndHideLookup();
    TStringList* values = lookup_->ValueList();
    // The row's text is used when there are no values or the number lies outside them. A row with
    // a value in brackets does not end up in the edit that way, because UpdateLookup adds brackets
    // only where the value exists.
    std::string result = values->Count() == 0                    ? text
                         : index >= 0 && index < values->Count() ? values->Strings(index)
                                                                 : text;
    if (OnLookupSelect)
        OnLookupSelect(this, result);
    if (OnLookupIndexSelect)
        OnLookupIndexSelect(this, index, result);
    if (lookup_->Multi()) {
        const std::u32string value = Utf8ToUtf32(Text());
        const size_t last = value.rfind(lookup_->Separator());
        // Everything up to and including the last separator stays. With ";" and the text "ab;c",
        // choosing "cd" gives "ab;cd;", ready for the next part.
        const std::u32string kept = last == std::u32string::npos ? U"" : value.substr(0, last + 1);
        SetText(Utf32ToUtf8(kept) + result + Utf32ToUtf8(std::u32string(1, lookup_->Separator())));
        // The end is measured on the text read back after SetText, plus the prefix, because the
        // selection counts from the start of the window's text.
        const int end = PrefixLength() + static_cast<int>(Utf8Length(Text()));
        Perform(EM_SETSEL, static_cast<WPARAM>(end), end);
    } else {
        SetText(result);
        SelectAll();
    }
}

// The value the edit is left with joins the entries, once.
void TVezEdit::AddToHistory()
{
    if (!lookup_->Enabled() || !lookup_->History())
        return;
    const std::string value = Trim(Text());
    if (value.empty())
        return;
    TStringList* entries = lookup_->DisplayList();
    // The comparison is exact, so values that differ only in case both join. A new entry goes in
    // without a value of its own; when its number lies past the value list, AcceptLookup falls
    // back to its text.
    for (int i = 0; i < entries->Count(); ++i)
        if (entries->Strings(i) == value)
            return;
    entries->Add(value);
}
