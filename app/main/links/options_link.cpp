#include "app/main/links/options_link.h"

#include "app/main/file_list/file_list_looks.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/frame/form_main.h"
#include "engine/texts/language_files.h"
#include "platform/gui/windows/actions.h"

// The main window's side of the options window: its Options command shows the window, and the window
// reaches the file list, the language files and the other windows' texts through the host made here.

TOptionsFileList OptionsFileListOf(TDataGrid& grid)
{
    return {&grid, [&grid](const std::string& fontName) { SetFileListFontName(grid, fontName); },
            [&grid](int fontSize) { SetFileListFontSize(grid, fontSize); },
            [&grid](int rowHeight) { SetFileListRowHeight(grid, rowHeight); },
            [&grid](TGridOption option, bool present) { SetFileListOption(grid, option, present); }};
}

TLangIniList& ListedLanguageFiles()
{
    ListLanguageFiles();
    return *LangIniList;
}

TOptionsWindowHost TFormMain::OptionsWindowHost()
{
    return {OptionsFileListOf(*FFileListView->Grid()),
            Actions.actShowOptions->ShortCut(),
            FStartup.ExecutablePath,
            ShortcutFileName,
            ListedLanguageFiles,
            [this](const std::string& fileName) { SwitchLanguage(fileName); }};
}

void TFormMain::BindOptionsCommand()
{
    Actions.actShowOptions->OnExecute = [this](TObject* sender) { actShowOptionsExecute(sender); };
}

void TFormMain::actShowOptionsExecute(TObject*)
{
    if (TFormOptions* window = SecondaryWindows().Options)
        window->Show();
}
