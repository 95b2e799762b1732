/*
 * Puts a skinned title bar on a real form and checks it through direct calls such as
 * SizingHitTest, through mouse and window messages whose system commands a recorder collects, and
 * through pixels of the shown window. Before each test the fixture registers the built-in skins,
 * builds the form with the bar and a status bar inside it, shows it at 320 by 140 and pumps the
 * message queue. The form owns these components, so teardown frees the form alone. Tests that
 * resize or maximize the form or go through the looks pump again before they read the outcome.
 */
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/compound/status_bar.h"
#include "controls/skins/compound/title_bar.h"
#include "controls/skins/compound/title_bar_options.h"
#include "controls/skins/items/items.h"
#include "controls/skins/items/label_items.h"
#include "controls/skins/items/system_menu_item.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/kit/monitor_rects.h"
#include "gui_driver.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/cursors.h"
#include "platform/gui/windows/window_functions.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <vector>

// The custom title bar: the zones of its frame band, what it does to its form (border, window menu,
// maximized size), its caption buttons and presses, and pictures of it with a status bar below.

namespace {

class SkinnedTitleBar : public SkinManagerFixture
{
protected:
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        RegisterBuiltInSkins();
        form = new TForm(Application);
        // The bars are created and parented while the form is loading. EndLoading comes before
        // SetBounds and Show, so the size the tests measure is set with the finished bar in place.
        form->BeginLoading();
        bar = new TQvTitleBar(form);
        bar->SetName("Title");
        bar->SetCaption("Quillmark");
        bar->SetParent(form);
        status = new TQvStatusBar(form);
        auto* ready = new TQvItem(form);
        ready->SetCaption("Ready");
        status->Items()->Add(ready);
        // The status bar's parent is the title bar, not the form, so its Top is measured in the
        // title bar's coordinates.
        status->SetParent(bar);
        form->EndLoading();
        form->SetBounds(10, 10, 320, 140);
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        // The theme switch outlives the form, so it is turned on again here whatever a test left
        // behind.
        SetThemesEnabled(true);
        if (form)
            form->Free();
        // Messages still queued after the form is freed are delivered before the manager fixture
        // is torn down.
        Pump();
        SkinManagerFixture::TearDown();
    }
    // Find's result is used unchecked, so the item must have a viewer in the toolbar's view. The
    // rectangle is relative to bar->Toolbar(), which is why mouse events at these points go to the
    // toolbar and not to the bar.
    TRect Bounds(TBarCustomItem* item) { return bar->View()->Find(item)->BoundsRect(); }
    TPoint CentreOf(TBarCustomItem* item)
    {
        const TRect r = Bounds(item);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    TForm* form = nullptr;
    TQvTitleBar* bar = nullptr;
    TQvStatusBar* status = nullptr;
};

TEST_F(SkinnedTitleBar, TheFrameBandHitTestTable)
{
    // With a 4-pixel frame, 100 by 80 puts the band in columns 0 to 3 and 96 to 99 and in rows 0
    // to 3 and 76 to 79.
    form->SetClientWidth(100);
    form->SetClientHeight(80);
    Pump();
    ASSERT_EQ(bar->Width(), 100);
    ASSERT_EQ(bar->FrameSize(), (TPoint{4, 4}));
    struct TCase
    {
        TPoint p;
        unsigned command;
        TCursor cursor;
    };
    // The last digit of a command gives the side: 1 left, 2 right, 3 top, 6 bottom, and 4, 5, 7
    // and 8 the corners. A corner reaches further along the edge than the band is wide: in row 1,
    // x = 9 is still the corner and x = 10 the top edge, while at the far end x = 90 is the top
    // edge and x = 91 the corner. Points within the frame, such as {95, 75}, give command 0.
    const TCase cases[] = {
        {{9, 1}, 0xF004, crSizeNWSE},   {{10, 1}, 0xF003, crSizeNS},    {{90, 1}, 0xF003, crSizeNS},
        {{91, 1}, 0xF005, crSizeNESW},  {{1, 9}, 0xF004, crSizeNWSE},   {{1, 10}, 0xF001, crSizeWE},
        {{1, 70}, 0xF001, crSizeWE},    {{1, 71}, 0xF007, crSizeNESW},  {{99, 40}, 0xF002, crSizeWE},
        {{50, 79}, 0xF006, crSizeNS},   {{99, 79}, 0xF008, crSizeNWSE}, {{9, 79}, 0xF007, crSizeNESW},
        {{96, 76}, 0xF008, crSizeNWSE}, {{50, 40}, 0, crDefault},       {{5, 5}, 0, crDefault},
        {{95, 75}, 0, crDefault},
    };
    for (const TCase& c : cases) {
        const TQvSizingZone zone = bar->SizingHitTest(c.p);
        EXPECT_EQ(zone.Command, c.command) << "at " << c.p.X << ", " << c.p.Y;
        EXPECT_EQ(zone.Cursor, c.cursor) << "at " << c.p.X << ", " << c.p.Y;
    }
    // Every point of the band has a zone.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inBand = x < 4 || y < 4 || x >= 96 || y >= 76;
            EXPECT_EQ(bar->SizingHitTest({x, y}).Command != 0, inBand) << "at " << x << ", " << y;
        }
    }
    // Nothing is sized on a maximized form or through an inactive bar.
    bar->SetFixedSize(false);
    bar->SetMouseActive(false);
    EXPECT_EQ(bar->SizingHitTest({1, 1}).Command, 0u);
    // Made active again first, so that the zero below comes from the maximized state alone.
    bar->SetMouseActive(true);
    form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(bar->SizingHitTest({1, 1}).Command, 0u);
}

TEST_F(SkinnedTitleBar, APressOnTheBandSizesTheForm)
{
    TSystemCommandRecorder recorder(*form);
    // A reference to the recorder's own list, so commands that arrive later show up in it.
    const std::vector<unsigned>& commands = recorder.Commands;
    MouseDown(bar, {1, 1});
    MouseUp(bar, {1, 1});
    // Two pixels from the right edge is inside the 4-pixel band, and half the height keeps clear
    // of the corner zones.
    MouseDown(bar, {bar->Width() - 2, bar->Height() / 2});
    MouseUp(bar, {bar->Width() - 2, bar->Height() / 2});
    // Each press sends one command and its release none, in the order of the presses: the top left
    // corner, then the right edge.
    EXPECT_EQ(commands, (std::vector<unsigned>{0xF004, 0xF002}));
    bar->SetFixedSize(true);
    Click(bar, {1, 1});
    EXPECT_EQ(commands.size(), 2u) << "a fixed-size form is not sized";
}

TEST_F(SkinnedTitleBar, TheFormLosesItsBorderAndKeepsItsWindowMenu)
{
    EXPECT_EQ(form->BorderStyle(), bsNone);
    // The style bit must survive the loss of the border, because the bar's menu item is filled
    // from the form's window menu.
    EXPECT_NE(GetWindowLong(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(form->ClientWidth(), 320) << "the client area keeps its size";
    EXPECT_EQ(bar->BoundsRect(), form->ClientRect()) << "the bar fills the form";
    // The dock and the status bar lie inside the frame.
    const TPoint frame = bar->FrameSize();
    // With a 4-pixel frame this is {4, 4, 316, 136}, and the status bar's lower edge lies at 136.
    EXPECT_EQ(bar->GetClientAreaRect(), (TRect{frame.X, frame.Y, 320 - frame.X, 140 - frame.Y}));
    EXPECT_EQ(status->Top() + status->Height(), 140 - frame.Y);

    bar->SetActive(false);
    EXPECT_EQ(form->BorderStyle(), bsSizeable);
    EXPECT_FALSE(bar->Toolbar()->CurrentDock()->Visible());
    bar->SetActive(true);
    EXPECT_EQ(form->BorderStyle(), bsNone);

    // Alt alone opens no menu on a form whose caption is the bar.
    TMessage menuKey{WM_SYSCOMMAND, SC_KEYMENU, 0, 0};
    // Result starts at 0, so the 1 shows that the message was answered while the bar is active.
    // The same message is sent again once the bar is freed and then keeps its 0.
    form->WindowProc(menuKey);
    EXPECT_EQ(menuKey.Result, 1);

    bar->Free();
    bar = nullptr;
    EXPECT_EQ(form->BorderStyle(), bsSizeable) << "the border comes back with the bar gone";
    TMessage message{WM_SYSCOMMAND, SC_KEYMENU, 0, 0};
    form->WindowProc(message);
    EXPECT_EQ(message.Result, 0) << "the form's messages no longer pass through the bar";
}

TEST_F(SkinnedTitleBar, TheCaptionButtonsActOnTheForm)
{
    TQvTitleBarButtonOptions& options = *bar->Options();
    EXPECT_EQ(options.RightAlignSpacer()->Caption(), "Quillmark");
    bar->SetCaption("Other");
    EXPECT_EQ(options.RightAlignSpacer()->Caption(), "Other");
    // Left to right: the window menu, the caption, then minimize, maximize and close at the far end.
    EXPECT_LT(Bounds(options.SystemButton()).Left, Bounds(options.RightAlignSpacer()).Left);
    EXPECT_LT(Bounds(options.MinimizeButton()).Left, Bounds(options.MaximizeButton()).Left);
    // No gap: the close button starts at the very pixel where the maximize button's bounds end.
    EXPECT_EQ(Bounds(options.CloseButton()).Left, Bounds(options.MaximizeButton()).Right);

    options.MaximizeButton()->Click();
    Pump();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(options.MaximizeButton()->ImageIndex(), 3) << "the restore glyph";
    options.MaximizeButton()->Click();
    Pump();
    EXPECT_EQ(form->WindowState(), wsNormal) << "a maximized form is restored";
    EXPECT_EQ(options.MaximizeButton()->ImageIndex(), 1);

    // The recorder starts only here, so the list holds nothing from the maximize and restore
    // clicks above.
    TSystemCommandRecorder recorder(*form);
    const std::vector<unsigned>& commands = recorder.Commands;
    options.MinimizeButton()->Click();
    EXPECT_EQ(commands, (std::vector<unsigned>{SC_MINIMIZE})) << "through the window command";

    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        // Refusing the close keeps the form alive for the checks that follow and for TearDown,
        // which frees it.
        action = caNone;
    };
    options.CloseButton()->Click();
    EXPECT_EQ(closes, 1);

    // The window menu is made from the form's at each click, without its Size entry on a fixed-size form;
    // its entries send their commands to the form.
    bar->SetFixedSize(true);
    TQvSystemMenuItem& menu = *options.SystemButton();
    menu.Click();
    EXPECT_FALSE(menu.ShowSize());
    // Finds an entry by the command kept in its Tag, or returns null. It searches anew at each
    // call because a click on the menu item rebuilds the entries, so an entry pointer must not be
    // kept across a click.
    auto entry = [&menu](unsigned command) -> TBarCustomItem* {
        for (int i = 0; i < menu.Count(); ++i)
            if (static_cast<unsigned>(menu.Items(i)->Tag()) == command)
                return menu.Items(i);
        return nullptr;
    };
    ASSERT_NE(entry(SC_CLOSE), nullptr);
    EXPECT_TRUE(entry(SC_CLOSE)->Visible());
    // The window menu may come without a Size entry; if there is one, it must be hidden.
    if (TBarCustomItem* size = entry(SC_SIZE)) {
        EXPECT_FALSE(size->Visible());
    }
    const int count = menu.Count();
    menu.Click();
    EXPECT_EQ(menu.Count(), count) << "made afresh, not added to";
    ASSERT_NE(entry(SC_MOVE), nullptr);
    entry(SC_MOVE)->Click();
    // Only the last command is compared, since the list already holds the minimize command.
    EXPECT_EQ(commands.back(), SC_MOVE);

    options.SetMaximize(false);
    EXPECT_FALSE(options.MaximizeButton()->Visible());
    // Any image index below -1 is expected to end up as -1, as -5 does here.
    options.SetCloseImageIndex(-5);
    EXPECT_EQ(options.CloseImageIndex(), -1);
    options.SetCloseImageIndex(4);
    EXPECT_EQ(options.CloseButton()->ImageIndex(), 4);
    EXPECT_EQ(options.CloseButton()->Images(), nullptr) << "the toolbar's images apply";
}

TEST_F(SkinnedTitleBar, ADoubleClickOnTheWindowMenuItemClosesTheForm)
{
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    const TPoint menuItem = CentreOf(bar->Options()->SystemButton());
    MouseMove(bar->Toolbar(), menuItem);
    DoubleClickDown(bar->Toolbar(), menuItem);
    MouseUp(bar->Toolbar(), menuItem);
    EXPECT_EQ(closes, 1);
}

TEST_F(SkinnedTitleBar, TheCaptionMovesTheFormAndADoubleClickMaximizesIt)
{
    TSystemCommandRecorder recorder(*form);
    const std::vector<unsigned>& commands = recorder.Commands;
    const TPoint caption = CentreOf(bar->Options()->RightAlignSpacer());
    MouseMove(bar->Toolbar(), caption);
    MouseDown(bar->Toolbar(), caption);
    MouseUp(bar->Toolbar(), caption);
    // The press and release together give exactly one command; the double click below is a
    // separate action with its own result.
    EXPECT_EQ(commands, (std::vector<unsigned>{0xF012}));
    MouseMove(bar->Toolbar(), caption);
    DoubleClickDown(bar->Toolbar(), caption);
    MouseUp(bar->Toolbar(), caption);
    Pump();
    EXPECT_EQ(form->WindowState(), wsMaximized);
}

// On a form without its own border, the status bar's grip follows the title bar.
TEST_F(SkinnedTitleBar, TheStatusBarGripFollowsTheTitleBar)
{
    EXPECT_FALSE(IsRectEmpty(status->Toolbar()->GetGripRect())) << "the title bar sizes the form";
    bar->SetFixedSize(true);
    EXPECT_TRUE(IsRectEmpty(status->Toolbar()->GetGripRect())) << "nor does the form have a sizing border";
    // Sizing is allowed again first, so that only the maximized state can take the grip away.
    bar->SetFixedSize(false);
    form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_TRUE(IsRectEmpty(status->Toolbar()->GetGripRect())) << "maximized";
}

TEST_F(SkinnedTitleBar, AMaximizedFormCoversTheWorkArea)
{
    TMinMaxInfo info;
    // The message carries the address of info, so the answer is written straight into it and can
    // be read without maximizing the form.
    TMessage message{WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), 0};
    form->WindowProc(message);
    const TRect work = GetMonitorRectOfWindow(bar->Handle(), true);
    EXPECT_EQ(info.ptMaxSize, (TPoint{work.Width(), work.Height()}));
    EXPECT_EQ(form->Constraints()->MaxWidth(), 0) << "no limit while the form is not maximized";
}

TEST_F(SkinnedTitleBar, PicturesWithAStatusBar)
{
    ForEachCompoundBarLook("skin_title_bar_", [&](const std::string& name) {
        // The new look has to be painted before the capture, which takes what the window shows at
        // that moment.
        Pump();
        // What the screen shows: every window of the bars in its place.
        const auto picture = ScreenBitmap(form);
        // The caption bar differs from the form's body below it.
        EXPECT_NE(picture->Canvas()->Pixels(160, 8), picture->Canvas()->Pixels(160, 70));
        SaveScreenshot(*picture, name, 2);
    });
}

} // namespace
