/*
 * Drives a drop-down list that keeps no items or selection of its own: count, height, selection
 * and drawing come from the owner, looked up as IGxStringsControl at each use. On opening,
 * BeforePopup sizes the list, and AfterPopup corrects the page once the window has been placed.
 * The vertical scroll bar's position is the index of the first row shown, so hit testing, row
 * rectangles and painting start from it. Mouse messages move the hot row or choose an item before
 * the base class gets to close the popup.
 */
#include "controls/grid/edits6/list_popup6.h"

#include "controls/grid/edits6/edit6.h"
#include "platform/gui/core/strings.h"
#include "platform/gui/standard/list_items_accessible.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

TGxListPopupControl6::TGxListPopupControl6(TComponent* owner) : TGxEditPopupControl6(owner) {}

// Moves no further than needed, so an item already on the page causes no scrolling. With a page of
// 5 and first row 3, rows 3 to 7 show: index 9 gives position 5, index 1 gives position 1. Index
// -1 ends at position 0, because SetPosition clamps.
void TGxListPopupControl6::ScrollIntoView(int index)
{
    TGxScrollBar6& bar = *VertScrollBar();
    const int first = bar.Position();
    if (index < first)
        bar.MoveBy(index - first);
    else if (index > first + PageItemCount() - 1)
        bar.SetPosition(index - PageItemCount() + 1);
}

bool TGxListPopupControl6::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    IGxStringsControl* owner = StringsOwner();
    return owner ? owner->DrawItem(index, rect, state) : true;
}

void TGxListPopupControl6::Paint()
{
    Canvas()->SetFont(Font());
}

// Paging is the same both ways: to the first (last) visible item when the selection is not on it, else a
// page further; always inside the list.
void TGxListPopupControl6::KeyDown(uint16_t& key, TShiftState shift)
{
    // The key is passed by reference, so the tests below see whatever the base handling left in
    // it.
    TGxEditPopupControl6::KeyDown(key, shift);
    const int first = VertScrollBar()->Position();
    const int last = first + PageItemCount() - 1;
    const int index = ItemIndex();
    // With 20 items, a page of 8 and first row 5, the last row shown is 12. From item 9, Page Up
    // goes to 5, and from 5 on to 0 (5 - 8, clamped); Page Down goes from 9 to 12, and from 12 to
    // 19 (20, clamped).
    if (key == VK_PRIOR)
        SetItemIndex(std::max(index > first ? first : index - PageItemCount(), 0));
    else if (key == VK_NEXT)
        SetItemIndex(std::min(index < last ? last : index + PageItemCount(), Count() - 1));
}

// --- the strings of a combo box ----------------------------------------------------------------------------

TGxStringsPopupControl6::TGxStringsPopupControl6(TComponent* owner) : TGxListPopupControl6(owner)
{
    SetScrollBars(sbVertical);
    SetBounds(0, 0, 200, 200);
}

int TGxStringsPopupControl6::Count() const
{
    TStrings* items = Items();
    return items ? items->Count() : 0;
}

int TGxStringsPopupControl6::DropDownCount() const
{
    IGxStringsControl* owner = StringsOwner();
    return owner ? owner->DropDownCount() : 0;
}

int TGxStringsPopupControl6::ItemHeight() const
{
    IGxStringsControl* owner = StringsOwner();
    // At least 1, because ItemAt and AfterPopup divide by this height.
    return std::max(owner ? owner->ItemHeight() : 1, 1);
}

int TGxStringsPopupControl6::ItemIndex() const
{
    IGxStringsControl* owner = StringsOwner();
    return owner ? owner->ItemIndex() : -1;
}

void TGxStringsPopupControl6::SetItemIndex(int value)
{
    // The choice is stored in the owner alone; hotIndex_ is left as it was until SyncSelection or
    // the next opening copies the selection.
    if (IGxStringsControl* owner = StringsOwner())
        owner->SelectItem(value, true);
}

TStrings* TGxStringsPopupControl6::Items() const
{
    IGxStringsControl* owner = StringsOwner();
    return owner ? owner->Items() : nullptr;
}

int TGxStringsPopupControl6::ItemAt(int y) const
{
    // With position 4 and rows 16 high, y = 40 gives 4 + 2 = 6. The result is not limited to
    // Count(): a y below the last item gives an index past the end.
    return VertScrollBar()->Position() + y / ItemHeight();
}

TRect TGxStringsPopupControl6::ItemRect(int index) const
{
    // Items above the first row shown get a negative top: with position 4 and height 16, item 3
    // spans -16 to 0.
    const int top = (index - VertScrollBar()->Position()) * ItemHeight();
    return {0, top, ClientWidth(), top + ItemHeight()};
}

void TGxStringsPopupControl6::SetHotIndex(int index)
{
    if (index == hotIndex_)
        return;
    // The old row has to lose its highlight and the new one to gain it. InvalidateRect only marks
    // them, so the later paint already finds the new hotIndex_. Indexes outside the list, such as
    // the initial -1, have no row to mark.
    for (const int item : {hotIndex_, index}) {
        if (item < 0 || item >= Count() || !HandleAllocated())
            continue;
        const TRect r = ItemRect(item);
        InvalidateRect(Handle(), &r, false);
    }
    hotIndex_ = index;
}

// As wide as the list width (or the edit), as high as the items of a page (2 pixels without items).
void TGxStringsPopupControl6::BeforePopup()
{
    IGxStringsControl* owner = StringsOwner();
    const int listWidth = owner ? owner->ListWidth() : 0;
    const TGxCustomEdit6* edit = Edit();
    // Forgets the rows of the previous opening; otherwise PageItemCount would still be cut to that
    // placement.
    SetRowsShown(std::nullopt);
    SetWidth(listWidth > 0 ? listWidth : edit ? edit->Width() : Width());
    if (Count() == 0) {
        SetClientHeight(2);
        return;
    }
    SetClientHeight(ItemHeight() * PageItemCount());
    // Must come before SetPosition, which clamps against the bar's maximum and page size.
    UpdateScrollBar();
    // Puts the chosen item on the last row: item 12 with a drop-down count of 8 gives position 5.
    // Item 3 gives -4, which is clamped to 0.
    VertScrollBar()->SetPosition(ItemIndex() - DropDownCount() + 1);
    hotIndex_ = ItemIndex();
}

// Placed on the screen, the list may have been shortened: its page is the rows it shows, and the chosen
// item stays in sight.
void TGxStringsPopupControl6::AfterPopup()
{
    // Whole rows only: a client height of 100 with rows of 16 gives 6. This is set first because
    // both the bar's page and ScrollIntoView depend on it.
    SetRowsShown(ClientHeight() / ItemHeight());
    UpdateScrollBar();
    if (ItemIndex() >= 0)
        ScrollIntoView(ItemIndex());
}

void TGxStringsPopupControl6::UpdateScrollBar()
{
    // The maximum is the last index, not the count: 20 items with a page of 8 give 19, and the
    // last position is 19 - 8 + 1 = 12. An empty list gives -1.
    VertScrollBar()->SetValues(Count() - 1, PageItemCount());
}

// Sets hotIndex_ directly instead of through SetHotIndex, since the whole list is repainted
// anyway. Accessible child ids start at 1, with 0 meaning the list itself, hence the + 1 on the
// index.
void TGxStringsPopupControl6::SyncSelection()
{
    hotIndex_ = ItemIndex();
    ScrollIntoView(ItemIndex());
    Repaint();
    // A reader follows the item the keys chose in the open list.
    if (ItemIndex() >= 0 && HandleAllocated() && Visible())
        NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, Handle(), ItemIndex() + 1);
}

std::string TGxStringsPopupControl6::AccessibleName() const
{
    const TGxCustomEdit6* edit = Edit();
    return edit ? edit->AccessibleName() : std::string();
}

std::shared_ptr<TControlAccObject> TGxStringsPopupControl6::CreateAccessibleObject()
{
    // The callbacks capture this and read the list at the time of the call, so they may run only
    // while the popup exists.
    return std::make_shared<TListAccObject>(
        this, TListItems{[this] { return Count(); }, [this](int index) { return Items()->Strings(index); },
                         [this](int index) { return index == ItemIndex(); },
                         [this](int index) { return ItemRect(index); },
                         [this](int index) {
                             // What a click on the item does: the choice, then the edit closes up.
                             SetItemIndex(index);
                             CloseEdit();
                         }});
}

void TGxStringsPopupControl6::Paint()
{
    TGxListPopupControl6::Paint();
    if (Count() == 0) {
        FillRectColor(ClientRect(), clNone);
        return;
    }
    // Goes on until a row would start below the client area, so a row cut off at the bottom is
    // drawn too.
    for (int index = VertScrollBar()->Position(), y = 0; index < Count() && y <= ClientHeight(); ++index) {
        const TOwnerDrawState state =
            index == hotIndex_ ? TOwnerDrawState{odSelected, odHotLight} : TOwnerDrawState{};
        DrawItem(index, {0, y, ClientWidth(), y + ItemHeight()}, state);
        y += ItemHeight();
    }
}

void TGxStringsPopupControl6::DoContentScroll(int, int dy)
{
    const TRect client = ClientRect();
    // dy counts items, and the pixels move the opposite way: two items down with rows of 16 shift
    // the content by -32. SW_INVALIDATE then has the uncovered strip painted.
    ScrollContent(0, -ItemHeight() * dy, client, client);
}

void TGxStringsPopupControl6::ScrollContent(int dx, int dy, const TRect& scrollRect, const TRect& clipRect)
{
    if (HandleAllocated())
        ScrollWindowEx(Handle(), dx, dy, &scrollRect, &clipRect, nullptr, nullptr, SW_INVALIDATE);
}

void TGxStringsPopupControl6::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        if (const TPoint p = TMouseView(message).Pos; PtInRect(ClientRect(), p))
            SetHotIndex(ItemAt(p.Y));
        break;
    case WM_LBUTTONUP:
        // The choice first; the general handling closes the popup then.
        if (const TPoint p = TMouseView(message).Pos;
            PtInRect(ClientRect(), p) && !PopupState().Contains(psClosing))
            SetItemIndex(ItemAt(p.Y));
        break;
    }
    // Runs last because a release can make the base class tell the edit to close up, and the popup
    // must not be touched after that.
    TGxListPopupControl6::Dispatch(message);
}
