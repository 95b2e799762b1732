#include "app/main/frame/form_main.h"

#include "app/kit/program_constants.h"
#include "app/kit/updating_controls.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_looks.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "controls/pack/inputs/browse_dialog.h"
#include "controls/skins/model/skin_manager.h"
#include "engine/encoder/audio_bitrates.h"
#include "engine/forms/form_progress.h"
#include "engine/kept/profile_files.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/run/conversion_run.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/core/resources.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/services/dropped_files.h"
#include "platform/gui/services/tray_icon.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/system/ini_file.h"
#include "support/files.h"
#include "support/special_folders.h"

#include <cstdio>
#include <filesystem>
#include <utility>

TFormMain* FormMain = nullptr;
bool ChooseLangBySystem = true;
bool StayOnTopActive = false;
std::string ShortcutFileName;

namespace {

// Posted to the main window to show the messages kept by ShowErrorSoon.
constexpr uint32_t WM_SHOWKEPTERRORS = WM_APP + 1;
// Posted to the main window as it is created, to add the files named on the command line once it shows.
constexpr uint32_t WM_ADDCOMMANDLINEFILES = WM_APP + 2;
// Posted to the main window as it takes a drop, to add the files dropped once the drop is answered.
constexpr uint32_t WM_ADDDROPPEDFILES = WM_APP + 3;
// Posted to the main window as its first paint begins, for the work the first showing does not wait for.
constexpr uint32_t WM_AFTERFIRSTPAINT = WM_APP + 4;

constexpr int MainMinWidth = 650;
constexpr int MainMinHeight = 400;
constexpr int MainWidth = 998;
constexpr int MainHeight = 712;
constexpr int HintHidePauseMs = 6000;
constexpr const char* MainSkinName = "main";
constexpr const char* MainSkinResource = "MAINSKIN";

// Registers the skin text of the program's resources; the name it registered under, or an error.
std::string RegisterMainSkin(std::string& error)
{
    try {
        TResourceStream stream(MainSkinResource, RT_RCDATA);
        TStringList text;
        text.LoadFromStream(stream);
        GetSkinManager().SkinsList().AddSkin(text);
        return MainSkinName;
    } catch (const std::exception& e) {
        error = e.what();
        return "";
    }
}

// Where the file and folder dialogs start before the user has chosen a folder: the user's home folder, as
// the program's own folder holds none of the user's files once the program is installed.
std::string FirstDialogFolder()
{
    const std::string home = GetHomeDir();
    return DirExists(home) ? home : ProgramDir;
}

} // namespace

TFormMain::TFormMain(TComponent* owner, TMainStartup startup) : TForm(owner), FStartup(std::move(startup))
{
    SetName("FormMain");
    FormMain = this;
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    // Fires as the form's base part goes, when nothing of TFormMain is left: it touches no member.
    OnDestroy = [](TObject* sender) { FormDestroy(sender); };
    BuildFrame();
    BindCommands();
    BindWindowCommands();
    BindColumnCommands();
    BindSettingsGroupCommands();
    BindInfoWindowCommands();
    BindCommandsThatWaitForTheFiles();
    ReportOpenFailures();
    FormCreate(this);
}

TFormMain::~TFormMain()
{
    StopReportingOpenFailures();
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate(TObject*)
{
    // The tray icon shows the application's icon while it has none of its own.
    Application->SetHintHidePause(HintHidePauseMs);
    Constraints()->SetMinHeight(MainMinHeight);
    Constraints()->SetMinWidth(MainMinWidth);
    SetWidth(MainWidth);
    SetHeight(MainHeight);
    StayOnTopActive = false;
    MinAudioBitrate = 96;
    ShortcutFileName = std::string(ProgramDisplayName) + ".desktop";

    InitProgramFolders(AppParams, FStartup.ExecutablePath, FStartup.Storage);
    GetFFmpegExePath(AppParams);
    GetMediaInfoDllPath(AppParams);
    AppParams.ScrollProgressToBottom = true;
    ti->SetHint(std::string(ProgramDisplayName));
    AppStrings = std::make_unique<TAppStrings>();
    SetCaption(std::string(AppTitle));
    Application->SetTitle(std::string(AppTitle));

    CheckIniFile();
    InitLang();
    PrepareSkins();
    BuildSettingsPanels();
    FPanels->PrepareControls();
    PrepareFileListLooks(*FFileListView->Grid(), FFileListView->Columns());
    FPanels->SetDefaultParams();
    dlgOpenProfile->SetInitialDir(AppParams.ProfilesDir);
    dlgSaveProfile->SetInitialDir(AppParams.ProfilesDir);
    UpdateInitialFolders(FirstDialogFolder());
    if (!DirExists(AppParams.ProfilesDir)) {
        std::error_code ignored; // a folder that cannot be made shows when something is saved there
        std::filesystem::create_directories(AppParams.ProfilesDir, ignored);
    }
    LoadLastSession();
    DragAcceptFiles(Handle(), true);
    LoadSettings();
    SetLang();
    InitControls();
    GetProfiles();
    FFileListView->CalcFooter();
    // The files come in once the window shows, as a folder's do: thousands take minutes to analyse.
    if (!FStartup.Arguments.empty()) {
        FStartFilesWaiting = true;
        PostMessage(Handle(), WM_ADDCOMMANDLINEFILES, 0, 0);
    }
}

void TFormMain::CheckIniFile()
{
    ChooseLangBySystem = true;
    if (FileExists(AppParams.IniName)) {
        const TIniFile ini(AppParams.IniName);
        ChooseLangBySystem = ini.ReadBool("MAIN", "Left", true);
    }
}

void TFormMain::PrepareSkins()
{
    static bool reported = false;
    std::string error;
    const std::string registered = RegisterMainSkin(error);
    GetSkinManager().SetSkin(MainSkinName);
    if (GetSkinManager().CurrentSkinName() == MainSkinName || reported)
        return;
    reported = true;
    std::fprintf(stderr, "quillmark: the main skin could not be loaded (%s); the default look is used\n",
                 registered.empty() ? error.c_str() : "no skin of that name");
}

void TFormMain::UpdateInitialFolders(const std::string& dir)
{
    FAdding->SetInitialFolder(dir);
    dlgFolder->SetFolderName(dir);
    dlgSaveBAT->SetInitialDir(dir);
}

void TFormMain::ShowErrorSoon(const std::string& text)
{
    FErrorsToShow.push_back(text);
    if (FErrorsToShow.size() == 1)
        PostMessage(Handle(), WM_SHOWKEPTERRORS, 0, 0);
}

void TFormMain::MakeSecondaryWindowsWhenNeeded(std::function<void()> make)
{
    FMakeWindows = std::move(make);
    AfterFirstPaint([this] { SecondaryWindows(); });
}

void TFormMain::AfterFirstPaint(std::function<void()> work)
{
    if (FAfterFirstPaint.empty())
        PostMessageAfterNextPaint(Handle(), WM_AFTERFIRSTPAINT, 0, 0);
    FAfterFirstPaint.push_back(std::move(work));
}

const TSecondaryWindows& TFormMain::SecondaryWindows()
{
    if (FMakeWindows)
        std::exchange(FMakeWindows, {})();
    return FWindows;
}

void TFormMain::Dispatch(TMessage& message)
{
    if (message.Msg == WM_AFTERFIRSTPAINT) {
        for (const std::function<void()>& work : std::exchange(FAfterFirstPaint, {}))
            work();
        return;
    }
    if (message.Msg == WM_SHOWKEPTERRORS) {
        for (const std::string& text : std::exchange(FErrorsToShow, {}))
            ShowError(text);
        return;
    }
    if (message.Msg == WM_ADDCOMMANDLINEFILES) {
        FStartFilesWaiting = false;
        FAdding->AddCommandLineFiles(FStartup.Arguments);
        WhenIdleAgain();
        return;
    }
    if (message.Msg == WM_ADDDROPPEDFILES) {
        FAdding->AddWaitingDrops();
        WhenIdleAgain();
        return;
    }
    if (message.Msg != WM_DROPFILES) {
        TForm::Dispatch(message);
        return;
    }
    const auto drop = reinterpret_cast<HDROP>(message.WParam);
    std::vector<std::string> names = DropFileNames(drop);
    DragFinish(drop);
    message.Result = TakeDrop(std::move(names)) ? 0 : DropRefused;
    WhenIdleAgain();
}

void TFormMain::AddDropsSoon()
{
    PostMessage(Handle(), WM_ADDDROPPEDFILES, 0, 0);
}

void TFormMain::LoadLastSession()
{
    EncoderSettings settings = CurrentEncoderSettings();
    std::vector<std::string> refused;
    if (LoadProfile(AppParams.LastProfileFile, settings, ProfileContext(), &refused))
        SetCurrentEncoderSettings(settings);
    // Said once the window shows.
    for (const std::string& text : refused)
        ShowErrorSoon(text);
}

void TFormMain::SaveLastSession()
{
    try {
        SaveProfile(AppParams.LastProfileFile, CurrentEncoderSettings());
    } catch (const std::exception&) {
        ReportWriteFailure(AppParams.LastProfileFile);
    }
}

void TFormMain::LoadSettings()
{
    std::string readFailure;
    const bool loaded = LoadSettingsFromIni(AppParams.IniName, AppParams, FSettings, &readFailure);
    // Said once the window shows; the file stays as it is, and the close says that it was not written.
    if (!readFailure.empty())
        ShowErrorSoon("The settings file \"" + AppParams.IniName + "\" cannot be read: " + readFailure + ".");
    if (loaded) {
        EncoderSettings settings = CurrentEncoderSettings();
        settings.OutputFormat = FSettings.OutputFormat;
        SetCurrentEncoderSettings(settings);
        if (!AppParams.LanguageIni.empty())
            LoadLanguageFile(LanguageFilePath(AppParams, AppParams.LanguageIni));
    }
    DefaultVideoCodecIndex = FSettings.DefaultVideoCodecIndex;
    {
        TUpdatingControlsScope updating;
        WriteRunOptions(*FPanels, FSettings.Run);
    }
    if (loaded)
        ApplyWindowLayout(FSettings.Layout);
    else
        MakeFullyVisible(); // the first size on a screen smaller than it, as a stored size would be
    if (!FSettings.Layout.Main.LastDir.empty())
        UpdateInitialFolders(FSettings.Layout.Main.LastDir);
}

void TFormMain::SaveSettings()
{
    FSettings.Layout = ReadWindowLayout();
    if (FWindows.Progress)
        FSettings.Layout.Progress = FWindows.Progress->Layout();
    FSettings.Run = ReadRunOptions(*FPanels);
    FSettings.DefaultVideoCodecIndex = DefaultVideoCodecIndex;
    FSettings.OutputFormat = CurrentEncoderSettings().OutputFormat;
    if (!SaveSettingsToIni(AppParams.IniName, AppParams, FSettings))
        ReportWriteFailure(AppParams.IniName);
}

void TFormMain::ReportWriteFailure(const std::string& fileName)
{
    ShowError("The file \"" + fileName + "\" could not be written; the settings in it were not saved.");
}

void TFormMain::FormCloseQuery(TObject*, bool& canClose)
{
    if (!Busy())
        return;
    // A run or an adding loop handles messages below us: the window must outlive it. Ask, ask the loop to
    // stop, and close once it has unwound.
    canClose = false;
    if (FCloseWhenIdle || AskYesNo(PrepareLangStr(AppStrings->Main.CloseWhileProcessing)) != TAnswer::Yes)
        return;
    FCloseWhenIdle = true;
    AbortConversion();
    FAdding->Cancel();
}

void TFormMain::CloseAtSystemRequest()
{
    if (!Busy()) {
        Close();
        return;
    }
    FCloseWhenIdle = true;
    AbortConversionForClose();
    FAdding->Cancel();
}

void TFormMain::CloseWithoutDisplay()
{
    EndConversionAtOnce();
    SaveSettings();
    SaveLastSession();
}

bool TFormMain::Busy() const
{
    return FBusyDepth > 0 || FAdding->IsAdding();
}

EncoderSettings TFormMain::CurrentEncoderSettings()
{
    FPanels->TakeTypedNumbers();
    return ReadEncoderSettings(*FPanels);
}

void TFormMain::SetCurrentEncoderSettings(const EncoderSettings& settings)
{
    {
        TUpdatingControlsScope updating;
        WriteEncoderSettings(*FPanels, settings);
    }
    InitControls();
}

void TFormMain::CloseWhenIdle()
{
    if (Busy())
        FCloseWhenIdle = true;
    else
        Close();
}

void TFormMain::FormClose(TObject*, TCloseAction&)
{
    DragAcceptFiles(Handle(), false);
    SaveSettings();
    SaveLastSession();
}

void TFormMain::FormDestroy(TObject*)
{
    // Freed last: the secondary windows and a run's last steps may still read the texts while the
    // window closes.
    AppStrings.reset();
}
