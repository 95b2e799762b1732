#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <filesystem>

// Minimize to tray on a desktop that shows no tray (metacity's): the main window is minimized, and the user
// brings it back the only way there is, through the window manager. Back on the screen it is a shown window:
// nothing the program does later puts it away again.

namespace {

class WithoutATray : public ProgramOnDesktop
{
protected:
    WindowManager Manager() const override { return WindowManager::Metacity; }

    bool Minimized() const
    {
        return Display->Property(MainWindow, "WM_STATE").find("window state: Iconic") != std::string::npos;
    }

    // Waits until the window manager has dealt with every request made before: it has mapped a window of
    // another program shown after them.
    void WaitForTheWindowManager()
    {
        StartedProcess marker({"xmessage", "-title", "Marker", "-geometry", "200x50+0+0", "marker"},
                              {{"DISPLAY", Display->Name()}}, Copy.Folder() + "/xmessage.log");
        EXPECT_NE(WaitForWindow("^Marker$"), "") << "the window manager mapped no new window";
    }
};

} // namespace

// Minimized to "tray", restored with Alt+Tab, then a conversion whose end closes the progress window, as the
// progress window is set to: the main window stays on the screen.
TEST_F(WithoutATray, AWindowTheWindowManagerRestoredStaysShown)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    PressInMainWindow({"shift+ctrl+m"});
    ASSERT_TRUE(WaitUntil([this] { return Minimized(); })) << "Minimize to tray did not minimize the window";
    Press({"alt+Tab"});
    ASSERT_TRUE(WaitUntil([this] { return !Minimized() && HasKeyboard(MainWindow); }))
        << "Alt+Tab did not bring the window back";

    PressInMainWindow({"ctrl+e"});
    const std::string output = Copy.MediaFolder() + "/clip.avi";
    ASSERT_TRUE(WaitUntil([&] { return Idle() && std::filesystem::exists(output); }, StartTime))
        << "the conversion did not end; windows:\n"
        << DescribeWindows();
    ASSERT_TRUE(WaitForNoWindow("^(Progress|Conversion progress)")) << "the progress window stayed";
    WaitForTheWindowManager();
    EXPECT_FALSE(Minimized()) << "the main window was put away again";
    Display->Screenshot("restored_by_the_window_manager_after_a_conversion");
}
