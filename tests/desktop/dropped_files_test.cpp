#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "x_drag_source.h"

#include <filesystem>
#include <fstream>

// Files dragged from another program and dropped on the main window.

namespace {

class DroppedFiles : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }

    // Drops the files on the middle of the file list.
    std::optional<DropAnswer> DropOnMainWindow(const std::vector<std::string>& files) const
    {
        const WindowPlace at = Display->PlaceOf(MainWindow);
        return DropFilesOn(Display->Name(), std::stoul(MainWindow), at.Left + 300, at.Top + 200, files);
    }

    // Waits for the message, shows it in a picture and closes it with Enter.
    void CloseMessage(const std::string& picture) const
    {
        const WindowId message = WaitForWindow("^Quillmark$");
        ASSERT_NE(message, "") << "Nothing said of the file not taken; windows:\n" << DescribeWindows();
        ASSERT_TRUE(Display->Activate(message));
        Display->Screenshot(picture);
        Display->Keys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(message));
    }
};

} // namespace

// Drops from another program, one after the other: the program that dragged them hears that a drop was taken
// when the program took anything of it (a file added, one listed already, a folder searched), and that it
// was refused otherwise; what was not added is said after the drop, a file listed already too.
TEST_F(DroppedFiles, EachDropIsAnsweredAndWhatWasNotAddedIsSaid)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    const std::string notes = Copy.MediaFolder() + "/notes.txt";
    std::ofstream(notes) << "not a video\n";
    const std::string folder = Copy.MediaFolder() + "/more clips";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(test_media::TwoSecondClip(), folder + "/another clip.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    const struct
    {
        const char* Name;
        std::vector<std::string> Files;
        bool Accepted;
        bool Said;
    } drops[] = {
        {"a_clip_and_a_text_file", {clip, notes}, true, true},
        {"nothing_taken", {notes}, false, true},
        {"a_file_listed_already", {clip}, true, true},
        {"a_folder_of_clips", {folder}, true, false},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.Name);
        const std::optional<DropAnswer> answer = DropOnMainWindow(drop.Files);
        ASSERT_TRUE(answer) << "the main window did not answer the drop";
        EXPECT_TRUE(answer->Finished);
        EXPECT_EQ(answer->Accepted, drop.Accepted);
        if (drop.Said) {
            ASSERT_NO_FATAL_FAILURE(CloseMessage(std::string("dropped_") + drop.Name));
        }
    }
}
