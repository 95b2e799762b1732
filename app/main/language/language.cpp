#include "app/main/frame/form_main.h"

#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/kit/updating_controls.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/language/language_parts.h"
#include "app/main/settings/settings_panels.h"
#include "app/model/first_language.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/pack/panels/panel.h"
#include "engine/forms/form_progress.h"
#include "engine/forms/text_room.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "platform/gui/services/toolkit_language.h"
#include "platform/system/file_io.h"
#include "platform/system/ini_file.h"
#include "platform/system/user_locale.h"
#include "support/files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The language of the window: the first language file at start, the list of the language files (the
// program's and the user's own), and the texts of the window and of the secondary windows from the string
// table.

std::unique_ptr<TLangIniList> LangIniList;

namespace {

// The message that names a language file whose texts were refused, and the first few of them, in the
// program's language (the file's own, but where the file's text of it was refused).
std::string RefusedTextsMessage(const std::string& fileName, const std::vector<std::string>& keys)
{
    constexpr size_t keysNamed = 5;
    std::string named;
    for (size_t i = 0; i < std::min(keys.size(), keysNamed); ++i)
        named += (i > 0 ? ", " : "") + keys[i];
    if (keys.size() > keysNamed)
        named += ", \u2026 (" + std::to_string(keys.size()) + ")";
    return PrepareLangStr(AppStrings->Main.LanguageTextsRefused, fileName, named);
}

} // namespace

void ListLanguageFiles()
{
    LangIniList = std::make_unique<TLangIniList>();
    LangIniList->SetSectionWithDisplayName(std::string(LangInfoSection));
    LangIniList->SetDisplayNameID(std::string(LangNameInEnglishKey));
    LangIniList->AddIniFilesFromDirs({AppParams.LangDir, AppParams.UserLangDir}, "ini");
}

void TFormMain::InitLang()
{
    ListLanguageFiles();
    if (!ChooseLangBySystem) {
        const TIniFile ini(AppParams.IniName);
        AppParams.LanguageIni = ini.ReadString("MAIN", "LanguageIni", "");
        if (!AppParams.LanguageIni.empty())
            LoadLanguageFile(LanguageFilePath(AppParams, AppParams.LanguageIni));
        return;
    }
    // A missing file leaves the English texts and no language named in the settings.
    const std::string name = FirstLanguageFileName(SystemUiLanguage());
    const std::string path = LanguageFilePath(AppParams, name);
    if (!FileExists(path))
        return;
    AppParams.LanguageIni = name;
    LoadLanguageFile(path);
}

void TFormMain::LoadLanguageFile(const std::string& fileName)
{
    // A FIFO or a device is never read: it would wait, or give no end.
    std::error_code error;
    if (FileExists(fileName) && !std::filesystem::is_regular_file(fileName, error) &&
        FLanguageFilesNamed.insert(fileName).second)
        ShowErrorSoon("The language file \"" + fileName +
                      "\" cannot be read: " + ReadFailureText(NotARegularFile) + ".");
    AppStrings->SetEN();
    const std::vector<std::string> refused = AppStrings->LoadFromFile(fileName);
    SetToolkitLanguage(
        LanguageFileLocale(std::filesystem::path(fileName).filename().string(), AppStrings->LanguageName));
    // A file loaded again (at start, or chosen anew) is not named again.
    if (!refused.empty() && FLanguageFilesNamed.insert(fileName).second)
        ShowErrorSoon(RefusedTextsMessage(fileName, refused));
}

void TFormMain::SwitchLanguage(const std::string& fileName)
{
    LoadLanguageFile(fileName);
    SetLang();
    FFileListView->CalcFooter(); // the average footers hold a translated word
}

void TFormMain::SetLang()
{
    {
        TUpdatingControlsScope updating;
        SetMainWindowTexts(*this, *AppStrings);
        FFileListView->SetLang();
        FAdding->SetLang();
        SetSettingsListTexts(*FPanels, AppStrings->Main);
        WidenForm(*this, FPanels->MakeRoomForTexts());
        KeepOutputOptionsWhole();
        FPanels->pnProfile->Repaint();
    }
    FPanels->FitToColumns();
    if (FWindows.Progress)
        FWindows.Progress->SetLang(*AppStrings);
    if (FWindows.Errors)
        FWindows.Errors->SetLang();
    if (FWindows.CmdLine)
        FWindows.CmdLine->SetLang();
    if (FWindows.ToolsInfo)
        FWindows.ToolsInfo->SetLang();
    if (FWindows.FileInfo)
        FWindows.FileInfo->SetLang();
    if (FWindows.Options)
        FWindows.Options->SetLang();
    if (FWindows.About)
        FWindows.About->SetLang();
    if (FWindows.CheckUpdate)
        FWindows.CheckUpdate->SetLang();
    // Texts that follow the window's state (the tray command, the MPG preset line) take the new language.
    InitControls();
}
