#include "app/main/frame/form_main.h"

#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "app/text_windows/form_cmd_line.h"
#include "engine/kit/app_params.h"

// What follows the file list's selected row once the user has stopped moving through the list. The media
// information window follows it too (file_info_link.cpp), after these.

void TFormMain::FollowSelectedRow(int32_t row)
{
    SetCaption(std::string(AppTitle));
    TFileListView& list = *FFileListView;
    if (!list.IsValidRowIndex(row))
        return;
    const std::string fileName = list.GetNgFullFileName(row);
    SetCaption(std::string(AppTitle) + " - " + fileName);
    FPanels->UpdateCbAudioTrackNo(fileName);
    // The command line window, an owned window, stands in front of this one already: the user moving
    // through the list keeps the keyboard.
    if (FWindows.CmdLine && FWindows.CmdLine->Visible())
        UpdateCmdLineWindow();
    // The commands that act on the selected row, and the folder the explore command names.
    InitControls();
}
