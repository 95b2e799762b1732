#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class FileListMenu : public ProgramOnDesktop
{
protected:
    // Types a path into the file dialog whose title matches and accepts it with Enter.
    void ChooseInDialog(const std::string& titlePattern, const std::string& path)
    {
        const WindowId dialog = WaitForWindow(titlePattern);
        ASSERT_NE(dialog, "") << "No dialog; windows:\n" << DescribeWindows();
        // On a loaded machine the keys typed can come before the dialog has the keyboard: what the dialog
        // did not take is typed again over what it has, a bounded number of times.
        constexpr int tries = 3;
        for (int typed = 1; typed <= tries; ++typed) {
            ASSERT_TRUE(Display->Activate(dialog));
            Press({"ctrl+a"});
            ASSERT_TRUE(Display->Type(path));
            Press({"Return"});
            // The name box lists the names that match in a popup of its own once it has read their folder;
            // a popup that comes up as the Return arrives can take it, and a user then presses Return once
            // more.
            if (!WaitForNoWindow(titlePattern))
                Press({"Return"});
            if (WaitForNoWindow(titlePattern))
                return;
        }
        FAIL() << "The dialog stayed open after the path was typed " << tries << " times";
    }
};

// The lines of a file list the program saved, sorted.
std::vector<std::string> SortedLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(test_media::ReadAll(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

// The menu bar reached with Alt and the arrow keys runs "Add folder..."; the folder typed into the dialog
// has its media files listed, and only those, as the file list saved with Shift+Ctrl+S shows.
TEST_F(FileListMenu, AddFolderListsTheMediaFilesOfTheTypedFolder)
{
    const std::string folder = Copy.MediaFolder() + "/holiday clips";
    std::filesystem::create_directories(folder + "/day two");
    const std::vector<std::string> media = {
        PlaceMedia(test_media::TwoSecondClip(), "holiday clips/beach.mp4"),
        PlaceMedia(test_media::AudioOnly(), "holiday clips/waves.m4a"),
        PlaceMedia(test_media::VideoWithThreeAudio(), "holiday clips/day two/dinner.mkv")};
    std::ofstream(folder + "/notes.txt") << "not a media file\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    // File, View, File list, opened: one window more of the program shows. Its first entry is "Add files...",
    // the next "Add folder...".
    const auto shown = ProgramWindowsShown();
    PressInMainWindow({"alt", "Right", "Right", "Return"});
    ASSERT_TRUE(WaitUntil([&] { return ProgramWindowsShown() > shown; }))
        << "The File list menu did not open; windows:\n"
        << DescribeWindows();
    Press({"Down", "Return"});
    ASSERT_NO_FATAL_FAILURE(ChooseInDialog("^Browse for Folder", folder));
    const std::string list = Copy.MediaFolder() + "/saved.lst";
    PressInMainWindow({"shift+ctrl+s"});
    ASSERT_NO_FATAL_FAILURE(ChooseInDialog("^Save", list));

    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(list); })) << "No file list was saved";
    Display->Screenshot("main_window_with_an_added_folder");
    std::vector<std::string> expected = media;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedLines(list), expected);
}
