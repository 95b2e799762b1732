#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "controls/grid/data_grid/data_grid.h"
#include "dialog_keys.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/windows/actions.h"
#include "reads_beside_windows.h"

#include <filesystem>

// The program's file dialogs as the user answers them: the toolkit's own dialogs, with keys pressed in them.

namespace {

namespace fs = std::filesystem;

// A name with what the toolkit's name box once read otherwise: double quotes, an apostrophe, an ampersand,
// blanks and letters outside ASCII.
const std::string OddName = "a \"quoted\" & it's ü 名";

// The keys that replace the name box's text with the name and confirm it.
std::vector<std::string> TypeName(const std::string& name)
{
    return {"C-a", "=" + name, "Enter"};
}

// From the name box to the file-type box, which follows it, choosing the next type there, and back.
const std::vector<std::string> NextFileType = {"Tab", "Down", "S-Tab"};

std::vector<std::string> operator+(std::vector<std::string> keys, const std::vector<std::string>& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

class ProgramFileDialogs : public MainWindow
{
protected:
    void StartProgram()
    {
        Clip = Temp / ("clip " + OddName + ".mp4");
        fs::copy_file(test_media::TwoSecondClip(), Clip);
        Start({Clip});
        ASSERT_EQ(Form->FileListView().RowCount(), 1);
        Windows = CreateSecondaryWindows(*Form);
    }
    TDataGrid* Grid() { return Form->FileListView().Grid(); }
    // Runs the command with the main window's file list focused, as after a click into it.
    void PressInList(const std::string& key)
    {
        Grid()->SetFocus();
        Pump();
        Press(Grid(), key);
        Pump();
    }
    void ClickButton(TForm* window, const std::string& caption)
    {
        window->Show();
        Pump();
        if (TKvpPngButton* button = ButtonReading(window, caption))
            ClickControl(button);
        Pump();
    }
    std::vector<std::string> ListedNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < Form->FileListView().RowCount(); ++row)
            names.push_back(Form->FileListView().GetNgShortFileName(row));
        std::ranges::sort(names);
        return names;
    }

    std::string Clip;
    TSecondaryWindows Windows;
};

} // namespace

// Every save dialog of the program writes exactly the name proposed or typed, whatever it holds; the error
// log is written as HTML under the HTML file type's extension when that type is chosen.
TEST_F(ProgramFileDialogs, EverySaveDialogWritesTheNameAsItStands)
{
    StartProgram();
    const struct
    {
        const char* dialog;
        std::function<void()> open;
        std::vector<std::string> keys;
        std::string written, contentHolds;
    } dialogs[] = {
        {"error log", [&] { ClickButton(Windows.Errors, "Save log..."); },
         TypeName(Temp / ("log " + OddName)), Temp / ("log " + OddName + ".log"),
         "\xEF\xBB\xBFthe encoder failed"},
        {"error log as HTML", [&] { ClickButton(Windows.Errors, "Save log..."); },
         std::vector<std::string>{"C-a", "=" + Temp / ("page " + OddName)} + NextFileType +
             std::vector<std::string>{"Enter"},
         Temp / ("page " + OddName + ".html"), "<HTML>"},
        {"media report",
         [&] {
             Form->actShowHideFileInfoExecute(nullptr);
             ASSERT_TRUE(WaitForFileInfoRead(*Windows.FileInfo));
             ClickButton(Windows.FileInfo, "Save...");
         },
         {"Enter"},
         Clip + "_info.txt",
         "clip " + OddName + ".mp4"},
        {"shell script", [&] { Form->Actions.actSaveBat->Execute(); }, TypeName(Temp / ("run " + OddName)),
         Temp / ("run " + OddName + ".sh"), "ffmpeg"},
        {"profile", [&] { PressInList("C-s"); }, TypeName(Temp / ("settings " + OddName)),
         Temp / ("settings " + OddName + ".ini"), "["},
        {"file list", [&] { PressInList("CS-s"); }, TypeName(Temp / ("list " + OddName)),
         Temp / ("list " + OddName + ".lst"), Clip},
    };
    Windows.Errors->ErrorLog().Add("the encoder failed");
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        {
            const TDialogKeys keys({d.keys});
            d.open();
        }
        ASSERT_TRUE(fs::exists(d.written)) << d.written;
        EXPECT_NE(test_media::ReadAll(d.written).find(d.contentHolds), std::string::npos);
    }
}

// Add files: every name typed is added, the file type aside, and the file type chosen last is shown again.
TEST_F(ProgramFileDialogs, AddFilesTakesEveryNameTypedAndKeepsTheFileType)
{
    StartProgram();
    Form->FileListView().ClearFileList();
    const std::string folder = Temp.MakeDir("in");
    for (const char* name : {"w.mp4", "z.mkv", "y.mp4"})
        fs::copy_file(test_media::TwoSecondClip(), folder + "/" + name);
    const std::vector<std::string> intoFolder = {"=" + folder, "Enter"};
    TDialogKeys keys(
        {intoFolder + TypeName("\"w.mp4\" \"z.mkv\""), NextFileType + TypeName("y.mp4"), {"Esc"}});
    for (int dialog = 0; dialog < 3; ++dialog)
        PressInList("C-o");

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"w.mp4", "y.mp4", "z.mkv"}));
    ASSERT_EQ(keys.Shown().size(), 3u);
    EXPECT_EQ(keys.Shown()[0].FileType, "MKV video files");
    EXPECT_EQ(keys.Shown()[1].FileType, "MKV video files");
    EXPECT_EQ(keys.Shown()[2].FileType, "All supported files");
}

// Add folder with a typed folder that does not exist: a message names it and the dialog stays.
TEST_F(ProgramFileDialogs, AddFolderSaysThatATypedFolderDoesNotExist)
{
    StartProgram();
    const std::string missing = Temp / ("no such " + OddName);
    {
        const TDialogKeys keys({TypeName(missing) + std::vector<std::string>{"Esc"}});
        PressInList("C-f");
    }
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_NE(Services.Boxes[0].find("\"" + missing + "\" does not exist"), std::string::npos)
        << Services.Boxes[0];
    EXPECT_EQ(Form->FileListView().RowCount(), 1);
}
