/*
 * Feeds keys, mouse events, wheel turns and focus changes into a form with two recording controls
 * and checks which messages and events come out, for whom and in which order. The first control
 * logs as "a" and the second as "b"; Only picks the messages a test is about, and handlers note
 * the events raised on top of them. The later tests cover what may step in before the focused
 * control or the one under the pointer: accelerators, shortcuts, hooks, the application's handler
 * and mouse capture.
 */
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/hooks.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class MessageRouting : public TwoRecordersTest
{
protected:
    std::vector<std::string> Only(std::initializer_list<std::string> names) const
    {
        // Compares the whole name behind the colon, so asking for "KEYDOWN" does not bring in
        // "a:CN_KEYDOWN". The result keeps the order of the log, whatever the order of the names
        // asked for.
        std::vector<std::string> result;
        for (const std::string& entry : log)
            for (const std::string& name : names)
                if (entry.substr(entry.find(':') + 1) == name)
                    result.push_back(entry);
        return result;
    }
};

using Log = std::vector<std::string>;

TEST_F(MessageRouting, KeyGivesDownCharUpWithReflectionFirst)
{
    first->SetFocus();
    Pump();
    // Drops what taking the focus logged, so that the log begins with the key.
    log.clear();
    std::u32string typed;
    uint16_t swallowed = 0;
    first->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
        swallowed = key;
        key = 0; // a swallowed key-down still lets its character through
    };
    first->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    SendKey(first, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(Only({"CN_KEYDOWN", "KEYDOWN", "CN_CHAR", "CHAR", "KEYUP"}),
              (Log{"a:CN_KEYDOWN", "a:KEYDOWN", "a:CN_CHAR", "a:CHAR", "a:KEYUP"}));
    EXPECT_EQ(swallowed, 'A');
    EXPECT_EQ(typed, U"a");

    // Ctrl+letter types its control character; an input-method commit arrives as characters only.
    typed.clear();
    // The control character is the letter's code cut to its low five bits: 'V' is 0x56, which
    // gives 0x16.
    SendKey(first, Qt::Key_V, Qt::ControlModifier, "v");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("é€"));
    QApplication::sendEvent(first->Window().widget, &commit);
    EXPECT_EQ(typed, U"\x16é€");

    // The key data says which keys are on the numeric keypad, in the key and character messages alike.
    Log keypad;
    // The old procedure is captured before the new one is assigned, so the wrapper calls the
    // recorder's own procedure and not itself.
    first->WindowProc = [&, windowProc = first->WindowProc](TMessage& message) {
        if (message.Msg == WM_KEYDOWN || message.Msg == WM_CHAR || message.Msg == WM_KEYUP)
            keypad.push_back(MessageName(message.Msg) + (TKeyData(message.LParam).Keypad ? " keypad" : ""));
        windowProc(message);
    };
    SendKey(first, Qt::Key_Period, Qt::KeypadModifier, ".");
    // The same key and text as before without the keypad modifier, so that modifier alone makes
    // the difference between the two triples.
    SendKey(first, Qt::Key_Period, Qt::NoModifier, ".");
    EXPECT_EQ(keypad, (Log{"KEYDOWN keypad", "CHAR keypad", "KEYUP keypad", "KEYDOWN", "CHAR", "KEYUP"}));
}

// A modifier key is down while held and up once released, whether or not its release still carries the
// modifier: a key state left down would make every later letter a capital or a control character.
TEST_F(MessageRouting, AModifierKeyIsUpOnceReleased)
{
    const struct
    {
        Qt::Key key;
        int virtualKey;
        Qt::KeyboardModifier modifier;
    } keys[] = {{Qt::Key_Shift, VK_SHIFT, Qt::ShiftModifier},
                {Qt::Key_Control, VK_CONTROL, Qt::ControlModifier}};
    int16_t whileHeld = 0;
    int heldKey = 0;
    // The state is read inside the handler, the one moment when the key is certain to be held.
    first->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { whileHeld = GetKeyState(heldKey); };
    for (const auto& k : keys)
        for (const Qt::KeyboardModifiers onRelease :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(k.modifier)}) {
            SCOPED_TRACE(k.virtualKey);
            SCOPED_TRACE(onRelease.toInt());
            heldKey = k.virtualKey;
            // Set back each time, so that a key-down that never reaches the handler fails instead
            // of passing on the value of the round before.
            whileHeld = 0;
            // The press does not carry its own modifier, so the state has to follow from the key
            // itself.
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
            QApplication::sendEvent(first->Window().widget, &press);
            // A key that is down has the top bit of its 16-bit state set, which makes the value
            // negative.
            EXPECT_LT(whileHeld, 0);
            QKeyEvent release(QEvent::KeyRelease, k.key, onRelease);
            QApplication::sendEvent(first->Window().widget, &release);
            EXPECT_EQ(GetKeyState(k.virtualKey), 0);
        }
}

TEST_F(MessageRouting, MouseClickGivesDownUpClickAndDoubleClickAtTheSecondPress)
{
    std::vector<std::string> events;
    first->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int x, int y) {
        // The second press of a double click raises OnMouseDown as well, marked with ssDouble.
        events.push_back(std::string(shift.Contains(ssDouble) ? "double " : "down ") + std::to_string(x) +
                         "," + std::to_string(y));
    };
    first->OnClick = [&](TObject*) { events.push_back("click"); };
    first->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
    first->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    SendMouse(first, QEvent::MouseMove, {5, 6});
    SendMouse(first, QEvent::MouseButtonPress, {5, 6});
    SendMouse(first, QEvent::MouseButtonRelease, {5, 6});
    // Qt sends this event in place of the second press, so no ordinary press comes before it.
    SendMouse(first, QEvent::MouseButtonDblClick, {5, 6});
    SendMouse(first, QEvent::MouseButtonRelease, {5, 6});
    EXPECT_EQ(Only({"SETCURSOR", "MOUSEMOVE", "LBUTTONDOWN", "LBUTTONUP", "LBUTTONDBLCLK", "CM_MOUSEENTER"}),
              (Log{"a:SETCURSOR", "a:CM_MOUSEENTER", "a:MOUSEMOVE", "a:SETCURSOR", "a:LBUTTONDOWN",
                   "a:LBUTTONUP", "a:SETCURSOR", "a:LBUTTONDBLCLK", "a:LBUTTONUP"}));
    // The click comes before the mouse-up and the double click before its mouse-down. The second
    // release gives "up" without another click.
    EXPECT_EQ(events, (Log{"down 5,6", "click", "up", "dblclick", "double 5,6", "up"}));

    // Without double clicks in its style, the second press is a plain press.
    events.clear();
    first->SetControlStyle(first->ControlStyle() - csDoubleClicks);
    SendMouse(first, QEvent::MouseButtonDblClick, {5, 6});
    EXPECT_EQ(events, (Log{"down 5,6"}));
}

TEST_F(MessageRouting, AWheelOverTheClientAreaReachesTheWindow)
{
    std::vector<std::string> events;
    first->OnMouseWheel = [&](TObject*, TShiftState shift, int delta, TPoint mousePos, bool& handled) {
        // The handler gets screen coordinates; turned back into client ones they must give the
        // point the wheel was sent to.
        const TPoint client = first->ScreenToClient(mousePos);
        events.push_back(std::to_string(delta) + (shift.Contains(ssCtrl) ? " ctrl " : " ") +
                         std::to_string(client.X) + "," + std::to_string(client.Y));
        handled = true;
    };
    Wheel(first, {7, 9}, -WHEEL_DELTA, TShiftState{ssCtrl});
    Wheel(first, {30, 2}, 2 * WHEEL_DELTA);
    EXPECT_EQ(Only({"MOUSEWHEEL"}), (Log{"a:MOUSEWHEEL", "a:MOUSEWHEEL"}));
    // Turning back by one notch gives -120, turning forward by two gives 240.
    EXPECT_EQ(events, (Log{"-120 ctrl 7,9", "240 30,2"}));
}

TEST_F(MessageRouting, FocusMovesWithKillSetExitEnterInOrder)
{
    first->SetFocus();
    Pump();
    ASSERT_TRUE(first->Focused());
    log.clear();
    second->SetFocus();
    Pump();
    // Both window messages come before the first control's exit and the second's enter, so a
    // control hears CM_EXIT when the focus has already moved.
    EXPECT_EQ(Only({"SETFOCUS", "KILLFOCUS", "CM_ENTER", "CM_EXIT"}),
              (Log{"a:KILLFOCUS", "b:SETFOCUS", "a:CM_EXIT", "b:CM_ENTER"}));
    EXPECT_EQ(form->ActiveControl(), second);
}

TEST_F(MessageRouting, TabMovesFocusUnlessTheControlWantsIt)
{
    first->SetFocus();
    Pump();
    SendKey(first, Qt::Key_Tab, Qt::NoModifier, "\t");
    Pump();
    EXPECT_TRUE(second->Focused());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    SendKey(second, Qt::Key_Backtab, Qt::ShiftModifier, "\t");
    Pump();
    EXPECT_TRUE(first->Focused());

    // A control asking for Tab gets it as a key and a character.
    first->dialogCode = DLGC_WANTTAB;
    std::u32string typed;
    first->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    SendKey(first, Qt::Key_Tab, Qt::NoModifier, "\t");
    Pump();
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(typed, U"\t");
}

// Tab follows the Tab order, which is the order the controls came to their parents unless it is given:
// here the later control on the form, and inside a panel the listed one first.
TEST_F(MessageRouting, TabFollowsTheTabOrdersGiven)
{
    auto* panel = new TRecorder(form, nullptr, "panel");
    // The panel is no stop itself, but Tab still goes through the controls inside it.
    panel->SetTabStop(false);
    panel->SetBounds(100, 10, 150, 100);
    panel->SetParent(form);
    auto* right = new TRecorder(form, nullptr, "right");
    right->SetBounds(80, 10, 60, 40);
    right->SetParent(panel);
    auto* left = new TRecorder(form, nullptr, "left");
    left->SetBounds(10, 10, 60, 40);
    left->SetParent(panel);
    // The orders are given for each parent separately. On the form the panel is not listed and
    // comes after the two that are; inside the panel, listing left alone moves right from 0 to 1.
    SetTabOrders({second, first});
    SetTabOrders({left});
    EXPECT_EQ(left->TabOrder(), 0);
    EXPECT_EQ(right->TabOrder(), 1);
    second->SetFocus();
    Pump();
    std::vector<TWinControl*> cycle;
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to the window that has the focus by then. Starting at second, four of them
        // visit first, left and right and come round to second again.
        SendKey(FindControl(GetFocus()), Qt::Key_Tab, Qt::NoModifier, "\t");
        Pump();
        cycle.push_back(FindControl(GetFocus()));
    }
    EXPECT_EQ(cycle, (std::vector<TWinControl*>{first, left, right, second}));
}

// A label without a window, which cannot hold the focus and so hands it to another control when
// its accelerator is pressed. focusControl has to be set before that, as it is used without a
// check.
class TAccelLabel : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    TWinControl* focusControl = nullptr;
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_DIALOGCHAR && IsAccel(static_cast<uint32_t>(m.WParam), Caption())) {
            focusControl->SetFocus();
            // A result of 1 says that the character was taken; returning here keeps the base class
            // from handling it as well.
            m.Result = 1;
            return;
        }
        TGraphicControl::Dispatch(m);
    }
};

TEST_F(MessageRouting, AcceleratorsAndShortcutsComeBeforeTheFocusedControl)
{
    auto* label = new TAccelLabel(form);
    label->SetCaption("&Name");
    label->focusControl = second;
    label->SetParent(form);
    first->SetFocus();
    Pump();

    // Alt+N reaches the label through the form; a plain "n" is typed into the control that wants characters.
    std::u32string typed;
    first->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    // Asking for characters makes the plain "n" go to the control as text and not to the label as
    // an accelerator.
    first->dialogCode = DLGC_WANTCHARS;
    SendKey(first, Qt::Key_N, Qt::NoModifier, "n");
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(typed, U"n");
    SendKey(first, Qt::Key_N, Qt::AltModifier, "n");
    Pump();
    EXPECT_TRUE(second->Focused());

    // An action's shortcut wins over the focused control's own use of the key.
    auto* actions = new TActionList(form);
    auto* checkAll = new TAction(form);
    checkAll->SetActionList(actions);
    checkAll->SetShortCut(ShortCut('A', ssCtrl));
    int executed = 0;
    checkAll->OnExecute = [&](TObject*) { ++executed; };
    int controlSaw = 0;
    second->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++controlSaw; };
    SendKey(second, Qt::Key_A, Qt::ControlModifier, "a");
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(controlSaw, 0);
    // A disabled action no longer claims its shortcut: the same key now reaches the control, and
    // executed stays at 1.
    checkAll->SetEnabled(false);
    SendKey(second, Qt::Key_A, Qt::ControlModifier, "a");
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(controlSaw, 1);
}

TEST_F(MessageRouting, HooksAndTheApplicationHandlerSeeMessages)
{
    first->SetFocus();
    Pump();
    std::vector<std::string> seen;
    HHOOK keyboard = SetWindowsHookEx(WH_KEYBOARD, [&](int, WPARAM key, LPARAM) -> LRESULT {
        seen.push_back("keyboard " + std::to_string(key));
        // A result other than 0 swallows the key. The hook still sees both press and release of
        // Escape, but the window gets a key-down for "b" alone.
        return key == VK_ESCAPE; // throws Escape away
    });
    HHOOK sent = SetWindowsHookEx(WH_CALLWNDPROC, [&](int, WPARAM, LPARAM l) -> LRESULT {
        const auto* info = reinterpret_cast<const TCWPStruct*>(l);
        // Many messages are sent while the test runs; the size message is the one SetWidth is
        // bound to cause, and it is sent at once, before the posted message is delivered.
        if (info->message == WM_SIZE)
            seen.push_back("sent size");
        return 0;
    });
    Application->OnMessage = [&](TMsg& msg, bool& handled) {
        if (msg.message == WM_USER + 7) {
            seen.push_back("posted");
            // Marking the message as handled keeps it from going on to its window.
            handled = true;
        }
    };
    SendKey(first, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    SendKey(first, Qt::Key_B, Qt::NoModifier, "b");
    first->SetWidth(90);
    PostMessage(first->Handle(), WM_USER + 7, 0, 0);
    Pump();
    // The handler and the hooks refer to seen, a local of this test, so they must be gone before
    // it ends.
    Application->OnMessage = nullptr;
    UnhookWindowsHookEx(keyboard);
    UnhookWindowsHookEx(sent);
    EXPECT_EQ(seen, (Log{"keyboard 27", "keyboard 27", "keyboard 66", "keyboard 66", "sent size", "posted"}));
    EXPECT_EQ(Only({"KEYDOWN"}), (Log{"a:KEYDOWN"}));
}

TEST_F(MessageRouting, AnExceptionInAHandlerIsReportedAndTheNextMessageStillArrives)
{
    std::vector<std::string> reports;
    Application->OnException = [&](TObject*, const std::exception_ptr& e) {
        reports.push_back(ExceptionMessage(e));
    };
    int clicks = 0;
    first->OnClick = [&](TObject*) {
        // Throws on the first click alone, so the second one shows that input still works after
        // the report.
        if (++clicks == 1)
            throw std::runtime_error("'x' is not a valid number");
    };
    for (int i = 0; i < 2; ++i) {
        SendMouse(first, QEvent::MouseButtonPress, {3, 3});
        SendMouse(first, QEvent::MouseButtonRelease, {3, 3});
    }
    Application->OnException = nullptr;
    EXPECT_EQ(clicks, 2);
    // Two clicks and one report: the exception ends in the application's handler and does not come
    // out of SendMouse.
    EXPECT_EQ(reports, (Log{"'x' is not a valid number"}));
}

TEST_F(MessageRouting, CaptureKeepsTheMouseWithTheCapturingControl)
{
    // A windowless control with mouse capture gets the moves outside it through its parent.
    auto* graphic = new TGraphicControl(form);
    graphic->SetBounds(150, 10, 20, 20);
    graphic->SetParent(form);
    std::vector<TPoint> moves;
    graphic->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
    // The point lies inside the graphic control, so the press gives it the capture although the
    // form's window receives the event.
    SendMouse(form, QEvent::MouseButtonPress, {155, 15});
    EXPECT_EQ(GetCaptureControl(), graphic);
    SendMouse(form, QEvent::MouseMove, {10, 190});
    SendMouse(form, QEvent::MouseButtonRelease, {10, 190});
    EXPECT_EQ(GetCapture(), nullptr);
    // Moves are told in the captor's own coordinates, which may be negative: x is 10 - 150 = -140
    // and y is 190 - 10 = 180.
    EXPECT_EQ(moves, (std::vector<TPoint>{{-140, 180}}));

    // Explicit capture sends another window's mouse to the captor, and the captor hears when it loses it.
    SetCapture(second->Handle());
    SendMouse(first, QEvent::MouseMove, {1, 1});
    // Handing the capture over tells the second control that it lost it; releasing it tells the
    // first.
    SetCapture(first->Handle());
    ReleaseCapture();
    EXPECT_EQ(Only({"MOUSEMOVE", "CAPTURECHANGED"}),
              (Log{"b:MOUSEMOVE", "b:CAPTURECHANGED", "a:CAPTURECHANGED"}));
}

TEST_F(MessageRouting, EnterAndLeaveFollowThePointerAndWhileCapturedOnlyTheCaptor)
{
    // Returns what was logged since the last call and empties the log, so each stage below is
    // compared by itself.
    const auto hover = [this] {
        Log entries = Only({"CM_MOUSEENTER", "CM_MOUSELEAVE", "MOUSELEAVE"});
        log.clear();
        return entries;
    };
    auto* graphic = new TGraphicControl(form);
    graphic->SetBounds(150, 10, 20, 20);
    graphic->SetParent(form);
    // The graphic control is no recorder, so its enter and leave messages are written into the
    // same log here, under "g".
    graphic->WindowProc = [this, old = graphic->WindowProc](TMessage& m) {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
            log.push_back("g:" + MessageName(m.Msg));
        old(m);
    };
    const auto moveOverGraphic = [this] { SendMouse(form, QEvent::MouseMove, {155, 15}); };

    // Without capture: the one left hears it before the one entered, windowless controls included, and
    // the window the pointer leaves gets WM_MOUSELEAVE first.
    SendMouse(first, QEvent::MouseMove, {5, 5});
    SendMouse(second, QEvent::MouseMove, {5, 5});
    moveOverGraphic();
    SendMouse(second, QEvent::MouseMove, {5, 5});
    // Moving from one control to another gives CM_MOUSELEAVE alone; WM_MOUSELEAVE comes when Qt
    // itself says that the pointer has left the window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(second->Window().widget, &leave);
    EXPECT_EQ(hover(), (Log{"a:CM_MOUSEENTER", "a:CM_MOUSELEAVE", "b:CM_MOUSEENTER", "b:CM_MOUSELEAVE",
                            "g:CM_MOUSEENTER", "g:CM_MOUSELEAVE", "b:CM_MOUSEENTER", "b:MOUSELEAVE",
                            "b:CM_MOUSELEAVE"}));

    // A press captures the mouse: the captor leaves when dragged off and enters again; no one else hears.
    SendMouse(first, QEvent::MouseMove, {5, 5});
    SendMouse(first, QEvent::MouseButtonPress, {5, 5});
    SendMouse(second, QEvent::MouseMove, {5, 5});
    // The captor has already left and hears nothing more, and the graphic control under the
    // pointer stays silent as well.
    moveOverGraphic();
    SendMouse(first, QEvent::MouseMove, {6, 6});
    SendMouse(second, QEvent::MouseMove, {5, 5});
    SendMouse(second, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(hover(), (Log{"a:CM_MOUSEENTER", "a:CM_MOUSELEAVE", "a:CM_MOUSEENTER", "a:CM_MOUSELEAVE"}));
    // Released, the control under the pointer enters with the next move.
    SendMouse(second, QEvent::MouseMove, {6, 6});
    EXPECT_EQ(hover(), (Log{"b:CM_MOUSEENTER"}));

    // A popup's way: it holds the capture while the pointer is off it, lets go when the pointer enters,
    // and takes it again when the pointer leaves.
    first->WindowProc = [this, old = first->WindowProc](TMessage& m) {
        // The old procedure runs first, so the message is logged before the capture changes hands.
        old(m);
        if (m.Msg == CM_MOUSEENTER)
            ReleaseCapture();
        else if (m.Msg == CM_MOUSELEAVE)
            SetCapture(first->Handle());
    };
    // The pointer is still over the second control. With the capture elsewhere, that control
    // leaves at the next move although the pointer stays on it.
    SetCapture(first->Handle());
    SendMouse(second, QEvent::MouseMove, {5, 5});
    SendMouse(first, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(GetCapture(), nullptr);
    SendMouse(first, QEvent::MouseMove, {6, 6});
    // The first control takes the capture while it handles its leave, so the second one under the
    // pointer gets no enter, neither now nor at the move after.
    SendMouse(second, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(GetCapture(), first->Handle());
    SendMouse(second, QEvent::MouseMove, {6, 6});
    EXPECT_EQ(hover(), (Log{"b:CM_MOUSELEAVE", "a:CM_MOUSEENTER", "a:CM_MOUSELEAVE"}));
    // The wrapped procedure has left the capture with the first control, so it is given back
    // before the test ends.
    ReleaseCapture();
}

} // namespace
