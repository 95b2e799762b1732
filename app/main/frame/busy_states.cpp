#include "app/main/frame/form_main.h"

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_binder.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/work_on_own_stack.h"

#include <algorithm>
#include <utility>
#include <vector>

// The window's busy states, and what the user gives while it is busy. One rule holds for them all:
//
// - A run owns the files of the rows checked at its start, known by their rows' ids, with a count of its
//   own. While it runs, the list under it does not change (its changes are locked) and every command of the
//   window stays greyed, whatever ends meanwhile: nothing enables them but the run's end.
// - Files dropped while a run or an adding goes on are taken at once and wait: they come in once it has
//   ended, in the order given, each once; the run writes no output over them, nor over the files their
//   list files name, meanwhile.
// - A command on the list given while files come in waits for them: kept once, however often it is given,
//   and the commands kept are done in the order given once the files are in; one given after them comes
//   after them, also when it comes before they are done. A key held down gives its command once: its
//   auto-repeat never gives it again.
// - Abort and the close are heard at once in every state: nothing that takes time is done inside a run's or
//   an adding's turns of the message loop (no adding, no kept command), so the loop on the stack sees them at
//   its next turn and ends the work under way there.
// - A run, and an adding, goes on under a dialog the user opens meanwhile (the error log's Save log, Load
//   encoder settings): it runs on a stack of its own, and its turns hand back to whatever loop runs.

namespace {

// Counts a loop that handles messages while it runs, for as long as it runs.
class TBusyScope
{
public:
    explicit TBusyScope(int& depth) : FDepth(depth) { ++FDepth; }
    ~TBusyScope() { --FDepth; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    int& FDepth;
};

// Holds the list as it stands for as long as a run converts its rows.
class TListHeld
{
public:
    explicit TListHeld(TFileListView& list) : FList(list) { FList.SetChangesLocked(true); }
    ~TListHeld() { FList.SetChangesLocked(false); }
    TListHeld(const TListHeld&) = delete;
    TListHeld& operator=(const TListHeld&) = delete;

private:
    TFileListView& FList;
};

// The commands that act on the list as the files coming in will make it: given while they come in, each
// waits for them, and is done once they are in.
std::vector<TAction*> CommandsThatWaitForTheFiles(const TMainActions& a)
{
    return {a.actConvert,      a.actSaveBat,         a.actShowHideFileInfo, a.actAddFiles,
            a.actAddFolder,    a.actRemoveChecked,   a.actClearFileList,    a.actCheckAll,
            a.actUncheckAll,   a.actInvertSelection, a.actCheckSelected,    a.actUncheckSelected,
            a.actLoadFileList, a.actSaveFileList,    a.actExploreDirectory};
}

} // namespace

void TFormMain::RunConversion(IFileList& files)
{
    if (ConversionRunning || Busy())
        return;
    // The progress window reads its settings (scrolling the encoder's output among them) as it is made.
    SecondaryWindows();
    {
        TBusyScope busy(FBusyDepth);
        TListHeld held(*FFileListView);
        TConversionRun run(*this, files, CurrentEncoderSettings(), ReadRunOptions(*FPanels),
                           RunEnvironment());
        try {
            // On a stack of its own: a dialog the user opens during the run does not hold it below.
            DoOnOwnStack([&run] { run.Execute(); });
        } catch (const std::exception& e) {
            ShowError(e.what());
        }
    }
    // The files dropped meanwhile come in once what waits in the queue now has been answered.
    AddDropsSoon();
    WhenIdleAgain();
}

void TFormMain::KeepTheRunsCommandsGreyed()
{
    if (ConversionRunning)
        ForEachMainAction(Actions,
                          [](TAction* action, const TMainActionSpec&) { action->SetEnabled(false); });
}

bool TFormMain::TakeDrop(std::vector<std::string> names)
{
    // A run going on writes over none of them, nor over a file their list files name, though they come in
    // only once it has ended.
    if (ConversionRunning)
        KeepFromConversionOutputs(FAdding->WithNamesListed(names));
    return FAdding->AddDroppedFiles(std::move(names));
}

void TFormMain::WhenIdleAgain()
{
    if (Busy())
        return;
    if (!FCloseWhenIdle) {
        DoTheKeptCommands();
        return;
    }
    // Cleared first: the close waited for this command only, never for a later one.
    FCloseWhenIdle = false;
    FKeptCommands.clear();
    Close();
}

void TFormMain::BindCommandsThatWaitForTheFiles()
{
    for (TAction* action : CommandsThatWaitForTheFiles(Actions))
        action->OnExecute = [this, action, execute = std::move(action->OnExecute)](TObject* sender) {
            if (!WaitsItsTurn(action) && execute)
                execute(sender);
        };
    // A shortcut of such a command waits too while the command is greyed for want of the rows to come; the
    // auto-repeat of a key held down gives it no more.
    OnShortCut = [this](TMessage& message, bool& handled) {
        const TKeyView key(message);
        const TShortCut shortCut = ::ShortCut(key.Key(), key.Shift());
        if (shortCut == scNone)
            return;
        for (TAction* action : CommandsThatWaitForTheFiles(Actions)) {
            if (!action->HandlesShortCut(shortCut))
                continue;
            if (key.Data().PreviousDown || WaitsItsTurn(action))
                handled = true;
            return;
        }
    };
}

bool TFormMain::FilesComingIn() const
{
    // During a run the commands are greyed: one given as a drop's files are looked at is not kept either.
    return !ConversionRunning && (FStartFilesWaiting || FAdding->IsAdding() || FAdding->DropsWaiting());
}

bool TFormMain::WaitsItsTurn(TAction* action)
{
    if (!FilesComingIn()) {
        if (FDoingKeptCommands || FKeptCommands.empty())
            return false;
        // The files just in, the commands kept while they came in come first: in the turn of the window's
        // loop that takes the files in, a key queued with their end comes before the kept commands are done.
        DoTheKeptCommands();
        if (!FilesComingIn() && FKeptCommands.empty())
            return false;
    }
    KeepUntilTheFilesAreIn(action);
    return true;
}

void TFormMain::KeepUntilTheFilesAreIn(TAction* action)
{
    if (!FCloseWhenIdle &&
        std::find(FKeptCommands.begin(), FKeptCommands.end(), action) == FKeptCommands.end())
        FKeptCommands.push_back(action);
}

void TFormMain::DoTheKeptCommands()
{
    while (!FKeptCommands.empty() && !Busy() && !FCloseWhenIdle && !FilesComingIn()) {
        TAction* action = FKeptCommands.front();
        FKeptCommands.erase(FKeptCommands.begin());
        // Done as it would be now: a command the files in the list leave greyed does nothing.
        InitControls();
        action->Update();
        if (action->Enabled()) {
            const bool doing = std::exchange(FDoingKeptCommands, true);
            action->Execute();
            FDoingKeptCommands = doing;
        }
    }
}
