// What the main window says when the desktop's opener cannot open what the user asked for: what could not be
// opened, the opener's reason, and what the user can do instead.

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "engine/kit/app_params.h"
#include "main_window_input.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The desktop's opener is a script first on the search path that says it has no program for the address
// and ends with an error, as xdg-open does under a bare window manager: first the shell's complaint about
// each browser it tried, then its reason.
class OpenFailures : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Temp.Write("bin/xdg-open",
                   "#!/bin/sh\n"
                   "for browser in x-www-browser firefox iceweasel seamonkey mozilla epiphany \\\n"
                   "    konqueror chromium chromium-browser google-chrome www-browser links2 \\\n"
                   "    elinks links lynx w3m; do\n"
                   "  echo \"/usr/bin/xdg-open: 882: $browser: not found\" >&2\n"
                   "done\n"
                   "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                   "exit 3\n");
        fs::permissions(Temp.Path() + "/bin/xdg-open", fs::perms(0755));
        AppParams.OpenFileAfterIconClick = true;
        Start();
    }
    void TearDown() override
    {
        MainWindow::TearDown();
        AppParams = Saved;
    }

    // The message boxes once there are count of them: the opener's end comes after the command returned.
    const std::vector<std::string>& BoxesOnceThereAre(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Services.Boxes.size() < count && std::chrono::steady_clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Services.Boxes;
    }
    static std::string Said(const std::string& what, const std::string& target, const std::string& address)
    {
        return what + " \"" + target +
               "\" could not be opened.\nxdg-open: no method available for opening '" + address +
               "'\nYou can open it from your file manager.";
    }

    TAppParams Saved = AppParams;
    ScopedEnvironment Path{"PATH", Temp.Path() + "/bin:" + std::getenv("PATH")};
    ScopedEnvironment NoFileManager{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
};

TEST_F(OpenFailures, EachWayOfOpeningSaysWhatCouldNotBeOpened)
{
    ClickControl(Form->Panels().btnInfoAudioBitrates);
    const std::string table = AppParams.AudioBitratesTxt;
    ASSERT_EQ(BoxesOnceThereAre(1).size(), 1u) << "the Info button's table";
    EXPECT_EQ(Services.Boxes[0], Said("The file", table, "file://" + table));

    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    const std::string clip = Temp.Write("media/clip.mp4", "not really a video");
    ASSERT_TRUE(Form->FileAdding().AddToList(clip, true));
    Form->InitControls();
    TDataGrid* grid = Form->FileListView().Grid();
    const TRect icon = grid->GetCellRect(Form->FileListView().Columns().colIcon->Index(), 0);
    Click(grid, {(icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2});
    ASSERT_EQ(BoxesOnceThereAre(2).size(), 2u) << "a click on the file's icon";
    EXPECT_EQ(Services.Boxes[1], Said("The file", clip, "file://" + clip));

    ChooseMenuEntry(Form->popLv->Items(), Form->Actions.actExploreDirectory, [&] {
        Click(grid, {icon.Right + 100, (icon.Top + icon.Bottom) / 2}, mbRight);
    });
    const std::string folder = Temp.Path() + "/media";
    ASSERT_EQ(BoxesOnceThereAre(3).size(), 3u) << "Open directory, without a file manager to show the file";
    EXPECT_EQ(Services.Boxes[2], Said("The folder", folder, "file://" + folder));
}

} // namespace
