#include "engine/test_media.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "x_drag_source.h"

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

// A drop with a file the program takes is accepted, and the text file in it is said after the drop; a
// drop of nothing the program takes is refused, and the program that dragged it hears so.
TEST_F(DroppedFiles, FilesNotTakenAreSaidAndADropOfNothingTakenIsRefused)
{
    const std::string clip = PlaceMedia(test_media::TwoSecondClip(), "clip.mp4");
    const std::string notes = Copy.MediaFolder() + "/notes.txt";
    std::ofstream(notes) << "not a video\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    const std::optional<DropAnswer> taken = DropOnMainWindow({clip, notes});
    ASSERT_TRUE(taken) << "the main window did not answer the drop";
    EXPECT_TRUE(taken->Accepted && taken->Finished);
    ASSERT_NO_FATAL_FAILURE(CloseMessage("dropped_with_a_file_not_taken"));

    const std::optional<DropAnswer> refused = DropOnMainWindow({notes});
    ASSERT_TRUE(refused) << "the main window did not answer the drop";
    EXPECT_TRUE(refused->Finished);
    EXPECT_FALSE(refused->Accepted) << "a drop of nothing taken was answered as accepted";
    ASSERT_NO_FATAL_FAILURE(CloseMessage("dropped_nothing_taken"));
}
