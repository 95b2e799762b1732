/*
 * Builds a read-only memo window and fills it with the encoder command line for a file. An update
 * empties the memo, then either builds the text at once or hands FRead a pair of steps: work
 * gathers the encoder's facts and the file's media, and show turns them into text. Showing,
 * updating and language changes share SetLang for the caption, and hiding the window drops the
 * pending read.
 */
#include "app/text_windows/form_cmd_line.h"

#include "app/kit/secondary_window_parts.h"
#include "app/text_windows/command_line_preview.h"
#include "controls/pack/inputs/memo_ex.h"
#include "engine/encoder/encoder_capabilities.h"
#include "engine/kit/app_params.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/windows/actions.h"

#include <memory>

namespace {

constexpr TColor CmdLineWindowColor = 0xD8D8D8; // RGB 216, 216, 216
constexpr int CmdLineMemoMargin = 5;

} // namespace

TFormCmdLine::TFormCmdLine(TComponent* owner, const TWindowLooks& looks) : TForm(owner)
{
    SetUpSecondaryWindow(*this, 762, 170, 500, 150);
    SetColor(CmdLineWindowColor);
    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));

    me = new TKvpMemoEx(this);
    me->SetParent(this);
    // The window's one text, named by the window to a reader.
    me->SetAccessibleLabel(this);
    me->Margins()->SetBounds(CmdLineMemoMargin, CmdLineMemoMargin, CmdLineMemoMargin, CmdLineMemoMargin);
    me->SetAlignWithMargins(true);
    me->SetAlign(alClient);
    me->SetReadOnly(true);
    me->SetScrollBars(ssVertical);
    me->SetWordWrap(true);
    SetMonospaceFont(*me, looks.MonospaceFont);
    SetLang();
}

// askEncoder keeps its default of false here, so the caller's environment is used as given.
// Without a file the text is already in the memo when the window appears.
void TFormCmdLine::ShowCommandLine(IRunHost& host, const std::optional<std::string>& inputFile,
                                   const EncoderSettings& settings, const TBuilderEnvironment& environment)
{
    UpdateCommandLine(host, inputFile, settings, environment);
    Show();
}

void TFormCmdLine::UpdateCommandLine(IRunHost& host, const std::optional<std::string>& inputFile,
                                     const EncoderSettings& settings, const TBuilderEnvironment& environment,
                                     bool askEncoder)
{
    SetLang();
    // Emptied before the read starts, so that the previous file's command line does not stand
    // there as if it were the new one's.
    me->Lines()->Clear();
    const std::string encoder = GetFFmpegExePath(AppParams);
    // Kept from an earlier ask, the encoder's lists are taken at once; else it is asked beside the window.
    const bool askAside = askEncoder && !EncoderListsKept(encoder);
    TBuilderEnvironment facts = environment;
    if (askEncoder && !askAside)
        AddEncoderFacts(facts, encoder);
    // Nothing slow is left to do, so the text is built here. The drop comes first: a read still
    // under way for an earlier file would otherwise put its command line over this one.
    if (!inputFile && !askAside) {
        FRead.Drop();
        ShowText(BuildCommandLinePreview(host, std::nullopt, TVideoFileInfo{}, settings, facts, encoder));
        return;
    }
    // The settings and tools as they are now: the command line is theirs, whatever changes while the file is
    // read.
    struct TRead
    {
        TVideoFileInfo Media;
        TBuilderEnvironment Environment;
    };
    // Both steps hold this record: work fills it and show reads it afterwards. Media stays empty
    // when there is no file and only the encoder is asked.
    const auto read = std::make_shared<TRead>(TRead{{}, std::move(facts)});
    // Everything is captured by value, the library path included, so the work does not read
    // AppParams while the windows' thread may change it.
    const auto work = [read, inputFile, encoder, askAside, library = AppParams.MediaInfoDll] {
        if (askAside)
            AddEncoderFacts(read->Environment, encoder);
        if (inputFile)
            read->Media = GetFFmpegFileInfo(*inputFile, encoder, library);
    };
    // this and host are held by plain address, so both must still exist when the step runs;
    // settings is a copy.
    const auto show = [this, &host, read, inputFile, settings, encoder] {
        ShowText(BuildCommandLinePreview(host, inputFile, read->Media, settings, read->Environment, encoder));
    };
    FRead.Start(work, show);
}

void TFormCmdLine::ShowText(const std::string& text)
{
    me->Lines()->Clear();
    me->Lines()->SetText(text);
}

void TFormCmdLine::DoHide()
{
    FRead.Drop();
    TForm::DoHide();
}

std::string TFormCmdLine::CommandLineText() const
{
    return me->Lines()->Text();
}

void TFormCmdLine::SetLang()
{
    SetCaption(AppStrings->Main.CommandLineInfo);
}

void TFormCmdLine::actEscExecute(TObject*)
{
    Close();
}
