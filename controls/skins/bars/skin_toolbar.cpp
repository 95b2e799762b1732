/*
 * Turns the framework's toolbar into a skinned one by choosing skinned classes for its view,
 * chevron and floating frame, and by routing erasing, frame painting and skin changes to shared
 * bar helpers. Dispatch picks out the messages that need skinned treatment and passes the
 * remaining ones on. The display mode is kept in step with the item options and saved with the
 * toolbar's position. In a compound toolbar a newly inserted control becomes an item in the
 * owner's tree rather than in the toolbar's own.
 */
#include "controls/skins/bars/skin_toolbar.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/docked_frame.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/bars/skin_floating_frame.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

// The skinned toolbar's construction, properties, painting and messages.

TQvToolbar::TQvToolbar(TComponent* owner) : TBarCustomToolbar(owner)
{
    controlStyle_.Exclude(csOpaque);
    // Virtual calls made while the framework's constructor ran did not reach this class's
    // overrides; from here on they do.
    UseClassChoices();
    SetColor(clNone);
    Items()->RegisterNotification(ItemChangedProc<&TQvToolbar::ItemNotification>(this));
    GetSkinManager().AddSkinNotification(this);
}

TQvToolbar::~TQvToolbar()
{
    // The component is marked as going while it is still whole. Both registrations made in the
    // constructor are then withdrawn, so no notification reaches a half-destroyed toolbar.
    Destroying();
    GetSkinManager().RemoveSkinNotification(this);
    Items()->UnregisterNotification(ItemChangedProc<&TQvToolbar::ItemNotification>(this));
}

TBarToolbarViewClass TQvToolbar::ToolbarViewClass()
{
    return TBarToolbarViewClass::Of<TQvToolbarView>();
}

TBarChevronItemClass TQvToolbar::ChevronItemClass()
{
    return TBarChevronItemClass::Of<TQvChevronItem>();
}

TBarFloatingWindowParentClass TQvToolbar::FloatingFrameClass()
{
    return TBarFloatingWindowParentClass::Of<TQvFloatingWindowParent>();
}

// --- properties --------------------------------------------------------------------------------------------

void TQvToolbar::SetCustomizable(bool value)
{
    // A menu bar is not customizable: with FMenuBar set, asking for true leaves false.
    if (value != FCustomizable)
        FCustomizable = FMenuBar ? false : value;
}

void TQvToolbar::SetMenuBar(bool value)
{
    TBarCustomToolbar::SetMenuBar(value);
    // Read back from the framework instead of copied from value, so the field holds what was
    // really set. FCustomizable follows as its opposite and replaces an earlier SetCustomizable.
    FMenuBar = TBarCustomToolbar::MenuBar();
    FCustomizable = !FMenuBar;
}

void TQvToolbar::SetDisplayMode(TQvToolbarDisplayMode value)
{
    if (value == FDisplayMode)
        return;
    FDisplayMode = value;
    TBarItemOptions options = Options();
    // Both options come and go together and the others are untouched, so leaving this mode also
    // removes tboSameWidth if it had been set separately.
    if (value == tbdmImageAboveCaption)
        options += TBarItemOptions{tboImageAboveCaption, tboSameWidth};
    else
        options -= TBarItemOptions{tboImageAboveCaption, tboSameWidth};
    SetOptions(options);
    // Changing from tbdmSelectiveCaption to tbdmTextOnly leaves these two options off before and
    // after, yet the items take different room; the layout is therefore asked for explicitly.
    View()->UpdatePositions();
}

int TQvToolbar::MaxSize() const
{
    // -1 stands for no view; SetMaxSize ignores the value in that case.
    return View() ? View()->MaxSize() : -1;
}

void TQvToolbar::SetMaxSize(int value)
{
    if (View())
        View()->SetMaxSize(value);
}

bool TQvToolbar::IsVertical() const
{
    return IsDockVertical(this);
}

void TQvToolbar::EndCustomizing()
{
    // Surplus calls stop at zero, so the count cannot go negative and upset a later customizing
    // session.
    if (FCustomizingCount > 0)
        --FCustomizingCount;
}

int TQvToolbar::NonClientHeight() const
{
    // The framework measures its frame through a non-const virtual; measuring changes nothing.
    return const_cast<TQvToolbar*>(this)->TBarCustomDockableWindow::NonClientHeight();
}

int TQvToolbar::RightAlignMargin()
{
    // On a vertical toolbar the items run downwards, so the margin at their end is taken from the
    // frame's height instead of its width.
    return IsVertical() ? TBarCustomDockableWindow::NonClientHeight() : NonClientWidth();
}

TColor TQvToolbar::ItemsTextColor(TQvSkinStatesType state)
{
    // Without a view the toolbar item's colours are used.
    const bool menuBar = View() && View()->Style().Contains(vsMenuBar);
    return GetCurrentSkin()->GetTextColor(menuBar ? skncMenuBarItem : skncToolbarItem, state);
}

// --- the position store ------------------------------------------------------------------------------------

void TQvToolbar::ReadPositionData(const TBarReadPositionData& data)
{
    TBarCustomToolbar::ReadPositionData(data);
    const int mode = data.ReadIntProc(Name(), "DisplayMode", 0, data.ExtraData);
    // A value no display mode has leaves the toolbar as it is.
    if (mode >= tbdmSelectiveCaption && mode <= tbdmTextOnly)
        SetDisplayMode(static_cast<TQvToolbarDisplayMode>(mode));
}

void TQvToolbar::WritePositionData(const TBarWritePositionData& data)
{
    TBarCustomToolbar::WritePositionData(data);
    // ReadPositionData looks for the same key, and the mode is stored as its number; renaming the
    // key or reordering the modes would change what saved layouts mean.
    data.WriteIntProc(Name(), "DisplayMode", FDisplayMode, data.ExtraData);
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvToolbar::DoDrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage, bool& paintDefault)
{
    // The handler gets paintDefault by reference and can change it for the caller; without a
    // handler it stays as it came.
    if (OnDrawBackground)
        OnDrawBackground(this, canvas, rect, stage, paintDefault);
}

TPoint TQvToolbar::GetFloatingBorderSize()
{
    return SkinnedFloatingBorderSize(TBarCustomToolbar::GetFloatingBorderSize());
}

void TQvToolbar::DrawNCArea(bool drawToDC, HDC dc, const TRegion* clip)
{
    DrawSkinnedNCArea(*this, drawToDC, dc, clip);
}

void TQvToolbar::RepaintBackgroundOnly(bool withFrame)
{
    if (!HandleAllocated())
        return;
    std::vector<TRect> items;
    for (int i = 0; i < View()->ViewerCount(); ++i) {
        TBarItemViewer* viewer = View()->Viewers(i);
        // Items that host a control are not collected, so their area is treated as background
        // below.
        if (viewer->Show() && !IsRectEmpty(viewer->BoundsRect()) &&
            !dynamic_cast<TBarControlItem*>(viewer->Item())) {
            View()->Invalidate(viewer);
            items.push_back(viewer->BoundsRect());
        }
    }
    // The items are painted now, on their own. Postponed until after the full invalidation, they
    // would merge with it into one large repaint.
    Update();
    if (withFrame)
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    else
        InvalidateRect(Handle(), nullptr, true);
    for (const TRect& r : items)
        ValidateRect(Handle(), &r);
}

// --- messages ----------------------------------------------------------------------------------------------

void TQvToolbar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The background is handled entirely by the helper, and the framework does not see this
        // message.
        EraseSkinnedClientArea(*this, message);
        return;
    case WM_SIZE:
        WMSize(message);
        return;
    case WM_SKINCHANGED:
        RedrawAfterSkinChange(*this);
        return;
    case CM_HINTSHOW:
        CMHintShow(message);
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        return;
    case CM_CONTROLCHANGE:
        CMControlChange(message);
        return;
    case CM_MOUSELEAVE:
        TBarCustomToolbar::Dispatch(message);
        // A drop mark drawn while customizing would stay on the bar after the pointer has left;
        // its rectangle is invalidated with erasing to remove it.
        if (IsCustomizing() && FCustomizable && HandleAllocated() && !IsRectEmpty(FLastDropMark))
            InvalidateRect(Handle(), &FLastDropMark, true);
        return;
    case CM_TEXTCHANGED:
        // The framework takes in the new text before the floating caption is drawn from it.
        TBarCustomToolbar::Dispatch(message);
        RedrawFloatingCaption(*this);
        return;
    }
    TBarCustomToolbar::Dispatch(message);
}

void TQvToolbar::WMSize(TMessage& message)
{
    // The framework processes the new size first, so the item rectangles collected afterwards are
    // the current ones.
    TBarCustomToolbar::Dispatch(message);
    // While the dock itself is resized it repaints its toolbars once it is done.
    auto* dock = dynamic_cast<TQvDock*>(CurrentDock());
    if (Docked() && dock && !dock->IsResizing())
        RepaintBackgroundOnly(false);
}

void TQvToolbar::CMHintShow(TMessage& message)
{
    THintInfo& info = *reinterpret_cast<THintInfo*>(message.LParam);
    info.HintStr.clear();
    TBarItemViewer* selected = View()->Selected();
    if (!selected)
        return;
    info.CursorRect = selected->BoundsRect();
    // The plain text is filled in first as a starting value. A skinned viewer can then adapt the
    // whole record, while another viewer receives the original message.
    info.HintStr = selected->GetHintText();
    if (auto* skinned = dynamic_cast<TQvItemViewer*>(selected))
        skinned->CMHintShow(info);
    else
        selected->Dispatch(message);
}

void TQvToolbar::CMDialogChar(TMessage& message)
{
    if (Enabled() && Visible()) {
        const auto charCode = static_cast<uint32_t>(message.WParam);
        for (int i = 0; i < Items()->Count(); ++i) {
            auto* item = dynamic_cast<TQvCustomItem*>(Items()->Items(i));
            // The first skinned item that accepts the character ends the search, so with two items
            // on the same accelerator the one with the lower index wins. If none accepts it, the
            // framework gets the message.
            if (item && item->DialogChar(charCode)) {
                message.Result = 1;
                return;
            }
        }
    }
    TBarCustomToolbar::Dispatch(message);
}

void TQvToolbar::CMControlChange(TMessage& message)
{
    // LParam tells insertion from removal. Removals, insertions during loading or an update, and
    // those on a bar that is not compound go to the framework unchanged.
    const bool inserted = message.LParam != 0;
    if (!FCompoundToolbar || !inserted || ComponentState().Contains(csLoading) || IsUpdating()) {
        TBarCustomToolbar::Dispatch(message);
        return;
    }
    InsertControlItem(Items()->Count(), reinterpret_cast<TControl*>(message.WParam));
}

TBarControlItem* TQvToolbar::InsertControlItem(int index, TControl* control)
{
    TBarCustomItem* tree = Items();
    if (FCompoundToolbar) {
        auto* owner = dynamic_cast<ITBItems*>(Owner());
        // A compound bar needs an owner that supplies an item tree; without one nothing is
        // inserted and the caller gets nullptr, as it does for a control that already has an item.
        if (!owner || !owner->GetItems())
            return nullptr;
        tree = owner->GetItems();
        if (index > tree->Count())
            index = 0;
    }
    // One item per control, looked for where the item would go.
    if (FindControlItem(Items(), control, true) || FindControlItem(tree, control, true))
        return nullptr;
    // The item belongs to the form that owns the compound bar.
    auto* item = new TBarControlItem(Owner() ? Owner()->Owner() : nullptr);
    // The control is attached before the item joins the tree, so whoever is notified of the
    // insertion finds the item complete.
    item->SetControl(control);
    tree->Insert(index, item);
    return item;
}
