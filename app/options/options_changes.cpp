#include "app/kit/updating_controls.h"
#include "app/options/desktop_launcher.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "engine/kit/app_params.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/progress/run_host.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "support/window_services.h"

#include <filesystem>

// What the options window's changes do: the main window's file list takes its looks at once, a language
// switch re-translates the windows, and the desktop launcher is made when missing.

void TFormOptions::cbFileListFontSelect(TObject*)
{
    if (UpdatingControls)
        return;
    FHost.FileList.SetFontName(cbFileListFont->Text());
}

void TFormOptions::edFileListFontSizeChange(TObject*)
{
    if (UpdatingControls)
        return;
    FHost.FileList.SetFontSize(edFileListFontSize->AsInteger());
}

void TFormOptions::edFileListRowHeightChange(TObject*)
{
    if (UpdatingControls)
        return;
    FHost.FileList.SetRowHeight(edFileListRowHeight->AsInteger());
}

std::array<TFormOptions::TGridOptionCheck, 5> TFormOptions::GridOptionChecks() const
{
    return {{{chFileListGridLines, goGrid, false},
             {chFileListFooter, goFooter, false},
             {chFileListRowIndicator, goIndicator, false},
             {chFileListAllowRowMoving, goRowMoving, false},
             {chFileListAllowColumnMoving, goDisableColumnMoving, true}}};
}

void TFormOptions::chFileListGridOptionClick(TObject* sender)
{
    if (UpdatingControls)
        return;
    for (const TGridOptionCheck& c : GridOptionChecks())
        if (c.Check == sender)
            FHost.FileList.SetOption(c.Option, c.Check->Checked() != c.Inverted);
}

void TFormOptions::chFileListIconClickOpenClick(TObject*)
{
    if (!UpdatingControls)
        AppParams.OpenFileAfterIconClick = chFileListIconClickOpen->Checked();
}

// The chosen language's file is laid over the English texts, so that a key it lacks shows in English and
// not in the language chosen before.
void TFormOptions::cbLanguageChange(TObject*)
{
    const int index = cbLanguage->ItemIndex();
    if (UpdatingControls || index < 0 || index >= static_cast<int>(FLanguageFiles.size()))
        return;
    // The list shows the language files in their order; by its index, an item is found whatever it is
    // named (several may show the same name).
    const std::string& fileName = FLanguageFiles[static_cast<size_t>(index)];
    AppParams.LanguageIni = std::filesystem::path(fileName).filename().string();
    FHost.SwitchLanguage(fileName);
    SetLang(); // also when the main window does not hold this window
}

void TFormOptions::btnCreateShortcutOnDesktopClick(TObject*)
{
    ShowLauncherResult(CreateDesktopLauncher(FHost.ProgramFile, FHost.LauncherFile));
}

void TFormOptions::ShowLauncherResult(const TDesktopLauncher& launcher)
{
    const TOptionsModuleStrings& texts = AppStrings->Options;
    const bool failed = launcher.Result == TLauncherResult::Failed;
    const std::string& text = failed                                        ? texts.ShortcutFailed
                              : launcher.Result == TLauncherResult::Created ? texts.ShortcutCreated
                                                                            : texts.ShortcutExists;
    ShowMsgBox(PrepareLangStr(text, launcher.FileName), Caption(), WindowHandleOf(*this),
               MB_OK | (failed ? MB_ICONERROR : MB_ICONINFORMATION));
}
