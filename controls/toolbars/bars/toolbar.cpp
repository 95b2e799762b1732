/*
 * Joins a dockable window to the view that lays out and draws its items. The dock side asks for
 * sizes through ComputeArrangement and the Query methods; these turn dock, floating or free
 * placement into an orientation and wrap and chevron offsets for the view. The view reports back
 * through AutoSize, which stores the base size and may resize the window. FCurrentSize, the length
 * a dock gave, is shared by both sides and is cleared whenever the layout becomes invalid. Mouse
 * input goes to the view's selection and its modal loop, and two hooks bring in keys.
 */
#include "controls/toolbars/bars/toolbar.h"

#include "controls/toolbars/bars/chevron_item.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/menu_font.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/forms/hints.h"

// A null owner throws as well, since the cast of a null pointer gives null. Callers can therefore
// use the result unchecked.
TBarCustomToolbar* ToolbarOwner(TComponent* owner)
{
    auto* toolbar = dynamic_cast<TBarCustomToolbar*>(owner);
    if (!toolbar)
        throw EInvalidCast("Invalid class typecast");
    return toolbar;
}

namespace {

// Indexed by the result of DockKindOf, so the entries must stay in the order of that function's
// values.
constexpr TBarViewOrientation OrientationOfKind[] = {tbvoHorizontal, tbvoFloating, tbvoHorizontal,
                                                     tbvoVertical};

int ChevronSize()
{
    return ScaleForDPI(12);
}

} // namespace

// --- the view ----------------------------------------------------------------------------------------------

TBarToolbarView::TBarToolbarView(TComponent* owner, TBarView* parentView, TBarCustomItem* parentItem,
                                 TWinControl* window, bool isToolbar, bool customizing, bool usePriorityList)
    : TBarView(owner, parentView, parentItem, window, isToolbar, customizing, usePriorityList),
      FToolbar(ToolbarOwner(owner))
{
    // The chevron and the framework items are the toolbar's: the viewers are made again with them.
    RecreateAllViewers();
}

TFont* TBarToolbarView::GetFont()
{
    return FToolbar->FSystemFont ? TBarView::GetFont() : FToolbar->Font();
}

// With FCurrentSize at 0, CalcChevronOffset gives 0 until a length is set again, so an old length
// cannot hide items in the next layout.
void TBarToolbarView::InvalidatePositions()
{
    FToolbar->FCurrentSize = 0;
    TBarView::InvalidatePositions();
}

TBarCustomItem* TBarToolbarView::GetChevronItem()
{
    return FToolbar->FChevronItem;
}

TBarCustomItem* TBarToolbarView::GetMDIButtonsItem()
{
    return FToolbar->FMDIButtonsItem;
}

TBarCustomItem* TBarToolbarView::GetMDISystemMenuItem()
{
    return FToolbar->FMDISystemMenuItem;
}

void TBarToolbarView::DoUpdatePositions(TPoint& size)
{
    // A length the dock gave is no longer valid after a new layout.
    FToolbar->FCurrentSize = 0;
    // The row's thickness is the starting size, and a full-size toolbar also starts at the wrap
    // length. With a row of 26 and a wrap offset of 600, a horizontal one starts at 600 by 26.
    size = FToolbar->GetRowMinimumSize();
    if (FToolbar->FullSize()) {
        if (Orientation() == tbvoHorizontal)
            size.X = std::max(size.X, WrapOffset());
        else if (Orientation() == tbvoVertical)
            size.Y = std::max(size.Y, WrapOffset());
    }
    // Keeps AlignControls from calling Arrange while the base class lays out, which would start a
    // layout inside this one. It is a counter so that nested layouts work, and the handler below
    // lowers it again when the layout throws; otherwise alignment would stay off for good.
    ++FToolbar->FDisableAlignArrange;
    try {
        TBarView::DoUpdatePositions(size);
    } catch (...) {
        --FToolbar->FDisableAlignArrange;
        throw;
    }
    --FToolbar->FDisableAlignArrange;
}

// The base size is kept even when the toolbar does not size itself, because QueryBaseSize reads it
// in either case.
void TBarToolbarView::AutoSize(int width, int height)
{
    FToolbar->FBaseSize = BaseSize();
    if (FToolbar->ShouldAutoSize())
        FToolbar->ResizeToContent(width, height);
}

// --- the toolbar -------------------------------------------------------------------------------------------

TBarCustomToolbar::TBarCustomToolbar(TComponent* owner) : TBarCustomDockableWindow(owner)
{
    controlStyle_ += TControlStyle{csAcceptsControls, csActionClient};
    controlStyle_.Exclude(csCaptureMouse);
    SetDockableWindowStyles(DockableWindowStyles() -
                            TBarDockableWindowStyles{tbdsResizeEightCorner, tbdsResizeClipCursor});
    // The order matters. The chevron links to the root item's subitems, and the view's constructor
    // makes its viewers at once, asking GetChevronItem for the chevron, so both items must exist
    // before the view.
    FItem = RootItemClass().Create(this);
    FItem->AssignParentComponent(this);
    FChevronItem = ChevronItemClass().Create(this);
    FChevronItem->SetLinkSubitems(FItem);
    FView = ToolbarViewClass().Create(this, nullptr, FItem, this, true, false, true);
    FView->SetBackgroundColor(clBtnFace);
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), ScaleForDPI(23), ScaleForDPI(22));
}

TBarCustomToolbar::~TBarCustomToolbar()
{
    // Both hooks go before anything is freed, so that no key reaches a toolbar without a view.
    // Then the view goes before the items it shows, and the chevron before the root item it links
    // to.
    Destroying();
    UnregisterHookProc(this, SysCharHookProc);
    UninstallMainWindowHook(this);
    FreeAndNil(FView);
    FreeAndNil(FChevronItem);
    FreeAndNil(FItem);
}

// Makes the chevron and the view again from the classes the two class methods return now. The root
// item stays, and with it the toolbar's items; the old view is freed first because it shows the
// old chevron.
void TBarCustomToolbar::UseClassChoices()
{
    FreeAndNil(FView);
    FreeAndNil(FChevronItem);
    FChevronItem = ChevronItemClass().Create(this);
    FChevronItem->SetLinkSubitems(FItem);
    FView = ToolbarViewClass().Create(this, nullptr, FItem, this, true, false, true);
    FView->SetBackgroundColor(Color());
}

TBarChevronItemClass TBarCustomToolbar::ChevronItemClass()
{
    return TBarChevronItemClass::Of<TBarChevronItem>();
}

TBarRootItemClass TBarCustomToolbar::RootItemClass()
{
    return TBarRootItemClass::Of<TBarRootItem>();
}

TBarToolbarViewClass TBarCustomToolbar::ToolbarViewClass()
{
    return TBarToolbarViewClass::Of<TBarToolbarView>();
}

// Controls that were loaded without an item get one before the base class finishes loading.
void TBarCustomToolbar::Loaded()
{
    CreateWrappersForAllControls();
    TBarCustomDockableWindow::Loaded();
}

// --- properties --------------------------------------------------------------------------------------------

std::string TBarCustomToolbar::ChevronHint() const
{
    return FChevronItem->Hint();
}

void TBarCustomToolbar::SetChevronHint(const std::string& value)
{
    FChevronItem->SetHintAndCaption(value);
}

void TBarCustomToolbar::SetChevronMoveItems(bool value)
{
    FChevronMoveItems = value;
    FView->SetUsePriorityList(value);
}

void TBarCustomToolbar::SetChevronPriorityForNewItems(TBarChevronPriorityForNewItems value)
{
    FChevronPriorityForNewItems = value;
    FView->SetNewViewersGetHighestPriority(value == tbcpHighest);
}

// Only a floating toolbar is laid out again at once. Elsewhere the value is just kept, to be used
// by CalcWrapOffset when there is no dock.
void TBarCustomToolbar::SetFloatingWidth(int value)
{
    if (value == FFloatingWidth)
        return;
    FFloatingWidth = value;
    if (Floating()) {
        UpdateViewMetrics();
        Arrange();
    }
}

void TBarCustomToolbar::SetMenuBar(bool value)
{
    if (value == FMenuBar)
        return;
    FMenuBar = value;
    TBarViewStyle style = FView->Style();
    if (value) {
        controlStyle_.Include(csMenuEvents);
        style += TBarViewStyle{vsMenuBar, vsUseHiddenAccels};
    } else {
        controlStyle_.Exclude(csMenuEvents);
        style -= TBarViewStyle{vsMenuBar, vsUseHiddenAccels};
    }
    FView->SetStyle(style);
    // During loading these four properties have their own stored values, which the menu bar's
    // defaults must not overwrite.
    if (!ComponentState().Contains(csLoading)) {
        SetFullSize(value);
        SetShrinkMode(value ? tbsmWrap : tbsmChevron);
        SetCloseButton(!value);
        SetProcessShortCuts(value);
    }
    // Needed even after SetProcessShortCuts, which returns early when its value does not change
    // and is not called during loading, while FMenuBar alone is reason enough for both hooks.
    UpdateSysCharHook();
    UpdateMainWindowHook();
}

void TBarCustomToolbar::SetProcessShortCuts(bool value)
{
    if (value == FProcessShortCuts)
        return;
    FProcessShortCuts = value;
    UpdateMainWindowHook();
}

void TBarCustomToolbar::SetShrinkMode(TBarShrinkMode value)
{
    if (value == FShrinkMode)
        return;
    FShrinkMode = value;
    // A docked toolbar's new length can move its neighbours, so the whole dock is arranged. A
    // floating one needs nothing: it wraps at FFloatingWidth whatever the mode.
    if (Docked())
        CurrentDock()->ArrangeToolbars();
    else if (!Floating())
        Arrange();
}

void TBarCustomToolbar::SetSystemFont(bool value)
{
    if (value == FSystemFont)
        return;
    FSystemFont = value;
    Arrange();
}

void TBarCustomToolbar::UpdateSysCharHook()
{
    if (FMenuBar)
        RegisterHookProc(this, SysCharHookProc, hpGetMessage);
    else
        UnregisterHookProc(this, SysCharHookProc);
}

// Either reason keeps the toolbar registered, so turning off one leaves the hook in place for the
// other. Installing or uninstalling twice does no harm, which lets the setters call this freely.
void TBarCustomToolbar::UpdateMainWindowHook()
{
    if (FProcessShortCuts || FMenuBar)
        InstallMainWindowHook(this);
    else
        UninstallMainWindowHook(this);
}

void TBarCustomToolbar::InitiateAction()
{
    if (!FUpdateActions)
        return;
    for (int i = 0; i < FView->ViewerCount(); ++i)
        FView->Viewers(i)->Item()->InitiateAction();
}

// --- layout ------------------------------------------------------------------------------------------------

void TBarCustomToolbar::UpdateViewMetrics()
{
    FView->SetOrientation(OrientationOfKind[DockKindOf(CurrentDock(), Floating())]);
    FView->SetChevronSize(ChevronSize());
    if (Docked() || Floating()) {
        FView->SetChevronOffset(CalcChevronOffset(CurrentDock(), FView->Orientation()));
        FView->SetWrapOffset(CalcWrapOffset(CurrentDock()));
        return;
    }
    FView->SetChevronOffset(0);
    FView->SetWrapOffset(0);
    // From here on the toolbar is neither docked nor floating. If it sizes itself to its content,
    // its width is a result of the layout and cannot limit it, unless anchors on both sides tie
    // the width to the parent.
    if (AutoResize() && !(Anchors().Contains(akLeft) && Anchors().Contains(akRight)))
        return;
    // The room for items: a width of 200 with 4 of non-client area leaves 196.
    const int available = Width() - NonClientWidth();
    if (FShrinkMode == tbsmChevron)
        FView->SetChevronOffset(available);
    else if (FShrinkMode == tbsmWrap)
        FView->SetWrapOffset(available);
}

// The length at which items wrap, 0 for a docked toolbar that does not wrap. In a horizontal dock
// 800 wide, with non-client widths of 2 for the dock and 10 for the toolbar, it is 788.
int TBarCustomToolbar::CalcWrapOffset(TBarDock* dock)
{
    if (!dock)
        return FFloatingWidth;
    if (FShrinkMode != tbsmWrap)
        return 0;
    if (dock->Vertical())
        return dock->Height() - dock->NonClientHeight() - NonClientHeight();
    return dock->Width() - dock->NonClientWidth() - NonClientWidth();
}

// FCurrentSize holds only for the dock that gave it, so any other dock yields 0. A length of 300
// less 12 of non-client area gives 288; a cleared length would give -12 and is raised to 0.
int TBarCustomToolbar::CalcChevronOffset(TBarDock* dock, TBarViewOrientation orientation)
{
    if (FShrinkMode != tbsmChevron || !Docked() || dock != CurrentDock())
        return 0;
    return std::max(FCurrentSize - (orientation == tbvoVertical ? NonClientHeight() : NonClientWidth()), 0);
}

// The row size lies across the dock: 26 becomes 26, 0 in a vertical dock and 0, 26 in a horizontal
// one.
TPoint TBarCustomToolbar::GetRowMinimumSize()
{
    if (!Docked())
        return {0, 0};
    const int size = CurrentDock()->GetMinRowSize(EffectiveDockRow(), this);
    return CurrentDock()->Vertical() ? TPoint{size, 0} : TPoint{0, size};
}

TPoint TBarCustomToolbar::ComputeArrangement(bool moveControls, TBarDockKind, bool newFloating,
                                             TBarDock* newDock)
{
    // Only this branch does the real layout, with the metrics of the present place. The other one
    // measures for a place the toolbar may go to, passing the metrics as arguments so that the
    // view's own settings stay as they are.
    if (moveControls) {
        UpdateViewMetrics();
        return FView->UpdatePositions();
    }
    const TBarViewOrientation orientation = OrientationOfKind[DockKindOf(newDock, newFloating)];
    TPoint baseSize;
    TPoint totalSize;
    int lines = 0;
    FView->ComputeLayout(false, orientation, CalcWrapOffset(newDock), CalcChevronOffset(newDock, orientation),
                         ChevronSize(), baseSize, totalSize, lines);
    FLastWrappedLines = lines;
    return totalSize;
}

// AutoSize stores FBaseSize during a layout, so a pending layout has to run before the size is
// read.
void TBarCustomToolbar::QueryBaseSize(TPoint& size)
{
    FView->ValidatePositions();
    size = FBaseSize;
}

// The least length that still shows the viewer of highest priority beside the chevron: 23 for the
// viewer, 10 of non-client area and 12 for the chevron make 45. Without such a viewer the caller's
// value is the starting point.
void TBarCustomToolbar::QueryMinShrinkSize(int& minimumSize)
{
    const bool vertical = Docked() && CurrentDock()->Vertical();
    if (TBarItemViewer* viewer = FView->HighestPriorityViewer()) {
        const TRect& r = viewer->BoundsRect();
        minimumSize = vertical ? r.Height() : r.Width();
    }
    minimumSize += (vertical ? NonClientHeight() : NonClientWidth()) + ChevronSize();
}

void TBarCustomToolbar::IsPointOverChild(TPoint point, bool& result)
{
    TBarCustomDockableWindow::IsPointOverChild(point, result);
    if (result)
        return;
    // The selection must be brought to this point first, as the answer is read from it. An item
    // that lets clicks through counts as bare toolbar.
    FView->UpdateSelection(ClientToScreen(point), true);
    const TBarItemViewer* selected = FView->Selected();
    result = selected && !selected->Item()->ItemStyle().Contains(tbisClicksTransparent);
}

void TBarCustomToolbar::AlignControls(TControl*, TRect&)
{
    if (FDisableAlignArrange == 0)
        Arrange();
}

void TBarCustomToolbar::Paint()
{
    FView->DrawSubitems(*Canvas());
}

// --- control items -----------------------------------------------------------------------------------------

TBarControlItem* TBarCustomToolbar::FindWrapper(TControl* control)
{
    for (int i = 0; i < FItem->Count(); ++i)
        if (auto* item = dynamic_cast<TBarControlItem*>(FItem->Items(i)); item && item->Control() == control)
            return item;
    return nullptr;
}

void TBarCustomToolbar::CreateWrapper(int index, TControl* control)
{
    // The toolbar's owner owns the new item, not the toolbar itself; FItem only lists it.
    auto* item = new TBarControlItem(Owner());
    item->SetControl(control);
    FItem->Insert(index, item);
}

void TBarCustomToolbar::CreateWrappersForAllControls()
{
    // Skipping controls that have an item makes repeated calls harmless; new items go to the end,
    // in the order of the controls.
    for (int i = 0; i < ControlCount(); ++i)
        if (!FindWrapper(Controls(i)))
            CreateWrapper(FItem->Count(), Controls(i));
}

// --- the mouse ---------------------------------------------------------------------------------------------

void TBarCustomToolbar::ClearHotItem()
{
    // A point far outside every viewer, which leaves nothing selected. While the mouse is captured
    // the selection stays.
    if (!MouseCapture())
        FView->UpdateSelection({INT32_MIN, INT32_MIN}, true);
}

void TBarCustomToolbar::FollowHotItem()
{
    const TBarItemViewer* selected = FView->Selected();
    if (!selected || selected->Item()->EffectiveOptions().Contains(tboLongHintInMenuOnly))
        SetHint("");
    else
        SetHint(selected->Item()->Hint());
}

void TBarCustomToolbar::MouseMove(TShiftState shift, int x, int y)
{
    // FollowHotItem reads the selection, so it has to be updated first.
    FView->UpdateSelection(ClientToScreen({x, y}), true);
    FollowHotItem();
    CallTrackMouseEvent(Handle(), 0);
    TBarCustomDockableWindow::MouseMove(shift, x, y);
}

void TBarCustomToolbar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TWinControl* parent = Parent();
    TBarCustomDockableWindow::MouseDown(button, shift, x, y);
    // The base class may handle the press as a drag that moves the toolbar to another parent; the
    // press then no longer belongs to an item.
    if (Parent() != parent || button != mbLeft)
        return;
    FView->UpdateSelection(ClientToScreen({x, y}), true);
    const TBarItemViewer* selected = FView->Selected();
    if (!selected || selected->Item()->ItemStyle().Contains(tbisClicksTransparent))
        return;
    // Stays set for as long as the loop runs, since EnterToolbarLoop returns only when the loop
    // ends, and is cleared on an exception too.
    FIgnoreMouseLeave = true;
    try {
        FView->EnterToolbarLoop(tbetMouseDown);
    } catch (...) {
        FIgnoreMouseLeave = false;
        throw;
    }
    FIgnoreMouseLeave = false;
}

void TBarCustomToolbar::DoContextPopup(TPoint mousePos, bool& handled)
{
    ClearHotItem();
    TBarCustomDockableWindow::DoContextPopup(mousePos, handled);
}

// --- the position store ------------------------------------------------------------------------------------

void TBarCustomToolbar::ReadPositionData(const TBarReadPositionData& data)
{
    // The base class reads first, so that SetFloatingWidth sees the restored placement when it
    // decides whether to arrange. A missing entry reads as 0; the name must match the one
    // WritePositionData uses.
    TBarCustomDockableWindow::ReadPositionData(data);
    SetFloatingWidth(data.ReadIntProc(Name(), "FloatRightX", 0, data.ExtraData));
}

void TBarCustomToolbar::WritePositionData(const TBarWritePositionData& data)
{
    TBarCustomDockableWindow::WritePositionData(data);
    data.WriteIntProc(Name(), "FloatRightX", FFloatingWidth, data.ExtraData);
}
