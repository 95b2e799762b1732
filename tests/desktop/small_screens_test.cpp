#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_image.h"
#include "window_on_screen.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// The program where room is short: the main window sized down to its minimum with the window manager, and
// the media window on a screen 600 lines high. What the user needs there shows and answers clicks.

namespace {

// Places in the main window's client area at its minimum size, as the layout puts them: the menu bar and
// the tool bar 25 pixels high each, then the file list with its header 22 high and its rows 21 (20 and a
// grid line).
constexpr int ToolBarMiddle = 25 + 12;
constexpr int OptionsButtonMiddle = 420; // after Add, Add folder, Remove, Convert and File info
constexpr int ThirdRowMiddle = 50 + 22 + 2 * 21 + 10;
constexpr int FileNameColumnMiddle = 150;

// Where the media window's buttons are: right-aligned in a bottom strip 36 high, Close (75 wide) at the
// right, 8 pixels from the edge, Save (97 wide) 6 pixels to its left.
constexpr int ButtonsMiddleFromBottom = 18;
constexpr int CloseMiddleFromRight = 8 + 75 / 2;
constexpr int SaveMiddleFromRight = 8 + 75 + 6 + 97 / 2;

using MainWindowAtItsMinimum = ProgramOnDesktop;

} // namespace

// Sized down to 650 x 400 by dragging its corner: the tool bar answers a click, and the third file of the
// list shows where the user clicks it.
TEST_F(MainWindowAtItsMinimum, ToolBarAndThreeRowsShow)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "first.mp4"),
                                          PlaceMedia(test_media::TwoSecondClip(), "second.mp4"),
                                          PlaceMedia(test_media::TwoSecondClip(), "third clip.mp4")}));
    const WindowSize started = Display->SizeOf(MainWindow);
    ASSERT_TRUE(Display->Shrink(MainWindow, started.Width - 650 + 100, started.Height - 400 + 100));
    // No smaller than the minimum.
    const WindowSize minimum{650, 400};
    ASSERT_TRUE(WaitUntil([&] { return Display->SizeOf(MainWindow) == minimum; }))
        << DescribePlace(*Display, MainWindow);
    Display->Screenshot("main_window_at_650x400");

    ASSERT_TRUE(Display->Click(MainWindow, OptionsButtonMiddle, ToolBarMiddle));
    const WindowId options = WaitForWindow("^Options$");
    ASSERT_NE(options, "") << "The tool bar's Options did not open the options; windows:\n"
                           << DescribeWindows();
    Press({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(options));

    ASSERT_TRUE(Display->Click(MainWindow, FileNameColumnMiddle, ThirdRowMiddle));
    PressInMainWindow({"F10"});
    EXPECT_NE(WaitForWindow("^Video file properties .* third clip\\.mp4 "), "")
        << "The third row was not the one clicked; windows:\n"
        << DescribeWindows();
}

namespace {

class OnASmallScreen : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1024, 600}; }
};

using MediaWindowOnASmallScreen = OnASmallScreen;
using ProgressWindowOnASmallScreen = OnASmallScreen;

} // namespace

// F10 on a screen 600 lines high: the media window lies wholly on the screen, frame and buttons included;
// Save writes the report, Close hides the window, each by a click.
TEST_F(MediaWindowOnASmallScreen, LiesOnTheScreenAndItsButtonsWork)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({clip}));
    PressInMainWindow({"F10"});
    const WindowId media = WaitForWindow("^Video file properties");
    ASSERT_NE(media, "") << "No media window; windows:\n" << DescribeWindows();
    ASSERT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, media); }))
        << DescribePlace(*Display, media);
    Display->Screenshot("media_window_on_1024x600");

    const WindowSize size = Display->SizeOf(media);
    ASSERT_TRUE(Display->Activate(media));
    ASSERT_TRUE(
        Display->Click(media, size.Width - SaveMiddleFromRight, size.Height - ButtonsMiddleFromBottom));
    const WindowId dialog = WaitForWindow("^Save");
    ASSERT_NE(dialog, "") << "Save opened no dialog; windows:\n" << DescribeWindows();
    ASSERT_TRUE(Display->Activate(dialog));
    const std::string report = Copy.MediaFolder() + "/clip report.txt";
    ASSERT_TRUE(Display->Type(report));
    Press({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(report); })) << "No report was saved";
    EXPECT_TRUE(WaitUntil([&] { return test_media::ReadAll(report).find("clip.mp4") != std::string::npos; }))
        << test_media::ReadAll(report);

    ASSERT_TRUE(Display->Activate(media));
    ASSERT_TRUE(
        Display->Click(media, size.Width - CloseMiddleFromRight, size.Height - ButtonsMiddleFromBottom));
    EXPECT_TRUE(WaitForWindowGone(media)) << "Close left the window; windows:\n" << DescribeWindows();
}

// A run on a screen 600 lines high: the progress window, as high as the screen allows with its frame, lies
// wholly on it.
TEST_F(ProgressWindowOnASmallScreen, LiesOnTheScreen)
{
    std::ofstream(Copy.SettingsFile()) << "[PROGRESS]\nCloseAfterConversion=0\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    PressInMainWindow({"ctrl+e"});
    const WindowId progress = WaitForWindow("^Conversion progress");
    ASSERT_NE(progress, "") << "No progress window after the run; windows:\n" << DescribeWindows();
    ASSERT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, progress); }))
        << DescribePlace(*Display, progress);
    Display->Screenshot("progress_window_on_1024x600");
}

namespace {

// The media window under the managers that place it differently, on a screen 600 lines high.
class MediaWindowOpening : public OnASmallScreen, public ::testing::WithParamInterface<WindowManager>
{
protected:
    WindowManager Manager() const override { return GetParam(); }
};

// The pixels of the strip along the top of the image that show the file name's link: blue text.
int LinkPixelsAtTheTop(const WindowImage& image)
{
    constexpr int StripHeight = 30;
    int count = 0;
    for (int y = 0; y < std::min(StripHeight, image.Height); ++y)
        for (int x = 0; x < image.Width; ++x) {
            const uint32_t pixel = image.Pixels[static_cast<size_t>(y) * image.Width + x];
            const int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
            count += blue > 150 && red < 100 && green < 100 ? 1 : 0;
        }
    return count;
}

} // namespace

// F10 where the media window is lower than its areas: the window shows once, filled (its first title names
// the file), wholly on the work area from the first look at it on (frame and title included), and at its top,
// where the file's name stands in blue.
TEST_P(MediaWindowOpening, ShowsFilledPlacedAndAtItsTop)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    PressInMainWindow({"F10"});
    // Looked for without a pause, so that the first place the window shows at is the one seen.
    WindowId media;
    std::string firstTitle;
    bool wholeWhenFirstSeen = false;
    for (const auto deadline = DeadlineAfter(ReactionTime);
         media.empty() && std::chrono::steady_clock::now() < deadline;) {
        const auto windows = Display->VisibleWindows("^Video file properties");
        if (windows.empty())
            continue;
        media = windows.front().first;
        firstTitle = windows.front().second;
        wholeWhenFirstSeen = WhollyInTheWorkArea(*Display, media);
    }
    ASSERT_NE(media, "") << DescribeWindows();
    EXPECT_NE(firstTitle.find("clip.mp4"), std::string::npos) << "shown before it was filled: " << firstTitle;
    EXPECT_TRUE(wholeWhenFirstSeen) << "first shown off the work area, now "
                                    << DescribePlace(*Display, media);
    ASSERT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, media); }))
        << DescribePlace(*Display, media);
    const WindowCamera camera(Display->Name());
    const auto linkShows = [&] {
        const std::optional<WindowImage> image = camera.Capture(media);
        return image && image->Height < 626 && LinkPixelsAtTheTop(*image) > 20;
    };
    EXPECT_TRUE(WaitUntil(linkShows)) << "the window did not open at its top";
    Display->Screenshot("media_window_opened_on_1024x600_" + NameOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(UnderTwoWindowManagers, MediaWindowOpening,
                         ::testing::Values(WindowManager::Openbox, WindowManager::Xfwm4),
                         [](const auto& info) { return NameOf(info.param); });
