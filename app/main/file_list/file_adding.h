#pragma once

#include "app/model/files_not_added.h"
#include "engine/kit/app_params.h"
#include "engine/media/media_info_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TComponent;
class TFileListView;
class TOpenDialog;
class TSaveDialog;

// What adding files asks of the main window.
struct TFileAddingCallbacks
{
    std::function<void()> InitControls;                               // enabled states (and the footer)
    std::function<void(const std::string& dir)> UpdateInitialFolders; // the dialogs' start folders
    std::function<void(const std::string& dir)> FileAdded;            // the folder of the file added last
    std::function<void()> ProcessMessages;                            // lets the window live during long adds
    std::function<void(const std::string& text)> ShowError;           // a message box over the main window
    // The same once the event being handled is answered: the program a drop came from waits for the answer,
    // and at the start the main window shows first.
    std::function<void(const std::string& text)> ShowErrorSoon;
    std::function<bool()> DragAcceptDirectories; // AppParams.DragAcceptDirectories
    // Asks for AddWaitingDrops once the drop is answered; without it a drop's files are added at once.
    std::function<void()> AddDropsSoon;
    // The folder dialog started in a folder: the folder chosen, or nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& start)> ChooseFolder;
};

// Analyses one file for the mode into a cleared record. It runs beside the window, on a thread of its own,
// and leaves the windows alone.
using TFileAnalyzer =
    std::function<void(const std::string& fileName, TFileAnalysis mode, TVideoFileInfo& info)>;

// The program's analysis: the MediaInfo library in the quick and full modes and, in the full mode, the
// encoder's report for a file whose first video stream has no bitrate or no frame rate. The tools are the
// encoder and the library as the settings named them when the analysis began (AppParams.ffmpeg and
// MediaInfoDll, read on the window's thread).
void AnalyzeAddedFile(const std::string& fileName, TFileAnalysis mode, TVideoFileInfo& info,
                      const std::string& ffmpegPath, const std::string& mediaInfoLibrary);
// The same with the tools the settings name now.
void AnalyzeAddedFile(const std::string& fileName, TFileAnalysis mode, TVideoFileInfo& info);
// The encoder was asked about the file (by AnalyzeAddedFile, when the library found neither picture nor
// sound) and found none either (an MP4 cut before its index): the file cannot be converted.
bool IsUnreadableMedia(const std::string& fileName, const TVideoFileInfo& info);

// Every way files enter the file list, all through the gate AddToList: the open dialog, a folder, a file
// list file, files dropped from the file manager and the command line. The main window makes one over its
// file list view, forwards the commands and wires the callbacks.
//
// A command adds its files as one batch: the enabled states and the footer are brought up to date once at
// its end, so adding n files costs O(n). Each file is analysed beside the window (TFileAnalyzer) while the
// window processes its messages; adding a folder lets it process them every 10 files too, and shows the
// rows added so far at most ten times a second, as their analyses come. Meanwhile IsAdding() is true, the
// commands that change the list (here and in the view) are refused, and a call of Cancel (the main window
// closing) ends the analysis under way and the loop after the pump.
//
// After a command, one message names the files the user named that were not added, and why (a file that
// does not exist, a folder, a type the program does not convert, a file the list holds already), with the
// problems of the list files read; a folder's other files need no word.
class TFileAdding
{
public:
    TFileAdding(TFileListView& list, TComponent* owner, TFileAddingCallbacks callbacks);
    ~TFileAdding();
    TFileAdding(const TFileAdding&) = delete;
    TFileAdding& operator=(const TFileAdding&) = delete;

    // The gate: adds one file when its extension is accepted, it exists as a file and is not listed yet,
    // analysed as the mode asks. False when it was not added (a Cancel during its analysis too). The batch's
    // end is the caller's.
    bool AddToList(const std::string& fileName, bool checked);
    // Adds every line of a list file as one batch; an unreadable file is reported through ShowError, and so
    // are, in one message, the lines that could not be added.
    void LoadFileList(const std::string& lstFile);

    // --- commands (each refused while IsAdding) ---
    void AddFiles();            // actAddFiles: the open dialog
    void AddFolder();           // actAddFolder: the folder dialog, then the folder's files down 20 levels
    void LoadFileListCommand(); // actLoadFileList
    // actSaveFileList: a write that fails is reported, never taken for success; names that a list file cannot
    // hold are left out, and that is said once.
    void SaveFileList();
    // Files, folders and list files dropped on the main window, in case-insensitive order of their names; a
    // name that is no absolute path is an address the desktop shows at no local path, never taken. A drop of
    // nothing the list may take (no file of a type taken that exists, no folder, no list file) is refused,
    // False, and the message says why; the file system is asked which it may take beside the window, the
    // commands given meanwhile kept as while files come in. Any other is taken, True, and its files come in
    // afterwards (through AddDropsSoon) as a folder's do, after the files coming in meanwhile; what was left
    // out is said through ShowErrorSoon.
    bool AddDroppedFiles(std::vector<std::string> names);
    // The names dropped, followed by the names their list files hold, read beside the window; a list that
    // cannot be read adds none.
    std::vector<std::string> WithNamesListed(std::vector<std::string> names);
    // The files the command-line arguments name, in their order (a launcher passes every file the user
    // opened with the program), added as a folder's files are, letting the window live meanwhile; what was
    // left out is said through ShowErrorSoon. An argument that starts with "-" and names nothing is an
    // option, ignored.
    void AddCommandLineFiles(const std::vector<std::string>& arguments);

    // The drops taken, each in turn as a batch of its own, unless an adding is under way (which takes them
    // when it ends), a run holds the list (they wait for its end) or the window is closing (they are let go).
    void AddWaitingDrops();
    // True while an add loop lets messages through.
    bool IsAdding() const { return FAddingDepth > 0; }
    // Drops taken whose files have not come in yet.
    bool DropsWaiting() const { return !FDropsWaiting.empty(); }
    // Ends an add loop at its next pump; the main window calls it when it closes.
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }

    // The dialogs' texts from the string table, and their start folder.
    void SetLang();
    void SetInitialFolder(const std::string& dir);
    TOpenDialog* OpenDialog() const { return dlgOpen; }

    // Tests and benchmarks analyse through a stand-in (the program's analysis when empty); the mode is
    // AppParams.FileAnalysis unless set.
    void SetAnalyzer(TFileAnalyzer analyzer) { FAnalyze = std::move(analyzer); }
    std::function<TFileAnalysis()> AnalysisMode;

private:
    class TAddingScope;
    void FinishBatch();
    void AddFolderFiles(const std::string& folder);
    // Adds each name through add, the window processing its messages every few files and showing the rows
    // added so far; stops at a Cancel.
    void AddInTurns(const std::vector<std::string>& names,
                    const std::function<void(const std::string&)>& add);
    // What the work gives, done beside the window while it takes its turns; nothing when the adding was
    // cancelled.
    template <typename Result> std::optional<Result> BesideWindow(const std::function<Result()>& work);
    // The file's analysis for the mode, made beside the window while it takes its turns; nothing when the
    // adding was cancelled.
    std::optional<TVideoFileInfo> Analyse(const std::string& fileName, TFileAnalysis mode);
    // A turn of the window's messages; inside AddInTurns, rows added since they were last shown are shown
    // first, at most every RefreshIntervalMs. False once cancelled.
    bool TakeTurn();
    bool PumpMessages();
    // AddToList for a file the user named: true when it was added or is listed already; one not added is
    // kept for the report.
    bool AddNamedFile(const std::string& name);
    // The lines of a list file through AddNamedFile; false when the file could not be read.
    bool AddListFileNames(const std::string& lstFile);
    // A name dropped, a folder or not as the drop's look at the file system found.
    bool AddDroppedName(const std::string& name, bool folder);
    bool AcceptsFolders() const;
    // The dialogs move to the folder of a file the user dropped, taken or not.
    void FollowDroppedName(const std::string& name);
    // One drop's names, as a batch of their own.
    void AddDrop(const std::vector<std::string>& names);
    // During an adding kept for its report, otherwise shown at once.
    void ReportError(const std::string& text);
    // The adding's problems and files not added as one message, and none kept; empty when all went well.
    std::string TakeReport();
    void ShowReport(const std::function<void(const std::string&)>& show);
    void ShowReportSoon();

    TFileListView& FList;
    TFileAddingCallbacks FCallbacks;
    TFileAnalyzer FAnalyze;
    TOpenDialog* dlgOpen = nullptr; // owned by the owner
    TOpenDialog* dlgOpenFileList = nullptr;
    TSaveDialog* dlgSaveFileList = nullptr;
    std::string FFolderDialogDir; // where the folder dialog starts
    int FAddingDepth = 0;         // add loops running (a pump may start no other, but a drop may nest)
    bool FCancelled = false;
    int FTurnsShowingRows = 0;            // AddInTurns loops running, whose turns show the rows added so far
    uint32_t FLastRefresh = 0;            // when a turn last showed them, or the loop began
    int32_t FRowsShown = 0;               // the rows there were then
    std::vector<std::string> FProblems;   // the adding's errors, for its report
    std::vector<TNotAddedFile> FNotAdded; // the files it left out
    std::vector<std::vector<std::string>> FDropsWaiting; // drops that came while files came in, in order
};
