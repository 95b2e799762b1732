#include "app/main/frame/form_main.h"

#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/forms/window_routines.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/windows/actions.h"
#include "support/files.h"

// The main window and its media information window: the command that shows and hides it, and the window
// following the file list's selected file while it is shown.

void TFormMain::LinkFileInfoWindow(TFormFileInfo& window)
{
    FWindows.FileInfo = &window;
    window.TakeSelectionColors(*FFileListView->Grid());
}

// The window shows once, with the file named, and at its top; its facts follow once read. The main window
// has followed the selected row by then, so that no analysis of its own holds the window up once it shows.
void TFormMain::actShowHideFileInfoExecute(TObject*)
{
    TFormFileInfo* window = SecondaryWindows().FileInfo;
    if (!window)
        return;
    window->ClearCaptionFile();
    const bool showing = !window->Visible();
    TFileListView& list = *FFileListView;
    if (list.RowCount() > 0 && list.SelectedRow() < 0)
        list.Grid()->SetSelectedRow(0);
    if (!showing) {
        window->Hide();
        return;
    }
    list.SettleSelectionNow();
    const int32_t row = list.SelectedRow();
    const std::string encoder = GetFFmpegExePath(AppParams);
    const bool analysed = list.IsValidRowIndex(row) && FileExists(encoder);
    if (analysed)
        window->ShowFile(list.GetNgFullFileName(row));
    window->ShowFromTheTop();
    if (list.IsValidRowIndex(row) && !analysed)
        ShowToolMissingMsg(this); // the window stays shown, empty
}

void TFormMain::FollowRowInFileInfo(int32_t row)
{
    TFormFileInfo* window = FWindows.FileInfo;
    if (!window || !window->Visible() || !FFileListView->IsValidRowIndex(row))
        return;
    window->ShowFile(FFileListView->GetNgFullFileName(row));
}
