/*
 * Presses the main window's shortcuts and checks which window is active afterwards. Both tests run
 * Start() first and take the secondary windows from CreateSecondaryWindows, then call Pump() after
 * each key so that the change of focus has happened before it is checked. One test wants the shown
 * window to take the keyboard, the other wants a window that is already open to refresh and leave
 * the keyboard alone.
 */
#include "app/about/form_about.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/forms/form_progress.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "manual_clock.h"
#include "platform/gui/forms/screen.h"
#include "reads_beside_windows.h"

// The main window's commands that show a secondary window give it the keyboard, the first time and when it
// is already shown behind the main window.

TEST_F(MainWindow, ACommandShowingAShownWindowBringsItToTheFrontWithTheKeyboard)
{
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    const struct
    {
        const char* Key;
        TCustomForm* Window;
    } rows[] = {
        {"F2", windows.CmdLine},  {"CS-i", windows.ToolsInfo}, {"F12", windows.Options},
        {"F8", windows.Progress}, {"CS-F1", windows.About},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key);
        for (const char* when : {"first shown", "already shown"}) {
            SCOPED_TRACE(when);
            // Takes the keyboard back first. On the second pass the window is still visible, so
            // without this it would still be active and the checks would hold even if the key did
            // nothing.
            Form->SetFocus();
            Pump();
            ASSERT_TRUE(Form->Active());
            Press(Form, row.Key);
            Pump();
            EXPECT_TRUE(row.Window->Visible());
            EXPECT_TRUE(row.Window->Active());
            EXPECT_EQ(Screen->ActiveForm(), row.Window);
        }
        // Hidden so that the next row starts without this window in front of it.
        row.Window->Hide();
    }
}

// Moving through the file list refreshes the command line window that is shown, and the keyboard stays in
// the list.
TEST_F(MainWindow, TheCommandLineWindowFollowsTheListWithoutTakingTheKeyboard)
{
    TManualClock clock;
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    ASSERT_TRUE(Form->FileAdding().AddToList(test_media::VideoWithThreeAudio(), true));
    ASSERT_TRUE(Form->FileAdding().AddToList(test_media::TwoSecondClip(), true));
    TDataGrid& grid = *Form->FileListView().Grid();
    grid.SetSelectedRow(0);
    clock.Advance(200);
    Press(Form, "F2");
    Pump();
    ASSERT_TRUE(windows.CmdLine->Active());

    grid.SetFocus();
    Pump();
    // Row 0 is the clip with three audio tracks and row 1 the two-second clip, so Down must bring
    // the second name into the command line.
    Press(&grid, "Down");
    clock.Advance(200);
    Pump();
    ASSERT_TRUE(WaitForCommandLineRead(*windows.CmdLine, &clock));
    EXPECT_NE(windows.CmdLine->CommandLineText().find(test_media::TwoSecondClip()), std::string::npos)
        << windows.CmdLine->CommandLineText();
    EXPECT_TRUE(Form->Active());
    EXPECT_TRUE(grid.Focused());
}
