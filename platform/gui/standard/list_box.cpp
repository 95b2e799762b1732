/*
 * Keeps a list's items in one vector, each with its text, object, selected flag and height, and
 * shows, scrolls and selects them as rows. The strings object is a view on that vector: its
 * insertions and deletions go through InsertItem and DeleteItem, which adjust the caret and anchor
 * and end in ItemsChanged, where the scroll bar and the picture are refreshed unless an update is
 * under way. Keys, clicks, drags and typed letters mostly meet in MoveCaret, which changes the
 * selection by mode; after it, NotifySelChange sends the message that ends in Click.
 */
#include "platform/gui/standard/list_box.h"

#include "platform/gui/core/exceptions.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/standard/list_items_accessible.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/scroll_bars.h"

#include "support/utf8.h"

#include <algorithm>

// --- TListBoxStrings ---------------------------------------------------------------------------------------

int TListBoxStrings::Count() const
{
    return listBox_->Count();
}

std::string TListBoxStrings::Get(int index) const
{
    CheckIndex(index, Count());
    return listBox_->items_[static_cast<size_t>(index)].text;
}

void TListBoxStrings::Put(int index, const std::string& s)
{
    CheckIndex(index, Count());
    // The object and the selected flag are read before Delete, which destroys the item that holds
    // them.
    TObject* object = GetObject(index);
    const bool selected = listBox_->items_[static_cast<size_t>(index)].selected;
    Delete(index);
    // In a sorted list the new text may belong elsewhere, so AddObject picks the place and the
    // flag is restored there, not at the old index.
    const int at = listBox_->sorted_ ? AddObject(s, object) : (InsertObject(index, s, object), index);
    listBox_->items_[static_cast<size_t>(at)].selected = selected;
}

TObject* TListBoxStrings::GetObject(int index) const
{
    CheckIndex(index, Count());
    return listBox_->items_[static_cast<size_t>(index)].object;
}

void TListBoxStrings::PutObject(int index, TObject* object)
{
    CheckIndex(index, Count());
    listBox_->items_[static_cast<size_t>(index)].object = object;
}

int TListBoxStrings::AddObject(const std::string& s, TObject* object)
{
    // An unsorted list appends. A sorted one searches for the first item that compares greater, so
    // a new item goes after those that compare equal: "b" added to "a", "b", "c" lands at 2.
    int index = Count();
    if (listBox_->sorted_) {
        const auto& items = listBox_->items_;
        index = static_cast<int>(std::upper_bound(items.begin(), items.end(), s,
                                                  [this](const std::string& text, const auto& item) {
                                                      return CompareStrings(text, item.text) < 0;
                                                  }) -
                                 items.begin());
    }
    return listBox_->InsertItem(index, s, object);
}

void TListBoxStrings::InsertObject(int index, const std::string& s, TObject* object)
{
    // One more than Count() is allowed as the bound, so an index equal to Count() appends.
    CheckIndex(index, Count() + 1);
    listBox_->InsertItem(index, s, object);
}

void TListBoxStrings::Delete(int index)
{
    CheckIndex(index, Count());
    listBox_->DeleteItem(index);
}

void TListBoxStrings::Clear()
{
    listBox_->items_.clear();
    // The marks and the top row are reset before ItemsChanged, so that nothing points into the
    // emptied list when the scroll bar is worked out.
    listBox_->caret_ = listBox_->anchor_ = -1;
    listBox_->topIndex_ = 0;
    listBox_->ItemsChanged();
}

void TListBoxStrings::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    // Whole items change places, so object, selection and height travel with the text; the caret
    // and the anchor keep their indexes.
    std::swap(listBox_->items_[static_cast<size_t>(index1)], listBox_->items_[static_cast<size_t>(index2)]);
    listBox_->ItemsChanged();
}

void TListBoxStrings::SetUpdateState(bool updating)
{
    // Set to 1 or 0 rather than counted. While it is 1, ItemsChanged does nothing, and the end of
    // the update makes up for it with a single refresh.
    listBox_->updateCount_ = updating ? 1 : 0;
    if (!updating)
        listBox_->ItemsChanged();
}

// --- TCustomListBox: items and selection -------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* owner)
    : TCustomControl(owner), strings_(std::make_unique<TListBoxStrings>(this))
{
    controlStyle_ = {csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque};
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

// Expects an index from 0 to Count(), which the callers in the strings object see to, and returns
// it unchanged.
int TCustomListBox::InsertItem(int index, const std::string& text, TObject* object)
{
    Item item{text, object, false, ItemHeight()};
    items_.insert(items_.begin() + index, item);
    // The item is already in the list when the handler is asked, so the handler can look it up by
    // its index. The height starts as ItemHeight() and stays so if no handler answers.
    if (style_ == lbOwnerDrawVariable)
        MeasureItem(index, items_[static_cast<size_t>(index)].height);
    // A mark at or after the new item moves down with the item it stood on; a mark of -1 stays,
    // since the index is never below 0.
    if (caret_ >= index)
        ++caret_;
    if (anchor_ >= index)
        ++anchor_;
    ItemsChanged();
    return index;
}

void TCustomListBox::DeleteItem(int index)
{
    items_.erase(items_.begin() + index);
    // A mark past the deleted item follows its own item up. A mark on the deleted item stays and
    // so lands on the next one, or steps back if that was the last; deleting the only item turns 0
    // into -1.
    for (int* mark : {&caret_, &anchor_})
        if (*mark > index || *mark >= Count())
            --*mark;
    topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
    ItemsChanged();
}

void TCustomListBox::CheckItemIndex(int index) const
{
    if (index < 0 || index >= Count())
        ThrowListIndexError(index);
}

void TCustomListBox::ItemsChanged()
{
    if (updateCount_ > 0)
        return;
    UpdateScrollBar();
    Invalidate();
}

// With multiple selection this is the focused item, selected or not; otherwise it is the selected
// item, or -1 when there is none.
int TCustomListBox::ItemIndex() const
{
    if (multiSelect_)
        return caret_;
    const auto it = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TCustomListBox::SetItemIndex(int index)
{
    if (index >= Count())
        ThrowListIndexError(index);
    // Any negative index means no item and clears the selection. No notification is sent, so
    // setting the index from code does not lead to Click.
    SelectOnly(std::max(index, -1));
    caret_ = anchor_ = std::max(index, -1);
    if (index >= 0)
        MakeVisible(index);
    Invalidate();
}

// Answers whether a flag really changed, which MoveCaret uses to decide on a notification. An
// index of -1 matches no item and so clears them all; repainting is left to the caller.
bool TCustomListBox::SelectOnly(int index)
{
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        const bool selected = i == index;
        changed = changed || items_[static_cast<size_t>(i)].selected != selected;
        items_[static_cast<size_t>(i)].selected = selected;
    }
    return changed;
}

void TCustomListBox::SetMultiSelect(bool value)
{
    if (value == multiSelect_)
        return;
    // Must be set before ItemIndex() is called below, which then looks for the first selected item
    // instead of answering the caret. With 2 and 5 selected, a caret on 5 keeps 5, while a caret
    // on 3 keeps 2.
    multiSelect_ = value;
    // One selection at most is left behind: the focused item's.
    if (!value)
        SelectOnly(caret_ >= 0 && Selected(caret_) ? caret_ : ItemIndex());
    Invalidate();
}

bool TCustomListBox::Selected(int index) const
{
    CheckItemIndex(index);
    return items_[static_cast<size_t>(index)].selected;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    CheckItemIndex(index);
    // In a single-selection list, selecting one item first clears the others; clearing an item's
    // flag leaves the rest alone.
    if (!multiSelect_ && value)
        SelectOnly(index);
    items_[static_cast<size_t>(index)].selected = value;
    Invalidate();
}

int TCustomListBox::SelCount() const
{
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

void TCustomListBox::ClearSelection()
{
    SelectOnly(-1);
    Invalidate();
}

void TCustomListBox::SelectAll()
{
    if (!multiSelect_)
        return;
    for (Item& item : items_)
        item.selected = true;
    Invalidate();
}

void TCustomListBox::DeleteSelected()
{
    strings_->BeginUpdate();
    // Runs from the end, because a deletion shifts the items after it and would make a forward
    // loop skip one. The update around it leaves one refresh for the whole run.
    for (int i = Count() - 1; i >= 0; --i)
        if (items_[static_cast<size_t>(i)].selected)
            strings_->Delete(i);
    strings_->EndUpdate();
}

void TCustomListBox::SetSorted(bool value)
{
    if (value == sorted_)
        return;
    sorted_ = value;
    if (!value)
        return;
    // The sort is stable, so items that compare equal keep their order. Turning sorting off
    // returns earlier and leaves the items as they stand.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return CompareTextIgnoreCase(a.text, b.text) < 0; });
    ItemsChanged();
}

// --- rows and scrolling ------------------------------------------------------------------------------------

int TCustomListBox::ItemHeight() const
{
    if (style_ != lbStandard)
        return itemHeight_;
    TCanvas canvas;
    canvas.SetFont(Font());
    return canvas.TextHeight("Wg");
}

void TCustomListBox::SetItemHeight(int value)
{
    if (value <= 0 || value == itemHeight_)
        return;
    itemHeight_ = value;
    // Only fixed owner-drawn rows take this height directly. Standard rows follow the font, and
    // variable rows keep the heights already measured.
    if (style_ == lbOwnerDrawFixed)
        ItemsChanged();
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (value == style_)
        return;
    // The style has to change before the loop, because ItemHeight() reads it to give each row its
    // starting height.
    style_ = value;
    for (int i = 0; i < Count(); ++i) {
        items_[static_cast<size_t>(i)].height = ItemHeight();
        if (value == lbOwnerDrawVariable)
            MeasureItem(i, items_[static_cast<size_t>(i)].height);
    }
    ItemsChanged();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    SetSingleBorder(*this, value == bsSingle);
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    if (borderStyle_ == bsSingle)
        AddSingleBorder(params, *this);
}

// Items added before the window existed may want the scroll bar from its start.
void TCustomListBox::CreateWnd()
{
    TCustomControl::CreateWnd();
    UpdateScrollBar();
}

// The height stored in the item counts only for variable rows, so the other styles need no update
// of their items when the font or the set height changes.
int TCustomListBox::RowHeight(int index) const
{
    return style_ == lbOwnerDrawVariable ? items_[static_cast<size_t>(index)].height : ItemHeight();
}

// Counts the rows from first on that fit whole: rows of 20 in a client height of 50 give 2. The
// answer is at least 1, so paging moves on even when a single row is taller than the window.
int TCustomListBox::RowsFitting(int first) const
{
    int rows = 0;
    for (int y = 0, i = first; i < Count(); ++i, ++rows) {
        y += RowHeight(i);
        if (y > ClientHeight())
            break;
    }
    return std::max(rows, 1);
}

int TCustomListBox::MaxTopIndex() const
{
    // The lowest top row that still shows the last item whole.
    int top = Count();
    // Goes up from the end while another whole row fits. Ten rows of 20 in a height of 50 stop at
    // 8, which shows rows 8 and 9.
    for (int y = 0; top > 0 && y + RowHeight(top - 1) <= ClientHeight(); --top)
        y += RowHeight(top - 1);
    // A last row taller than the window stops the loop at Count(), which is no row, so the last
    // index is used instead; an empty list gives 0.
    return std::min(top, std::max(Count() - 1, 0));
}

// Positions are relative to the top row, so a row scrolled off above gets a negative top: with row
// 3 on top and rows of 20, row 1 starts at -40. An index equal to Count() gives the place just
// below the last item.
TRect TCustomListBox::ItemRect(int index) const
{
    int y = 0;
    if (index >= topIndex_)
        for (int i = topIndex_; i < index; ++i)
            y += RowHeight(i);
    else
        for (int i = index; i < topIndex_; ++i)
            y -= RowHeight(i);
    const int height = index >= 0 && index < Count() ? RowHeight(index) : ItemHeight();
    return Rect(0, y, ClientWidth(), y + height);
}

// Only the height of the point matters. A point above the client area gives the top row, and one
// below the client area may give a row not yet scrolled into view. Past the last item the answer
// is -1, or Count() if existing is false.
int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const
{
    int y = 0;
    for (int i = topIndex_; i < Count(); ++i) {
        y += RowHeight(i);
        if (pos.Y < y)
            return i;
    }
    return existing ? -1 : Count();
}

void TCustomListBox::SetTopIndex(int index)
{
    // Callers may pass positions outside the range, such as -1 from a line up at the top or
    // Count() for the bottom; they are brought into range here.
    index = std::clamp(index, 0, MaxTopIndex());
    if (index == topIndex_)
        return;
    topIndex_ = index;
    if (HandleAllocated())
        SetScrollPos(Handle(), SB_VERT, topIndex_, true);
    Invalidate();
}

void TCustomListBox::MakeVisible(int index)
{
    if (index < topIndex_) {
        SetTopIndex(index);
        return;
    }
    // Moves the top down just far enough to show the row whole. With rows of 20, a height of 50
    // and row 0 on top, showing row 3 tries spans of 80, 60 and 40 and stops at top 2. A row
    // taller than the window ends up on top itself.
    int top = topIndex_;
    while (top < index &&
           ItemRect(index).Bottom - ItemRect(top).Top + ItemRect(topIndex_).Top > ClientHeight())
        ++top;
    SetTopIndex(top);
}

void TCustomListBox::UpdateScrollBar()
{
    if (!HandleAllocated() || updatingBar_)
        return;
    // Setting the scroll bar can show or hide it, which changes the client size and brings a
    // WM_SIZE that calls this method again; the flag stops that round.
    updatingBar_ = true;
    topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(Count() - 1, 0);
    // If all rows fit, the page covers the whole range and no bar is needed. Otherwise, with 10
    // rows of which 2 fit, the range 0 to 9 and the page 2 let the thumb reach 8, the same as
    // MaxTopIndex().
    info.nPage = static_cast<unsigned>(MaxTopIndex() > 0 ? RowsFitting(topIndex_) : Count());
    info.nPos = topIndex_;
    SetScrollInfo(Handle(), SB_VERT, info, true);
    updatingBar_ = false;
}

void TCustomListBox::ScrollMessage(unsigned code)
{
    switch (code) {
    case SB_LINEUP:
        SetTopIndex(topIndex_ - 1);
        break;
    case SB_LINEDOWN:
        SetTopIndex(topIndex_ + 1);
        break;
    case SB_PAGEUP:
        SetTopIndex(topIndex_ - RowsFitting(topIndex_));
        break;
    case SB_PAGEDOWN:
        SetTopIndex(topIndex_ + RowsFitting(topIndex_));
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        TScrollInfo info;
        // The message's code alone is passed in, so the position of the thumb being dragged is
        // asked of the scroll bar.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, info);
        SetTopIndex(info.nTrackPos);
        break;
    }
    case SB_TOP:
        SetTopIndex(0);
        break;
    case SB_BOTTOM:
        SetTopIndex(Count());
        break;
    }
}

// --- painting ----------------------------------------------------------------------------------------------

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    // An owner-drawn list without a handler falls through to the standard drawing, so its rows
    // still show their text.
    if (OnDrawItem && style_ != lbStandard) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& canvas = *Canvas();
    // Uses the brush that Paint has set for this row, the highlight or the list's colour.
    canvas.FillRect(rect);
    TRect text = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
    canvas.Brush()->SetStyle(bsClear);
    // DT_NOPREFIX shows an ampersand in an item as it is instead of underlining the next letter.
    DrawControlText(canvas, items_[static_cast<size_t>(index)].text, text,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, !state.Contains(odDisabled));
}

void TCustomListBox::MeasureItem(int index, int& height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, index, height);
}

void TCustomListBox::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    const bool enabled = EffectiveEnabled();
    for (int i = topIndex_, y = 0; i < Count() && y < client.Height(); ++i) {
        const TRect row = Rect(0, y, client.Width(), y + RowHeight(i));
        y = row.Bottom;
        TOwnerDrawState state;
        const bool selected = items_[static_cast<size_t>(i)].selected;
        if (selected)
            state.Include(odSelected);
        if (Focused() && i == caret_)
            state.Include(odFocused);
        if (!enabled)
            state.Include(odDisabled);
        // Font and brush are set anew for each row, because the row before may have left the
        // highlight text colour and a clear brush behind.
        canvas.SetFont(Font());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(selected ? clHighlight : Color());
        if (selected)
            canvas.Font()->SetColor(clHighlightText);
        // The clipping keeps a handler's drawing within its own row, and restoring the context
        // undoes it before the focus rectangle is drawn over the result.
        const int saved = SaveDC(canvas);
        IntersectClipRect(canvas, row.Left, row.Top, row.Right, row.Bottom);
        DrawItem(i, row, state);
        RestoreDC(canvas, saved);
        if (state.Contains(odFocused))
            canvas.DrawFocusRect(row);
    }
}

// --- keyboard and mouse ------------------------------------------------------------------------------------

void TCustomListBox::NotifySelChange()
{
    // The list sends the notification to itself, and Dispatch answers it with Click(), so a
    // subclass can catch it on the way.
    Perform(CN_COMMAND, MAKEWPARAM(0, static_cast<int>(LBN_SELCHANGE)), 0);
}

// The one place where user input changes the selection. A single-selection list selects the item,
// toggle flips it, Shift selects a range, and no modifier in an extended list selects it alone. In
// the remaining cases, such as Ctrl without toggle, only the caret moves. The answer tells the
// caller whether there is something to notify.
bool TCustomListBox::MoveCaret(int index, TShiftState shift, bool toggle)
{
    if (Count() == 0)
        return false;
    index = std::clamp(index, 0, Count() - 1);
    bool changed = false;
    if (!multiSelect_) {
        changed = SelectOnly(index);
        anchor_ = index;
    } else if (toggle) {
        Item& item = items_[static_cast<size_t>(index)];
        item.selected = !item.selected;
        anchor_ = index;
        changed = true;
    } else if (extendedSelect_ && shift.Contains(ssShift)) {
        // The anchor stays put while Shift is held, so the range turns around it: from anchor 2,
        // going to 5 selects 2 to 5, and then going to 1 leaves 1 and 2.
        if (anchor_ < 0)
            anchor_ = std::max(caret_, 0);
        const int from = std::min(anchor_, index);
        const int to = std::max(anchor_, index);
        for (int i = 0; i < Count(); ++i) {
            // With Ctrl held as well, items selected outside the range stay selected.
            const bool selected = (i >= from && i <= to) || (shift.Contains(ssCtrl) && Selected(i));
            changed = changed || items_[static_cast<size_t>(i)].selected != selected;
            items_[static_cast<size_t>(i)].selected = selected;
        }
    } else if (extendedSelect_ && !shift.Contains(ssCtrl)) {
        changed = SelectOnly(index);
        anchor_ = index;
    }
    // Has to compare before the caret is overwritten below. With multiple selection a moved caret
    // counts as a change, as ItemIndex() answers the caret there.
    changed = changed || (multiSelect_ && caret_ != index);
    caret_ = index;
    MakeVisible(index);
    Invalidate();
    // A reader follows the item the keys or a click moved to.
    if (HandleAllocated() && Focused())
        NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, Handle(), index + 1);
    return changed;
}

std::shared_ptr<TControlAccObject> TCustomListBox::CreateAccessibleObject()
{
    return std::make_shared<TListAccObject>(
        this, TListItems{[this] { return Count(); },
                         [this](int index) { return items_[static_cast<size_t>(index)].text; },
                         [this](int index) { return Selected(index); },
                         [this](int index) { return ItemRect(index); },
                         [this](int index) {
                             // What a click on the item does, Ctrl and Shift let go.
                             if (!Focused() && CanFocus())
                                 SetFocus();
                             // The focus is taken first because MoveCaret reports the new item to
                             // a reader only when the list has it.
                             MoveCaret(index, {}, multiSelect_ && !extendedSelect_);
                             NotifySelChange();
                         }});
}

void TCustomListBox::KeyMove(uint16_t key, TShiftState shift)
{
    // A page is one row less than fits, so one row of the old view stays visible, but it is never
    // less than one row.
    const int page = std::max(RowsFitting(topIndex_) - 1, 1);
    int target = caret_;
    switch (key) {
    case VK_UP:
        target = caret_ - 1;
        break;
    case VK_DOWN:
        target = caret_ + 1;
        break;
    case VK_PRIOR:
        target = caret_ - page;
        break;
    case VK_NEXT:
        target = caret_ + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_SPACE:
        // In an extended list the space bar needs Ctrl to toggle the focused item. In a
        // single-selection list it does nothing here.
        if (multiSelect_ && caret_ >= 0 && (!extendedSelect_ || shift.Contains(ssCtrl)))
            if (MoveCaret(caret_, shift, true))
                NotifySelChange();
        return;
    default:
        return;
    }
    // In a plain multi-selection list the keys only move the focus.
    const bool moveOnly = multiSelect_ && !extendedSelect_;
    if (moveOnly) {
        caret_ = std::clamp(target, 0, std::max(Count() - 1, 0));
        MakeVisible(caret_);
        Invalidate();
        return;
    }
    // The target may lie outside the list, as -2 does after Up with no caret; MoveCaret brings it
    // into range and does nothing for an empty list.
    if (MoveCaret(target, shift, false))
        NotifySelChange();
}

void TCustomListBox::TypeAhead(char32_t ch)
{
    // Control characters such as Backspace and Tab never become part of the prefix.
    if (ch < 0x20 || !autoComplete_)
        return;
    const int found = search_.Type(ch, caret_, Count(),
                                   [this](int index) { return items_[static_cast<size_t>(index)].text; });
    if (found >= 0 && MoveCaret(found, {}, false))
        NotifySelChange();
}

void TCustomListBox::DefaultHandler(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!Focused() && CanFocus())
            SetFocus();
        const TMouseView mouse(message);
        const int index = ItemAtPos(mouse.Pos, true);
        if (index >= 0) {
            const TShiftState shift = mouse.Shift();
            const bool toggle = multiSelect_ && (!extendedSelect_ || shift.Contains(ssCtrl));
            MoveCaret(index, shift, toggle);
            // Sent even if the clicked item was already selected, so each press on an item leads
            // to Click, unlike the keys, which notify only of a change.
            NotifySelChange();
        }
        break;
    }
    case WM_MOUSEMOVE:
        // Dragging in a single-selection list carries the selection along.
        if (!multiSelect_ && MouseCapture()) {
            // Below the last item this gives Count(), which MoveCaret turns into the last item.
            // Its answer is then false while that item stays selected, so holding the mouse there
            // sends no repeated notifications.
            const int index = ItemAtPos(TMouseView(message).Pos, false);
            if (index != caret_ && MoveCaret(index, {}, false))
                NotifySelChange();
        }
        break;
    case WM_KEYDOWN:
        KeyMove(TKeyView(message).Key(), TKeyView(message).Shift());
        break;
    case WM_CHAR:
        TypeAhead(TCharView(message).Char());
        break;
    }
    TCustomControl::DefaultHandler(message);
}

void TCustomListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (TCommandView(message).NotifyCode == LBN_SELCHANGE)
            Click();
        return;
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys and typed characters to the list, where they move
        // the caret and feed the search.
        message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_VSCROLL:
        ScrollMessage(TScrollView(message).Code);
        return;
    case WM_SIZE:
        // A new height changes how many rows fit, so the top row and the page size are worked out
        // again.
        UpdateScrollBar();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_FONTCHANGED:
        // The focus rectangle depends on having the focus, so gaining or losing it needs a repaint
        // just as a new font does.
        Invalidate();
        break;
    }
    TCustomControl::Dispatch(message);
}
