#include "engine/run/conversion_run.h"

#include "engine/encoder/encoder_capabilities.h"
#include "engine/encoder/lacked_encoders.h"
#include "engine/kit/app_params.h"
#include "engine/kit/file_identity.h"
#include "engine/kit/path_parts.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/media/first_sound_samples.h"
#include "engine/media/input_analyses.h"
#include "engine/media/measured_frame_rate.h"
#include "engine/media/media_info_records.h"
#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/error_records.h"
#include "engine/progress/input_damage_watch.h"
#include "engine/progress/input_open_failure.h"
#include "engine/progress/input_read_error.h"
#include "engine/progress/missing_pictures.h"
#include "engine/progress/run_state.h"
#include "engine/progress/short_output.h"
#include "engine/run/copied_sound_refusal.h"
#include "engine/run/output_refusal.h"
#include "engine/run/output_verdict.h"
#include "engine/tools/console_runner.h"
#include "engine/tools/encoder_log_levels.h"
#include "engine/tools/tool_discovery.h"
#include "platform/system/file_io.h"
#include "platform/system/os_error.h"
#include "support/files.h"
#include "support/system_colors.h"

#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {

TConversionRun* RunningConversion = nullptr;

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string AbsoluteFileName(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    return error ? fileName : absolute.string();
}

constexpr const char* NoFreeNameText = "No free output file name: every counter is taken";
constexpr const char* NamesHeldText =
    "No free output file name: each name tried was claimed by another program as this one claimed it";

// How often a file that is to be named finds the free name it was given taken meanwhile.
constexpr int MaxNamingAttempts = 100;

// Something stands under the name: a file, a folder, a link (even a dangling one).
bool IsNameTaken(const std::string& name)
{
    struct stat status
    {
    };
    return ::lstat(name.c_str(), &status) == 0;
}

// "Refused - Audio codec: COPY (vorbis)": the first line of the first warning, which names the value.
std::string RefusedStatus(const std::string& refused, const std::vector<std::string>& warnings)
{
    const std::string first = warnings.empty() ? "" : warnings.front();
    const std::string value = first.substr(0, first.find('\n'));
    return value.empty() ? refused : refused + " - " + value;
}

// What the script does with a file it finds under an output's name as it runs, its names fixed when it was
// saved: it replaces or skips the file as the run would, and where the run would rename the output instead,
// that conversion fails.
TScriptOutputExists ScriptOutputExists(int32_t outputExists)
{
    switch (outputExists) {
    case oeOverwrite:
        return seReplace;
    case oeSkip:
        return seSkip;
    default:
        return seRefuse;
    }
}

// Points the run at the file on its way for as long as the file's conversion runs.
template <typename File> class TFileOnItsWay
{
public:
    TFileOnItsWay(File*& current, File& file) : FCurrent(current) { FCurrent = &file; }
    ~TFileOnItsWay() { FCurrent = nullptr; }
    TFileOnItsWay(const TFileOnItsWay&) = delete;
    TFileOnItsWay& operator=(const TFileOnItsWay&) = delete;

private:
    File*& FCurrent;
};

} // namespace

struct TConversionRun::TFileRun
{
    explicit TFileRun(const TRunInput& from) : From(from), Input(from.Input) {}

    const TRunInput& From;
    std::string Input;
    std::string Output;
    std::string ResultStatus;
    int ExitCode = 0;
    bool Failed = false;      // an error record was written for the file
    bool PassStarted = false; // the encoder was started for it
    bool StartFailed = false; // an encoder pass could not be started
    bool WriteFailed = false; // the encoder reported that it could not write the output
    // Why, where the file system's own words for the failed write are no help.
    std::optional<TOutputRefusal> WriteRefusal;
    bool ReadFailed = false; // a read of the input failed
    // The headline of the record that says the input was damaged or cut short.
    std::optional<std::string> InputDamage;
    // The headline of the record that says the output's pictures run past the input's.
    std::optional<std::string> Overrun;
    // The headline of the record that says the output's sound plays out of step with its pictures.
    std::optional<std::string> OutOfStep;
    bool Unchecked = false;       // the output's length could not be read back
    bool ReplaceExisting = false; // the existing output is to be overwritten
    // What the encoder writes into until the output is whole.
    TUnfinishedOutput Unfinished;
    std::string LastPassText;
    TFileDates Dates;
    bool DatesRead = false;
};

TConversionRun::TConversionRun(IRunHost& host, IFileList& files, const EncoderSettings& settings,
                               const RunOptions& options, TBuilderEnvironment environment)
    : FHost(host), FFiles(files), FSettings(settings), FOptions(options),
      FEnvironment(std::move(environment)), FStrings(AppStrings ? *AppStrings : TAppStrings()), FAbort(host),
      FMonitor(host, FAbort, FEncoderOutput, FContext, FStrings)
{
    // A refusal goes to the row and the error log: a batch is not held up by a box for each refused file.
    FEnvironment.ShowWarning = nullptr;
    FOutputFolders.OnLettingGo(
        [this](const TFileIdentity& folder, int folderFd) { ReleaseNamedOutputsIn(folder, folderFd); });
}

TConversionRun::~TConversionRun()
{
    if (RunningConversion == this)
        RunningConversion = nullptr;
}

TAbortControl::TAbortResult AbortConversion()
{
    return RunningConversion ? RunningConversion->AbortControl().actAbortExecute()
                             : TAbortControl::arNotRunning;
}

void AbortConversionForClose()
{
    if (RunningConversion)
        RunningConversion->AbortForClose();
}

void EndConversionAtOnce()
{
    if (RunningConversion)
        RunningConversion->EndAtOnce();
}

void KeepFromConversionOutputs(const std::vector<std::string>& names)
{
    if (RunningConversion && ConversionRunning)
        for (const std::string& name : names)
            RunningConversion->KeepFromOutputs(name);
}

void TConversionRun::AbortForClose()
{
    if (!ConversionRunning)
        return;
    FDiscardUnfinished = true;
    FAbort.actAbortExecute();
    // No time-out to wait for: the next output line or quiet moment of the encoder stops it.
    FAbort.tmAbortTimer();
}

void TConversionRun::EndAtOnce()
{
    // The encoder first: it writes no more into what goes.
    EndConsoleAppNow();
    if (FCurrentFile)
        FCurrentFile->Unfinished.Discard();
    LetGoOfOutputs();
}

void TConversionRun::Execute()
{
    RunningConversion = this;
    FFinished = false;
    try {
        bool completed = StartRun();
        int32_t fileNo = 0;
        for (size_t i = 0; completed && i < FInputs.size() && !IsAborting(); ++i) {
            completed = ConvertInput(FInputs[i], ++fileNo);
            FOutputFolders.RowDone(OutputFolderOf(FInputs[i].Input));
        }
        if (completed)
            EndRun();
        else
            FinishConversion(); // an early end
    } catch (...) {
        FinishConversion();
        RunningConversion = nullptr;
        throw;
    }
    RunningConversion = nullptr;
}

bool TConversionRun::IsAborting() const
{
    return AbortRequested || AbortTimeoutElapsed;
}

bool TConversionRun::AskTheEncoder()
{
    struct TAnswers
    {
        TEncoderOptions Options;
        std::set<std::string> Encoders;
    };
    // Beside the windows, which answer meanwhile: Abort ends the asks.
    const std::optional<TAnswers> answers = BesideWindows<TAnswers>([&] {
        return TAnswers{GetEncoderOptions(FEncoderPath), GetEncoderNames(FEncoderPath)};
    });
    if (!answers)
        return false;
    // What is written, run and saved alike, is what this encoder takes; a codec its build lacks is named now.
    FEnvironment.EncoderOptions = answers->Options;
    FEnvironment.AacEncoder = AacEncoderName(answers->Encoders);
    if (const std::optional<std::string> lacked =
            LackedEncoderWarning(FSettings, ChosenCodecs(FSettings, FEnvironment), FEnvironment,
                                 answers->Encoders, FStrings.Main)) {
        FHost.ShowWarning(*lacked);
        return false;
    }
    return true;
}

void TConversionRun::TurnMessageLoop()
{
    FHost.ProcessMessages();
    FAbort.CheckTimer();
}

bool TConversionRun::StartRun()
{
    AbortTimeoutElapsed = false;
    AbortRequested = false;
    AudioOnlyOutput = false;
    TwoPassRun = false;
    CurrentFileNo = 0; // no file yet, while the encoder is asked what it takes
    ConversionRunning = true;
    FBatchOnly = BatchOnlyMode;
    FBatchScriptFileName = BatchScriptFileName;

    ClearErrorLog(FHost.ErrorLog());
    FErrorCount = 0;
    AppParams.KeepFileDates = FOptions.KeepDates;
    FHost.SetErrorWindowCaption(FStrings.Errors.Caption);
    FHost.DisableAll();

    FEncoderPath = GetFFmpegExePath(AppParams);
    if (!FileExists(FEncoderPath)) {
        FHost.ShowWarning(FFmpegMissingText(FStrings.Main.FFmpegNotExists, AppParams));
        return false;
    }

    // The run's files are those checked now, known by their rows' ids: rows that come, go or move meanwhile
    // change nothing of it, nor of its count.
    FInputs.clear();
    for (int32_t row = 0; row < FFiles.RowCount(); ++row)
        if (FFiles.IsChecked(row))
            FInputs.push_back({FFiles.RowId(row), row, AbsoluteFileName(FFiles.FullFileName(row))});
    CheckedCount = static_cast<int32_t>(FInputs.size());
    FContext = {};
    FContext.FileCount = CheckedCount;
    if (CheckedCount == 0)
        return false;

    // The run shows at once that it was taken, before the encoder is asked what it takes: the first asks of a
    // session take seconds on a busy machine.
    FMonitor.ClearWindow();
    FHost.SetAbortCaption(FStrings.Main.Abort);
    if (!FBatchOnly) {
        FHost.ShowProgressWindow();
        FHost.SetStatusMarkup(EscapeMarkup(FStrings.Main.PleaseWait));
    }
    if (!AskTheEncoder()) {
        FHost.SetStatusMarkup(""); // nothing to wait for: aborted, or the encoder lacks a codec chosen
        return false;
    }
    FBatch = std::make_unique<TBatchScript>(FEncoderPath, ScriptOutputExists(FOptions.OutputExists));

    FRunFiles = {};
    std::vector<std::string> inputs;
    for (const TRunInput& input : FInputs) {
        inputs.push_back(input.Input);
        FRunFiles.AddInput(input.Input);
        FOutputFolders.Hold(OutputFolderOf(input.Input));
    }
    FAnalyses = std::make_unique<TInputAnalyses>(FEncoderPath, AppParams.MediaInfoDll, inputs);
    FSoundTimes = std::make_unique<TInputSoundTimes>(
        FEncoderPath, inputs, [this](const std::string& input) { return FAnalyses->Get(input); });

    const bool videoDropped =
        FSettings.OutputFormat == ofMpg ? FSettings.Mpg.DontCopy : FSettings.Avi.DontCopy;
    AudioOnlyOutput = videoDropped && !FSettings.Audio.DontCopy;
    FHost.SetProgressBarVisible(!AudioOnlyOutput);
    FContext.AudioOnly = AudioOnlyOutput;
    FContext.Running = true;
    return true;
}

bool TConversionRun::ConvertInput(const TRunInput& input, int32_t fileNo)
{
    TurnMessageLoop();
    CurrentFileNo = fileNo;
    FContext.FileNo = fileNo;
    if (!FBatchOnly)
        FMonitor.StartFile();

    TFileRun file(input);
    const TFileOnItsWay onItsWay(FCurrentFile, file);
    FHost.SetInputFileText(file.Input);
    FHost.SetStatusColor(clWindowText);
    // A record of this file holds only its own encoder's lines, also when it fails before its encoder starts.
    FEncoderOutput.clear();
    FMonitor.ResetOutput();
    const std::string folder = OutputFolderOf(file.Input);
    file.Output = OutputNameFor(file.Input, FOptions.OutDirIsInDir ? "" : folder, FSettings.OutputFormat);
    int folderFd = -1;
    std::string errorText;
    switch (FOutputFolders.Get(folder, folderFd, errorText)) {
    case TOutputFolders::frNotMade:
        FHost.ShowWarning(PrepareLangStr(FStrings.Main.CantCreateDirectory, folder));
        return false;
    case TOutputFolders::frFailed:
        FailBeforeEncoder(file, errorText);
        return true; // the batch goes on with the next file
    case TOutputFolders::frReady:
        break;
    }
    SetRowStatus(file, FStrings.Main.Converting);
    file.ResultStatus = FStrings.Main.Done;
    if (!ChooseRowOutput(file, folderFd))
        return true; // skipped, or no name left

    FHost.SetProgressPosition(0);
    FHost.SetOutputFileMarkup(OutputFileMarkup(file.Output));
    FHost.ShowMemoText("");
    FHost.SetStatusMarkup(EscapeMarkup(FStrings.Main.PleaseWait));
    FHost.ProcessMessages();

    try {
        if (!AnalyseInput(file)) {
            FinishFile(file); // aborted while the input was analysed
            return true;
        }
        const TEncoderCommand command = BuildEncoderCommand(FEncoderPath, FSettings, CurrentFileInfo,
                                                            file.Input, file.Output, FEnvironment);
        if (command.Refused) {
            RefuseFile(file, command.Warnings);
            return true; // the batch goes on with the next file
        }
        // A codec the file's facts chose (A/52 for sound of six channels).
        if (const std::optional<std::string> lacked = LackedEncoderWarning(
                FSettings, command.Params, FEnvironment, GetEncoderNames(FEncoderPath), FStrings.Main)) {
            RefuseFile(file, {*lacked});
            return true;
        }
        // The check may decode the input's whole sound: the windows answer meanwhile, and an abort ends it.
        const std::optional<std::optional<std::string>> outOfStep =
            BesideWindows<std::optional<std::string>>([&] {
                return CopiedSoundOutOfStep(CurrentFileInfo, command.Params, FSettings.OutputFormat == ofAvi,
                                            file.Input, *FSoundTimes, FStrings.Main);
            });
        if (!outOfStep) {
            FinishFile(file); // aborted while the sound was checked
            return true;
        }
        if (*outOfStep) {
            RefuseFile(file, {**outOfStep});
            return true;
        }
        FBatch->AddFile(fileNo, command);
        TwoPassRun = command.IsTwoPass();
        FContext.TwoPass = TwoPassRun;
        if (!FBatchOnly)
            RunPasses(file, command);
    } catch (...) {
        RemoveEmptyOutput(file);
        throw;
    }
    FinishFile(file);
    return true;
}

void TConversionRun::SetRowStatus(const TFileRun& file, const std::string& text)
{
    if (FBatchOnly)
        return;
    const TRunInput& input = file.From;
    const int32_t row = input.Row < FFiles.RowCount() && FFiles.RowId(input.Row) == input.RowId
                            ? input.Row
                            : FFiles.RowOfId(input.RowId);
    if (row >= 0)
        FFiles.SetStatus(row, text);
}

std::string TConversionRun::OutputFolderOf(const std::string& input) const
{
    // One spelling of the folder for its creation, the output's name and every text; a relative folder
    // counts from the input's folder, whatever the current folder is.
    const std::string inputFolder = FolderPart(input);
    return FOptions.OutDirIsInDir ? inputFolder : OutputFolderFor(FOptions.OutDir, inputFolder);
}

bool TConversionRun::ChooseRowOutput(TFileRun& file, int folderFd)
{
    // The run folder first: it notes what the claim makes beside the output.
    std::string errorText;
    if (!FBatchOnly && FRunFolder.Get(errorText).empty()) {
        FailBeforeEncoder(file, errorText);
        return false;
    }
    // A script writes its outputs later, when it runs: nothing is claimed for it now.
    TOutputChoice choice = ChooseOutput(file.Output, FOptions.OutputExists, FRunFiles, !FBatchOnly, folderFd);
    file.Output = choice.FileName;
    file.Unfinished = std::move(choice.Unfinished);
    if (file.Unfinished.Claimed())
        file.Unfinished.NoteIn(FRunFolder);
    file.ReplaceExisting = choice.Decision == odOverwritten;
    // A later input of the run must not get this output, whether it is made now or when the script runs.
    if (choice.Decision == odNew || choice.Decision == odRenamed || choice.Decision == odOverwritten)
        FRunFiles.AddOutput(file.Output);
    switch (choice.Decision) {
    case odNew:
        return true;
    case odRenamed:
        file.ResultStatus = FStrings.Main.OK_Renamed;
        return true;
    case odOverwritten:
        file.ResultStatus = FStrings.Main.OK_Overwritten;
        return true;
    case odNoFreeName:
    case odNamesHeld:
        FailBeforeEncoder(file, choice.Decision == odNoFreeName ? NoFreeNameText : NamesHeldText);
        return false;
    case odFailed:
        if (const auto refusal = RefusedName(file.Output, FStrings.Main)) {
            FailBeforeEncoder(file, refusal->Headline, refusal->Status);
        } else if (file.Unfinished.Error() != 0) {
            const TOutputRefusal refused = RefusedOutput(file.Output, file.Unfinished.Error(), FStrings.Main);
            FailBeforeEncoder(file, refused.Headline, refused.Status);
        } else {
            FailBeforeEncoder(file, file.Unfinished.ErrorText());
        }
        return false;
    case odSkipped:
        file.ResultStatus = FStrings.Main.Skipped;
        FHost.SetOutputFileMarkup(SkippedOutputMarkup(file.Output));
        break;
    }
    SetRowStatus(file, file.ResultStatus);
    FHost.SetStatusMarkup(EscapeMarkup(file.ResultStatus));
    return false;
}

void TConversionRun::FailBeforeEncoder(TFileRun& file, const std::string& headline,
                                       const std::optional<std::string>& status)
{
    RecordFailure(file, headline, "");
    file.ResultStatus = status.value_or(FStrings.Main.Error);
    FHost.SetStatusColor(AppParams.ColorError);
    SetRowStatus(file, file.ResultStatus);
    FHost.SetStatusMarkup(EscapeMarkup(file.ResultStatus));
}

bool TConversionRun::AnalyseInput(const TFileRun& file)
{
    ClearVideoFileInfo(CurrentFileInfo);
    // The analysis may read much of the file (a clock that jumps, pictures of no stated rate): the windows
    // answer meanwhile, and an abort ends it.
    std::optional<TVideoFileInfo> info = BesideWindows<TVideoFileInfo>([&] {
        TVideoFileInfo read = FAnalyses->Get(file.Input);
        MeasurePictureRates(file.Input, FEncoderPath, read);
        // Sound the encoder lays from its first samples: where they belong, where they are stamped elsewhere.
        if (FSettings.Audio.Codec != ItemIndex::AudioCodecCopy)
            read.AudioStreams[0].FirstSamplesLate = FirstSoundSamplesLate(file.Input, read, FEncoderPath);
        return read;
    });
    if (!info)
        return false;
    CurrentFileInfo = std::move(*info);
    TurnMessageLoop(); // the windows show the file before its encoder starts
    FContext.TotalFrames = CurrentFileInfo.VideoStreams[0].Frames;
    FContext.DurationMs = CurrentFileInfo.Duration;
    FContext.HasVideo = CurrentFileInfo.NumberOfVideoStreams > 0;
    return true;
}

void TConversionRun::RunPasses(TFileRun& file, const TEncoderCommand& command)
{
    if (!command.IsTwoPass()) {
        CurrentPass = 0;
        FContext.Pass = 0;
        if (!RunPass(file, command, command.Passes.front(), "")) {
            file.ResultStatus = FailedPassStatus(file, 0);
            if (AppParams.ScrollProgressToBottom)
                FHost.ScrollMemoToBottom();
        }
        return;
    }

    std::string errorText;
    const std::string logDir = FRunFolder.Get(errorText);
    if (logDir.empty()) {
        RecordFailure(file, errorText, "");
        file.ResultStatus = FStrings.Main.Error;
        return;
    }
    AppParams.LogDir = logDir;
    for (const TEncoderPass& pass : command.Passes) {
        CurrentPass = pass.PassNo;
        FContext.Pass = pass.PassNo;
        if (IsAborting())
            return;
        // The second pass reads the first pass's logs: a folder made anew would hold none.
        if (FRunFolder.Current() != logDir) {
            RecordFailure(file, "The temporary folder \"" + logDir + "\" was removed during the first pass",
                          command.PassText(pass));
            file.ResultStatus = FStrings.Main.Error;
            return;
        }
        if (!RunPass(file, command, pass, logDir)) {
            file.ResultStatus = FailedPassStatus(file, pass.PassNo);
            return;
        }
    }
}

bool TConversionRun::RunPass(TFileRun& file, const TEncoderCommand& command, const TEncoderPass& pass,
                             const std::string& workDir)
{
    FEncoderOutput.clear();
    FMonitor.ResetOutput();
    if (AppParams.KeepFileDates)
        file.DatesRead = ReadFileDates(file.Input, file.Dates);
    if (IsAborting())
        return true;

    file.LastPassText = command.PassText(pass);
    // The encoder writes through a name in the run folder that leads to the file this program holds, never
    // through a name in the output's folder, which another program may have put anything under.
    std::string errorText;
    const std::string written =
        FRunFolder.Get(errorText).empty()
            ? ""
            : FRunFolder.LinkToDescriptor(file.Unfinished.Descriptor(), NamePart(file.Output), errorText);
    if (written.empty()) {
        file.StartFailed = true;
        RecordFailure(file, errorText, file.LastPassText);
        return false;
    }
    file.PassStarted = true;
    FAbort.BeginEncoderRun();
    // The lines are looked at as they come: the monitor may fold lines of the list.
    TConsoleObserver observer = FMonitor.Observer();
    TInputDamageWatch damage(file.Input, written, CurrentFileInfo.Demuxer);
    TInputReadWatch reading(file.Input);
    TInputOpenWatch opening(file.Input);
    // The verbose lines are read, not shown nor kept, nor the untagged lines that follow one: the rest of an
    // overlong line, the note that it came again.
    bool dropping = false;
    observer.OnRawLine = [&](std::string& line) {
        TTaggedLine tagged = ReadLogLevel(line);
        dropping = tagged.Level == TLogLevel::Verbose || (dropping && tagged.Level == TLogLevel::Unknown);
        if (!dropping || tagged.Level == TLogLevel::Verbose)
            damage.ReadLine(tagged);
        line = std::move(tagged.Text);
        return !dropping;
    };
    observer.OnLine = [&](int processId, const std::string& line) {
        file.WriteFailed = file.WriteFailed || IsEncoderWriteError(line, file.Input, written);
        reading.ReadLine(line);
        opening.ReadLine(line);
        if (FMonitor.Observer().OnLine)
            FMonitor.Observer().OnLine(processId, line);
    };
    try {
        file.ExitCode = RunConsoleApp(FEncoderPath, command.ArgumentsWritingTo(pass, written),
                                      &FEncoderOutput, &observer, workDir, {file.Unfinished.Descriptor()});
    } catch (const EOSError& error) {
        file.StartFailed = true;
        RecordFailure(file, std::string("The encoder could not be started: ") + error.what(),
                      file.LastPassText);
        return false;
    }
    // What the encoder wrote of an input it could not read is no verdict on the input.
    if (const std::optional<std::string> failure = IsAborting() ? std::nullopt : reading.Failure()) {
        file.ReadFailed = true;
        RecordFailure(file, "Read error: the input could not be read: " + *failure, file.LastPassText);
        return false;
    }
    if (!file.InputDamage && damage.Damaged())
        file.InputDamage = "Damaged input: the encoder reports the input as damaged or cut short";
    if (!file.InputDamage && file.ExitCode == 0 && &pass == &command.Passes.back())
        file.InputDamage =
            MissingPictures(file.Input, CurrentFileInfo, command.Params, damage.PicturesTaken());
    if (file.ExitCode == 0 && !file.WriteFailed) {
        if (&pass == &command.Passes.back() && !IsAborting())
            JudgeWhatCameOut(file, command, written, damage.LoneNotes(), damage.Taken());
        return true;
    }
    std::string headline = file.ExitCode == 0 ? "Write error: the encoder could not write the output file"
                                              : ExitCodeHeadline(file.ExitCode);
    // The encoder's line that says why it could not open the input is left out of the cleaned output.
    if (file.ExitCode != 0 && opening.Failure())
        headline = "Unreadable input: the encoder could not open it: " + *opening.Failure() + "\n" + headline;
    // The encoder's words name the file in the run folder it wrote through, not the output and its disk.
    if (!IsAborting())
        file.WriteRefusal = RefusedWrite(file.Unfinished.Descriptor(), file.Output, FStrings.Main);
    RecordFailure(file,
                  file.WriteRefusal
                      ? file.WriteRefusal->Headline + (file.ExitCode == 0 ? "" : "\n" + headline)
                      : headline,
                  file.LastPassText);
    return false;
}

void TConversionRun::JudgeWhatCameOut(TFileRun& file, const TEncoderCommand& command,
                                      const std::string& written, std::vector<TLoneNote> loneNotes,
                                      const TWhatWasTaken& taken)
{
    TFinishedOutput output{
        CurrentFileInfo,
        command.Params,
        file.Input,
        written,
        file.Unfinished.Descriptor(),
        FSettings.OutputFormat == ofMpg,
        std::move(loneNotes),
        taken,
        CurrentFileInfo.NumberOfAudioStreams > 0
            ? FSoundTimes->Kept(file.Input, ConvertedAudio(CurrentFileInfo, command.Params).StreamIndex)
            : std::nullopt};
    if (file.InputDamage)
        output.LoneNotes.clear();
    // Reading a long output back takes seconds: the windows get their turns meanwhile, and an abort ends it.
    const std::optional<TOutputVerdict> judged = BesideWindows<TOutputVerdict>(
        [&] { return JudgeFinishedOutput(output, FEncoderPath, AppParams.MediaInfoDll); });
    if (!judged)
        return; // aborted: the verdict is not needed
    const TOutputVerdict& verdict = *judged;
    if (!file.InputDamage)
        file.InputDamage = verdict.Damage;
    file.Overrun = verdict.Overrun;
    file.OutOfStep = verdict.OutOfStep;
    file.Unchecked = verdict.Unchecked;
}

std::string TConversionRun::FailedPassStatus(const TFileRun& file, int passNo) const
{
    if (file.StartFailed)
        return FStrings.Main.Error;
    if (file.ReadFailed)
        return FStrings.Main.Error + " - " + FStrings.Main.InputNotRead;
    if (file.WriteRefusal)
        return file.WriteRefusal->Status;
    if (file.ExitCode == 0 && file.WriteFailed)
        return FStrings.Main.Error + " (write error)";
    if (file.ExitCode == DecodingErrorsExitCode)
        return FStrings.Main.Error + " - " + FStrings.Main.InputDamaged;
    const std::string code = std::to_string(file.ExitCode);
    return FStrings.Main.Error + (passNo == 2 ? " = " + code : " (" + code + ")");
}

void TConversionRun::RecordFailure(TFileRun& file, const std::string& headline, const std::string& params)
{
    AddFileRecord(file, headline, params);
    file.Failed = true;
    file.Unfinished.Discard();
}

void TConversionRun::AddFileRecord(const TFileRun& file, const std::string& headline,
                                   const std::string& params)
{
    ErrorCount = ++FErrorCount;
    FMonitor.ShowOutput();
    const std::string output = JoinLines(FEncoderOutput);
    AddErrorRecord(FHost.ErrorLog(), output.empty() ? headline : headline + "\n" + output, file.Input,
                   file.Output, FErrorCount, params);
}

void TConversionRun::ReportDoubtfulOutput(TFileRun& file)
{
    // The headline, the status instead of Done, and what a renamed or overwritten output's status adds.
    struct TDoubt
    {
        std::string Headline, Done, Added;
    };
    const TMainModuleStrings& texts = FStrings.Main;
    TDoubt doubt{UncheckedOutputText, texts.DoneNotChecked, texts.NotChecked};
    if (file.InputDamage)
        doubt = {*file.InputDamage, texts.DoneDamagedInput, texts.InputDamaged};
    else if (file.Overrun)
        doubt = {*file.Overrun, texts.DoneLongOutput, texts.LongOutput};
    else if (file.OutOfStep)
        doubt = {*file.OutOfStep, texts.DoneSoundOutOfStep, texts.SoundOutOfStep};
    AddFileRecord(file, doubt.Headline, file.LastPassText);
    // A renamed or overwritten output says so still.
    if (file.ResultStatus == texts.Done)
        file.ResultStatus = doubt.Done;
    else
        file.ResultStatus += " - " + doubt.Added;
}

void TConversionRun::RefuseFile(TFileRun& file, const std::vector<std::string>& warnings)
{
    RemoveEmptyOutput(file);
    AddFileRecord(file, FStrings.Main.Refused + ": " + JoinLines(warnings), "");
    file.Failed = true;
    file.ResultStatus = RefusedStatus(FStrings.Main.Refused, warnings);
    FHost.SetStatusColor(AppParams.ColorError);
    FHost.SetStatusMarkup("<b>" + EscapeMarkup(file.ResultStatus) + "</b>");
    SetRowStatus(file, file.ResultStatus);
}

void TConversionRun::RemoveEmptyOutput(TFileRun& file)
{
    file.Unfinished.Discard();
}

void TConversionRun::GiveOutputItsName(TFileRun& file)
{
    if (AppParams.KeepFileDates && file.DatesRead)
        file.Unfinished.SetDates(file.Dates);
    // A file given to the program since the output was chosen (a drop waiting for the run's end) is not
    // written over: the output takes a free name instead.
    const std::optional<TFileIdentity> there =
        file.ReplaceExisting ? GetFileIdentity(file.Output) : std::nullopt;
    const bool replace = file.ReplaceExisting && !(there && FRunFiles.IsInput(file.Output, *there));
    std::string name = file.Output;
    const TUnfinishedOutput::TNameResult named = NameFile(file.Unfinished, name, replace);
    if (named != TUnfinishedOutput::nrNamed) {
        RecordFailure(file,
                      named == TUnfinishedOutput::nrTaken ? NoFreeNameText : file.Unfinished.ErrorText(),
                      file.LastPassText);
        file.ResultStatus = FStrings.Main.Error;
        return;
    }
    // A later input's output never replaces this one, under whatever spelling it is asked for.
    FRunFiles.AddMadeOutput(name, file.Unfinished.NamedFile());
    if (name != file.Output) {
        file.Output = name;
        FRunFiles.AddOutput(name);
        file.ResultStatus = FStrings.Main.OK_Renamed;
        FHost.SetOutputFileMarkup(OutputFileMarkup(name));
    }
}

TUnfinishedOutput::TNameResult TConversionRun::NameFile(TUnfinishedOutput& file, std::string& name,
                                                        bool replace)
{
    TUnfinishedOutput::TNameResult named = file.GiveName(name, replace);
    for (int attempt = 0; named == TUnfinishedOutput::nrTaken && attempt < MaxNamingAttempts; ++attempt) {
        name = FreeOutputName(file.Output(), FRunFiles);
        if (name.empty())
            break;
        named = file.GiveName(name, false);
    }
    return named;
}

void TConversionRun::FinishFile(TFileRun& file)
{
    const bool aborting = IsAborting();
    if (!aborting && file.PassStarted && !file.Failed && file.Unfinished.IsEmpty()) {
        const std::optional<TOutputRefusal> unseen = UnseenOutput(file.Output, FEncoderOutput, FStrings.Main);
        RecordFailure(file,
                      unseen ? unseen->Headline
                             : "Empty output: the encoder ended without error but wrote nothing",
                      file.LastPassText);
        file.ResultStatus = unseen ? unseen->Status : FStrings.Main.Error + " (empty output)";
    }
    if (!aborting && file.PassStarted && !file.Failed)
        GiveOutputItsName(file);
    const bool damaged =
        !aborting && !file.Failed && (file.InputDamage || file.Overrun || file.OutOfStep || file.Unchecked);
    if (damaged)
        ReportDoubtfulOutput(file);
    if (aborting)
        file.ResultStatus = FStrings.Main.Aborted;
    else
        FHost.SetProgressPosition(100);
    const bool succeeded = !aborting && !file.Failed && !damaged;
    FHost.SetStatusColor(succeeded ? AppParams.ColorOK : AppParams.ColorError);
    FHost.SetStatusMarkup("<b>" + EscapeMarkup(file.ResultStatus) + "</b>");
    SetRowStatus(file, file.ResultStatus);
    if (aborting && file.PassStarted)
        FUnfinished = std::move(file.Unfinished); // for the question at the end of the run
    else if (file.Unfinished.NamedFile())
        FNamedOutputs.push_back(std::move(file.Unfinished)); // claimed while the run goes on
    else
        file.Unfinished.Discard(); // a claim nothing was written to
}

void TConversionRun::ReleaseNamedOutputsIn(const TFileIdentity& folder, int folderFd)
{
    std::erase_if(FNamedOutputs, [&](TUnfinishedOutput& output) {
        if (output.FolderIdentity() != folder)
            return false;
        output.Discard(folderFd);
        return true;
    });
}

void TConversionRun::EndRun()
{
    // The flags as the run saw them: the clean-up clears them.
    const bool abortWasRequested = IsAborting();
    const bool abortTimeoutElapsed = AbortTimeoutElapsed;
    FBatch->Finish();
    if (FBatchOnly)
        SaveBatchScript();
    FHost.SetAbortCaption(FStrings.Main.Close);
    FinishConversion();
    if (FErrorCount > 0) {
        if (!abortTimeoutElapsed)
            FHost.ShowErrorWindow();
        FHost.SetErrorWindowCaption(FStrings.Main.Errors + " (" + std::to_string(FErrorCount) + ")");
    }
    if (!FBatchOnly && CheckedCount > 0 && !abortWasRequested && FErrorCount == 0)
        AfterConversion();
}

void TConversionRun::SaveBatchScript()
{
    // The name may be a link to one of the inputs, which the user was asked to replace under the link's name.
    const std::string target = ReplacedFileName(FBatchScriptFileName);
    const std::optional<TFileIdentity> there = GetFileIdentity(target);
    if (there && FRunFiles.IsInput(target, *there)) {
        FHost.ShowError(target == FBatchScriptFileName
                            ? "The script is not saved: \"" + target + "\" is one of the batch's input files"
                            : "The script is not saved: \"" + FBatchScriptFileName + "\" leads to \"" +
                                  target + "\", one of the batch's input files");
        return;
    }
    std::string errorText;
    if (!FBatch->SaveToFile(FBatchScriptFileName, errorText))
        FHost.ShowError(errorText);
}

void TConversionRun::AfterConversion()
{
    if (FOptions.AfterConversion == acCloseProgram) {
        FHost.CloseMainWindow();
    } else if (FOptions.AfterConversion == acShutDown) {
        // A refused request leaves the program open with the reason: the user would come back to find the
        // computer on and the program gone.
        std::string failure;
        if (FHost.PowerOff(failure))
            FHost.CloseMainWindow();
        else
            FHost.ShowError(PrepareLangStr(FStrings.Main.CannotPowerOff, failure));
    }
}

void TConversionRun::FinishConversion()
{
    if (FFinished)
        return;
    FFinished = true;
    FMonitor.ShowOutput();
    if (AppParams.ScrollProgressToBottom)
        FHost.ScrollMemoToBottom();
    FBatch.reset();
    FSoundTimes.reset();
    FAnalyses.reset();
    ConversionRunning = false;
    FContext.Running = false;
    FHost.EnableAll();
    FHost.SetApplicationTitle(std::string(AppTitle));
    FHost.SetProgressCaption(FStrings.Progress.Caption);
    if (IsAborting())
        AskToDeleteUnfinished();
    LetGoOfOutputs();
    FAbort.EndRun();
    FHost.ConversionFinished();
}

void TConversionRun::LetGoOfOutputs()
{
    FUnfinished.Discard();
    // Their claims are looked for in their folders as the run holds them, wherever these are now.
    for (TUnfinishedOutput& output : FNamedOutputs)
        output.Discard(FOutputFolders.HeldFolder(output.FolderIdentity()));
    FNamedOutputs.clear();
    FOutputFolders.Clear(); // after the claims
    // After the question and the claims: until then the run folder notes them.
    FRunFolder.Remove();
}

void TConversionRun::AskToDeleteUnfinished()
{
    // Only an output the encoder was started on in this run.
    if (!FUnfinished.Claimed())
        return;
    // Kept, the partial file never replaces a file that is there: it gets a name of its own then.
    const std::string& output = FUnfinished.Output();
    std::string kept = IsNameTaken(output) ? FreeOutputName(output, FRunFiles) : output;
    if (kept.empty())
        kept = output;
    // Only the user's No keeps it. The program closing for the system asks no one, and a question it ended as
    // it closed is no answer: either way nothing half-made is left, as when the signal comes during the
    // encode. A file that cannot be deleted then keeps its note, for the next start to delete.
    const TAnswer answer = FDiscardUnfinished
                               ? TAnswer::None
                               : FHost.AskYesNo(PrepareLangStr(FStrings.Main.DeleteUnfinished, kept));
    if (answer != TAnswer::No) {
        if (!FUnfinished.Discard() && answer == TAnswer::Yes)
            FHost.ShowError(PrepareLangStr(FStrings.Main.CannotDeleteFile, ClaimName(output)));
    } else if (const auto named = NameFile(FUnfinished, kept, false); named != TUnfinishedOutput::nrNamed) {
        FHost.ShowError(named == TUnfinishedOutput::nrTaken ? NoFreeNameText : FUnfinished.ErrorText());
    }
}
