/*
 * Opens popup menus and the menus of a toolbar, and feeds their modal loops scripted mouse, key,
 * signal and message input. In MenuLoop, Run sets up the script, blocks in PopupEx and then pumps,
 * so that the chosen item's handler can fill clicked. In ToolbarLoop a press on the host usually
 * starts the loop, and the script's first step releases the button. A script is always created
 * before the call that starts its loop, because the test itself goes on only once that loop has
 * ended.
 */
#include "controls/toolbars/kit/system_queries.h"
#include "menu_test_support.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/message_window.h"
#include "platform/gui/windows/window_functions.h"
#include "toolbar_host.h"

#include <csignal>
#include <string>
#include <vector>

// The modal loop of an open menu, driven by real input while it runs.

namespace {

class MenuLoop : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu = new TBarPopupMenu(form);
        // Open and Options share the accelerator o, Save has s to itself and Close carries no
        // mark; the accelerator test relies on all three cases.
        open = AddCommand(menu->Items(), "&Open");
        options = AddCommand(menu->Items(), "&Options");
        save = AddCommand(menu->Items(), "&Save");
        close = AddCommand(menu->Items(), "Close");
        for (TBarCustomItem* item : {open, options, save, close})
            item->OnClick = [this, item](TObject*) { clicked.push_back(item); };
    }
    TBarCustomItem* Run(std::vector<TLoopStep> steps)
    {
        TLoopScript script(std::move(steps));
        TBarCustomItem* chosen = menu->PopupEx(MenuPoint.X, MenuPoint.Y, false);
        // The click comes after PopupEx has returned, so without this pump clicked could still be
        // empty when a test reads it.
        Pump();
        return chosen;
    }
    bool MenuOpen() const { return !OpenPopups().empty(); }

    TBarPopupMenu* menu = nullptr;
    TBarCustomItem* open = nullptr;
    TBarCustomItem* options = nullptr;
    TBarCustomItem* save = nullptr;
    TBarCustomItem* close = nullptr;
    // Run doesn't empty this, so it adds up over all the runs of a test.
    std::vector<TBarCustomItem*> clicked;
};

TEST_F(MenuLoop, APressOutsideClosesTheMenuAndReachesTheControlBelow)
{
    std::vector<TMouseButton> pressed;
    edit->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) {
        pressed.push_back(button);
    };
    // The one press does two things: it ends the menu with nothing chosen, and it still arrives at
    // the edit, once and as the right button.
    EXPECT_EQ(Run({{[&] { MouseDown(edit, {5, 5}, mbRight); }}}), nullptr);
    EXPECT_EQ(pressed, (std::vector<TMouseButton>{mbRight}));
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuLoop, TheFirstReleaseOutsideBelongsToThePressThatOpenedTheMenu)
{
    // No press opened this menu, but the loop treats the first release outside as the tail of one
    // all the same. Only the second release cancels.
    EXPECT_EQ(Run({{[&] {
                       MouseUp(edit, {5, 5});
                   }},
                   {[&] { EXPECT_TRUE(MenuOpen()) << "the first release is ignored"; }},
                   {[&] {
                       MouseUp(edit, {5, 5});
                   }}}),
              nullptr);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuLoop, TheRightButtonChoosesOnlyWhenTheMenuTracksIt)
{
    // With the left button tracked, a right click on Save neither chooses nor closes, which is why
    // the script needs Esc to end the loop.
    menu->SetTrackButton(tbLeftButton);
    EXPECT_EQ(Run({{[&] { ClickOn(0, save, mbRight); }},
                   {[&] { EXPECT_TRUE(MenuOpen()) << "the right button is dropped"; }},
                   {[&] { Key("Esc"); }}}),
              nullptr);
    menu->SetTrackButton(tbRightButton);
    EXPECT_EQ(Run({{[&] { ClickOn(0, save, mbRight); }}}), save);
    // A single entry after two runs also shows that the dropped right click of the first run
    // recorded nothing.
    EXPECT_EQ(clicked, (std::vector<TBarCustomItem*>{save}));
}

TEST_F(MenuLoop, AcceleratorsSelectWhenSharedRunWhenUniqueAndBeepWhenMissing)
{
    // Declared outside the steps because the second step fills it and the fourth reads it. The
    // popup exists only while the loop runs, so it can't be fetched before Run.
    TBarView* view = nullptr;
    EXPECT_EQ(Run({{[&] { Key("o"); }},
                   {[&] {
                       view = Popup()->View();
                       EXPECT_EQ(view->Selected()->Item(), open);
                   }},
                   {[&] { Key("o"); }},
                   {[&] { EXPECT_EQ(view->Selected()->Item(), options); }},
                   {[&] { Key("x"); }},
                   {[&] { EXPECT_EQ(beeps->Count(), 1); }},
                   {[&] { Key("s"); }}}),
              save);
    EXPECT_EQ(clicked, (std::vector<TBarCustomItem*>{save}));
    // A caption without a mark answers to its first letter.
    EXPECT_EQ(Run({{[&] { Key("c"); }}}), close);
    // A disabled entry matched by its accelerator ends the menu without a command.
    save->SetEnabled(false);
    EXPECT_EQ(Run({{[&] { Key("s"); }}}), nullptr);
    // Still the one beep from x: a disabled match counts as found, unlike a missing accelerator.
    EXPECT_EQ(beeps->Count(), 1);
}

TEST_F(MenuLoop, KeysTypedBeforeTheMenuClosedNeverReachTheFocusedEdit)
{
    // Counts every loss of focus; comparing GetFocus before and after would miss a focus that left
    // and came back.
    int exits = 0;
    edit->OnExit = [&](TObject*) { ++exits; };
    EXPECT_EQ(Run({{[&] {
                  EXPECT_EQ(GetFocus(), edit->Handle()) << "the menu took no focus";
                  // Esc and the text go out in the same step, so the text is typed before the loop
                  // has ended. Run pumps afterwards, and anything left over for the edit would
                  // show up in its text.
                  Key("Esc");
                  Key("=abc");
              }}}),
              nullptr);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(exits, 0);
}

TEST_F(MenuLoop, F1AsksForHelpEvenWithAButtonHeld)
{
    std::vector<intptr_t> topics;
    Application->OnHelp = [&](uint16_t, intptr_t data, bool&) {
        topics.push_back(data);
        return true;
    };
    options->SetHelpContext(7);
    EXPECT_EQ(Run({{[&] { MoveTo(0, open); }},
                   {[&] {
                       // The press selects Options. Had the Down been taken, Save would be
                       // selected and the next step would fail.
                       MouseDown(Popup(), EntryCentre(Popup(), options));
                       Key("Down"); // ignored while the button is held
                   }},
                   {[&] { EXPECT_EQ(Popup()->View()->Selected()->Item(), options); }},
                   {[&] { Key("F1"); }}}),
              nullptr);
    MouseUp(edit, {1, 1}); // the button held since the menu
    // The handler refers to the local topics, so it is taken out before the test returns.
    Application->OnHelp = nullptr;
    EXPECT_EQ(topics, (std::vector<intptr_t>{7}));
}

TEST_F(MenuLoop, TheApplicationsHintIsTheLongHintOfTheSelectedEntry)
{
    // The part after the bar is the long hint, and that is what the application shows.
    save->SetHint("Save|Saves the file list");
    Run({{[&] { MoveTo(0, save); }},
         {[&] {
             EXPECT_EQ(Application->Hint(), "Saves the file list");
             MoveTo(0, open);
         }},
         {[&] {
             // Open has no hint, so moving to it has to clear the one Save left behind.
             EXPECT_EQ(Application->Hint(), "");
             Key("Esc");
         }}});
    EXPECT_EQ(Application->Hint(), "");
}

TEST_F(MenuLoop, AQuitRequestCancelsTheMenuAndIsPostedAgain)
{
    // PopupEx is called directly here, because the Pump in Run would work through the queue before
    // the test could look for the quit message.
    TLoopScript script({{[] { PostQuitMessage(5); }}});
    EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y, false), nullptr);
    TMsg msg;
    // Taking the message out also keeps it from ending a later loop. The exit code 5 must survive
    // being posted again.
    ASSERT_TRUE(PeekMessage(msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(MenuOpen());
}

// A termination signal while the menu is open (a logout): the menu closes with nothing chosen, and only then
// does the program hear of the signal, to close the windows the menu stands on.
TEST_F(MenuLoop, ATerminationSignalClosesTheMenuBeforeTheProgramHearsOfIt)
{
    bool returned = false;
    std::vector<std::string> heard;
    // The text marks a signal heard too early: the loop's end turns "15 inside the loop" into the
    // plain "15" expected below.
    Application->WatchTerminationSignals(
        [&](int signal) { heard.push_back(std::to_string(signal) + (returned ? "" : " inside the loop")); });
    {
        TLoopScript script({{[] { EXPECT_EQ(::raise(SIGTERM), 0); }}});
        EXPECT_EQ(menu->PopupEx(MenuPoint.X, MenuPoint.Y, false), nullptr);
        returned = true;
    }
    // The signal may be reported some pumps after the menu has closed. The limit makes a lost
    // signal fail the test instead of hanging it.
    for (int pump = 0; pump < 100 && heard.empty(); ++pump)
        Pump();
    // The handler refers to returned and heard, so it must go before they do.
    Application->WatchTerminationSignals(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(SIGTERM)});
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuLoop, AnIdleMenuUsesNoProcessorTime)
{
    // Left open with nothing coming in, the loop sleeps until input comes: it looks into the queue no more
    // while the steps go by and its clock moves on.
    unsigned looks = 0;
    // The clock is the test's own, so the 300 pass without waiting. The empty step gives the loop
    // one more turn before the count is compared, and even a single extra look fails.
    Run({{[&] { looks = MessageQueueLooks(); }},
         {[&] { clock->Advance(300); }},
         {[] {}},
         {[&] { EXPECT_EQ(MessageQueueLooks(), looks) << "the loop waits for input instead of polling"; }},
         {[&] { Key("Esc"); }}});
}

TEST_F(MenuLoop, AMenuOpenedWhileAnotherLoopPumpsRunsItsCommandFromThatLoop)
{
    // Private messages of the window below: OpenMenu starts the menu, Done ends the outer loop.
    constexpr uint32_t OpenMenu = WM_USER + 1, Done = WM_USER + 2;
    std::vector<std::string> log;
    const HWND window = AllocateHWnd([&](TMessage& message) {
        // Also guards window, which the handler captures by reference: a message arriving before
        // AllocateHWnd has returned leaves here without reading it.
        if (message.Msg != OpenMenu)
            return;
        TLoopScript script({{[&] { ClickOn(0, save); }}});
        log.push_back(menu->PopupEx(MenuPoint.X, MenuPoint.Y, false) == save ? "chose save" : "no choice");
        PostMessage(window, Done, 0, 0);
    });
    // Replaces the fixture's handler, so that the choice and the click land in one log and their
    // order can be checked.
    save->OnClick = [&](TObject*) { log.push_back("save ran"); };
    PostMessage(window, OpenMenu, 0, 0);
    // A loop of the program's own, as a conversion run pumps messages.
    TMsg msg;
    // Ends on Done, which isn't dispatched, or on a quit message, for which GetMessage returns 0.
    // The check of msg.message below tells the two apart.
    while (GetMessage(msg, nullptr, 0, 0) > 0 && msg.message != Done) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    Pump();
    EXPECT_EQ(msg.message, Done);
    EXPECT_EQ(log, (std::vector<std::string>{"chose save", "save ran"}));
    DeallocateHWnd(window);
}

// A toolbar's loop: the menu bar of a window.
class ToolbarLoop : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        host = new TToolbarHost(form);
        host->SetParent(form);
        // The entries fill only the left part of the 280 pixels; the tests press at 270, 12 to hit
        // an empty spot.
        host->SetBounds(0, 40, 280, 24);
        file = AddSubmenu(host->Items(), "&File");
        AddCommand(file, "&New");
        edits = AddSubmenu(host->Items(), "&Edit");
        AddCommand(edits, "&Copy");
        AddCommand(host->Items(), "&Run")->OnClick = [this](TObject*) { ran = true; };
        Pump();
    }
    TToolbarHost* host = nullptr;
    TSubmenuItem* file = nullptr;
    TSubmenuItem* edits = nullptr;
    bool ran = false;
};

TEST_F(ToolbarLoop, APressOnAnEmptyPartOfTheBarEndsTheLoop)
{
    std::vector<TPoint> pressed;
    host->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { pressed.push_back({x, y}); };
    TLoopScript script({{[&] { MouseUp(host, host->Centre(file)); }}, {[&] {
                            // A failed ASSERT leaves only this step, not the test, but it keeps
                            // Popup from being asked for when no menu is open.
                            ASSERT_EQ(OpenPopups().size(), 1u);
                            EXPECT_EQ(Popup()->View()->ParentItem(), file);
                            MouseDown(host, {270, 12});
                        }}});
    MouseDown(host, host->Centre(file));
    Pump();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(host->View()->State().Contains(vsModal));
    // The loop ends with no action at all here, whereas closing the menu by a release on its own
    // button, as in the next test, gives tbdaCancel.
    EXPECT_EQ(host->View()->DoneActionData().DoneAction, tbdaNone);
    EXPECT_EQ(pressed, (std::vector<TPoint>{{270, 12}})) << "the press reaches the bar after the loop";
}

TEST_F(ToolbarLoop, APressOnAnotherEntryOfTheBarOpensItsMenuAndGoesOn)
{
    // The release on File leaves its menu open, the press on Edit swaps that menu for its own
    // within the same loop, and the release on Edit ends it.
    TLoopScript script(
        {{[&] { MouseUp(host, host->Centre(file)); }}, {[&] { MouseDown(host, host->Centre(edits)); }}, {[&] {
             ASSERT_EQ(OpenPopups().size(), 1u);
             EXPECT_EQ(Popup()->View()->ParentItem(), edits);
             EXPECT_TRUE(host->View()->State().Contains(vsModal));
             // Released on the button whose menu was open at the press: the menu closes.
             MouseUp(host, host->Centre(edits));
         }}});
    // The press returns only after the whole loop has run, so the checks can follow without a
    // pump.
    MouseDown(host, host->Centre(file));
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(host->View()->DoneActionData().DoneAction, tbdaCancel);
}

TEST_F(ToolbarLoop, AClickOnTheBarThatClosesAPopupMenuOpensAMenuThatTakesTheKeys)
{
    auto* context = new TBarPopupMenu(form);
    AddCommand(context->Items(), "&Paste");
    // One script serves two loops: its first step runs in the popup menu's loop, the other three
    // in the loop the click then starts on the bar. The first Esc closes the menu of Edit, the
    // second leaves the bar.
    TLoopScript script(
        {{[&] { Click(host, host->Centre(file)); }}, // the press waits for the popup menu's end
         {[&] {
             ASSERT_EQ(OpenPopups().size(), 1u);
             EXPECT_EQ(Popup()->View()->ParentItem(), file);
             Key("Right");
         }},
         {[&] {
             ASSERT_EQ(OpenPopups().size(), 1u);
             EXPECT_EQ(Popup()->View()->ParentItem(), edits) << "a key before any move";
             Key("Esc");
         }},
         {[&] { Key("Esc"); }}},
        std::chrono::seconds(2));
    context->Popup(MenuPoint.X, MenuPoint.Y);
    Pump();
    // Had the click not started the bar's loop, the later steps would have found no loop to run in
    // and the count would fall short of 4.
    EXPECT_EQ(script.StepsTaken(), 4);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(host->View()->State().Contains(vsModal));
}

TEST_F(ToolbarLoop, AltSpaceOpensTheSystemMenuFromTheBarAndBeepsInAMenu)
{
    // The form is asked for its window menu; it is noted here instead of shown.
    std::vector<LPARAM> windowMenuKeys;
    // Kept so that all other messages still reach the form, and so that it can be put back at the
    // end.
    const TWndMethod formProc = form->WindowProc;
    form->WindowProc = [&](TMessage& message) {
        // The system uses the low four bits of WParam itself, so they are masked off before the
        // comparison. LParam holds the key that was pressed with Alt.
        if (message.Msg == WM_SYSCOMMAND && (message.WParam & 0xFFF0) == SC_KEYMENU && message.LParam == ' ')
            windowMenuKeys.push_back(message.LParam);
        else
            formProc(message);
    };
    {
        TLoopScript script({{[&] { Key("A-Space"); }}});
        // Enters the loop directly with File selected but its menu closed, so that Alt+Space meets
        // the bar and not an open menu.
        host->View()->SetSelected(host->View()->Find(file));
        host->View()->EnterToolbarLoop({});
    }
    // Read before the second loop, which ends with a result of its own.
    const TBarDoneActionData& done = host->View()->DoneActionData();
    EXPECT_EQ(done.DoneAction, tbdaOpenSystemMenu);
    EXPECT_EQ(done.Key, ' ');
    EXPECT_EQ(done.Wnd, form->Handle());

    // With a menu open, Alt+Space only beeps and closes nothing, so it still takes one Esc for the
    // menu and one for the bar.
    TLoopScript inMenu({{[&] { MouseUp(host, host->Centre(file)); }},
                        {[&] { Key("A-Space"); }},
                        {[&] { Key("Esc"); }},
                        {[&] { Key("Esc"); }}});
    MouseDown(host, host->Centre(file));
    EXPECT_EQ(beeps->Count(), 1);
    // Still the single request of the first loop: the one typed in the open menu never reached the
    // form.
    EXPECT_EQ(windowMenuKeys, std::vector<LPARAM>{' '});
    // The replacement refers to locals of this test, so the form gets its own procedure back
    // before they go.
    form->WindowProc = formProc;
}

} // namespace
