/*
 * Runs a menu by taking over the thread's message queue until the menu ends. Loop prepares the
 * root view, lets Start replay the click or key that opened it, then calls Turn for one message at
 * a time and lets End clean up on normal and exceptional exits alike. Each turn advances the
 * opening animation, looks at the next message and routes it to the innermost view or to the
 * viewer under the pointer. The handlers share a TLoopState and LastPos, the last pointer position
 * acted on. They report an end through the root's modal state or the ended flag, which
 * ContinueLoop reads.
 */
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/modal_handler.h"
#include "controls/toolbars/items/popup_animation.h"
#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/message_helpers.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/cursors.h"
#include "platform/gui/windows/message_beep.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/modal_loops.h"
#include "platform/gui/windows/window_functions.h"

#include <climits>
#include <utility>

namespace {

// The system's caret blink, which a menu has no use for.
constexpr uint32_t WM_SYSTIMER = 0x0118;

TBarView* runningRoot = nullptr; // see RunningRoot

// Names the loop's root the running one while it runs, and the outer loop's again afterwards.
class TRunningRoot
{
public:
    // Loops can nest: starting B inside A stores A here, and B's destructor puts A back, so the
    // objects must be destroyed in reverse order of creation, as locals are.
    explicit TRunningRoot(TBarView* root) : FOuter(std::exchange(runningRoot, root)) {}
    ~TRunningRoot() { runningRoot = FOuter; }
    TRunningRoot(const TRunningRoot&) = delete;
    TRunningRoot& operator=(const TRunningRoot&) = delete;

private:
    TBarView* FOuter;
};

} // namespace

TBarView* TBarModalHandler::RunningRoot()
{
    return runningRoot;
}

// The state of one run, living on Loop's stack and handed by reference to the handlers, so a
// nested run has its own.
struct TBarModalHandler::TLoopState
{
    TBarView* root;
    bool trackRightButton;
    // Filled in by a viewer's HandleMouseDown and passed on to HandleMouseUp; HandlePress clears
    // it before each press.
    bool mouseDownOnMenu = false;
    bool ended = false; // a release ended the loop without a done action
    // The window that was active once Start had finished; the loop goes on only while it stays
    // active.
    HWND activeWindow = nullptr;

    // The open menus: the root view and the views opened from it.
    TBarView* Innermost() const
    {
        TBarView* view = root;
        while (view->OpenViewerView())
            view = view->OpenViewerView();
        return view;
    }
    TBarView* CaptureView() const
    {
        for (TBarView* view = root; view; view = view->OpenViewerView())
            if (view->Capture())
                return view;
        return nullptr;
    }
    void UpdateAllSelections(TPoint p, bool allowNewSelection) const
    {
        // While one view has the capture, the others keep their selection whatever the pointer
        // crosses.
        TBarView* capture = CaptureView();
        for (TBarView* view = Innermost(); view; view = view->ParentView())
            if (!capture || view == capture)
                view->UpdateSelection(p, allowNewSelection);
    }
    // The viewer under the pointer (the captured one during capture) and its view; the view alone when the
    // pointer is over a view's window but no viewer.
    bool FindHotViewer(TBarView*& hotView, TBarItemViewer*& viewer) const
    {
        hotView = nullptr;
        viewer = nullptr;
        // Capture decides alone: with nothing selected in the capturing view, hotView is set but
        // the result is false.
        if (TBarView* capture = CaptureView()) {
            hotView = capture;
            viewer = capture->Selected();
            return viewer != nullptr;
        }
        for (TBarView* view = root; view; view = view->OpenViewerView()) {
            if (view->Selected() && view->MouseOverSelected()) {
                hotView = view;
                viewer = view->Selected();
                break;
            }
            // The pointer is in this view's window but on no selected viewer, so views further in
            // are not searched.
            if (view->State().Contains(vsMouseInWindow)) {
                hotView = view;
                break;
            }
        }
        return viewer != nullptr;
    }
};

bool TBarModalHandler::ContinueLoop(const TLoopState& s) const
{
    // Losing the mouse capture or the activation to another window ends the loop just as a done
    // action does.
    return !s.ended && GetCapture() == FWnd && GetActiveWindow() == s.activeWindow &&
           !s.root->IsModalEnding();
}

void TBarModalHandler::Loop(TBarView* rootView, bool mouseDown, bool executeSelected, bool fromMSAA,
                            bool trackRightButton)
{
    TLoopState s{rootView, trackRightButton};
    const TRunningRoot running(rootView);
    rootView->FDoneActionData.DoneAction = tbdaNone;
    rootView->ValidatePositions();
    rootView->FCaptureWnd = FWnd;
    // Ended for the program's end (see modal_loops.h), the menus close with nothing chosen; a message wakes
    // the loop's wait for input.
    const TModalLoop modal([&s] {
        s.root->EndModal();
        PostMessage(nullptr, WM_NULL, 0, 0);
    });
    // When the loop may not run, the root is still ended and End still does its cleanup; only
    // Start and the turns are skipped.
    if (!modal.MayRun())
        s.root->EndModal();
    try {
        if (modal.MayRun() && Start(s, mouseDown, executeSelected, fromMSAA)) {
            // Taken after Start, so a change of activation caused by the opening click does not
            // count as a reason to stop.
            s.activeWindow = GetActiveWindow();
            while (ContinueLoop(s) && Turn(s))
                ;
        }
    } catch (...) {
        End(s);
        throw;
    }
    End(s);
}

bool TBarModalHandler::Start(TLoopState& s, bool mouseDown, bool executeSelected, bool fromMSAA)
{
    // With mouseDown the root must already have a selected viewer, which receives the press that
    // opened the menu; executeSelected is then ignored.
    if (mouseDown) {
        TBarItemViewer* selected = s.root->Selected();
        const TPoint p = selected->ScreenToClient(GetMessagePoint());
        selected->HandleMouseDown({}, p.X, p.Y, s.mouseDownOnMenu);
        // Whatever the viewer reported for the opening press is dropped, so its release is not
        // taken for the end of a press made inside the menu.
        s.mouseDownOnMenu = false;
    } else if (executeSelected) {
        s.root->ExecuteSelected(!fromMSAA);
    }
    return !s.root->IsModalEnding();
}

bool TBarModalHandler::Turn(TLoopState& s)
{
    // Called on every turn, with or without a message. The 1 ms wait below only keeps turns
    // coming; AnimationStep itself spaces the steps.
    AnimationStep();
    TMsg msg;
    // The message is only looked at first, because a press that ends the loop has to remain in the
    // queue.
    if (!PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Idle: wait for input, polling only while a menu is being animated.
        if (IsAnimating())
            MsgWaitForMultipleObjects(0, nullptr, false, 1, QS_ALLINPUT);
        else
            WaitMessage();
        return true;
    }
    if ((msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) && PressEndsLoop(s, msg))
        return false; // the press stays queued for the window under it
    // Filtered to the message number just seen. If it is gone by now, the turn ends and the next
    // one looks at the queue afresh.
    if (!PeekMessage(msg, nullptr, msg.message, msg.message, PM_REMOVE | PM_NOYIELD))
        return true;
    if (msg.message == WM_QUIT) {
        // The program is to end: the menu is cancelled and the request goes on to the loop outside.
        s.root->EndModal();
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    HandleMessage(s, msg);
    if (!ContinueLoop(s))
        return false;
    // With INT32_MIN in LastPos.X, the resting pointer is treated as a move once, so the viewer
    // under it is found without waiting for a WM_MOUSEMOVE.
    if (LastPos.X == INT32_MIN) {
        LastPos = GetMessagePoint();
        ProcessMouseMove(s);
    }
    UpdateHint(s);
    return true;
}

// Decides whether a press closes the menu before it is taken from the queue. A press on a popup of
// this menu stays in the loop, one outside ends it, and one on the root toolbar's own window
// depends on the button and the item hit.
bool TBarModalHandler::PressEndsLoop(TLoopState& s, const TMsg& msg)
{
    TControl* target = FindDragTarget(msg.pt, true);
    if (auto* popup = dynamic_cast<TBarPopupWindow*>(target);
        popup && popup->View() && s.root->ContainsView(popup->View()))
        return false;
    TWinControl* window = s.root->Window();
    // Only the client area counts as the toolbar: a press on its frame ends the loop and is then
    // handled there as usual.
    const bool onOwnWindow = !s.root->IsPopup() && target == window &&
                             PtInRect(window->ClientRect(), window->ScreenToClient(msg.pt));
    if (!onOwnWindow)
        return true;
    // A right press on the toolbar never ends the loop; without trackRightButton, HandleMessage
    // then drops it.
    if (msg.message != WM_LBUTTONDOWN)
        return false;
    // A press on the toolbar's own items goes on in the loop; elsewhere on it, the loop ends.
    s.UpdateAllSelections(msg.pt, true);
    // The selection was just updated from the press, but an item selected earlier may remain,
    // hence the extra check that the pointer is over it.
    const TBarItemViewer* selected = s.root->Selected();
    return !selected || !s.root->MouseOverSelected() ||
           selected->Item()->ItemStyle().Contains(tbisClicksTransparent);
}

// The order of the tests matters: key-down and character messages must be picked out before the
// general key range, which only cancels the hint. Mouse messages that match no branch, such as an
// untracked right press, are swallowed; everything outside the mouse range is dispatched so that
// painting and other windows keep working.
void TBarModalHandler::HandleMessage(TLoopState& s, const TMsg& msg)
{
    const uint32_t m = msg.message;
    const bool trackRight = s.trackRightButton;
    if (m == WM_TIMER)
        HandleTimer(msg);
    else if (m == WM_HELP || m == WM_CONTEXTMENU || m == WM_SYSTIMER)
        return;
    else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN)
        HandleKey(s, msg);
    else if (m == WM_CHAR || m == WM_SYSCHAR)
        HandleChar(s, msg);
    else if (m >= WM_KEYFIRST && m <= WM_KEYLAST)
        Application->CancelHint();
    else if (m == WM_MOUSEMOVE) {
        // Windows can send WM_MOUSEMOVE without the pointer having moved; acting on it would
        // override a selection made with the keyboard.
        if (msg.pt != LastPos) {
            LastPos = msg.pt;
            ProcessMouseMove(s);
        }
    } else if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || (m == WM_RBUTTONDOWN && trackRight))
        HandlePress(s, msg);
    else if (m == WM_LBUTTONUP || (m == WM_RBUTTONUP && trackRight))
        HandleRelease(s, msg);
    else if (m == WM_MOUSEWHEEL)
        HandleWheel(s, msg);
    else if (m < WM_MOUSEFIRST || m > WM_MOUSELAST)
        DispatchMessage(msg);
}

void TBarModalHandler::HandleTimer(const TMsg& msg)
{
    auto* popup = dynamic_cast<TBarPopupWindow*>(FindControl(msg.hwnd));
    // Only timers of popup windows within the view's id range are handled here. The test relies on
    // ViewTimerScrollDown being the highest of the view timer numbers.
    if (!popup || msg.wParam < ViewTimerBaseId || msg.wParam > ViewTimerBaseId + ViewTimerScrollDown) {
        DispatchMessage(msg);
        return;
    }
    TBarView* view = popup->View();
    if (!view)
        return;
    switch (static_cast<int>(msg.wParam - ViewTimerBaseId)) {
    case ViewTimerOpen:
        view->CloseChildPopups();
        view->OpenChildPopup(false);
        break;
    case ViewTimerClose:
        view->CloseChildPopups();
        break;
    case ViewTimerScrollUp:
        // The timer repeats, so each tick scrolls one step until the arrow is no longer shown, and
        // then the timer is stopped.
        if (view->ShowUpArrow())
            view->ScrollStep(false);
        else
            view->StopViewTimer(ViewTimerScrollUp);
        break;
    case ViewTimerScrollDown:
        if (view->ShowDownArrow())
            view->ScrollStep(true);
        else
            view->StopViewTimer(ViewTimerScrollDown);
        break;
    }
}

namespace {

bool ButtonDown(bool trackRightButton)
{
    // A negative GetKeyState result means the key is down, as of the message being processed.
    return GetKeyState(VK_LBUTTON) < 0 || (trackRightButton && GetKeyState(VK_RBUTTON) < 0);
}

} // namespace

void TBarModalHandler::HandleKey(TLoopState& s, const TMsg& msg)
{
    Application->CancelHint();
    // A handler that consumes the key sets it to 0, which skips the later steps, including the
    // translation into a character.
    uint16_t key = static_cast<uint16_t>(msg.wParam);
    const TShiftState shift = TKeyData(msg.lParam).Shift();
    // While a button is held only F1 counts.
    if (!ButtonDown(s.trackRightButton) || key == VK_F1) {
        TBarView* view = s.Innermost();
        if (TBarItemViewer* selected = view->Selected()) {
            selected->HandleKeyDown(key, shift);
            // An ending menu is left at once, so no navigation or translation follows the key that
            // closed it.
            if (s.root->IsModalEnding())
                return;
        }
        if (key != 0) {
            view->HandleNavigationKey(key, shift);
            if (s.root->IsModalEnding())
                return;
        }
    }
    // Posts the matching character message, which a later turn brings to HandleChar; this is how
    // accelerators arrive.
    if (key != 0)
        TranslateMessage(msg);
}

void TBarModalHandler::HandleChar(TLoopState& s, const TMsg& msg)
{
    Application->CancelHint();
    if (ButtonDown(s.trackRightButton))
        return;
    const auto ch = static_cast<char32_t>(msg.wParam);
    TBarView* view = s.Innermost();
    bool isOnly = false;
    // The search starts from the current selection, so with several matches a repeated key moves
    // on through them. Only a sole match is executed.
    if (TBarItemViewer* viewer = view->NextSelectableWithAccel(view->Selected(), ch, false, isOnly)) {
        view->SetSelected(viewer);
        view->ScrollSelectedIntoView();
        if (isOnly)
            view->ExecuteSelected(true);
        return;
    }
    // Space and minus go to the active window's system menu, but only from a toolbar with no popup
    // open; other unmatched characters beep.
    if ((ch == U' ' || ch == U'-') && !s.root->IsPopup() && view == s.root && GetActiveWindow())
        s.root->EndModalWithSystemMenu(GetActiveWindow(), static_cast<uint16_t>(ch));
    else
        MessageBeep(0);
}

void TBarModalHandler::HandlePress(TLoopState& s, const TMsg& msg)
{
    Application->CancelHint();
    s.mouseDownOnMenu = false;
    // A new press has come, so the next release belongs to it and must no longer be ignored.
    s.root->FState.Exclude(vsIgnoreFirstMouseUp);
    // Has to come before FindHotViewer, which finds viewers through each view's selection.
    s.UpdateAllSelections(msg.pt, true);
    TBarView* view = nullptr;
    TBarItemViewer* viewer = nullptr;
    if (s.FindHotViewer(view, viewer)) {
        const TPoint p = viewer->ScreenToClient(msg.pt);
        viewer->HandleMouseDown(msg.message == WM_LBUTTONDBLCLK ? TShiftState(ssDouble) : TShiftState(), p.X,
                                p.Y, s.mouseDownOnMenu);
    }
    // A WM_MOUSEMOVE reporting this same point is then not processed as a move.
    LastPos = GetMessagePoint();
}

void TBarModalHandler::HandleRelease(TLoopState& s, const TMsg& msg)
{
    s.UpdateAllSelections(msg.pt, false);
    TBarView* view = nullptr;
    TBarItemViewer* viewer = nullptr;
    if (s.FindHotViewer(view, viewer)) {
        const TPoint p = viewer->ScreenToClient(msg.pt);
        viewer->HandleMouseUp(p.X, p.Y, s.mouseDownOnMenu);
        return;
    }
    // A release on an empty part of a popup does nothing. One outside the menus, or on an empty
    // part of the root toolbar, goes on to the test below.
    if (view && !(view == s.root && s.root->IsToolbar()))
        return;
    // The release of the press that opened a free-standing popup does not close it.
    if (s.root->FState.Contains(vsIgnoreFirstMouseUp))
        s.root->FState.Exclude(vsIgnoreFirstMouseUp);
    else
        s.ended = true;
}

void TBarModalHandler::HandleWheel(TLoopState& s, const TMsg& msg)
{
    TBarView* view = nullptr;
    TBarItemViewer* viewer = nullptr;
    if (!s.FindHotViewer(view, viewer))
        return;
    const TPoint p = viewer->ScreenToClient(msg.pt);
    viewer->HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(msg.wParam), p.X, p.Y);
}

void TBarModalHandler::ProcessMouseMove(TLoopState& s)
{
    // Works on LastPos rather than a message, so callers must set it first.
    s.UpdateAllSelections(LastPos, true);
    HCURSOR cursor = nullptr;
    TBarView* view = nullptr;
    TBarItemViewer* viewer = nullptr;
    if (s.FindHotViewer(view, viewer)) {
        TWinControl* window = view->Window();
        TPoint p = window->ScreenToClient(LastPos);
        if ((view->Style().Contains(vsAlwaysShowHints) ||
             viewer->Item()->EffectiveOptions().Contains(tboShowHint)) &&
            !view->Capture()) {
            window->Update();
            Application->HintMouseMessage(window, TMessage{WM_MOUSEMOVE, 0, PointToLParam(p), 0});
        } else {
            Application->CancelHint();
        }
        // From window to viewer coordinates: a pointer at (30, 50) over a viewer whose bounds
        // start at (10, 40) becomes (20, 10).
        p = {p.X - viewer->BoundsRect().Left, p.Y - viewer->BoundsRect().Top};
        viewer->GetCursorAt(p, cursor);
        SetCursor(cursor ? cursor : CursorShape(crArrow));
        viewer->HandleMouseMove(p.X, p.Y);
        return;
    }
    Application->CancelHint();
    SetCursor(CursorShape(crArrow));
}

void TBarModalHandler::UpdateHint(TLoopState& s)
{
    TBarView* view = s.root;
    // Goes inward only as far as something is selected, so a submenu just opened without a
    // selection leaves its parent entry's hint showing.
    while (view->OpenViewerView() && view->OpenViewerView()->Selected())
        view = view->OpenViewerView();
    Application->SetHint(view->Selected() ? GetLongHint(view->Selected()->Item()->Hint()) : std::string());
}

void TBarModalHandler::End(TLoopState& s)
{
    s.root->CancelCapture();
    s.root->FCaptureWnd = nullptr;
    Application->SetHint("");
    // Keys typed into the menu do not reach the window below it.
    DiscardMessages(WM_CHAR, WM_DEADCHAR);
    DiscardMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
    DiscardMessages(WM_HELP, WM_HELP);
}
