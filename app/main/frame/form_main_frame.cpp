#include "app/main/frame/form_main.h"

#include "app/kit/scrolled_content.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/base/flat_hint.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/browse_dialog.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "engine/progress/run_host.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/graphics.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/services/tray_icon.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/system_metrics.h"
#include "support/window_services.h"

#include <algorithm>
#include <optional>

// The window's frame, built in code in the order its parts stack: the menu bar and the tool bar in their
// docks at the top, the conversion settings folding at the bottom with the output options above them, and
// the file list filling the rest.

namespace {

constexpr int MenuDockHeight = 25;
constexpr int ToolbarDockHeight = 30;
constexpr int OutputOptionsHeight = 80;
constexpr int ConversionSettingsHeight = 302;
// The rows of the file list that stay in view however low the window is made.
constexpr int FileListRowsKept = 3;

TQvDock* TopDock(TFormMain* form, const std::string& name, int top, int height)
{
    auto* dock = new TQvDock(form);
    dock->SetName(name);
    dock->SetAllowDrag(false);
    dock->SetParent(form);
    dock->SetBounds(0, top, form->ClientWidth(), height);
    return dock;
}

// What both bars share: no frame, grips or close button, never floating, sized or customised.
TQvToolbar* FixedBar(TFormMain* form, const std::string& name)
{
    auto* bar = new TQvToolbar(form);
    bar->SetName(name);
    bar->SetBorderStyle(bsNone);
    bar->SetCloseButton(false);
    bar->SetDockMode(dmCannotFloatOrChangeDocks);
    bar->SetDragHandleStyle(dhNone);
    bar->SetFullSize(true);
    bar->SetResizable(false);
    bar->SetCustomizable(false);
    return bar;
}

TPanel* NewPanel(TComponent* owner, TWinControl* parent, const std::string& name, TAlign align)
{
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetCaption("");
    panel->SetBevelOuter(bvNone);
    panel->SetAlign(align);
    panel->SetParent(parent);
    return panel;
}

template <typename Dialog> Dialog* NewDialog(TComponent* owner, const std::string& name)
{
    auto* dialog = new Dialog(owner);
    dialog->SetName(name);
    return dialog;
}

} // namespace

void TFormMain::BuildFrame()
{
    CreateMainActions(this, Actions);
    ilActions = CreateMainActionImages(this, Actions);
    BuildDialogs();
    BuildBars();
    BuildPanels();
    BuildMenus();
    BuildPopups();
    BuildFileList();
    OnResize = [this](TObject*) {
        if (FPanels)
            FPanels->FitOutputFolderLine();
        FitConversionSettings();
    };
    // The output options grow by a line where the output folder's buttons go under its field.
    pnMid->OnResize = [this](TObject*) { FitConversionSettings(); };

    // The application's hints take their looks from here.
    AppHint = new TFlatHint(this);
    AppHint->SetName("AppHint");
    AppHint->SetColorBackground(0xF8F8F8);
    AppHint->SetColorArrowBackground(0x383838);
    AppHint->SetColorArrow(0xE2E2E2);
    AppHint->Font()->SetColor(0x383838);
    AppHint->Font()->SetName("Segoe UI");
    AppHint->Font()->SetHeight(-12);
    AppHint->SetMaxHintWidth(450);

    ti = new TTrayIcon(this);
    ti->SetName("ti");
    ti->SetPopupMenu(popTi);
}

void TFormMain::BuildDialogs()
{
    dlgOpenProfile = NewDialog<TOpenDialog>(this, "dlgOpenProfile");
    dlgSaveProfile = NewDialog<TSaveDialog>(this, "dlgSaveProfile");
    dlgSaveBAT = NewDialog<TSaveDialog>(this, "dlgSaveBAT");
    dlgSaveBAT->SetFilter("Shell scripts (*.sh)|*.sh");
    dlgSaveBAT->SetDefaultExt("sh");
    dlgSaveBAT->SetOptions(dlgSaveBAT->Options() + TOpenOptions{ofOverwritePrompt});
    // One folder dialog serves Add folder and the output folder's Browse, each with its own headline.
    dlgFolder = NewDialog<TRQBrowseDialog>(this, "dlgFolder");
    dlgFolder->SetOptions({boDirsOnly, boNewDlgStyle, boEditBox, boContextHelp});
    // A typed folder that does not exist is named, and the dialog stays for another.
    dlgFolder->OnValidationFailed = [](TObject*, const std::string& typedName, bool& canClose) {
        ShowMsgBox("The folder \"" + typedName + "\" does not exist.", std::string(AppName), nullptr,
                   MB_OK | MB_ICONWARNING);
        canClose = false;
    };
}

std::optional<std::string> TFormMain::ChooseFolder(const std::string& headline, const std::string& start)
{
    dlgFolder->SetHeadline(headline);
    dlgFolder->SetFolderName(start);
    if (!dlgFolder->Execute())
        return std::nullopt;
    return dlgFolder->FolderName();
}

void TFormMain::BuildBars()
{
    dockMenu = TopDock(this, "dockMenu", 0, MenuDockHeight);
    dockToolbar = TopDock(this, "dockToolbar", MenuDockHeight, ToolbarDockHeight);
    dockToolbar->SetLimitToOneRow(true);

    tbMainMenu = FixedBar(this, "tbMainMenu");
    tbMainMenu->SetDockPos(0);
    tbMainMenu->SetProcessShortCuts(true);
    tbMainMenu->SetShrinkMode(tbsmWrap);
    tbMainMenu->SetStretch(true);
    tbMainMenu->SetMenuBar(true);
    tbMainMenu->SetParent(dockMenu);

    tbMain = FixedBar(this, "tbMain");
    tbMain->SetDockPos(1);
    tbMain->SetOptions({tboToolbarStyle, tboToolbarSize});
    tbMain->SetParentShowHint(false);
    tbMain->SetShowHint(true);
    tbMain->SetShowCaption(false);
    tbMain->SetShrinkMode(tbsmNone);
    tbMain->SetParent(dockToolbar);
}

void TFormMain::BuildPanels()
{
    // Bottom-aligned controls stack upwards in the order they come.
    fpConversionSettings = new TKVGxFlipPanel(this);
    fpConversionSettings->SetName("fpConversionSettings");
    fpConversionSettings->SetAlign(alBottom);
    fpConversionSettings->SetHeight(ConversionSettingsHeight);
    fpConversionSettings->SetFullHeight(ConversionSettingsHeight);
    fpConversionSettings->SetCaption("Conversion settings");
    fpConversionSettings->SetTabStop(true); // Space or Enter on its header folds it
    fpConversionSettings->SetParent(this);
    fpConversionSettings->OnChange = [this](TObject*) { FitConversionSettings(); };

    pnMid = NewPanel(this, this, "pnMid", alBottom);
    pnMid->SetHeight(OutputOptionsHeight);

    pnGridBg = NewPanel(this, this, "pnGridBg", alClient);
    // Tab goes from the top down, whatever order the stacking needs.
    SetTabOrders({pnGridBg, pnMid, fpConversionSettings});
}

void TFormMain::FitConversionSettings()
{
    if (!fpConversionSettings->Expanded())
        return;
    // The list's header, footer, frame and scroll bar are read from the list as it stands; whether it has a
    // scroll bar can change with the height it gets, so the height is asked again until it holds.
    const TDataGrid& grid = *FFileListView->Grid();
    for (int pass = 0; pass < 3; ++pass) {
        // In a window narrower than the settings, their full height takes in the scroll bar under them.
        const bool sideways = pnSettingsArea && ScrollsSideways(*pnSettingsArea);
        const int fullHeight = ConversionSettingsHeight + (sideways ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        const int listFrame = pnGridBg->Height() - grid.GetBodyRect().Height();
        const int rowPitch = grid.RowSize() + grid.GetGridSpace(lpTopBottom);
        const int listHeight = listFrame + FileListRowsKept * rowPitch;
        const int room =
            ClientHeight() - dockMenu->Height() - dockToolbar->Height() - pnMid->Height() - listHeight;
        const int height = std::clamp(room, fpConversionSettings->HeaderHeight(), fullHeight);
        if (height == fpConversionSettings->Height())
            return;
        fpConversionSettings->SetHeight(height);
    }
}

void TFormMain::KeepOutputOptionsWhole()
{
    const TMonitor* monitor = Screen->MonitorFromRect(BoundsRect(), mdNearest);
    const int workAreaWidth = monitor ? monitor->WorkareaRect().Width() : Screen->WorkAreaRect().Width();
    const int needed = FPanels->OutputOptionsWidthNeeded() + Width() - ClientWidth();
    const int smallest = std::min(needed, workAreaWidth);
    if (smallest > Constraints()->MinWidth())
        Constraints()->SetMinWidth(smallest);
}

void TFormMain::BuildFileList()
{
    FFileListView = std::make_unique<TFileListView>(pnGridBg, this);
    FFileListView->Grid()->SetPopupMenu(popLv);
    FFileListView->OnListChanged = [this] { InitControls(); };
    // The media information window follows the row once the rest of the window has.
    FFileListView->OnSelectedRowSettled = [this](int32_t row) {
        FollowSelectedRow(row);
        FollowRowInFileInfo(row);
    };
    FFileListView->OnHeaderContextMenu = [this](TPoint screenPos) {
        popColumns->Popup(screenPos.X, screenPos.Y);
    };

    TFileAddingCallbacks callbacks;
    callbacks.InitControls = [this] { InitControls(); };
    callbacks.UpdateInitialFolders = [this](const std::string& dir) { UpdateInitialFolders(dir); };
    // Save BAT's dialog follows the file added last, as the open dialog does.
    callbacks.FileAdded = [this](const std::string& dir) {
        FSettings.Layout.Main.LastDir = dir;
        dlgSaveBAT->SetInitialDir(dir);
    };
    callbacks.ProcessMessages = [this] { ProcessMessages(); };
    callbacks.ShowError = [this](const std::string& text) { ShowError(text); };
    callbacks.ShowErrorSoon = [this](const std::string& text) { ShowErrorSoon(text); };
    callbacks.DragAcceptDirectories = [] { return AppParams.DragAcceptDirectories; };
    callbacks.AddDropsSoon = [this] { AddDropsSoon(); };
    callbacks.ChooseFolder = [this](const std::string& start) {
        return ChooseFolder(AppStrings->Main.dlgFolder_FolderToAdd, start);
    };
    FAdding = std::make_unique<TFileAdding>(*FFileListView, this, std::move(callbacks));
}

TWindowLooks TFormMain::WindowLooks() const
{
    TWindowLooks looks = FPanels->WindowLooks();
    looks.ActionImages = ilActions;
    return looks;
}

void TFormMain::BuildSettingsPanels()
{
    // The conversion settings go into the flip panel, the output options into pnMid; the texts are the
    // string table's, which lives as long as the window. Made while the window has its first size, the
    // settings keep the room they have there, and scroll where the window leaves them less.
    pnSettingsArea = AddScrolledContent(this, fpConversionSettings);
    FPanels = std::make_unique<TSettingsPanels>(this, pnSettingsArea, pnMid, *AppStrings);
    FPanels->btnBrowseOutDir->SetAction(Actions.actBrowseOutDir);
    FPanels->btnExplore->SetAction(Actions.actExploreOutDir);
    FPanels->btnLoadProfile->SetAction(Actions.actLoadSelectedProfile);
    FPanels->OnSettingsChanged = [this] { InitControls(); };
    BindProfileCommands();
    BindInfoButtons();
    BindSettingsGroupMenus();
}
