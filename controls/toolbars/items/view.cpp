/*
 * Keeps a flat list of viewers in step with a tree of items and decides when that list is laid out
 * again. Item notifications arrive in HandleItemChange, which inserts, deletes or recreates
 * viewers, marks the positions invalid and then tries to validate them. Layout is put off while an
 * update bracket is open or the items are loading, and ValidatePositions forces it when a caller
 * needs current bounds. An embedded group's children follow the group's viewer directly with a
 * group level one higher, and insertion and deletion rely on that order. FPriorityList and the
 * selected and open viewers point into the same list, so they are corrected before a viewer is
 * deleted.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/popup_animation.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/menu_font.h"
#include "controls/toolbars/kit/message_helpers.h"
#include "controls/toolbars/kit/pointer_lists.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// How deep embedded groups are shown.
constexpr int MaxGroupLevel = 10;

} // namespace

TBarView::TBarView(TComponent* owner, TBarView* parentView, TBarCustomItem* parentItem, TWinControl* window,
                   bool isToolbar, bool customizing, bool usePriorityList)
    : TComponent(owner), FCustomizing(customizing), FIsPopup(!isToolbar), FIsToolbar(isToolbar),
      FParentView(parentView), FParentItem(parentItem), FUsePriorityList(usePriorityList), FWindow(window)
{
    if (parentItem) {
        // The view listens to the parent item itself as well as to the item whose children it
        // shows, because a change of the link is announced by the parent item. FreeNotification
        // lets Notification clear the pointer if the item is destroyed first.
        parentItem->RegisterNotification(ItemChangedProc<&TBarView::HandleParentItemChange>(this));
        parentItem->FreeNotification(this);
    }
    UpdateLinkedParentItem();
}

TBarView::~TBarView()
{
    Destroying();
    CloseChildPopups();
    if (FAccObjectInstance) {
        BarAccessibility().ClientIsDestroying(FAccObjectInstance.get());
        FAccObjectInstance.reset();
    }
    // When a popup of a toolbar closes, the next one opens without animation, and the viewer that
    // owned this popup is repainted.
    if (FParentView && FParentView->FIsToolbar) {
        FParentView->FState.Include(vsNoAnimation);
        if (FParentView->FOpenViewer)
            FParentView->Invalidate(FParentView->FOpenViewer);
    }
    // Both registrations hold a pointer to this view, so they must be removed before it is gone.
    if (FCurParentItem)
        FCurParentItem->UnregisterNotification(ItemChangedProc<&TBarView::HandleItemChange>(this));
    if (FParentItem)
        FParentItem->UnregisterNotification(ItemChangedProc<&TBarView::HandleParentItemChange>(this));
    SendFreeNotifications();
    // The priority list holds bare pointers to the viewers and is dropped before FreeViewers
    // deletes them.
    FPriorityList.reset();
    FreeViewers();
    if (FParentView)
        FParentView->NotifyFocusEvent();
}

TBarView* TBarView::RootView()
{
    TBarView* view = this;
    while (view->FParentView)
        view = view->FParentView;
    return view;
}

TFont* TBarView::GetFont()
{
    if (TFont* font = FrameworkMenuFont())
        return font;
    return FWindow ? FWindow->Font() : nullptr;
}

void TBarView::GetMargins(TBarViewOrientation orientation, TRect& margins)
{
    margins = orientation == tbvoFloating
                  ? TRect{ScaleForDPI(4), ScaleForDPI(2), ScaleForDPI(4), ScaleForDPI(1)}
                  : TRect{};
}

void TBarView::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FParentItem) {
        FParentItem = nullptr;
        UpdateLinkedParentItem();
        if (FParentView)
            FParentView->CloseChildPopups();
    }
    // These three fields describe one open popup and are cleared together, so none of them is left
    // pointing at a destroyed window, its view or its owner.
    if (component == FOpenViewerWindow) {
        FOpenViewerWindow = nullptr;
        FOpenViewerView = nullptr;
        FOpenViewer = nullptr;
    }
    if (component == FChevronParentView)
        FChevronParentView = nullptr;
}

void TBarView::UpdateLinkedParentItem()
{
    TBarCustomItem* newItem = TBarCustomItem::LinkedOrSelf(FParentItem);
    // An unchanged source keeps the existing viewers, so a repeated notification does not rebuild
    // them.
    if (newItem == FCurParentItem)
        return;
    // The open popup belongs to a viewer of the old item, so it closes before the source changes.
    CloseChildPopups();
    if (FCurParentItem)
        FCurParentItem->UnregisterNotification(ItemChangedProc<&TBarView::HandleItemChange>(this));
    FCurParentItem = newItem;
    if (FCurParentItem)
        FCurParentItem->RegisterNotification(ItemChangedProc<&TBarView::HandleItemChange>(this));
    RecreateAllViewers();
    // The loop runs over a copy, so an action that changes FViewers does not upset the iteration.
    if (newItem && !newItem->ComponentState().Contains(csDesigning))
        for (TBarItemViewer* viewer : std::vector<TBarItemViewer*>(FViewers))
            viewer->Item()->InitiateAction();
}

void TBarView::SetCustomizing(bool value)
{
    if (value == FCustomizing)
        return;
    FCustomizing = value;
    // Customizing shows an embedded group as a single viewer without its children, so switching it
    // changes which viewers exist, not just how they look.
    RecreateAllViewers();
}

void TBarView::SetUsePriorityList(bool value)
{
    if (value == FUsePriorityList)
        return;
    FUsePriorityList = value;
    RecreateAllViewers();
}

// --- viewers
// -------------------------------------------------------------------------------------------------

TBarItemViewer* TBarView::GetViewer(int index) const
{
    if (index < 0 || index >= ViewerCount())
        throw ETBItemError("Toolbar item index out of range");
    return FViewers[static_cast<size_t>(index)];
}

int TBarView::IndexOf(const TBarItemViewer* viewer) const
{
    const auto it = std::find(FViewers.begin(), FViewers.end(), viewer);
    // A null viewer gives -1, as does one that is not in the list.
    return viewer && it != FViewers.end() ? static_cast<int>(it - FViewers.begin()) : -1;
}

TBarItemViewer* TBarView::Find(const TBarCustomItem* item) const
{
    for (TBarItemViewer* viewer : FViewers)
        if (viewer->Item() == item)
            return viewer;
    throw ETBItemError("An item viewer associated the specified item could not be found");
}

TBarItemViewer* TBarView::ViewerFromPoint(TPoint p)
{
    // Bounds may be out of date after an item change, so the layout is brought up to date before
    // the hit test.
    ValidatePositions();
    for (TBarItemViewer* viewer : FViewers)
        if (viewer->FShow && PtInRect(viewer->FBoundsRect, p))
            return viewer;
    return nullptr;
}

bool TBarView::ContainsView(const TBarView* view) const
{
    for (; view; view = view->FParentView)
        if (view == this)
            return true;
    return false;
}

void TBarView::GetOffEdgeControlList(std::vector<TControl*>& list) const
{
    for (TBarItemViewer* viewer : FViewers)
        if (auto* item = dynamic_cast<TBarControlItem*>(viewer->Item()); item && viewer->FOffEdge)
            if (auto* control = dynamic_cast<TWinControl*>(item->Control()))
                list.push_back(control);
}

int TBarView::InsertViewersOfItem(int index, TBarCustomItem* item, int groupLevel, bool addToPriorityList,
                                  bool topOfPriorityList)
{
    // Levels 0 to 10 get viewers and level 11 adds none, which also ends the recursion when linked
    // groups contain each other.
    if (groupLevel > MaxGroupLevel)
        return 0;
    TBarItemViewer* viewer = item->GetItemViewerClass(this).Create(this, item, groupLevel);
    FViewers.insert(FViewers.begin() + index, viewer);
    if (addToPriorityList && FUsePriorityList) {
        if (!FPriorityList)
            FPriorityList = std::make_unique<std::vector<TBarItemViewer*>>();
        // Front insertion reverses the order within a group: adding group G with children A and B
        // puts B first, then A, then G. Adding at the back keeps the item order.
        if (topOfPriorityList)
            ListInsertFrontUnique(*FPriorityList, viewer);
        else
            ListAddUnique(*FPriorityList, viewer);
    }
    int inserted = 1;
    if (!FCustomizing && item->ItemStyle().Contains(tbisEmbeddedGroup)) {
        TBarCustomItem* shown = TBarCustomItem::LinkedOrSelf(item);
        // The count returned so far is the offset of the next child. A group placed at index 4
        // with two plain children puts them at 5 and 6 and returns 3.
        for (int i = 0; i < shown->Count(); ++i)
            inserted += InsertViewersOfItem(index + inserted, shown->Items(i), groupLevel + 1,
                                            addToPriorityList, topOfPriorityList);
    }
    return inserted;
}

void TBarView::FreeViewers()
{
    while (!FViewers.empty()) {
        TBarItemViewer* viewer = FViewers.back();
        // The viewer leaves the list before it is deleted, so a lookup made during its destruction
        // does not find it.
        FViewers.pop_back();
        delete viewer;
    }
}

void TBarView::RecreateAllViewers()
{
    // Popups, selection and priority list all refer to the viewers, so they go before FreeViewers.
    CloseChildPopups();
    SetSelected(nullptr);
    InvalidatePositions();
    FPriorityList.reset();
    FreeViewers();
    // The two counters tell how many viewers at each end do not come from FCurParentItem. Those
    // viewers stay out of the priority list, and insertion and GivePriority use the counters to
    // step around them.
    FInternalViewersAtFront = FInternalViewersAtEnd = 0;
    if (TBarCustomItem* item = GetMDISystemMenuItem())
        FInternalViewersAtFront += InsertViewersOfItem(ViewerCount(), item, 0, false, false);
    if (FCurParentItem)
        for (int i = 0; i < FCurParentItem->Count(); ++i)
            InsertViewersOfItem(ViewerCount(), FCurParentItem->Items(i), 0, true, false);
    if (TBarCustomItem* buttons = GetMDIButtonsItem())
        for (int i = 0; i < buttons->Count(); ++i)
            FInternalViewersAtEnd += InsertViewersOfItem(ViewerCount(), buttons->Items(i), 0, false, false);
    if (TBarCustomItem* chevron = GetChevronItem())
        FInternalViewersAtEnd += InsertViewersOfItem(ViewerCount(), chevron, 0, false, false);
}

void TBarView::ForgetViewer(TBarItemViewer* viewer)
{
    // FSelected is cleared directly instead of through SetSelected, as the viewer is about to be
    // deleted.
    if (viewer == FSelected)
        FSelected = nullptr;
    if (viewer == FOpenViewer)
        CloseChildPopups();
}

void TBarView::RecreateViewerAt(int index)
{
    TBarItemViewer* old = FViewers[static_cast<size_t>(index)];
    ForgetViewer(old);
    // The new viewer is created before the old one is deleted, because its item and group level
    // are read from the old one. It takes over the same index and the same place in the priority
    // list.
    TBarItemViewer* viewer =
        old->Item()->GetItemViewerClass(this).Create(this, old->Item(), old->FGroupLevel);
    FViewers[static_cast<size_t>(index)] = viewer;
    if (FPriorityList)
        std::replace(FPriorityList->begin(), FPriorityList->end(), old, viewer);
    delete old;
}

void TBarView::DeleteViewer(int index)
{
    TBarItemViewer* viewer = FViewers[static_cast<size_t>(index)];
    ForgetViewer(viewer);
    if (FPriorityList) {
        ListRemoveAndFree(*FPriorityList, viewer);
        // An empty list is released, after which HighestPriorityViewer goes through FViewers
        // instead.
        if (FPriorityList->empty())
            FPriorityList.reset();
    }
    FViewers.erase(FViewers.begin() + index);
    delete viewer;
}

// --- following the items
// ---------------------------------------------------------------------------------------

void TBarView::HandleItemChange(TBarCustomItem* sender, bool relayed, TBarItemChangedAction action, int index,
                                TBarCustomItem* item)
{
    // Cases that end in break go on to TryValidatePositions, so a change made outside an update
    // bracket is laid out at once. A name change returns early, as it touches no viewer.
    switch (action) {
    case tbicInserted:
        InvalidatePositions();
        InsertItemViewers(sender, index, item);
        break;
    case tbicDeleting:
        InvalidatePositions();
        DeleteItemViewers(item);
        break;
    case tbicSubitemsChanged:
        if (relayed)
            RecreateAllViewers();
        break;
    case tbicSubitemsBeginUpdate:
        BeginUpdate();
        break;
    case tbicSubitemsEndUpdate:
        EndUpdate();
        break;
    case tbicInvalidate:
        for (TBarItemViewer* viewer : FViewers)
            if (viewer->Item() == item)
                Invalidate(viewer);
        break;
    case tbicInvalidateAndResize:
        InvalidatePositions();
        break;
    case tbicRecreateItemViewers:
        InvalidatePositions();
        // Recreation replaces a viewer in place, so the count and the later indices hold during
        // the loop.
        for (int i = 0; i < ViewerCount(); ++i)
            if (FViewers[static_cast<size_t>(i)]->Item() == item)
                RecreateViewerAt(i);
        break;
    case tbicNameChanged:
        return;
    case tbicSubMenuImagesChanged:
        SubmenuImagesChanged();
        break;
    }
    TryValidatePositions();
}

void TBarView::InsertItemViewers(TBarCustomItem* sender, int index, TBarCustomItem* item)
{
    int newLevel = 0;
    int start = 0;
    int insertPoint = ViewerCount();
    if (sender != FCurParentItem) {
        // An embedded group shown in this view: the child goes into the group's run of viewers.
        for (;;) {
            while (start < ViewerCount() && FViewers[static_cast<size_t>(start)]->Item() != sender)
                ++start;
            if (start == ViewerCount())
                return;
            // The group's run is the stretch of viewers after it with a level of at least
            // newLevel. With G at level 0, A and B at level 1 and X at level 0, start becomes 1
            // and insertPoint 3, the index of X.
            newLevel = FViewers[static_cast<size_t>(start)]->FGroupLevel + 1;
            ++start;
            insertPoint = start;
            // A group can be shown more than once in a view. A run that already has the child is
            // skipped and the search resumes behind it, so the child goes into the first run that
            // lacks it; if there is none, nothing is inserted.
            bool alreadyShown = false;
            while (insertPoint < ViewerCount() &&
                   FViewers[static_cast<size_t>(insertPoint)]->FGroupLevel >= newLevel) {
                const TBarItemViewer* viewer = FViewers[static_cast<size_t>(insertPoint)];
                alreadyShown = alreadyShown || (viewer->Item() == item && viewer->FGroupLevel == newLevel);
                ++insertPoint;
            }
            if (!alreadyShown)
                break;
            start = insertPoint;
        }
    }
    // Appending must stay ahead of the framework viewers at the end: with 6 viewers, one of them a
    // chevron, the new one goes to index 5.
    if (insertPoint == ViewerCount())
        insertPoint = std::max(insertPoint - FInternalViewersAtEnd, 0);
    // The next sibling marks the exact place. Inserting C between A and B in the run G, A, B finds
    // B at index 2 and puts C there. The level is compared too, since the same item may appear
    // deeper in a nested group.
    if (TBarCustomItem* parent = item->Parent(); parent && index < parent->Count() - 1) {
        const TBarCustomItem* next = parent->Items(index + 1);
        for (int i = start; i < insertPoint; ++i)
            if (FViewers[static_cast<size_t>(i)]->Item() == next &&
                FViewers[static_cast<size_t>(i)]->FGroupLevel == newLevel) {
                insertPoint = i;
                break;
            }
    }
    // An item that is still loading goes to the back of the priority list, so loaded items keep
    // the order in which they arrive.
    InsertViewersOfItem(insertPoint, item, newLevel, true,
                        !item->ComponentState().Contains(csLoading) && FNewViewersGetHighestPriority);
}

void TBarView::DeleteItemViewers(TBarCustomItem* item)
{
    for (int i = 0; i < ViewerCount();) {
        if (FViewers[static_cast<size_t>(i)]->Item() != item) {
            ++i;
            continue;
        }
        // The viewers after the item with a higher level are its embedded children and go with it:
        // levels 0, 1, 2, 0 lose the first three. Deleting shifts the rest down, so i stays where
        // it is.
        const int level = FViewers[static_cast<size_t>(i)]->FGroupLevel;
        DeleteViewer(i);
        while (i < ViewerCount() && FViewers[static_cast<size_t>(i)]->FGroupLevel > level)
            DeleteViewer(i);
    }
}

void TBarView::HandleParentItemChange(TBarCustomItem*, bool, TBarItemChangedAction action, int,
                                      TBarCustomItem*)
{
    // The parent item may have been linked to another item, which changes the source of the
    // children. Image changes matter here only when a link is in use, because otherwise
    // HandleItemChange hears them from the same item.
    if (action == tbicSubitemsChanged)
        UpdateLinkedParentItem();
    else if (action == tbicSubMenuImagesChanged && FParentItem != FCurParentItem)
        SubmenuImagesChanged();
}

void TBarView::SubmenuImagesChanged()
{
    // Open submenus below this view may take their images from it, so the whole chain of open
    // popups is laid out again.
    for (TBarView* view = this; view; view = view->FOpenViewerView) {
        view->InvalidatePositions();
        view->TryValidatePositions();
    }
}

// --- validation
// ------------------------------------------------------------------------------------------------

void TBarView::InvalidateWindow(const TRect* rect, bool erase)
{
    if (!FWindow || !FWindow->HandleAllocated())
        return;
    EndAnimation(FWindow->Handle());
    InvalidateRect(FWindow->Handle(), rect, erase);
}

void TBarView::InvalidatePositions()
{
    // Once invalid, the view needs no further invalidation until the next layout sets the flag
    // again.
    if (!FValidated)
        return;
    FValidated = false;
    InvalidateWindow(nullptr, true);
}

void TBarView::TryValidatePositions()
{
    if (FUpdating > 0)
        return;
    // While the parent item or its owner is loading, more items are likely to follow, so the view
    // stays invalid and a later call lays it out.
    if (FParentItem && (FParentItem->ComponentState().Contains(csLoading) ||
                        (FParentItem->Owner() && FParentItem->Owner()->ComponentState().Contains(csLoading))))
        return;
    ValidatePositions();
}

void TBarView::ValidatePositions()
{
    if (!FValidated)
        UpdatePositions();
}

void TBarView::BeginUpdate()
{
    ++FUpdating;
}

void TBarView::EndUpdate()
{
    // Brackets nest, and only the outermost end triggers the layout. Each BeginUpdate needs its
    // EndUpdate, or the count stays above zero and TryValidatePositions keeps returning early.
    if (--FUpdating == 0)
        TryValidatePositions();
}

TPoint TBarView::UpdatePositions()
{
    TPoint size;
    DoUpdatePositions(size);
    return size;
}

void TBarView::DoUpdatePositions(TPoint& size)
{
    int wrappedLines = 0;
    ComputeLayout(true, FOrientation, FWrapOffset, FChevronOffset, FChevronSize, FBaseSize, size,
                  wrappedLines);
    // The flag is set before AutoSize, so a ValidatePositions call made while the window is being
    // resized does not start the layout again. Pending painting is dropped first, as the whole
    // window is repainted once at its final size.
    FValidated = true;
    if (FWindow && FWindow->HandleAllocated())
        ValidateRect(FWindow->Handle(), nullptr);
    AutoSize(size.X, size.Y);
    if (FWindow && FWindow->HandleAllocated())
        RepaintWithoutFlicker(FWindow->Handle());
}

// --- priority
// ----------------------------------------------------------------------------------------------------

void TBarView::GivePriority(TBarItemViewer* viewer)
{
    if (FChevronParentView) {
        // A chevron popup shows the items of the toolbar view without the framework viewers at its
        // front, so the index is shifted: viewer 2 of the popup is viewer 3 of a toolbar with one
        // such viewer. The priority is then given there and not in the popup.
        const int index = IndexOf(viewer) + FChevronParentView->FInternalViewersAtFront;
        if (index >= 0 && index < FChevronParentView->ViewerCount())
            FChevronParentView->GivePriority(FChevronParentView->FViewers[static_cast<size_t>(index)]);
        return;
    }
    if (FPriorityList &&
        std::find(FPriorityList->begin(), FPriorityList->end(), viewer) != FPriorityList->end()) {
        std::erase(*FPriorityList, viewer);
        FPriorityList->insert(FPriorityList->begin(), viewer);
        // A viewer that already has room needs no new layout; one hidden for lack of room may now
        // get a place.
        if (!FValidated || viewer->FOffEdge)
            UpdatePositions();
    }
    // Using a submenu entry also raises the viewer that opened the submenu, and so on up the
    // parent chain.
    if (FParentView && FParentView->FOpenViewer)
        FParentView->GivePriority(FParentView->FOpenViewer);
}

TBarItemViewer* TBarView::HighestPriorityViewer()
{
    ValidatePositions();
    // Without a priority list the viewers count in their display order. Hidden viewers and
    // separators are passed over, and nullptr means that none is left.
    const std::vector<TBarItemViewer*>& list = FPriorityList ? *FPriorityList : FViewers;
    for (TBarItemViewer* viewer : list)
        if (viewer->FShow && !viewer->Item()->ItemStyle().Contains(tbisSeparator))
            return viewer;
    return nullptr;
}
