#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "dialog_keys.h"
#include "engine/heap_in_use.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

// The same folder added through Add folder's dialog and cleared, again and again, as a user sorting clips
// does all day: an adding holds no memory once its rows are cleared.

namespace {

constexpr int ClipCount = 20;

// Add folder with the folder typed into its dialog, the window living until the clips are listed; then Clear
// file list.
void AddFolderAndClear(TFormMain& form, const std::string& folder)
{
    {
        const TDialogKeys keys({{"C-a", "=" + folder, "Enter"}});
        form.Actions.actAddFolder->Execute();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((form.FileAdding().IsAdding() || form.FileListView().RowCount() < ClipCount) &&
               std::chrono::steady_clock::now() < deadline)
            Pump();
    }
    ASSERT_EQ(form.FileListView().RowCount(), ClipCount);
    form.Actions.actClearFileList->Execute();
    Pump();
    ASSERT_EQ(form.FileListView().RowCount(), 0);
}

} // namespace

// Each dialog once asked the toolkit's style for icons made anew, and the toolkit kept the pictures it drew
// of every one: some 19 KB more held after each adding, for as long as the program ran.
TEST_F(MainWindow, AFolderAddedAndClearedAgainAndAgainHoldsNoMoreMemory)
{
    const std::string folder = Temp.MakeDir("clips");
    for (int i = 0; i < ClipCount; ++i)
        std::filesystem::copy_file(test_media::TwoSecondClip(),
                                   folder + "/clip" + std::to_string(i) + ".mp4");
    Start();
    // What the first addings make once (the dialog's own state, the analysis's library, the grid's memory).
    for (int round = 0; round < 3; ++round)
        ASSERT_NO_FATAL_FAILURE(AddFolderAndClear(*Form, folder));

    const size_t before = HeapBytesInUse();
    constexpr int rounds = 12;
    for (int round = 0; round < rounds; ++round)
        ASSERT_NO_FATAL_FAILURE(AddFolderAndClear(*Form, folder));
    const size_t after = HeapBytesInUse();
    const size_t perAdding = after > before ? (after - before) / rounds : 0;
    EXPECT_LT(perAdding, 6u * 1024) << "bytes held more after each adding";
}
