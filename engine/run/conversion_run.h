#pragma once

#include "engine/encoder/batch_script.h"
#include "engine/encoder/encoder_command.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kept/run_options.h"
#include "engine/kit/file_dates.h"
#include "engine/progress/abort_control.h"
#include "engine/progress/file_list.h"
#include "engine/progress/input_damage_watch.h"
#include "engine/progress/progress_markup.h"
#include "engine/progress/progress_monitor.h"
#include "engine/progress/run_host.h"
#include "engine/run/input_sound_times.h"
#include "engine/run/output_folders.h"
#include "engine/run/output_naming.h"
#include "engine/run/run_folder.h"
#include "engine/run/unfinished_output.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/work_beside_windows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TInputAnalyses;

// One conversion run: the Convert command converts the files of the rows checked at its start, chooses each
// output, analyses the input, builds the encoder command, runs the encoder once or twice per file while the
// progress window follows it, records failures and at the end restores the windows and carries out the
// after-conversion action. The inputs' analyses are read ahead while earlier files convert; between the
// steps of a file the windows get a turn of the message loop, so they show each file before its encoder
// starts. With BatchOnlyMode set (the Save BAT command) the same road writes the shell
// script BatchScriptFileName instead of starting the encoder.
//
// The run keeps its state itself and keeps the program-wide run state (run_state.h, CurrentFileInfo,
// AppParams.LogDir) in step for the windows that read it.
class TConversionRun
{
public:
    // The builder environment carries what only the main window knows (the resolution item's text, the
    // AAC encoder). A refused setting shows no warning of its own: the row says it was refused and why, as
    // the error log does, and the run goes on with the next file.
    TConversionRun(IRunHost& host, IFileList& files, const EncoderSettings& settings,
                   const RunOptions& options, TBuilderEnvironment environment);
    ~TConversionRun();
    TConversionRun(const TConversionRun&) = delete;
    TConversionRun& operator=(const TConversionRun&) = delete;

    // actConvertExecute: runs the whole road and returns when the run has ended. A file whose encoder cannot
    // be started fails with an error record, and the run goes on with the next.
    void Execute();

    // The program is closing (the system asked it to end): the run stops as after Abort, the encoder gets no
    // more time than the forced stop gives it, and an unfinished output is deleted without asking.
    void AbortForClose();
    // The program ends now, without another turn of the message loop and without returning here (the display
    // is gone): the encoder is stopped, and what the run's end would take goes now: the output being
    // written, the unfinished one, the claims and the run folder.
    void EndAtOnce();
    // The progress window's Abort command while this run is going on.
    TAbortControl& AbortControl() { return FAbort; }
    // The output lines of the current (or last) encoder run.
    const std::vector<std::string>& EncoderOutput() const { return FEncoderOutput; }
    // A file or folder the user gave the program while this run goes on (a drop that waits for the run's
    // end): no output of the run replaces it or a file under it.
    void KeepFromOutputs(const std::string& name) { FRunFiles.AddGiven(name); }

private:
    struct TFileRun; // one input on its way
    // A file the run was given at its start: the row it was checked in, known by the row's id.
    struct TRunInput
    {
        uint64_t RowId = 0;
        int32_t Row = 0; // where the row was at the start
        std::string Input;
    };

    bool StartRun();
    // What the encoder takes (its options, the encoders it has) into the environment, asked beside the
    // windows; false, after a warning naming it, where it lacks a codec chosen, and false when aborted.
    bool AskTheEncoder();
    bool ConvertInput(const TRunInput& input, int32_t fileNo);
    // Shows the text in the status cell of the file's row, wherever the row is now; nothing once it has gone
    // or in a script's run.
    void SetRowStatus(const TFileRun& file, const std::string& text);
    // The folder of the input's output: the input's own, or the folder typed (OutputFolderFor).
    std::string OutputFolderOf(const std::string& input) const;
    // Chooses and claims the output in its folder as the run holds it (folderFd).
    bool ChooseRowOutput(TFileRun& file, int folderFd);
    // The row ends before its encoder starts: an error record with the headline, the row says Error (or the
    // status given).
    void FailBeforeEncoder(TFileRun& file, const std::string& headline,
                           const std::optional<std::string>& status = std::nullopt);
    // The input's analysis into CurrentFileInfo, the windows answering meanwhile; false when the run was
    // aborted meanwhile.
    bool AnalyseInput(const TFileRun& file);
    void RunPasses(TFileRun& file, const TEncoderCommand& command);
    bool RunPass(TFileRun& file, const TEncoderCommand& command, const TEncoderPass& pass,
                 const std::string& workDir);
    // The row's status after a failed pass: the exit code, or the write error the encoder reported.
    std::string FailedPassStatus(const TFileRun& file, int passNo) const;
    // An error record for the file (the headline, then the encoder's output); its output goes when it is
    // this run's (OwnsOutput).
    void RecordFailure(TFileRun& file, const std::string& headline, const std::string& params);
    void AddFileRecord(const TFileRun& file, const std::string& headline, const std::string& params);
    // The last pass ended well: the encoder's single notes are looked for at their ends of the input, and
    // the output is read back and held against the input.
    void JudgeWhatCameOut(TFileRun& file, const TEncoderCommand& command, const std::string& written,
                          std::vector<TLoneNote> loneNotes, const TWhatWasTaken& taken);
    // The encoder read a damaged or cut input to its end, the output came out shorter than the input, or
    // its length could not be read back: the output stays, but the row's status and an error record with
    // the encoder's lines say so.
    void ReportDoubtfulOutput(TFileRun& file);
    // A builder refused a setting for the file: it is not converted; its row and an error record say why.
    void RefuseFile(TFileRun& file, const std::vector<std::string>& warnings);
    // The unfinished file claimed for the output is not left behind when the run ends early at the file (a
    // refused setting, an encoder that cannot be started).
    void RemoveEmptyOutput(TFileRun& file);
    // The pass that finishes the output ended well: the file written gets the output's name, with the input's
    // dates when they are kept.
    void GiveOutputItsName(TFileRun& file);
    // Gives the file the name, or where something stands there now (put there while the file was written),
    // the first free counter; name tells which it got.
    TUnfinishedOutput::TNameResult NameFile(TUnfinishedOutput& file, std::string& name, bool replace);
    void FinishFile(TFileRun& file);
    // No later row writes into the folder: the claims of the outputs made there go, while the run still holds
    // it open as folderFd (it may have been moved since).
    void ReleaseNamedOutputsIn(const TFileIdentity& folder, int folderFd);
    void EndRun();
    // Writes the shell script where its name leads, never over one of the batch's inputs.
    void SaveBatchScript();
    void FinishConversion();
    void AskToDeleteUnfinished();
    // Lets go of the outputs the run still holds (the unfinished one, the claims of those made) and of the
    // run folder.
    void LetGoOfOutputs();
    void AfterConversion();
    // Lets the windows handle what waits in the message queue (what the run has shown among it) and the
    // abort timer tick.
    void TurnMessageLoop();
    // The work (an analysis, a check or a read of a file by the encoder) done beside the windows while they
    // take their turns; an abort ends the encoder it runs at once. Nothing when the run was aborted
    // meanwhile.
    template <typename Result> std::optional<Result> BesideWindows(const std::function<Result()>& work)
    {
        return WorkBesideWindows<Result>(
            work, [this] { TurnMessageLoop(); }, [this] { return IsAborting(); });
    }
    bool IsAborting() const;

    IRunHost& FHost;
    IFileList& FFiles;
    const EncoderSettings FSettings;
    const RunOptions FOptions;
    TBuilderEnvironment FEnvironment;
    TAppStrings FStrings;
    TAbortControl FAbort;
    std::vector<std::string> FEncoderOutput;
    TProgressContext FContext;
    TProgressMonitor FMonitor;
    TRunFolder FRunFolder;

    bool FBatchOnly = false;
    std::string FBatchScriptFileName;
    std::unique_ptr<TBatchScript> FBatch;
    std::unique_ptr<TInputAnalyses> FAnalyses;     // the inputs' analyses, read ahead
    std::unique_ptr<TInputSoundTimes> FSoundTimes; // the inputs' sound times, where copied into AVI
    std::string FEncoderPath;
    std::vector<TRunInput> FInputs; // the files of the rows checked at the start, in their order
    TRunFiles FRunFiles;            // the inputs, the files given meanwhile and the outputs chosen so far
    TOutputFolders FOutputFolders;  // the outputs' folders, known from the start of the run
    int32_t FErrorCount = 0;
    bool FFinished = false;
    TFileRun* FCurrentFile = nullptr; // the file on its way, while ConvertInput runs
    TUnfinishedOutput FUnfinished;    // the aborted file's output, until the question about it
    // The outputs made: their names stay claimed until the run lets go of their folder, so that another copy
    // of the program converting into the same folder meanwhile never replaces one.
    std::vector<TUnfinishedOutput> FNamedOutputs;
    bool FDiscardUnfinished = false; // AbortForClose: the unfinished output goes without a question
};

// The Abort command of the progress window: acts on the run going on, if any.
TAbortControl::TAbortResult AbortConversion();
// The program is closing: AbortForClose of the run going on, if any.
void AbortConversionForClose();
// The program ends now: EndAtOnce of the run going on, if any.
void EndConversionAtOnce();
// Files and folders the user gave the program meanwhile: KeepFromOutputs of the run going on, if any.
void KeepFromConversionOutputs(const std::vector<std::string>& names);
