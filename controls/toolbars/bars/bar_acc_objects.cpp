/*
 * Answers accessibility clients about views and their item viewers, working out each answer from
 * the live FView or FViewer at the time of the call; a null pointer gives an empty answer. The
 * objects form a tree: a view's children are its accessible viewers, and a viewer's child is the
 * view of its open submenu. Clients act through DoDefaultAction and Select, which select the
 * viewer at once but leave entering the menu loop or running the item to a posted request.
 * HandleAccSelect does that later part and checks the state afresh.
 */
#include "controls/toolbars/bars/bar_acc_objects.h"

#include "controls/toolbars/items/item_classes.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/modal_handler.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/accessibility.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"
#include "support/utf8.h"

#include <algorithm>

#include <vector>

namespace {

// The viewers clients see: shown, off the edge or clipped; the first is child 1.
std::vector<TBarItemViewer*> AccessibleViewers(const TBarView& view)
{
    // Collected anew for each question. Child numbers are positions in this list, so they shift
    // when a viewer is shown or hidden.
    std::vector<TBarItemViewer*> viewers;
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (TBarItemViewer* viewer = view.Viewers(i); viewer->IsAccessible())
            viewers.push_back(viewer);
    return viewers;
}

// A window that has no handle yet answers nullptr and isn't asked for one.
HWND HandleOf(TWinControl* window)
{
    return window && window->HandleAllocated() ? window->Handle() : nullptr;
}

std::shared_ptr<IAccessibleObject> ViewObject(TBarView* view)
{
    return view ? view->GetAccObject() : nullptr;
}

} // namespace

// --- the view ----------------------------------------------------------------------------------------------

HWND TBarViewAccObject::Window() const
{
    return FView ? HandleOf(FView->Window()) : nullptr;
}

// The parent of a submenu's view is the viewer that opened it, not the parent view. A view at the
// top answers nullptr.
std::shared_ptr<IAccessibleObject> TBarViewAccObject::Parent()
{
    if (FView && FView->ParentView() && FView->ParentView()->OpenViewer())
        return FView->ParentView()->OpenViewer()->GetAccObject();
    return nullptr;
}

int TBarViewAccObject::ChildCount()
{
    return FView ? static_cast<int>(AccessibleViewers(*FView).size()) : 0;
}

std::shared_ptr<IAccessibleObject> TBarViewAccObject::Child(int index)
{
    if (!FView)
        return nullptr;
    if (index == CHILDID_SELF)
        return shared_from_this();
    // The same list ChildCount counts, so numbers 1 to ChildCount are valid: child 3 is
    // viewers[2].
    const std::vector<TBarItemViewer*> viewers = AccessibleViewers(*FView);
    if (index < 1 || index > static_cast<int>(viewers.size()))
        return nullptr;
    TBarItemViewer* viewer = viewers[static_cast<size_t>(index - 1)];
    // A hosted window control answers for itself.
    if (auto* item = dynamic_cast<TBarControlItem*>(viewer->Item()))
        if (auto* control = dynamic_cast<TWinControl*>(item->Control());
            control && control->HandleAllocated())
            return AccessibleObjectOfWindow(control->Handle());
    return viewer->GetAccObject();
}

std::string TBarViewAccObject::Name()
{
    if (!FView)
        return {};
    // A submenu is called after the item that opened it, with its "&" marks removed. Only when
    // that gives nothing is the window's caption used.
    std::string name;
    if (FView->ParentView() && FView->ParentView()->OpenViewer())
        name = RemoveAccelAmpersands(FView->ParentView()->OpenViewer()->Item()->Caption());
    if (name.empty() && FView->Window())
        name = FView->Window()->Caption();
    return name;
}

int TBarViewAccObject::Role()
{
    if (!FView)
        return 0;
    if (FView->IsPopup())
        return ROLE_SYSTEM_MENUPOPUP;
    return FView->Style().Contains(vsMenuBar) ? ROLE_SYSTEM_MENUBAR : ROLE_SYSTEM_TOOLBAR;
}

std::string TBarViewAccObject::KeyboardShortcut()
{
    return FView && FView->Style().Contains(vsMenuBar) ? GetAltKeyName() : std::string();
}

TRect TBarViewAccObject::Location()
{
    TRect r;
    if (const HWND window = Window())
        GetWindowRect(window, r);
    return r;
}

// Goes from the inside out: a child window under the point answers first, then the viewer there,
// then the view itself for a bare spot. A window handle implies that FView is set, so it is used
// below without another check.
std::shared_ptr<IAccessibleObject> TBarViewAccObject::HitTest(TPoint screenPos)
{
    const HWND window = Window();
    if (!window || !PtInRect(Location(), screenPos))
        return nullptr;
    if (const HWND child = WindowFromPoint(screenPos); child && child != window && IsChild(window, child))
        return AccessibleObjectOfWindow(child);
    if (TBarItemViewer* viewer = FView->ViewerFromPoint(FView->Window()->ScreenToClient(screenPos)))
        return viewer->GetAccObject();
    return shared_from_this();
}

// Handles only the two moves down into the children; moves to a neighbour answer nullptr, as a
// view has none here.
std::shared_ptr<IAccessibleObject> TBarViewAccObject::Navigate(int direction)
{
    if (!FView || (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD))
        return nullptr;
    const std::vector<TBarItemViewer*> viewers = AccessibleViewers(*FView);
    if (viewers.empty())
        return nullptr;
    return (direction == NAVDIR_FIRSTCHILD ? viewers.front() : viewers.back())->GetAccObject();
}

// --- an item viewer ----------------------------------------------------------------------------------------

HWND TBarItemViewerAccObject::Window() const
{
    return FViewer ? HandleOf(FViewer->View()->Window()) : nullptr;
}

// Uses FViewer unchecked, as SubmenuOpen does, so callers must have tested it first.
bool TBarItemViewerAccObject::IsItemAvailable() const
{
    const TBarCustomItem* item = FViewer->Item();
    return item->Enabled() && item->ItemStyle().Contains(tbisSelectable);
}

bool TBarItemViewerAccObject::IsWindowAvailable() const
{
    const HWND window = Window();
    if (!window || !IsWindowVisible(window))
        return false;
    // One disabled window anywhere up the chain blocks the item, as when a modal dialog has
    // disabled the form behind it.
    for (HWND w = window; w; w = GetParent(w))
        if (!IsWindowEnabled(w))
            return false;
    // While its menu loop runs, the view counts as available even if its window isn't the active
    // one. Otherwise the active window must be this one or one that contains it.
    if (FViewer->View()->State().Contains(vsModal))
        return true;
    const HWND active = GetActiveWindow();
    return active && (active == window || IsChild(active, window));
}

// The test of FViewer must stay in front, as the later ones rely on it.
bool TBarItemViewerAccObject::CanExecute() const
{
    return FViewer && FViewer->IsAccessible() && IsItemAvailable() && IsWindowAvailable();
}

bool TBarItemViewerAccObject::SubmenuOpen() const
{
    return FViewer->View()->OpenViewer() == FViewer;
}

std::shared_ptr<IAccessibleObject> TBarItemViewerAccObject::Parent()
{
    return FViewer ? ViewObject(FViewer->View()) : nullptr;
}

int TBarItemViewerAccObject::ChildCount()
{
    return FViewer && SubmenuOpen() ? 1 : 0;
}

std::shared_ptr<IAccessibleObject> TBarItemViewerAccObject::Child(int index)
{
    if (!FViewer)
        return nullptr;
    if (index == CHILDID_SELF)
        return shared_from_this();
    return index == 1 ? ViewObject(FViewer->View()->OpenViewerView()) : nullptr;
}

std::string TBarItemViewerAccObject::Name()
{
    if (!FViewer)
        return {};
    std::string name = RemoveAccelAmpersands(FViewer->GetDisplayCaption());
    // A button that shows only its picture is named by its hint, as the user reads it under the pointer.
    if (name.empty())
        name = GetShortHint(FViewer->Item()->Hint());
    // In a menu the shortcut follows the name after a tab, as in "Copy\tCtrl+C"; in toolbar style
    // it is left out.
    if (!FViewer->IsToolbarStyle())
        if (const std::string shortcut = FViewer->Item()->GetShortCutText(); !shortcut.empty())
            name += "\t" + shortcut;
    return name;
}

std::string TBarItemViewerAccObject::Value()
{
    std::string value;
    // Text left behind by a call that answers false is thrown away.
    if (FViewer && !FViewer->GetAccessibleValue(value))
        value.clear();
    return value;
}

int TBarItemViewerAccObject::Role()
{
    return FViewer ? FViewer->GetAccessibleRole() : 0;
}

uint32_t TBarItemViewerAccObject::State()
{
    if (!FViewer)
        return 0;
    TBarView* view = FViewer->View();
    uint32_t state = 0;
    // Selected alone means hot; the focus is reported only while the menu loop runs, and pressed
    // only while the mouse is captured over the selected viewer.
    if (view->Selected() == FViewer) {
        state |= STATE_SYSTEM_HOTTRACKED;
        if (view->State().Contains(vsModal))
            state |= STATE_SYSTEM_FOCUSED;
        if (view->MouseOverSelected() && view->Capture())
            state |= STATE_SYSTEM_PRESSED;
    }
    if (FViewer->Item()->ItemStyle().Contains(tbisSubmenu))
        state |= STATE_SYSTEM_HASPOPUP;
    // A clipped viewer doesn't count as invisible, because Select can still scroll it into view.
    if (!FViewer->Show() && !FViewer->Clipped())
        state |= STATE_SYSTEM_INVISIBLE;
    else if (IsWindowAvailable())
        state |= STATE_SYSTEM_FOCUSABLE;
    if (!IsItemAvailable())
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (FViewer->Item()->Checked())
        state |= STATE_SYSTEM_CHECKED;
    return state;
}

std::string TBarItemViewerAccObject::KeyboardShortcut()
{
    // The key is read from the caption's mark, so without a visible caption there is none to
    // report. "&File" answers "Alt+f" on a bar and "f" in a popup.
    if (!FViewer || !FViewer->CaptionShown())
        return {};
    const char32_t accel = GetAccelChar(FViewer->GetDisplayCaption());
    if (accel == U'\0')
        return {};
    const std::string key = CodePointToUtf8(CharToLower(accel));
    return FViewer->View()->IsPopup() ? key : GetAltKeyName() + "+" + key;
}

// The word must match what DoDefaultAction will do, so an open submenu is tested before the
// submenu style: the same item says "Open" first and "Close" once it is open.
std::string TBarItemViewerAccObject::DefaultAction()
{
    if (!CanExecute())
        return {};
    if (SubmenuOpen())
        return "Close";
    if (FViewer->Item()->ItemStyle().Contains(tbisSubmenu))
        return "Open";
    TBarView* view = FViewer->View();
    return view->IsPopup() || view->Style().Contains(vsMenuBar) ? "Execute" : "Press";
}

bool TBarItemViewerAccObject::DoDefaultAction()
{
    // What holds the mouse while no menu is open (a drag) keeps the press from being done: it is refused.
    if (!CanExecute() || (GetCapture() && !TBarModalHandler::RunningRoot()))
        return false;
    TBarView* view = FViewer->View();
    if (SubmenuOpen()) {
        view->CancelChildPopups();
        // On a bar, closing the submenu also ends the menu loop. In a popup the loop goes on, as
        // the popup itself stays open.
        if (view->State().Contains(vsModal) && !view->IsPopup()) {
            view->EndModal();
            // A client's call comes while the menu loop waits for input: a message wakes it to see the end.
            PostMessage(Window(), WM_NULL, 0, 0);
        }
        return true;
    }
    view->SetSelected(FViewer);
    view->ScrollSelectedIntoView();
    // Posted so that the client's call can return before the item runs. True therefore means that
    // the action was accepted, not that it is done.
    FViewer->PostAccessibleSelect(true);
    return true;
}

bool TBarItemViewerAccObject::Select()
{
    if (!FViewer || !IsWindowAvailable() || (!FViewer->Show() && !FViewer->Clipped()))
        return false;
    TBarView* view = FViewer->View();
    view->SetSelected(FViewer);
    view->ScrollSelectedIntoView();
    // Only a top view outside the menu loop needs the request, which enters the loop without
    // running the item. Inside a loop the selection above is enough.
    if (!view->State().Contains(vsModal) && !view->ParentView())
        FViewer->PostAccessibleSelect(false);
    return true;
}

TRect TBarItemViewerAccObject::Location()
{
    if (!FViewer || !FViewer->View()->Window())
        return {};
    // The bounds are relative to the window's client area and clients expect screen positions: a
    // left edge of 10 with the client origin at 200 gives 210.
    TRect r = FViewer->BoundsRect();
    const TPoint origin = FViewer->View()->Window()->ClientOrigin();
    OffsetRect(r, origin.X, origin.Y);
    return r;
}

std::shared_ptr<IAccessibleObject> TBarItemViewerAccObject::HitTest(TPoint screenPos)
{
    return FViewer && PtInRect(Location(), screenPos) ? shared_from_this() : nullptr;
}

std::shared_ptr<IAccessibleObject> TBarItemViewerAccObject::FocusedChild()
{
    // The same condition under which State reports STATE_SYSTEM_FOCUSED; the two must agree.
    if (FViewer && FViewer->View()->State().Contains(vsModal) && FViewer->View()->Selected() == FViewer)
        return shared_from_this();
    return nullptr;
}

std::shared_ptr<IAccessibleObject> TBarItemViewerAccObject::Navigate(int direction)
{
    if (!FViewer)
        return nullptr;
    TBarView* view = FViewer->View();
    // Moves down lead to the open submenu, which is both first and last child.
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
        return ViewObject(view->OpenViewerView());
    const std::vector<TBarItemViewer*> viewers = AccessibleViewers(*view);
    const auto it = std::find(viewers.begin(), viewers.end(), FViewer);
    if (it == viewers.end())
        return nullptr;
    // Up, left and previous are treated alike however the view is laid out. There is no wrapping:
    // past either end the answer is nullptr.
    const bool back = direction == NAVDIR_UP || direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS;
    const bool forward = direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT;
    if (back && it != viewers.begin())
        return (*(it - 1))->GetAccObject();
    if (forward && it + 1 != viewers.end())
        return (*(it + 1))->GetAccObject();
    return nullptr;
}

void TBarItemViewerAccObject::HandleAccSelect(bool execute)
{
    if (!FViewer)
        return;
    // Tested again because the item or its window may have changed since the request was posted.
    // Selecting needs only a usable window; running also needs an item that is enabled and
    // selectable.
    if (!((execute && CanExecute()) || (!execute && IsWindowAvailable())))
        return;
    TBarView* view = FViewer->View();
    view->SetSelected(FViewer);
    view->ScrollSelectedIntoView();
    // The menu loop already runs, so the item is run within it instead of entering a second one.
    if (view->State().Contains(vsModal)) {
        if (execute)
            view->ExecuteSelected(false);
        return;
    }
    // A submenu's view can't start a loop by itself; that is left to the view at the top.
    if (view->ParentView())
        return;
    if (GetCapture()) {
        // Another menu holds the keyboard (a menu bar entered with Alt): the reader's press closes it, as a
        // click on this button does, and is done once it has closed.
        if (TBarView* other = TBarModalHandler::RunningRoot()) {
            other->EndModal();
            // Posted again with the same wish, so this method runs anew and repeats all its
            // checks. If something other than a menu holds the mouse, the request is dropped.
            FViewer->PostAccessibleSelect(execute);
        }
        return;
    }
    view->EnterToolbarLoop(execute ? TBarEnterToolbarLoopOptions{tbetExecuteSelected, tbetFromMSAA}
                                   : TBarEnterToolbarLoopOptions{tbetFromMSAA});
}
