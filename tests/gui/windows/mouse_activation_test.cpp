/*
 * Clicks into a form that is not the active one and checks who is asked by WM_MOUSEACTIVATE, in
 * what order, and what the answer changes. The recorders and the wrapped window procedure of the
 * form append to one shared log. Activate gives the activation to a chosen form and empties that
 * log, Click then sends a press and a release, and the tests compare the log and the active
 * window.
 */
#include "platform/gui/windows/window_functions.h"
#include "system_message_recorder.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Two forms, the second holding a panel holding a control; the first is the active one.
class MouseActivation : public testing::Test
{
protected:
    void SetUp() override
    {
        active = ShowTestForm();
        inactive = ShowTestForm();
        inactive->SetLeft(350);
        // The old procedure is copied before it is replaced, and the wrapper passes each message
        // on to it; without that call the form would stop handling its messages.
        TWndMethod original = inactive->WindowProc;
        inactive->WindowProc = [this, original](TMessage& message) {
            if (message.Msg == WM_MOUSEACTIVATE)
                log.push_back("form:MOUSEACTIVATE");
            original(message);
        };
        panel = new TSystemRecorder(inactive, &log, "panel");
        panel->SetBounds(10, 10, 120, 80);
        panel->SetParent(inactive);
        inner = new TSystemRecorder(inactive, &log, "inner");
        inner->SetBounds(10, 10, 40, 20);
        inner->SetParent(panel);
        Activate(active);
    }
    void TearDown() override
    {
        active->Free();
        inactive->Free();
    }

    // Pumping delivers the activation before it is checked, and the log is cleared last so that
    // messages caused by the activation do not count. A failed ASSERT leaves only this function:
    // the calling test goes on with the old log.
    void Activate(TForm* form)
    {
        form->Window().widget->activateWindow();
        Pump();
        ASSERT_EQ(GetActiveWindow(), form->Handle());
        log.clear();
    }
    // The release is sent whatever became of the press. Pump then lets pending work finish, which
    // the expected logs need for the SETFOCUS that follows the button messages.
    void Click(TWinControl* control)
    {
        SendMouse(control, QEvent::MouseButtonPress, {5, 5});
        SendMouse(control, QEvent::MouseButtonRelease, {5, 5});
        Pump();
    }

    Log log;
    TForm* active = nullptr;
    TForm* inactive = nullptr;
    TSystemRecorder* panel = nullptr;
    TSystemRecorder* inner = nullptr;
};

TEST_F(MouseActivation, APressInAnInactiveWindowAsksThePointedWindowAndItsParentsFirst)
{
    WPARAM topLevel = 0;
    LPARAM hitAndMessage = 0;
    // Returning false lets the message continue to the parents, so this only looks at the
    // parameters. Returning true, as the panel does in the next test, makes Result the final
    // answer.
    inner->Answer = [&](TMessage& message) {
        if (message.Msg == WM_MOUSEACTIVATE) {
            topLevel = message.WParam;
            hitAndMessage = message.LParam;
        }
        return false;
    };
    Click(inner);
    // The window, activated, gives the keyboard to its first control.
    EXPECT_EQ(log, (Log{"inner:MOUSEACTIVATE", "panel:MOUSEACTIVATE", "form:MOUSEACTIVATE",
                        "inner:LBUTTONDOWN", "inner:LBUTTONUP", "panel:SETFOCUS"}));
    EXPECT_EQ(topLevel, reinterpret_cast<WPARAM>(inactive->Handle()));
    // The hit test is in the low word and the mouse message in the high word, here 0x02010001.
    EXPECT_EQ(hitAndMessage, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetActiveWindow(), inactive->Handle());

    // In the active window a press is only a press.
    log.clear();
    Click(inner);
    EXPECT_EQ(log, (Log{"inner:LBUTTONDOWN", "inner:LBUTTONUP"}));
}

TEST_F(MouseActivation, TheAnswerDecidesActivationAndWhetherThePressCounts)
{
    const struct
    {
        // The inner control gives no answer, so the panel is asked and its answer ends the matter
        // before the form is reached. The two EAT answers drop the button-down but not the
        // button-up, and SETFOCUS appears only where the window is activated.
        int answer;
        bool activates;
        Log log;
    } cases[] = {
        {MA_ACTIVATE, // the window activated gives the keyboard to its first control
         true,
         {"inner:MOUSEACTIVATE", "panel:MOUSEACTIVATE", "inner:LBUTTONDOWN", "inner:LBUTTONUP",
          "panel:SETFOCUS"}},
        {MA_ACTIVATEANDEAT,
         true,
         {"inner:MOUSEACTIVATE", "panel:MOUSEACTIVATE", "inner:LBUTTONUP", "panel:SETFOCUS"}},
        {MA_NOACTIVATE,
         false,
         {"inner:MOUSEACTIVATE", "panel:MOUSEACTIVATE", "inner:LBUTTONDOWN", "inner:LBUTTONUP"}},
        {MA_NOACTIVATEANDEAT, false, {"inner:MOUSEACTIVATE", "panel:MOUSEACTIVATE", "inner:LBUTTONUP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // An earlier case may have activated the other form, so each case starts by undoing that
        // and emptying the log.
        Activate(active);
        panel->Answer = [&c](TMessage& message) {
            if (message.Msg != WM_MOUSEACTIVATE)
                return false;
            message.Result = c.answer;
            return true;
        };
        Click(inner);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(GetActiveWindow(), c.activates ? inactive->Handle() : active->Handle());
    }
}

} // namespace
