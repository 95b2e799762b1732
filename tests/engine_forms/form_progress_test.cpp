#include "controls/edits/boxes/progress_bar.h"
#include "controls/edits/markup/markup_label.h"
#include "controls/memo/control/memo_strings.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/panels/panel.h"
#include "engine/fake_file_list.h"
#include "engine/fake_run_host.h"
#include "engine/forms/form_progress.h"
#include "engine/kit/app_params.h"
#include "engine/progress/progress_markup.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "progress_window_fixture.h"
#include "screen_reader.h"
#include "support/system_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The colours of the bar's fill across it, a little in from its left end (where no text stands).
std::vector<TColor> FillAcross(TFormProgress& form)
{
    const std::unique_ptr<TBitmap> panel = Render(form.pnProgress);
    const TRect bar = form.pbFile->BoundsRect();
    std::vector<TColor> colors;
    for (int y = bar.Top + 3; y < bar.Bottom - 3; ++y)
        colors.push_back(panel->Canvas()->Pixels(bar.Left + 4, y));
    return colors;
}

std::string MeanColor(const std::vector<TColor>& colors)
{
    int64_t sum[3] = {};
    for (const TColor color : colors)
        for (int part = 0; part < 3; ++part)
            sum[part] += (color >> (8 * part)) & 0xFF;
    const auto mean = [&](int part) {
        return std::to_string(sum[part] / std::max<int64_t>(1, colors.size()));
    };
    return mean(0) + "," + mean(1) + "," + mean(2);
}

} // namespace

// A whole conversion shown in the window: the bar and the caption follow the encoder's percentages, the
// memo shows its output, and F8 leaves the window alone while the run goes on, then closes it. A file done
// well ends with its bar in the colour it had on its way.
TEST_F(ProgressWindow, FollowsARunOfTheEncoder)
{
    Input("clip.mkv");
    Form->chCloseAfterConversion->SetChecked(false);
    std::vector<int> positions;
    bool pictured = false;
    std::vector<TColor> fillOnTheWay;
    Host->OnMessages = [&] {
        const int position = Form->pbFile->Position();
        if (positions.empty() || positions.back() != position)
            positions.push_back(position);
        if (!pictured && position >= 40 && position < 100 && ConversionRunning) {
            pictured = true;
            Press(Form, "F8");
            EXPECT_TRUE(Form->Visible()) << "F8 during a run";
            SaveScreenshot(*Render(Form), "progress_window_mid_run");
            // The bar is filled on its left and empty on its right.
            auto panel = Render(Form->pnProgress);
            const TRect bar = Form->pbFile->BoundsRect();
            const int y = bar.Top + bar.Height() / 4;
            EXPECT_NE(panel->Canvas()->Pixels(bar.Left + 4, y), panel->Canvas()->Pixels(bar.Right - 5, y));
            fillOnTheWay = FillAcross(*Form);
        }
    };
    Run();
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_TRUE(pictured);
    ASSERT_EQ(Form->pbFile->Position(), 100);
    SaveScreenshot(*Render(Form), "progress_window_done");
    const std::vector<TColor> fillDone = FillAcross(*Form);
    EXPECT_EQ(fillDone, fillOnTheWay)
        << "mean colour (r,g,b) done " << MeanColor(fillDone) << ", on the way " << MeanColor(fillOnTheWay);
    int between = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        between += positions[i] > 0 && positions[i] < 100 ? 1 : 0;
        if (i > 0 && positions[i] != 0) {
            EXPECT_GT(positions[i], positions[i - 1]) << "the bar moves forward";
        }
    }
    EXPECT_GE(between, 2) << "the bar stood at two percentages at least on its way";
    EXPECT_EQ(positions.back(), 100);
    const std::regex percentCaption("Progress: [0-9]+%");
    EXPECT_TRUE(std::any_of(Host->Captions.begin(), Host->Captions.end(),
                            [&](const std::string& c) { return std::regex_match(c, percentCaption); }));
    EXPECT_EQ(Form->Caption(), "Conversion progress");
    EXPECT_EQ(Form->actAbort->Caption(), "Close");
    EXPECT_NE(Form->me->Lines()->Text().find("Stream #0:0"), std::string::npos);
    EXPECT_EQ(Form->lblInputFile->Caption(), Files.Files[0]);

    ASSERT_TRUE(Form->Visible());
    Press(Form, "F8");
    EXPECT_FALSE(Form->Visible());
    Form->Show();
    Press(Form, "Esc");
    EXPECT_FALSE(Form->Visible());
}

// The Abort button (clicked, reached with Tab and pressed with Space, or pressed by a screen reader, which is
// done as the window takes its next events) and closing the window each stop the encoder at once (before the
// engine's abort time runs out and it would be killed); the file is marked aborted and its unfinished output
// removed.
TEST_F(ProgressWindow, AbortAndClosingStopTheEncoder)
{
    struct Case
    {
        const char* way;
        std::function<void(TFormProgress&)> abort;
        bool staysVisible;
    };
    const Case cases[] = {
        {"Abort button",
         [](TFormProgress& form) {
             Click(form.btnAbort, {20, 10});
         },
         true},
        {"the keyboard: Tab to Abort, then Space",
         [](TFormProgress& form) {
             form.me->SetFocus();
             for (int tab = 0; tab < 6 && form.ActiveControl() != form.btnAbort; ++tab)
                 Press(form.ActiveControl(), "Tab");
             ASSERT_EQ(form.ActiveControl(), form.btnAbort);
             Press(form.btnAbort, "Space");
         },
         true},
        {"a screen reader's press",
         [](TFormProgress& form) {
             const TReaderNode tree = ReadWindow(form);
             const TReaderNode* abort = tree.Find("Abort", ROLE_SYSTEM_PUSHBUTTON);
             ASSERT_NE(abort, nullptr);
             ASSERT_TRUE(DoReaderAction(*abort, "Press"));
             Pump();
         },
         true},
        {"closing the window", [](TFormProgress& form) { form.Close(); }, false},
    };
    Form->chCloseAfterConversion->SetChecked(false);
    Host->Answer = TAnswer::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Files = {};
        const std::string input = Input(std::string("clip ") + c.way + ".mkv");
        bool aborted = false, forced = false;
        int lastPosition = 0;
        Host->OnMessages = [&] {
            forced = forced || AbortTimeoutElapsed;
            if (!aborted && ConversionRunning && Form->pbFile->Position() > 0) {
                aborted = true;
                lastPosition = Form->pbFile->Position();
                c.abort(*Form);
                EXPECT_TRUE(AbortRequested);
            }
        };
        Run();
        EXPECT_TRUE(aborted);
        EXPECT_FALSE(forced) << "the encoder had to be killed";
        EXPECT_EQ(Files.Statuses[0], "Aborted");
        EXPECT_LT(lastPosition, 100);
        EXPECT_FALSE(fs::exists(fs::path(input).replace_extension(".avi")));
        EXPECT_EQ(Form->Visible(), c.staysVisible);
        Form->Show();
    }
}

// At the window's first size every figure of a two-pass status shows, up to the output's size at its end.
TEST_F(ProgressWindow, StatusShowsEveryFigureAtTheFirstSize)
{
    Form->Show();
    TEncoderProgress progress;
    ReadProgressLine("frame=12345 fps=312 q=2.0 size=  126412kB time=00:08:13.80 bitrate=2097.3kbits/s "
                     "speed=12.5x",
                     progress);
    const std::string status =
        ProgressStatusText(progress, {10, 12, false, true, 2, 99999, true, 493800}, TAppStrings().Progress);
    const std::string size = "<b>123.45 MB</b>";
    ASSERT_TRUE(status.ends_with(size)) << status;
    const auto statusPicture = [&](const std::string& markup) {
        Form->SetStatusMarkup(markup);
        Pump();
        return Render(Form->pnStatus);
    };

    const auto withoutSize = statusPicture(status.substr(0, status.size() - size.size()));
    const auto whole = statusPicture(status);
    SaveScreenshot(*Render(Form), "progress_window_two_pass_status");
    EXPECT_EQ(Form->ClientWidth(), 774);
    EXPECT_GT(PixelsThatDiffer(*whole, *withoutSize), 100) << "the size shows";
    const TSize needed = Form->lblStatus->HTMLSize();
    EXPECT_LE(needed.cx, Form->lblStatus->Width()) << "nothing is cut at the right";
    EXPECT_LE(needed.cy, Form->lblStatus->Height()) << "nothing is cut at the bottom";
}

// The memo keeps the lines it was told are unchanged (their line data, and where the user scrolled to),
// and replaces the rest; after a text, every line is new.
TEST_F(ProgressWindow, MemoKeepsUnchangedLines)
{
    Form->Show();
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back("line " + std::to_string(i));
    Form->ShowMemoLines(lines, 0);
    TVezMemoStrings& shown = *Form->me->Lines();
    TLineProp* const first = shown.LineProp(0);
    Form->me->SetTopLine(50);
    ASSERT_EQ(Form->me->TopLine(), 50);

    lines.back() = "frame=  100 fps=25";
    lines.push_back("frame=  200 fps=25");
    Form->ShowMemoLines(lines, 199);
    EXPECT_EQ(shown.GetLineProp(0), first);
    EXPECT_EQ(Form->me->TopLine(), 50);
    ASSERT_EQ(shown.Count(), 201);
    EXPECT_EQ(shown.Get(199), "frame=  100 fps=25");
    EXPECT_EQ(shown.Get(200), "frame=  200 fps=25");

    lines.resize(3);
    Form->ShowMemoLines(lines, 3);
    EXPECT_EQ(shown.Count(), 3);

    Form->ShowMemoText("Please wait...");
    Form->ShowMemoLines({"a", "b"}, 1);
    ASSERT_EQ(shown.Count(), 2);
    EXPECT_EQ(shown.Get(0), "a");
    EXPECT_EQ(shown.Get(1), "b");
}

// The encoder's output is read-only, yet the mouse selects in it as in any text.
TEST_F(ProgressWindow, DraggingSelectsText)
{
    Form->Show();
    Form->ShowMemoLines({"frame=  1 fps=25", "frame=  2 fps=25", "frame=  3 fps=25"}, 0);
    Pump();
    Drag(Form->me, {4, 4}, {120, 30});
    Pump();
    EXPECT_FALSE(Form->me->Selection().empty());
    EXPECT_TRUE(Form->me->Selection().starts_with("frame=  1 fps=25")) << Form->me->Selection();
    EXPECT_EQ(Form->me->Selection().find("frame=  3"), std::string::npos)
        << "the selection ends where the drag did";
    const std::unique_ptr<TBitmap> picture = Render(Form->me);
    SaveScreenshot(*picture, "progress_window_dragged");
    const TColor selection = ColorToRGB(Form->me->SelBkColor());
    EXPECT_GT(CountPixels(*picture, {0, 0, picture->Width(), 30}, selection), 300) << "the selection shows";
    EXPECT_EQ(CountPixels(*picture, {0, 36, picture->Width(), picture->Height()}, selection), 0)
        << "the line below it shows as not selected";
}

// Tab walks the window's controls from the read-only memo on, so that Abort is reached by the keyboard.
TEST_F(ProgressWindow, TabLeavesTheMemoAndReachesAbort)
{
    Form->Show();
    Form->ShowMemoLines({"frame=  1 fps=25"}, 0);
    Form->me->SetFocus();
    Pump();
    bool reachedAbort = false;
    for (int tab = 0; tab < 6 && !reachedAbort; ++tab) {
        Press(Form->ActiveControl(), "Tab");
        Pump();
        ASSERT_NE(Form->ActiveControl(), Form->me) << "the memo kept the Tab";
        reachedAbort = Form->ActiveControl() == Form->btnAbort;
    }
    EXPECT_TRUE(reachedAbort);
    EXPECT_EQ(Form->me->Lines()->Get(0), "frame=  1 fps=25");
}

// An "&" in a file name shows as it is in the input label and in the output file's markup: "&&" shows two
// of them, "&" one; no "&" is taken for an accelerator mark.
TEST_F(ProgressWindow, AmpersandsInFileNamesShowAsTheyAre)
{
    Form->Show();
    struct Case
    {
        const char* label;
        std::function<void(const std::string&)> show;
        TControl* control;
    };
    const Case cases[] = {
        {"input", [&](const std::string& name) { Form->SetInputFileText("/v/" + name); }, Form->lblInputFile},
        {"output",
         [&](const std::string& name) { Form->SetOutputFileMarkup(OutputFileMarkup("/v/" + name)); },
         Form->lblOutputFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto inkOf = [&](const std::string& name) {
            c.show(name);
            auto picture = Render(Form->pnFiles);
            return InkIn(*picture, c.control->BoundsRect());
        };
        const int none = inkOf("x");
        const int one = inkOf("x&") - none;
        const int two = inkOf("x&&") - none;
        EXPECT_GT(one, 10);
        EXPECT_NEAR(two, 2 * one, one / 2);
        if (std::string(c.label) == "output") {
            Form->SetOutputFileMarkup(OutputFileMarkup("/v/R&D & co.mkv"));
            SaveScreenshot(*Render(Form->pnFiles), "progress_window_ampersand_names");
        }
    }
}

// The end of a run hides the window when it is to close after the conversion; a minimised main window is
// restored for the moment and minimised again.
TEST_F(ProgressWindow, ConversionFinished)
{
    std::vector<std::string> calls;
    bool minimized = true;
    TProgressWindowServices services;
    services.IsMainWindowMinimized = [&] { return minimized; };
    services.SetMainWindowMinimized = [&](bool value) {
        calls.push_back(std::string(value ? "minimise" : "restore") +
                        (Form->Visible() ? " shown" : " hidden"));
        minimized = value;
    };
    Host.reset();
    Form->Free();
    Form = new TFormProgress(nullptr, Looks, services);
    Host = std::make_unique<ProgressWindowHost>(*Form);

    Form->Show();
    Form->chCloseAfterConversion->SetChecked(false);
    Form->ConversionFinished();
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(calls.empty());

    Form->chCloseAfterConversion->SetChecked(true);
    Form->ConversionFinished();
    EXPECT_FALSE(Form->Visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"restore shown", "minimise hidden"}));
    EXPECT_TRUE(minimized);
}

// The settings file's section sets the check boxes and the size; keys that are missing keep the defaults.
TEST_F(ProgressWindow, LoadsItsSettings)
{
    EXPECT_FALSE(Form->chHideEncoderOutput->Checked());
    EXPECT_TRUE(Form->chCloseAfterConversion->Checked());
    EXPECT_EQ(Form->ClientWidth(), 774);
    EXPECT_EQ(Form->ClientHeight(), 550);

    const std::string ini = Dir + "/settings.ini";
    std::ofstream(ini) << "[PROGRESS]\nDontShowEncoderOutput=1\nWidth=700\nHeight=420\n";
    Form->LoadSettings(ini);
    EXPECT_TRUE(Form->chHideEncoderOutput->Checked());
    EXPECT_TRUE(Form->chCloseAfterConversion->Checked());
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 420);
    EXPECT_TRUE(Form->Layout().DontShowEncoderOutput);

    Form->LoadSettings(Dir + "/missing.ini");
    EXPECT_EQ(Form->Width(), 700);
}

// A stored size larger than the screen: the window is no larger than the screen's work area, and lies on it.
TEST_F(ProgressWindow, AStoredSizeLargerThanTheScreenFitsIt)
{
    const std::string ini = Dir + "/settings.ini";
    std::ofstream(ini) << "[PROGRESS]\nWidth=100000\nHeight=100000\n";
    Form->LoadSettings(ini);
    const TRect area = Screen->WorkAreaRect();
    EXPECT_EQ(Form->BoundsRect(), area);
}
