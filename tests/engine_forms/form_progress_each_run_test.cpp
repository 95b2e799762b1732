#include "controls/edits/boxes/progress_bar.h"
#include "controls/edits/markup/markup_label.h"
#include "controls/memo/control/memo_strings.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/window_functions.h"
#include "progress_window_fixture.h"
#include "support/text_routines.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

// What the progress window shows and where its keyboard is when a run, and each file of it, begins.

namespace {

// What the window shows at a moment of a run.
struct TShown
{
    int Position;
    std::string Caption;
    std::string Title; // the application's
    std::string Status;
    std::string OutputFile;
    std::string Memo;
    bool operator==(const TShown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TShown& shown)
    {
        return out << "bar " << shown.Position << ", caption \"" << shown.Caption << "\", title \""
                   << shown.Title << "\", status \"" << shown.Status << "\", output file \""
                   << shown.OutputFile << "\", memo \"" << shown.Memo << "\"";
    }
};

} // namespace

// Each run and each file starts on a clean window: nothing of the file or run before shows, and the
// captions and the title say 0 % as the bar does.
TEST_F(ProgressWindow, ShowsTheCurrentRunAndFileOnly)
{
    Settings.Advanced.AdditionalParams.clear(); // no need to pace the encoder
    Form->chCloseAfterConversion->SetChecked(false);
    const auto shown = [this] {
        return TShown{Form->pbFile->Position(),
                      Form->Caption(),
                      Host->Titles.empty() ? "" : Host->Titles.back(),
                      Trim(Form->lblStatus->HTMLText()->Text()),
                      Trim(Form->lblOutputFile->HTMLText()->Text()),
                      Trim(Form->me->Lines()->Text())};
    };
    Input("first.mkv", test_media::VideoWithThreeAudio());
    const std::string second = Input("second.mkv", test_media::VideoWithThreeAudio());
    std::optional<TShown> atSecondFile;
    Host->OnInputFile = [&](const std::string& text) {
        if (text == second)
            atSecondFile = shown();
    };
    Run();
    ASSERT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    EXPECT_EQ(atSecondFile, (TShown{0, "Progress: 0%", "(2/2) 0% - Quillmark", "", "", ""}));

    // The next run's output folder cannot be made (a file stands in its way): its warning stands over a
    // window that shows nothing of the run before.
    std::ofstream(Dir + "/in the way") << "a file";
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/in the way/out";
    std::optional<TShown> atWarning;
    Host->OnWarning = [&](const std::string&) { atWarning = shown(); };
    Run();
    EXPECT_EQ(atWarning, (TShown{0, "Progress: 0%", "(1/2) 0% - Quillmark", "", "", ""}));
}

// Every run starts with the keyboard on Abort, wherever the user left it in the window: Space stops the run.
TEST_F(ProgressWindow, AbortHasTheKeyboardInEveryRun)
{
    Form->chCloseAfterConversion->SetChecked(false); // the window stays shown between the runs
    Host->Answer = TAnswer::Yes;
    for (const char* run : {"first run", "second run"}) {
        SCOPED_TRACE(run);
        Files = {};
        Input(std::string(run) + ".mkv");
        bool pressed = false;
        Host->OnMessages = [&] {
            if (pressed || !ConversionRunning || Form->pbFile->Position() == 0)
                return;
            pressed = true;
            TWinControl* const focused = FindControl(GetFocus());
            EXPECT_EQ(focused, Form->btnAbort);
            if (focused)
                Press(focused, "Space");
        };
        Run();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(Files.Statuses[0], "Aborted");
        EXPECT_FALSE(Form->chCloseAfterConversion->Checked()) << "Space ticked no box";
        // The user leaves the keyboard on another control of the window.
        Form->chCloseAfterConversion->SetFocus();
        Pump();
    }
}
