#pragma once

#include "app/kit/storage_folders.h"
#include "app/main/frame/main_actions.h"
#include "app/model/settings_group_copies.h"
#include "engine/forms/window_looks.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kept/profile_files.h"
#include "engine/kept/settings_file.h"
#include "engine/progress/run_host.h"
#include "platform/gui/core/free_watch.h"
#include "platform/gui/forms/forms.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IFileList;
class TLangIniList;
class TFileAdding;
class TFileListView;
class TSettingsPanels;
class TFlatHint;
class TFormAbout;
class TFormCheckUpdate;
class TFormCmdLine;
class TFormErrors;
class TFormFileInfo;
class TFormOptions;
class TFormProgress;
class TFormToolsInfo;
class TKVGxFlipPanel;
class TOpenDialog;
class TPanel;
class TPngImageList;
class TQvDock;
class TQvPopupMenu;
class TQvToolbar;
class TRQBrowseDialog;
class TSaveDialog;
class TTrayIcon;
struct TBuilderEnvironment;
struct TOptionsWindowHost;

// What the program was started with: where its executable is (the program folder), where the user's
// configuration folder is, and the command-line arguments after the program's name.
struct TMainStartup
{
    std::string ExecutablePath;
    StorageEnvironment Storage;
    std::vector<std::string> Arguments;
};

// The secondary windows the main window shows and hands texts to; created after the main window, so they
// come in later through SetSecondaryWindows.
struct TSecondaryWindows
{
    TFormAbout* About = nullptr;
    TFormProgress* Progress = nullptr;
    TFormOptions* Options = nullptr;
    TFormFileInfo* FileInfo = nullptr;
    TFormErrors* Errors = nullptr;
    TFormCmdLine* CmdLine = nullptr;
    TFormToolsInfo* ToolsInfo = nullptr;
    TFormCheckUpdate* CheckUpdate = nullptr;
};

// The main window: menus and tool bar, the file list, the output options and the conversion settings. It
// owns the program-wide objects (AppParams, the string table) for the program's life and is the host of
// every conversion run.
class TFormMain : public TForm, public IRunHost
{
public:
    TFormMain(TComponent* owner, TMainStartup startup);
    ~TFormMain() override;

    void SetSecondaryWindows(const TSecondaryWindows& windows) { FWindows = windows; }
    // The secondary windows are made by make (which hands them to SetSecondaryWindows) once this window has
    // first painted, or before then when a command needs one. Before the window shows.
    void MakeSecondaryWindowsWhenNeeded(std::function<void()> make);
    // Work that the first showing does not wait for: done once the window has first painted, in the order
    // given. Before the window shows.
    void AfterFirstPaint(std::function<void()> work);
    // The secondary windows, made now when they are still to be made.
    const TSecondaryWindows& SecondaryWindows();

    // --- start-up and closing (form_main_lifecycle.cpp) ---
    void FormCreate(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    static void FormDestroy(TObject* sender);
    void CheckIniFile();
    void PrepareSkins();
    void UpdateInitialFolders(const std::string& dir);
    // The settings file and the last session's encoder settings.
    void LoadSettings();
    void SaveSettings();
    void LoadLastSession();
    void SaveLastSession();

    // --- the window layout binder (window_layout_binder.cpp) ---
    WindowLayout ReadWindowLayout();
    void ApplyWindowLayout(const WindowLayout& layout);

    // --- greying around a run, enabled states (main_enabling.cpp) ---
    void DisableAll() override;
    void EnableAll() override;
    void InitControls();

    // --- language (language.cpp) ---
    // Chooses the first language file and loads it into the string table; once, at start.
    void InitLang();
    // Writes the string table's texts into every control of the window and of the secondary windows.
    void SetLang();
    // Lays the language file over the English texts, and gives the toolkit's own dialogs its language. A
    // file whose texts are too long to take is named to the user, once.
    void LoadLanguageFile(const std::string& fileName);
    // The language file the user chose: loaded, and its texts given to every window.
    void SwitchLanguage(const std::string& fileName);

    // --- the window's parts ---
    TSettingsPanels& Panels() { return *FPanels; }
    TFileListView& FileListView() { return *FFileListView; }
    TFileAdding& FileAdding() { return *FAdding; }
    // What the secondary windows copy from this one's hidden templates.
    TWindowLooks WindowLooks() const;

    // --- commands (commands.cpp) ---
    void actConvertExecute(TObject* sender);
    void actSaveBATExecute(TObject* sender);
    void actBrowseOutDirExecute(TObject* sender);
    void actExitExecute(TObject* sender);
    void actEscExecute(TObject* sender);
    // --- the busy states (busy_states.cpp) ---
    // One conversion run over the file list with the current settings; the main window is its host. Returns
    // when the run has ended; a close asked for meanwhile is carried out then, or else the commands kept are
    // done, and the files dropped meanwhile come in.
    void RunConversion(IFileList& files);

    // --- run host: the main window's part (run_host_main.cpp) ---
    void SetApplicationTitle(const std::string& title) override;
    void CloseMainWindow() override;
    bool PowerOff(std::string& failure) override;
    void ProcessMessages() override;
    void ShowWarning(const std::string& text) override;
    void ShowError(const std::string& text) override;
    TAnswer AskYesNo(const std::string& text) override;

    // --- run host: the error and progress windows' part (run_host_windows.cpp) ---
    IErrorLogSink& ErrorLog() override;
    void SetErrorWindowCaption(const std::string& caption) override;
    void ShowErrorWindow() override;
    // ShowError once the event being handled is answered (a drop, the start).
    void ShowErrorSoon(const std::string& text);
    void ShowProgressWindow() override;
    void SetProgressCaption(const std::string& caption) override;
    void SetAbortCaption(const std::string& caption) override;
    void SetProgressBarVisible(bool visible) override;
    void SetProgressPosition(int position) override;
    void SetInputFileText(const std::string& text) override;
    void SetOutputFileMarkup(const std::string& markup) override;
    void SetStatusMarkup(const std::string& markup) override;
    void SetStatusColor(TColor color) override;
    bool IsEncoderOutputHidden() override;
    void ShowMemoLines(const std::vector<std::string>& lines, size_t firstChanged) override;
    void ShowMemoText(const std::string& text) override;
    void ScrollMemoToBottom() override;
    void ConversionFinished() override;

    // --- state the other parts read ---
    const ProgramSettings& Settings() const { return FSettings; }
    ProgramSettings& Settings() { return FSettings; }
    // The encoder settings the panels show, read and written through the binder; a number typed and not yet
    // taken by its field is taken first (the run, the preview, a profile and the close read it).
    EncoderSettings CurrentEncoderSettings();
    void SetCurrentEncoderSettings(const EncoderSettings& settings);
    // True while a conversion run or a loop adding files handles messages on the stack.
    bool Busy() const;
    // A close was asked for while busy: the loop on the stack should end, and the window closes then.
    bool CloseRequested() const { return FCloseWhenIdle; }
    // The system asks the program to end (a logout, a shutdown, kill): it closes as Alt+F4 closes it, but
    // without a question; a run going on stops and drops its unfinished output.
    void CloseAtSystemRequest();
    // The display is gone, and the program ends as soon as this returns, without another turn of the loop:
    // what the close leaves is left now. A run's encoder is stopped, the files it was writing go with their
    // claims and its folder, and the settings are saved.
    void CloseWithoutDisplay();

    // --- file list columns (main_columns.cpp) ---
    // Binds the column commands and the three column menus; once, at creation.
    void BindColumnCommands();
    // Shows the column of a column command when it is hidden, hides it when it is shown.
    void ToggleColumnVisible(const TMainActionSpec& spec);
    // The check marks of the column commands follow their columns; each column menu calls it as it opens.
    void InitColVisibleActions(TObject* sender);

    // --- copy, paste and defaults of the settings groups (settings_groups.cpp) ---
    // Binds the twelve group commands; once, at creation.
    void BindSettingsGroupCommands();
    void CopySettingsGroup(TSettingsGroup group);
    void PasteSettingsGroup(TSettingsGroup group);
    void DefaultSettingsGroup(TSettingsGroup group);
    // A paste command is enabled only while its group has a copy.
    void UpdatePasteActions();
    // The header buttons of the video, audio and advanced panels open their groups' menus; once the panels
    // exist.
    void BindSettingsGroupMenus();
    // Every group's defaults, the AVI page, and the selector on its encoder defaults item.
    void actSetDefaultEncoderSettingsExecute(TObject* sender);

    // --- the frame (form_main_frame.cpp, main_menus.cpp) ---
    TMainActions Actions;
    TQvDock* dockMenu = nullptr;
    TQvToolbar* tbMainMenu = nullptr;
    TQvDock* dockToolbar = nullptr;
    TQvToolbar* tbMain = nullptr;
    TPanel* pnGridBg = nullptr; // the file list's grid ng goes in here
    TPanel* pnMid = nullptr;    // the output options
    TKVGxFlipPanel* fpConversionSettings = nullptr;
    TPanel* pnSettingsArea = nullptr; // in the flip panel, what scrolls where the window leaves it less room
    TFlatHint* AppHint = nullptr;
    TTrayIcon* ti = nullptr;
    TQvPopupMenu* popLv = nullptr;
    TQvPopupMenu* popTi = nullptr;
    TQvPopupMenu* popColumns = nullptr;
    // The drop-down menus of the settings panels' header buttons: copy, paste and defaults of their groups.
    TQvPopupMenu* popVideoSettings = nullptr;
    TQvPopupMenu* popAudioSettings = nullptr;
    TQvPopupMenu* popAdvancedSettings = nullptr;
    TOpenDialog* dlgOpenProfile = nullptr;
    TSaveDialog* dlgSaveProfile = nullptr;
    TSaveDialog* dlgSaveBAT = nullptr;
    TRQBrowseDialog* dlgFolder = nullptr;

    void Dispatch(TMessage& message) override;

    // --- following the file list's selected row (row_following.cpp) ---
    // Runs once the selection has settled: the caption names the file, the audio track list and the
    // commands follow it, and the command line window shows its command line when it is shown.
    void FollowSelectedRow(int32_t row);

    // --- the media information window (file_info_link.cpp) ---
    // Takes the window as the media information window: Show / hide video file properties shows it, and it
    // follows the file list's selected file while it is shown.
    void LinkFileInfoWindow(TFormFileInfo& window);
    void actShowHideFileInfoExecute(TObject* sender);
    // Shows the file of the row in the media information window when that is visible.
    void FollowRowInFileInfo(int32_t row);

    // --- the options window (options_link.cpp) ---
    // What the options window reaches of this window: the file list's looks, the Options key, the program
    // and launcher files, the language files and the texts of every window after a language switch.
    TOptionsWindowHost OptionsWindowHost();
    void actShowOptionsExecute(TObject* sender);
    void BindOptionsCommand();

    // --- window and folder commands (window_commands.cpp) ---
    void BindWindowCommands();
    void actShowProgressWindowExecute(TObject* sender);
    void actShowHideFormErrorsExecute(TObject* sender);
    void actShowCmdLineExecute(TObject* sender);
    // The command line of the selected row and the current settings into the command line window, which
    // stays as it stands and leaves the keyboard where it is.
    void UpdateCmdLineWindow();
    void actToolsInfoExecute(TObject* sender);
    void actStayOnTopExecute(TObject* sender);
    // Puts the main window away into the tray with the windows that belong to it, or brings it back.
    void actShowHideMainWindowExecute(TObject* sender);
    void actMinimizeToTrayExecute(TObject* sender);
    void tiClick(TObject* sender);
    void actExploreDirectoryExecute(TObject* sender);
    void actExploreOutDirExecute(TObject* sender);

    // --- the encoder profiles (profiles.cpp) ---
    void BindProfileCommands();
    // Rebuilds the profile list from the profiles folder and the selector from it.
    void GetProfiles();
    void actSaveProfileExecute(TObject* sender);
    void actLoadProfileExecute(TObject* sender);
    void actLoadSelectedProfileExecute(TObject* sender);
    void cbProfileNewChange(TObject* sender);
    // What loading a profile needs to know of the window's lists.
    ProfileLoadContext ProfileContext() const;
    // Loads the profile into the panels; false when nothing was loaded (a file that is not a profile is
    // reported).
    bool LoadProfileFile(const std::string& fileName);

    // The copies of the settings groups, for as long as the program runs.
    TSettingsGroupCopies SettingsGroupCopies;
    // Refreshes the options window's controls after a column was shown or hidden; called only while that
    // window is visible.
    std::function<void()> OnColumnVisibilityChanged;

    // --- the help menu's commands and the information buttons (help_commands.cpp,
    // info_buttons.cpp) ---
    TPngImageList* ilActions = nullptr; // the pictures of the actions, menus and tool bar
    void BindHelpCommands();
    void BindInfoButtons();
    void btnInfoAudioBitratesClick(TObject* sender);
    void btnInfoFourccClick(TObject* sender);
    void btnFFParamsClick(TObject* sender);

    // --- what the desktop could not open (open_failures.cpp) ---
    // A message box names what could not be opened, with the opener's command and what it said.
    void ReportOpenFailures();
    void StopReportingOpenFailures();

    // --- the update check and about windows (info_windows_link.cpp) ---
    void BindInfoWindowCommands();
    void actCheckUpdateExecute(TObject* sender);
    void actAboutExecute(TObject* sender);

private:
    void BuildFrame();
    void BuildFileList();
    void BuildSettingsPanels();
    void BuildBars();
    void BuildPanels();
    // Gives the open conversion settings the height the window leaves them, so that the tool bar and a few
    // rows of the file list stay in view; their content scrolls when they get less than their full height.
    void FitConversionSettings();
    // The window is never made narrower than its output options need in the language (within its work
    // area).
    void KeepOutputOptionsWhole();
    void BuildMenus();
    void BuildPopups();
    void BuildDialogs();
    // The folder chosen in the folder dialog under that headline, starting at start; nullopt when cancelled.
    std::optional<std::string> ChooseFolder(const std::string& headline, const std::string& start);
    void BindCommands();
    void BindFileListCommands();
    // The builders' environment of the settings; a run, and the command-line preview, ask the encoder what
    // it takes themselves, beside the windows.
    TBuilderEnvironment RunEnvironment();
    // Reports a file that could not be written.
    void ReportWriteFailure(const std::string& fileName);
    // Closes now, or once the loop on the stack has ended.
    void CloseWhenIdle();
    // Once no command is on the stack: carries out a close asked for while a command handled messages, or
    // else does the commands kept while files came in.
    void WhenIdleAgain();
    // While a run goes on, every command stays greyed: called wherever the enabled states are set.
    void KeepTheRunsCommandsGreyed();
    // Files dropped on the window: false when none of them may be taken.
    bool TakeDrop(std::vector<std::string> names);
    // The commands on the list given while files come in (a click, a menu, a shortcut, greyed or not) are
    // kept and done in their order once the files are in, never dropped unsaid.
    void BindCommandsThatWaitForTheFiles();
    bool FilesComingIn() const;
    // Whether the command is kept to be done later, after those kept before it: while files come in, or
    // while commands kept before are still to be done once they are in. Those are done first where they can
    // be now.
    bool WaitsItsTurn(TAction* action);
    void KeepUntilTheFilesAreIn(TAction* action);
    void DoTheKeptCommands();
    // The files dropped are added once the drop is answered: its source hears at once that it was taken.
    void AddDropsSoon();

    TMainStartup FStartup;
    TSecondaryWindows FWindows; // those made so far: none before SecondaryWindows() has made them
    std::function<void()> FMakeWindows;
    std::vector<std::function<void()>> FAfterFirstPaint;
    std::vector<std::string> FErrorsToShow;    // kept by ShowErrorSoon
    std::set<std::string> FLanguageFilesNamed; // language files whose refused texts were named
    ProgramSettings FSettings;
    std::unique_ptr<TSettingsPanels> FPanels; // made once the string table exists
    std::unique_ptr<TFileListView> FFileListView;
    std::unique_ptr<TFileAdding> FAdding;
    // The error records while the window has no error window (a main window made alone, as tests make it).
    struct TPendingErrorLog : IErrorLogSink
    {
        void Clear() override { Lines.clear(); }
        void Add(const std::string& line) override { Lines.push_back(line); }
        std::vector<std::string> Lines;
    } FPendingErrorLog;
    int FBusyDepth = 0;
    bool FCloseWhenIdle = false;
    bool FStartFilesWaiting = false;     // the files named at start are posted to come in, not yet begun
    std::vector<TAction*> FKeptCommands; // given while files came in, to be done once they are in
    bool FDoingKeptCommands = false;     // a kept command is being done: it is not kept again
    // The control that had the keyboard when a run greyed the window, watched in case it goes meanwhile.
    TWinControl* FFocusBeforeRun = nullptr;
    TFreeWatch FFocusBeforeRunWatch;
};

// Program-wide values of the main window.
extern bool ChooseLangBySystem; // the first language follows the system's locale (a first start)
extern bool StayOnTopActive;
extern std::string ShortcutFileName; // the desktop launcher the options window makes
// The language files of the program's and the user's language folders, for the language lists.
extern std::unique_ptr<TLangIniList> LangIniList;
// Lists the language files afresh into LangIniList: a file the user added since shows.
void ListLanguageFiles();

// The main window once created (the entry routine's first window); nullptr before and after.
extern TFormMain* FormMain;
