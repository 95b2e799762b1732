/*
 * Brings the program up to a finished main window. StartProgram initialises the application first,
 * gathers the executable path, storage environment and arguments, and moves them into
 * CreateMainWindow, which builds the window, puts off the secondary windows and sweeps up after
 * earlier runs. The window then becomes the application's main form, and two watchers close it on
 * a termination signal or a lost display.
 */
#include "app/main/links/program_start.h"

#include "app/kit/program_constants.h"
#include "app/kit/storage_folders.h"
#include "app/main/links/secondary_windows.h"
#include "engine/kit/app_params.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/run/run_folder.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/mediainfo_library.h"
#include "platform/gui/forms/application.h"
#include "support/processes.h"

#include <string>
#include <utility>
#include <vector>

TFormMain& StartProgram(int& argc, char** argv)
{
    TApplicationIdentity identity;
    identity.DisplayName = std::string(ProgramDisplayName);
    identity.DesktopFileName = std::string(ProgramDesktopFileName);
    identity.IconResource = "MAINICON";
    Application->Initialize(argc, argv, identity);

    TMainStartup startup;
    startup.ExecutablePath = GetExecutablePath();
    startup.Storage = CurrentStorageEnvironment();
    // Starts at 1 because argv[0] is the program's own name, not an argument.
    for (int i = 1; i < argc; ++i)
        startup.Arguments.emplace_back(argv[i]);

    TFormMain& formMain = CreateMainWindow(Application, std::move(startup));
    Application->SetMainForm(&formMain);
    // Both handlers test the global FormMain when they run, not now, so a call that comes while it
    // is null does nothing.
    Application->WatchTerminationSignals([](int) {
        if (FormMain)
            FormMain->CloseAtSystemRequest();
    });
    Application->WatchDisplayLoss([] {
        if (FormMain)
            FormMain->CloseWithoutDisplay();
    });
    return formMain;
}

TFormMain& CreateMainWindow(TComponent* owner, TMainStartup startup)
{
    auto* formMain = new TFormMain(owner, std::move(startup));
    formMain->MakeSecondaryWindowsWhenNeeded([formMain] { CreateSecondaryWindows(*formMain); });
    // Before the window shows: a sweep that waits on a file system keeps no shown window from answering.
    SweepRunLeftovers(*formMain);
    return *formMain;
}

void SweepRunLeftovers(TFormMain& formMain)
{
    // Each entry returned gets its own message; the name folders below are removed without one.
    for (const std::string& leftover : RemoveAbandonedRunFolders())
        formMain.ShowErrorSoon(PrepareLangStr(AppStrings->Main.LeftoverKept, leftover));
    RemoveAbandonedNameFolders();
}
