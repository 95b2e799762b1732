/*
 * Gives the default behaviour of the object that stands for one item in one view: which caption
 * and image show, what mouse presses and releases do, and what hints and accessibility clients
 * get. Appearance is worked out on request from the item's options and the view's state.
 * HandleMouseDown captures the mouse or opens a submenu, and HandleMouseUp then executes the item
 * or ends the modal loop. The viewer keeps plain pointers to its item and view, so both must stay
 * valid while it is in use.
 */
#include "controls/toolbars/items/item_viewer.h"

#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/posted_clicks.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/win_control.h"

TBarItemViewer::TBarItemViewer(TBarView* view, TBarCustomItem* item, int groupLevel)
    : FGroupLevel(groupLevel), FItem(item), FView(view)
{
    // Paired with RemoveQueueUser in the destructor.
    AddQueueUser();
}

TBarItemViewer::~TBarItemViewer()
{
    // Clicks still queued for this viewer are dropped first, so that none is delivered to a
    // destroyed object.
    CancelPostedClicks(this);
    if (FAccObjectInstance) {
        // Others may share ownership of the accessibility object and outlive the viewer, so it is
        // told that its viewer is going before the reference is dropped.
        BarAccessibility().ClientIsDestroying(FAccObjectInstance.get());
        FAccObjectInstance.reset();
    }
    RemoveQueueUser();
}

int TBarItemViewer::Index() const
{
    return FView->IndexOf(this);
}

// --- what shows
// -----------------------------------------------------------------------------------------------

std::string TBarItemViewer::GetDisplayCaption()
{
    const std::string& caption = FItem->Caption();
    // Text after a tab is left out: "Open\tCtrl+O" shows as "Open". Without a tab, find returns
    // npos and the whole caption is kept.
    return caption.substr(0, caption.find('\t'));
}

bool TBarItemViewer::IsToolbarStyle()
{
    return FView->FIsToolbar || FItem->EffectiveOptions().Contains(tboToolbarStyle);
}

bool TBarItemViewer::IsToolbarSize()
{
    return FView->FIsToolbar || FItem->EffectiveOptions().Contains(tboToolbarSize);
}

bool TBarItemViewer::CaptionShown()
{
    // With the image above, the caption counts as shown even when it is empty.
    if (FItem->EffectiveOptions().Contains(tboImageAboveCaption))
        return true;
    const TBarItemDisplayMode mode = FItem->DisplayMode();
    // At toolbar size an item with an image drops its caption unless its mode asks for text; in a
    // menu any caption that isn't empty shows.
    return !GetDisplayCaption().empty() &&
           (!IsToolbarSize() || FItem->ImageIndex() < 0 || mode == nbdmTextOnly || mode == nbdmImageAndText);
}

bool TBarItemViewer::ImageShown()
{
    const TBarItemDisplayMode mode = FItem->DisplayMode();
    // nbdmTextOnlyInMenus allows the image only in toolbar style, and nbdmTextOnly never does.
    return FItem->ImageIndex() >= 0 && (mode == nbdmDefault || mode == nbdmImageAndText ||
                                        (IsToolbarStyle() && mode == nbdmTextOnlyInMenus));
}

TCustomImageList* TBarItemViewer::GetImageList()
{
    if (FItem->Images())
        return FItem->Images();
    // The item's own list wins, then the nearest view that has one. A submenu without images of
    // its own thus takes those of the menu it opened from.
    for (TBarView* view = FView; view; view = view->FParentView) {
        if (view->FCurParentItem && view->FCurParentItem->SubMenuImages())
            return view->FCurParentItem->SubMenuImages();
        if (view->FParentItem && view->FParentItem->SubMenuImages())
            return view->FParentItem->SubMenuImages();
    }
    return nullptr;
}

bool TBarItemViewer::IsRotated()
{
    const TBarItemOptions options = FItem->EffectiveOptions();
    return FView->FOrientation == tbvoVertical && !options.Contains(tboNoRotation) &&
           !options.Contains(tboImageAboveCaption);
}

bool TBarItemViewer::UsesSameWidth()
{
    const TBarItemOptions options = FItem->EffectiveOptions();
    return options.Contains(tboImageAboveCaption) && options.Contains(tboSameWidth) && IsToolbarSize();
}

// --- selection and execution
// ---------------------------------------------------------------------------------

void TBarItemViewer::EnterSelection()
{
    if (FItem->OnSelect)
        FItem->OnSelect(FItem, this, true);
}

void TBarItemViewer::LeaveSelection()
{
    if (FItem->OnSelect)
        FItem->OnSelect(FItem, this, false);
}

void TBarItemViewer::CaptureLost()
{
    FView->Invalidate(this);
}

bool TBarItemViewer::DoExecute()
{
    FView->EndModalWithClick(this);
    // True lets Execute go on to give the item priority.
    return true;
}

void TBarItemViewer::Execute(bool givePriority)
{
    if (DoExecute() && givePriority)
        FView->GivePriority(this);
}

TPoint TBarItemViewer::ScreenToClient(TPoint p)
{
    const TPoint client = FView->FWindow->ScreenToClient(p);
    // The window gives window coordinates; taking off the viewer's corner makes them relative to
    // the viewer, as the mouse methods expect.
    return {client.X - FBoundsRect.Left, client.Y - FBoundsRect.Top};
}

// --- mouse
// ----------------------------------------------------------------------------------------------------

bool TBarItemViewer::IsPointInButtonPart(int x, int)
{
    // A plain item is all button and a pure submenu has no button part. A split item 40 wide with
    // a split of 12 is a button for x below 28.
    const TBarItemStyle style = FItem->ItemStyle();
    if (!style.Contains(tbisCombo))
        return !style.Contains(tbisSubmenu);
    const int split = IsToolbarStyle() ? ComboSplitWidth() : GetSystemMetrics(SM_CXMENUCHECK);
    return x < FBoundsRect.Width() - split;
}

void TBarItemViewer::HandleMouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu)
{
    // True only for a toolbar that is itself the start of the menu chain, neither a popup nor
    // opened from another view.
    const bool rootToolbar = !FView->FParentView && !FView->FIsPopup;
    if (!FItem->Enabled()) {
        if (rootToolbar)
            FView->EndModal();
        return;
    }
    if (IsPointInButtonPart(x, y)) {
        // In a menu the release decides; a toolbar button captures the mouse until then.
        if (IsToolbarStyle()) {
            FView->CancelChildPopups();
            FView->SetCapture();
            FView->Invalidate(this);
        }
        return;
    }
    // Has to be read before OpenChildPopup, which can change the open viewer.
    const bool wasOpen = FView->FOpenViewer == this;
    if (!FView->OpenChildPopup(false))
        return;
    // A second press on an open menu is remembered, so that HandleMouseUp closes the menu on
    // release.
    if (wasOpen && rootToolbar)
        mouseDownOnMenu = true;
    if (!shift.Contains(ssDouble) || FItem->ItemStyle().Contains(tbisCombo) || !FView->FOpenViewerView)
        return;
    // A double click runs the submenu's default entry.
    for (TBarItemViewer* viewer : std::vector<TBarItemViewer*>(FView->FOpenViewerView->FViewers)) {
        // Clipped entries count as well, so a default entry that is scrolled out of sight can
        // still run. The first one that fits is executed and the search stops.
        TBarCustomItem* item = viewer->FItem;
        if ((viewer->FShow || viewer->FClipped) && item->EffectiveOptions().Contains(tboDefault) &&
            item->ItemStyle().Contains(tbisSelectable) && item->Enabled() && item->Visible()) {
            viewer->Execute(true);
            return;
        }
    }
}

void TBarItemViewer::HandleMouseUp(int x, int y, bool mouseWasDownOnMenu)
{
    // Must be read before CancelCapture, since it shows whether the press began on a toolbar
    // button.
    const bool hadCapture = FView->FCapture;
    FView->CancelCapture();
    const bool rootToolbar = !FView->FParentView && !FView->FIsPopup;
    const TBarItemStyle style = FItem->ItemStyle();
    if (FView->FMouseOverSelected && FItem->Enabled() && !style.Contains(tbisClicksTransparent)) {
        if (!style.Contains(tbisSubmenu) || IsPointInButtonPart(x, y)) {
            // A toolbar button runs only when the press was on it.
            if (!IsToolbarStyle() || hadCapture)
                Execute(true);
        } else if (rootToolbar && mouseWasDownOnMenu) {
            FView->EndModal();
        }
    } else if (rootToolbar) {
        // A release off the selected item, or on one that is disabled or transparent to clicks,
        // ends the loop of a root toolbar; in a popup it does nothing.
        FView->EndModal();
    }
}

// --- hints and accessibility
// -----------------------------------------------------------------------------------

std::string TBarItemViewer::GetHintText()
{
    std::string hint = GetShortHint(FItem->Hint());
    const TBarItemStyle style = FItem->ItemStyle();
    // The caption stands in for a missing hint, except on a pure submenu whose caption is already
    // visible.
    if (hint.empty() && !FItem->EffectiveOptions().Contains(tboNoAutoHint) &&
        (!style.Contains(tbisSubmenu) || style.Contains(tbisCombo) || !CaptionShown()))
        hint = RemoveAccelAmpersands(TrimCaptionPunctuation(GetDisplayCaption()));
    // The action gets the hint before the shortcut is added; when DoHint returns false, no hint is
    // shown at all.
    if (auto* action = dynamic_cast<TCustomAction*>(FItem->Action()))
        if (!action->DoHint(hint))
            hint.clear();
    // Appended only to a hint that has text, giving for example "Save (Ctrl+S)".
    if (!hint.empty() && Application->HintShortCuts() && FItem->ShortCut() != 0)
        hint += " (" + ShortCutToText(FItem->ShortCut()) + ")";
    return hint;
}

int TBarItemViewer::GetAccessibleRole()
{
    const TBarItemStyle style = FItem->ItemStyle();
    // The order matters: a hosted control is recognised by its type first, and in a popup or menu
    // bar a submenu is reported as a menu item, not as a button with a menu.
    if (dynamic_cast<TBarControlItem*>(FItem))
        return ROLE_SYSTEM_CLIENT;
    if (style.Contains(tbisSeparator))
        return ROLE_SYSTEM_SEPARATOR;
    if (FView->FIsPopup || FView->FStyle.Contains(vsMenuBar))
        return ROLE_SYSTEM_MENUITEM;
    if (style.Contains(tbisSubmenu))
        return ROLE_SYSTEM_BUTTONMENU;
    return ROLE_SYSTEM_PUSHBUTTON;
}

std::shared_ptr<TBarBaseAccObject> TBarItemViewer::GetAccObject()
{
    // Created on first request and then kept, so later calls hand out the same object until the
    // viewer is destroyed.
    if (!FAccObjectInstance)
        FAccObjectInstance = BarAccessibility().ObjectForViewer(*this);
    return FAccObjectInstance;
}

void TBarItemViewer::AccessibleSelect(bool execute)
{
    // The local shared pointer keeps the object alive during Select, even if the viewer is
    // destroyed meanwhile and drops its own reference.
    if (const std::shared_ptr<TBarBaseAccObject> object = GetAccObject())
        BarAccessibility().Select(object.get(), execute);
}

void TBarItemViewer::PostAccessibleSelect(bool execute)
{
    // Queues the request instead of acting inside the caller's call. The number carries the
    // execute flag, and the destructor cancels whatever is still waiting.
    QueuePostedClick(this, execute ? 1 : 0);
}
