#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// "Shut down the computer" after a conversion, with a system that refuses to switch off (a user without the
// right). The program asks through systemctl on its search path; a stand-in that refuses and notes its
// arguments comes first there, so the real one is never reached.

namespace {

class ShutDownAfterConversion : public ProgramOnDesktop
{
protected:
    // Puts the refusing stand-in into a folder of its own; the search path with that folder first.
    std::string RefusingSystemctlPath() const
    {
        const std::string folder = Copy.Folder() + "/bin";
        fs::create_directories(folder);
        std::ofstream(folder + "/systemctl")
            << "#!/bin/sh\necho \"$*\" >> '" << Requests() << "'\n"
            << "echo 'Failed to power off system via logind: Access denied' >&2\n"
            << "exit 1\n";
        fs::permissions(folder + "/systemctl", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        return folder + ":" + (path ? path : "/usr/bin:/bin");
    }
    std::string Requests() const { return Copy.Folder() + "/systemctl_requests"; }
};

} // namespace

// The request fails: the program says so and stays open, idle, with its window there for the user.
TEST_F(ShutDownAfterConversion, ARefusedRequestIsSaidAndTheProgramStaysOpen)
{
    const std::string path = RefusingSystemctlPath();
    ASSERT_EQ(RunCommand({"sh", "-c", "command -v systemctl"}, {{"PATH", path}}).Output,
              Copy.Folder() + "/bin/systemctl\n")
        << "the stand-in must be the systemctl the program finds";
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\ncbAfterConversion=2\n"; // Shut down the computer
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}, {{"PATH", path}}));

    PressInMainWindow({"ctrl+e"});
    const WindowId message = WaitForWindow("^Quillmark$");
    ASSERT_NE(message, "") << "Nothing was said; windows:\n" << DescribeWindows();
    EXPECT_EQ(test_media::ReadAll(Requests()), "poweroff\n");
    EXPECT_TRUE(Program->Running());
    Display->Screenshot("ShutDownAfterConversion_refused");

    ASSERT_TRUE(Display->Activate(message));
    Press({"Return"});
    ASSERT_TRUE(WaitForWindowGone(message));
    EXPECT_TRUE(WaitUntil([this] { return Idle(); }));
    EXPECT_TRUE(Program->Running()) << "The program ended after the refusal";
    EXPECT_NE(WaitForWindow(MainTitlePattern), "") << DescribeWindows();
    EXPECT_TRUE(fs::exists(Copy.MediaFolder() + "/clip.avi"));
}
