#include "app/main/frame/form_main.h"

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/inputs/browse_dialog.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/progress/run_state.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/actions.h"
#include "support/files.h"

#include <optional>
#include <vector>

// The commands the window carries out itself: converting, the shell script, the output folder browser,
// Exit and Esc. The file list's commands go to the file list.

namespace {

void OnExecute(TAction* action, std::function<void(TObject*)> handler)
{
    action->OnExecute = std::move(handler);
}

} // namespace

void TFormMain::BindCommands()
{
    OnExecute(Actions.actConvert, [this](TObject* sender) { actConvertExecute(sender); });
    OnExecute(Actions.actSaveBat, [this](TObject* sender) { actSaveBATExecute(sender); });
    OnExecute(Actions.actBrowseOutDir, [this](TObject* sender) { actBrowseOutDirExecute(sender); });
    OnExecute(Actions.actExit, [this](TObject* sender) { actExitExecute(sender); });
    OnExecute(Actions.actEsc, [this](TObject* sender) { actEscExecute(sender); });
    BindFileListCommands();
    BindOptionsCommand();
    BindHelpCommands();
}

void TFormMain::BindFileListCommands()
{
    const auto list = [this](void (TFileListView::*command)()) {
        return [this, command](TObject*) { ((*FFileListView).*command)(); };
    };
    const auto adding = [this](void (TFileAdding::*command)()) {
        return [this, command](TObject*) {
            ((*FAdding).*command)();
            WhenIdleAgain();
        };
    };
    OnExecute(Actions.actAddFiles, adding(&TFileAdding::AddFiles));
    OnExecute(Actions.actAddFolder, adding(&TFileAdding::AddFolder));
    OnExecute(Actions.actLoadFileList, adding(&TFileAdding::LoadFileListCommand));
    OnExecute(Actions.actSaveFileList, adding(&TFileAdding::SaveFileList));
    OnExecute(Actions.actRemoveChecked, list(&TFileListView::RemoveChecked));
    OnExecute(Actions.actClearFileList, list(&TFileListView::ClearFileList));
    OnExecute(Actions.actCheckAll, list(&TFileListView::CheckAll));
    OnExecute(Actions.actUncheckAll, list(&TFileListView::UncheckAll));
    OnExecute(Actions.actInvertSelection, list(&TFileListView::InvertSelection));
    OnExecute(Actions.actCheckSelected, list(&TFileListView::CheckSelected));
    OnExecute(Actions.actUncheckSelected, list(&TFileListView::UncheckSelected));
    // A right click may have selected another row: the commands follow it before the file list's menu shows
    // them. Not from the menu's own popup event, which its shortcuts fire too, also while a run greys them.
    FFileListView->Grid()->OnContextPopup = [this](TObject*, TPoint, bool&) { InitControls(); };
}

TBuilderEnvironment TFormMain::RunEnvironment()
{
    TBuilderEnvironment environment = DefaultBuilderEnvironment();
    const TVezComboBox& resolution = *FPanels->cbResolution;
    if (resolution.ItemIndex() >= 2)
        environment.ResolutionItemText = resolution.Items()->Strings(resolution.ItemIndex());
    return environment;
}

void TFormMain::actConvertExecute(TObject*)
{
    RunConversion(*FFileListView);
}

void TFormMain::actSaveBATExecute(TObject* sender)
{
    if (!dlgSaveBAT->Execute())
        return;
    BatchScriptFileName = dlgSaveBAT->FileName();
    BatchOnlyMode = true;
    try {
        actConvertExecute(sender);
    } catch (...) {
        BatchOnlyMode = false;
        throw;
    }
    BatchOnlyMode = false;
}

void TFormMain::actBrowseOutDirExecute(TObject*)
{
    // Without an output folder, the dialog starts where the user last was: the folder chosen or added last.
    std::string folder = FPanels->edOutDir->Text();
    if (!DirExists(folder))
        folder = dlgFolder->FolderName();
    const std::optional<std::string> chosen = ChooseFolder(AppStrings->Main.dlgFolder_OutputDir, folder);
    if (chosen && !chosen->empty())
        FPanels->edOutDir->SetText(*chosen);
}

void TFormMain::actExitExecute(TObject*)
{
    Close();
}

void TFormMain::actEscExecute(TObject*)
{
    if (AppParams.EscExit && !ConversionRunning)
        Close();
}
