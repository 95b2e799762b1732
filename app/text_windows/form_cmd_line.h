#pragma once

#include "app/kit/latest_work.h"
#include "engine/encoder/parameter_builders.h"
#include "engine/forms/window_looks.h"
#include "engine/kept/encoder_settings.h"
#include "platform/gui/forms/forms.h"

#include <optional>
#include <string>

class IRunHost;
class TAction;
class TActionList;
class TKvpMemoEx;

// The command line window: the encoder command line the current settings would run for the selected file,
// in the monospace font, read-only. Created once at start by the main window (its owner); the main
// window's preview command fills it and shows it, and the file list's row changes fill it while it is shown.
//
// The encoder's read of the file, which may take seconds over a file on a slow share, is made beside the
// windows' thread, and so are its first answers on what it takes: the window shows at once with its memo
// emptied, the windows answer meanwhile, and the command line follows once the read has ended. A preview
// asked later (the next row) supersedes the read under way, and hiding the window ends it: its encoder is
// ended at once, and what it gives is never shown.
class TFormCmdLine : public TForm
{
public:
    TFormCmdLine(TComponent* owner, const TWindowLooks& looks);

    // The preview: the caption set, the memo emptied and the window shown, with the keyboard; the command
    // line the settings give for inputFile (nullopt when no row is selected: at once) follows in the memo
    // once the file has been read. The host, which outlives the window, shows the builders' warnings.
    void ShowCommandLine(IRunHost& host, const std::optional<std::string>& inputFile,
                         const EncoderSettings& settings, const TBuilderEnvironment& environment);
    // The same preview in the window as it stands, shown or hidden, the keyboard left where it is. With
    // askEncoder, the environment's facts of the encoder (AddEncoderFacts) are the encoder's own: asked
    // beside the windows' thread too the first time, when the encoder has not listed what it takes yet.
    void UpdateCommandLine(IRunHost& host, const std::optional<std::string>& inputFile,
                           const EncoderSettings& settings, const TBuilderEnvironment& environment,
                           bool askEncoder = false);
    // A read of the file is under way whose command line is still to be shown.
    bool Reading() const { return FRead.Running(); }
    // The memo's text, every line followed by a line break.
    std::string CommandLineText() const;

    // The caption from the string table (after a language change too); the font stays.
    void SetLang();
    void actEscExecute(TObject* sender);

    TKvpMemoEx* Memo() const { return me; }

protected:
    void DoHide() override;

private:
    void ShowText(const std::string& text);

    TKvpMemoEx* me = nullptr;
    TActionList* Actions = nullptr;
    TAction* actEsc = nullptr;
    TLatestWork FRead; // the encoder's read of the file whose command line is to be shown
};
