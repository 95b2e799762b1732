/*
 * Mounts a tiny in-memory file system, puts a small file under the name of each save, fills the
 * remaining room and then runs the save commands over those files. The order matters: the window
 * contents must be ready and the old files written before the disk is filled, since nothing fits
 * afterwards. Each command takes its target from a scripted dialog answer, and its error message
 * is read back from the recorded message boxes. Where the mount is refused, the test is skipped.
 */
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/frame/main_actions.h"
#include "app/main/links/secondary_windows.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/windows/actions.h"
#include "reads_beside_windows.h"
#include "scripted_file_dialogs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <vector>

// Every save the program offers, onto a full disk: the user is told which file could not be written and
// why, and the file that stood under the name stays as it was.

namespace {

namespace fs = std::filesystem;

// A small file system in memory, mounted for the test and filled up to the last byte.
class TFullDisk
{
public:
    explicit TFullDisk(const std::string& folder) : FPath(folder)
    {
        fs::create_directories(FPath);
        // Mounting needs privileges the test run may lack, so failure is kept as a state with its
        // reason; errno is read at once, before another call can change it.
        FMounted = ::mount("tmpfs", FPath.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!FMounted)
            FFailure = std::strerror(errno);
    }
    ~TFullDisk()
    {
        // MNT_DETACH takes the mount out of the tree even if a file on it is still open. As a
        // local of the test body, the disk goes before the fixture is torn down.
        if (FMounted)
            ::umount2(FPath.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    bool Mounted() const { return FMounted; }
    const std::string& Failure() const { return FFailure; }
    std::string Path(const std::string& name) const { return FPath + "/" + name; }
    // Takes up the room left.
    void Fill() const
    {
        std::ofstream filler(Path("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing after each block makes a full disk end the loop at the block that no longer
        // fits.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
            ;
    }

private:
    std::string FPath;
    bool FMounted = false;
    std::string FFailure;
};

class SavesOnAFullDisk : public MainWindow
{
protected:
    TScriptedFileDialogs Dialogs;
};

} // namespace

TEST_F(SavesOnAFullDisk, EverySaveSaysWhyItFailed)
{
    const TFullDisk disk(Temp.Path() + "/full");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << disk.Failure();
    const std::string clip = Temp.Path() + "/clip.mp4";
    fs::copy_file(test_media::TwoSecondClip(), clip);
    Start({clip});
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    windows.Errors->ErrorLog().Add("the encoder failed");
    Form->actShowHideFileInfoExecute(nullptr);
    ASSERT_TRUE(WaitForFileInfoRead(*windows.FileInfo));
    const struct
    {
        const char* save;
        TBasicAction* command;
        std::string file;
        // Picks the format where a dialog offers several: the error log is saved with 1 as log.log
        // and with 2 as log.html.
        int filterIndex;
    } saves[] = {
        {"error log", windows.Errors->SaveLogAction(), disk.Path("log.log"), 1},
        {"error log as HTML", windows.Errors->SaveLogAction(), disk.Path("log.html"), 2},
        {"media report", windows.FileInfo->SaveAction(), disk.Path("clip_info.txt"), 1},
        {"shell script", Form->Actions.actSaveBat, disk.Path("run.sh"), 1},
        {"profile", Form->Actions.actSaveProfile, disk.Path("settings.ini"), 1},
        {"file list", Form->Actions.actSaveFileList, disk.Path("list.lst"), 1},
    };
    for (const auto& s : saves)
        std::ofstream(s.file) << "kept";
    disk.Fill();
    for (const auto& s : saves) {
        SCOPED_TRACE(s.save);
        // Emptied for each save, so the count of one below belongs to this command alone.
        Services.Boxes.clear();
        Dialogs.fileAnswers.push_back(TFileDialogAnswer{{s.file}, s.filterIndex});
        // As a menu or a button runs it: what it throws is reported to the user.
        GuardedCall(nullptr, [&] { s.command->Execute(); });
        Pump();
        const std::string told = Services.Boxes.empty() ? "" : Services.Boxes.back();
        EXPECT_EQ(Services.Boxes.size(), 1u) << ::testing::PrintToString(Services.Boxes);
        EXPECT_NE(told.find(s.file), std::string::npos) << told;
        EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
        // Fails if a save truncates the old file before its new content is written.
        EXPECT_EQ(test_media::ReadAll(s.file), "kept");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk.Path("")))
        left.push_back(entry.path().filename().string());
    // Six saved names plus the filler make 7 entries; a partial or temporary file left behind by a
    // failed save would make it 8.
    EXPECT_EQ(left.size(), std::size(saves) + 1) << ::testing::PrintToString(left);
}
