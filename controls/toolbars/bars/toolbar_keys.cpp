/*
 * Turns keys, mouse movement and control notifications into actions on the toolbar's view and root
 * item. Dispatch is the way in: it picks out the messages that need special treatment and decides
 * for each whether the dockable window sees it before, after or not at all. Characters arrive by
 * two routes, a dialog character for an ordinary toolbar and a system command for a menu bar, and
 * both end in KeyboardOpen, which selects an item in the view and runs the view's loop. The
 * control notifications keep the root item's control items in step with the controls on the
 * toolbar.
 */
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/menu_font.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_beep.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

// A toolbar's keys (a menu bar's Alt, F10 and Alt+letter; Alt+letter on other toolbars; shortcuts) and the
// rest of its messages.

namespace {

// The message a desktop settings change carries when the non-client metrics (the menu font) changed.
constexpr WPARAM NonClientMetricsChanged = SPI_GETNONCLIENTMETRICS + 1;

} // namespace

bool TBarCustomToolbar::KeyboardOpen(char32_t key, bool requirePrimaryAccel)
{
    // A view that is already modal is refused, so a key that arrives meanwhile cannot start a
    // second loop inside the first.
    if (FView->State().Contains(vsModal))
        return false;
    FView->UpdateAccelUnderlines(true);
    TBarItemViewer* viewer = nullptr;
    bool isOnly = false;
    if (key == U'\0')
        viewer = FView->FirstSelectable();
    else
        viewer = FView->NextSelectableWithAccel(nullptr, key, requirePrimaryAccel, isOnly);
    if (!viewer)
        return false;
    // The underlines shown for the key go once the loop has ended, whatever became of it.
    auto hideAccels = [this] { FView->UpdateAccelUnderlines(false); };
    try {
        bool opened = true;
        if (key == U'\0') {
            FView->SetSelected(viewer);
            FView->EnterToolbarLoop({});
        } else if (!viewer->Item()->Enabled()) {
            // False tells the caller that the key was not used: CMDialogChar then passes it on,
            // and WMSysCommand beeps unless the key is "-".
            opened = false;
        } else if (isOnly) {
            FView->SetSelected(viewer);
            FView->EnterToolbarLoop(tbetExecuteSelected);
        } else if (FMenuBar) {
            FView->SetSelected(viewer);
            FView->EnterToolbarLoop({});
        } else {
            // Several items share the letter and this is no menu bar, so nothing is selected and
            // the character stays free for other controls.
            opened = false;
        }
        hideAccels();
        return opened;
    } catch (...) {
        hideAccels();
        throw;
    }
}

// OnShortCut is asked first; the items are searched only if it leaves handled false.
bool TBarCustomToolbar::IsShortCut(TMessage& message)
{
    bool handled = false;
    if (OnShortCut)
        OnShortCut(message, handled);
    return handled || FItem->IsShortCut(message);
}

// A case that breaks reaches the inherited call at the end. A case that returns has either made
// that call itself, here or in its handler, or keeps the message from the base class, so a new
// case must choose one of the two.
void TBarCustomToolbar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_COLORCHANGED:
        FView->SetBackgroundColor(Color());
        break;
    case CM_FONTCHANGED:
        TBarCustomDockableWindow::Dispatch(message);
        if (!FSystemFont)
            Arrange();
        return;
    case CM_MOUSELEAVE:
        ClearHotItem();
        break;
    case CM_SHOWHINTCHANGED: {
        TBarCustomDockableWindow::Dispatch(message);
        TBarViewStyle style = FView->Style();
        if (ShowHint())
            style.Include(vsAlwaysShowHints);
        else
            style.Exclude(vsAlwaysShowHints);
        FView->SetStyle(style);
        return;
    }
    case CM_WININICHANGE:
        TBarCustomDockableWindow::Dispatch(message);
        if (message.WParam == NonClientMetricsChanged) {
            // The font is made again before Arrange, so that the layout that follows can measure
            // with the new one.
            RecreateFrameworkMenuFont();
            Arrange();
        }
        return;
    case CM_CONTROLLISTCHANGE:
        CMControlListChange(message);
        return;
    case CM_CONTROLCHANGE:
        CMControlChange(message);
        return;
    case CM_HINTSHOW:
        FView->HandleHintShowMessage(message);
        return;
    case CM_DIALOGKEY:
        CMDialogKey(message);
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        return;
    case WM_GETOBJECT:
        if (FView->HandleGetObject(message))
            return;
        break;
    case WM_SETCURSOR:
        WMSetCursor(message);
        return;
    case WM_SYSCOMMAND:
        WMSysCommand(message);
        return;
    case WM_CANCELMODE:
        TBarCustomDockableWindow::Dispatch(message);
        if (FView->State().Contains(vsModal))
            FView->CancelMode();
        return;
    case WM_MOUSELEAVE:
        // The flag holds back only the clearing of the hot item; the base class still gets the
        // message.
        if (!FIgnoreMouseLeave)
            ClearHotItem();
        break;
    case WM_NCMOUSEMOVE:
        SetHint("");
        ClearHotItem();
        break;
    }
    TBarCustomDockableWindow::Dispatch(message);
}

void TBarCustomToolbar::CMDialogKey(TMessage& message)
{
    // The key is not consumed: showing the underlines is a side effect, and the message goes on to
    // the base class either way.
    if (FMenuBar && TKeyView(message).Key() == VK_MENU && CanFocus())
        FView->UpdateAccelUnderlines(true);
    TBarCustomDockableWindow::Dispatch(message);
}

void TBarCustomToolbar::CMDialogChar(TMessage& message)
{
    const char32_t ch = TCharView(message).Char();
    // A menu bar is left out because its letters come through WMSysCommand. KeyboardOpen stands
    // last in the condition because it acts as well as tests: it can run the whole loop before it
    // returns.
    if (!FMenuBar && ch != U'\0' && CanFocus() && KeyboardOpen(ch, true)) {
        message.Result = 1;
        return;
    }
    TBarCustomDockableWindow::Dispatch(message);
}

void TBarCustomToolbar::WMSysCommand(TMessage& message)
{
    message.Result = 0;
    // The system uses the low four bits of WParam itself, hence the mask. LParam holds the
    // character: 0 for Alt or F10 alone, which makes KeyboardOpen take the first item, and a space
    // for the window's own system menu, which is left alone. Result stays 0 on this way out, so a
    // dock relaying the message asks its next floating window.
    if (!FMenuBar || !CanFocus() || (message.WParam & 0xFFF0) != SC_KEYMENU || message.LParam == ' ' ||
        GetCapture())
        return;
    const auto key = static_cast<char32_t>(message.LParam);
    if (KeyboardOpen(key, false)) {
        message.Result = 1;
        return;
    }
    // "-" is the document window's system menu: the platform goes on with it.
    if (key == U'-')
        return;
    // No item took the letter, yet the result is 1, which ends the search for a taker here.
    MessageBeep(0);
    message.Result = 1;
}

void TBarCustomToolbar::CMControlListChange(TMessage& message)
{
    TBarCustomDockableWindow::Dispatch(message);
    // A freed toolbar's controls leave it after its items went.
    if (message.LParam != 0 || !FItem)
        return;
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    // The loop runs backwards because freeing an item shortens the list it walks.
    for (int i = FItem->Count() - 1; i >= 0; --i)
        if (auto* item = dynamic_cast<TBarControlItem*>(FItem->Items(i));
            item && item->Control() == control) {
            // This must be set before Free: the control is already leaving the toolbar by itself,
            // and the item must not take it along.
            item->FDontFreeControl = true;
            item->Free();
        }
}

void TBarCustomToolbar::CMControlChange(TMessage& message)
{
    TBarCustomDockableWindow::Dispatch(message);
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    // No item is made while the form loads, and a control that already has one does not get a
    // second.
    if (message.LParam != 0 && !ComponentState().Contains(csLoading) && !FindWrapper(control))
        CreateWrapper(FItem->Count(), control);
}

void TBarCustomToolbar::WMSetCursor(TMessage& message)
{
    const TSetCursorView view(message);
    // The toolbar's frame and the windows of its child controls fail this test and get the base
    // class's cursor.
    if (view.Window == Handle() && view.HitTest == HTCLIENT) {
        TPoint p;
        GetCursorPos(p);
        p = ScreenToClient(p);
        if (TBarItemViewer* viewer = FView->ViewerFromPoint(p)) {
            HCURSOR cursor = nullptr;
            // The viewer expects a point relative to its own corner: with its left edge at 40, a
            // pointer at 46 is passed as 6. A cursor left null means the viewer has no wish, and
            // the base class decides.
            viewer->GetCursorAt({p.X - viewer->BoundsRect().Left, p.Y - viewer->BoundsRect().Top}, cursor);
            if (cursor) {
                ::SetCursor(cursor);
                message.Result = 1;
                return;
            }
        }
    }
    TBarCustomDockableWindow::Dispatch(message);
}

void SysCharHookProc(THookProcCode, HWND, WPARAM, LPARAM)
{
    // A system character goes to the main form only from a frame of documents, which forms here never have.
}
