// The progress window's life: creation, texts, settings, the Abort and close commands and the end of a
// run.

#include "engine/forms/form_progress.h"

#include "controls/edits/boxes/progress_bar.h"
#include "controls/edits/markup/markup_label.h"
#include "controls/memo/ready/vez_memo.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/forms/window_routines.h"
#include "engine/kept/settings_file.h"
#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"

TFormProgress::TFormProgress(TCustomForm* owner, const TWindowLooks& looks, TProgressWindowServices services)
    : TForm(owner), FServices(std::move(services))
{
    // The order matters: the later calls dereference the controls built here, and SetLang comes
    // last so that the texts are fitted into the size the settings restored.
    BuildControls(looks);
    PrepareControls();
    LoadSettings(AppParams.IniName);
    SetLang(AppStrings ? *AppStrings : TAppStrings());
}

void TFormProgress::SetLang(const TAppStrings& strings)
{
    const TProgressModuleStrings& texts = strings.Progress;
    // A run's caption shows its progress until the run sets it again.
    if (!ConversionRunning)
        SetCaption(texts.Caption);
    SetCtrlText(*lblEncoderOutput, texts.lblEncoderOutput);
    SetCtrlText(*lblStatusDesc, texts.lblStatus);
    SetCtrlText(*lblInputFileDesc, texts.lblInputFile);
    SetCtrlText(*lblOutputFileDesc, texts.lblOutputFile);
    SetCtrlText(*lblProgress, texts.lblProgress);
    SetCtrlText(*chHideEncoderOutput, texts.chHideEncoderOutput);
    SetCtrlText(*chCloseAfterConversion, texts.chCloseAfterConversion);
    FCloseCaption = strings.Main.Close;
    SetCtrlText(*actAbort, ConversionRunning ? texts.btnAbort : FCloseCaption, false);
    // Room is measured from the captions, so this follows the last of them.
    MakeRoomForTexts();
}

void TFormProgress::LoadSettings(const std::string& iniName)
{
    // Starts from the window's present state, so that a key the file lacks sets a control to what
    // it already has.
    ProgressWindowLayout layout = Layout();
    if (!LoadProgressSettings(iniName, layout, AppParams))
        return;
    chHideEncoderOutput->SetChecked(layout.DontShowEncoderOutput);
    chCloseAfterConversion->SetChecked(layout.CloseAfterConversion);
    if (layout.Place) {
        // BuildControls asked for centring on the owner, which would override the stored place
        // when the window shows.
        SetPosition(poDesigned);
        // Lets Layout() give the place back even if the window is never shown in this session.
        FHasPlace = true;
    }
    // Without a stored place, Left and Top pass through unchanged and only the size is applied.
    const WindowPlace place = layout.Place.value_or(WindowPlace{Left(), Top()});
    SetBounds(place.Left, place.Top, layout.Width, layout.Height);
    MakeFullyVisible(); // a stored size larger than the screen, a place off every monitor
}

ProgressWindowLayout TFormProgress::Layout() const
{
    ProgressWindowLayout layout;
    // Before the first show the coordinates are not yet a real place; leaving Place empty keeps
    // the next start centred.
    if (FHasPlace)
        layout.Place = WindowPlace{Left(), Top()};
    layout.Width = Width();
    layout.Height = Height();
    layout.DontShowEncoderOutput = chHideEncoderOutput->Checked();
    layout.CloseAfterConversion = chCloseAfterConversion->Checked();
    return layout;
}

void TFormProgress::actAbortExecute()
{
    // The result of the request decides, not ConversionRunning: during a run the window stays open
    // to show how it ends.
    if (AbortConversion() == TAbortControl::arNotRunning)
        Close();
}

void TFormProgress::actF8Execute()
{
    // Unlike the Abort command, the key does nothing during a run, so a stray Esc cannot stop a
    // conversion.
    if (!ConversionRunning)
        Close();
}

void TFormProgress::DoClose(TCloseAction& action)
{
    if (ConversionRunning)
        AbortConversion();
    TForm::DoClose(action);
}

void TFormProgress::DoShow()
{
    // From here on Layout() reports the position, since the window has now had one on screen.
    FHasPlace = true;
    TForm::DoShow();
}

void TFormProgress::ConversionFinished()
{
    if (!chCloseAfterConversion->Checked())
        return;
    // A minimised main window is restored while the window hides and minimised again, so that it stays
    // minimised with its owned window hidden.
    const bool minimized = MainWindowMinimized();
    if (minimized)
        SetMainWindowMinimized(false);
    Hide();
    // Relies on the state read before the restore; asking again here would find the main window no
    // longer minimised.
    if (minimized)
        SetMainWindowMinimized(true);
}

bool TFormProgress::MainWindowMinimized() const
{
    if (FServices.IsMainWindowMinimized)
        return FServices.IsMainWindowMinimized();
    // A null owner, or one that is not a form, makes the cast null and counts as not minimised.
    const auto* main = dynamic_cast<const TCustomForm*>(Owner());
    return main && main->WindowState() == wsMinimized;
}

void TFormProgress::SetMainWindowMinimized(bool minimized)
{
    // Each service is tested by itself, so one may be supplied while the other falls back to the
    // owner; with neither, nothing happens.
    if (FServices.SetMainWindowMinimized) {
        FServices.SetMainWindowMinimized(minimized);
    } else if (auto* main = dynamic_cast<TCustomForm*>(Owner())) {
        main->SetWindowState(minimized ? wsMinimized : wsNormal);
    }
}
