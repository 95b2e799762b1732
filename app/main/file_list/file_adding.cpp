#include "app/main/file_list/file_adding.h"

#include "app/main/file_list/file_list_view.h"
#include "app/model/file_row_values.h"
#include "app/model/files_not_added.h"
#include "app/model/listed_files.h"
#include "app/model/lst_files.h"
#include "engine/kit/engine_utils.h"
#include "engine/kit/shared_tables.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/mediainfo_analysis.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/work_beside_windows.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/windows/timers.h"
#include "platform/gui/windows/work_on_own_stack.h"
#include "support/file_search.h"
#include "support/files.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int FolderSearchDepth = 20;
constexpr int FilesBetweenPumps = 10;
constexpr int FoundFilesBetweenPumps = 30;
constexpr uint32_t RefreshIntervalMs = 100;

const TAppStrings& AddingStrings()
{
    static const TAppStrings english;
    return AppStrings ? *AppStrings : english;
}

std::string FolderOf(const std::string& fileName)
{
    return fs::path(fileName).parent_path().string();
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The folder search gives the folders in order, but each folder's files in the order the file system keeps
// them (on Linux often a hash order: clip_1044 before clip_0313). Each folder's files are put in the order of
// their names, numbers read as numbers; the folders keep their order. The search joins names with "/".
void SortEachFoldersFiles(std::vector<std::string>& found)
{
    const auto folderPart = [](std::string_view name) { return name.substr(0, name.rfind('/')); };
    const auto namePart = [](std::string_view name) { return name.substr(name.rfind('/') + 1); };
    for (auto first = found.begin(); first != found.end();) {
        const auto last = std::find_if(first, found.end(), [&](const std::string& name) {
            return folderPart(name) != folderPart(*first);
        });
        std::sort(first, last, [&](const std::string& a, const std::string& b) {
            return CompareTextNaturally(namePart(a), namePart(b)) < 0;
        });
        first = last;
    }
}

// The open dialog's filter: MKV files, then every accepted extension.
std::string MediaFilesFilter(const TMainModuleStrings& strings)
{
    std::string masks;
    for (std::string_view extension : InputFileExtensions)
        masks += (masks.empty() ? "*." : ";*.") + LowerAscii(std::string(extension));
    return strings.dlgOpen_Filter1 + "|*.mkv|" + strings.dlgOpen_Filter2 + "|" + masks;
}

bool HasPictureOrSound(const TVideoFileInfo& info)
{
    return info.NumberOfVideoStreams > 0 || info.NumberOfAudioStreams > 0;
}

// An argument such as "--fullscreen" that names nothing: an option some launcher passes, not a file. A name
// that cannot be looked at (too long, say) is taken for a file, which the message then names.
bool IsListFileName(const std::string& name)
{
    return LowerAscii(fs::path(name).extension().string()) == ".lst";
}

bool IsUnknownOption(const std::string& argument)
{
    std::error_code error;
    return argument.starts_with('-') && !fs::exists(argument, error) && !error;
}

// A dropped name without a leading "/" is an address that the desktop shows at no local path: never looked
// for as a file, which the working folder would make of it.
bool IsDroppedAddress(const std::string& name)
{
    return !name.starts_with('/');
}

TNotAddedReason WhyDroppedNameNotAdded(const std::string& name)
{
    return IsDroppedAddress(name) ? WhyAddressNotAdded(name) : WhyNotAdded(name);
}

// Whether the list may take a dropped name: a file of a type taken that exists, a folder (where folders
// are taken), a list file. It asks the file system.
bool MayTake(const std::string& name, bool folders)
{
    if (IsDroppedAddress(name))
        return false;
    if (IsListFileName(name))
        return FileExists(name);
    if (DirExists(name))
        return folders;
    return IsSupportedInputFile(name) && FileExists(ExpandListedFileName(name));
}

// Each name with why it is not taken, where the list may take none of them; none otherwise. It asks the
// file system.
std::vector<TNotAddedFile> WhyNoneMayBeTaken(const std::vector<std::string>& names, bool folders)
{
    std::vector<TNotAddedFile> refused;
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& name) { return MayTake(name, folders); }))
        return refused;
    for (const std::string& name : names)
        refused.push_back({name, WhyDroppedNameNotAdded(name)});
    return refused;
}

} // namespace

void AnalyzeAddedFile(const std::string& fileName, TFileAnalysis mode, TVideoFileInfo& info,
                      const std::string& ffmpegPath, const std::string& mediaInfoLibrary)
{
    if (mode == faNone)
        return;
    GetMediaInfoFileInfo(fileName, mediaInfoLibrary, info);
    const bool probe = mode == faFull && info.NumberOfVideoStreams > 0 &&
                       (info.VideoStreams[0].Bitrate < 1 || info.VideoStreams[0].FPS <= 0.0);
    // Where the library found nothing, the encoder tells whether the file can be read at all.
    if (probe || !HasPictureOrSound(info))
        info = GetFFmpegFileInfo(fileName, ffmpegPath, mediaInfoLibrary);
}

void AnalyzeAddedFile(const std::string& fileName, TFileAnalysis mode, TVideoFileInfo& info)
{
    AnalyzeAddedFile(fileName, mode, info, AppParams.ffmpeg, AppParams.MediaInfoDll);
}

bool IsUnreadableMedia(const std::string& fileName, const TVideoFileInfo& info)
{
    if (HasPictureOrSound(info))
        return false;
    // The encoder's analysis names the file it read.
    return info.FileName == fileName && CanReportOn(fileName, AppParams.ffmpeg);
}

// Marks an add loop: the list refuses its changing commands meanwhile.
class TFileAdding::TAddingScope
{
public:
    explicit TAddingScope(TFileAdding& adding) : adding_(adding)
    {
        if (adding_.FAddingDepth++ == 0) {
            adding_.FCancelled = false;
            adding_.FList.SetChangesLocked(true);
        }
    }
    ~TAddingScope()
    {
        if (--adding_.FAddingDepth == 0)
            adding_.FList.SetChangesLocked(false);
    }
    TAddingScope(const TAddingScope&) = delete;
    TAddingScope& operator=(const TAddingScope&) = delete;

private:
    TFileAdding& adding_;
};

TFileAdding::TFileAdding(TFileListView& list, TComponent* owner, TFileAddingCallbacks callbacks)
    : FList(list), FCallbacks(std::move(callbacks))
{
    dlgOpen = new TOpenDialog(owner);
    dlgOpen->SetName("dlgOpen");
    dlgOpen->SetDefaultExt("mkv");
    dlgOpen->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing});
    dlgOpenFileList = new TOpenDialog(owner);
    dlgOpenFileList->SetName("dlgOpenFileList");
    dlgOpenFileList->SetDefaultExt("lst");
    dlgSaveFileList = new TSaveDialog(owner);
    dlgSaveFileList->SetName("dlgSaveFileList");
    dlgSaveFileList->SetDefaultExt("lst");
    dlgSaveFileList->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    SetLang();
}

TFileAdding::~TFileAdding() = default;

void TFileAdding::SetLang()
{
    const TMainModuleStrings& strings = AddingStrings().Main;
    dlgOpen->SetFilter(MediaFilesFilter(strings));
    dlgOpenFileList->SetFilter(strings.dlgOpenFileList_Filter + "|*.lst");
    dlgSaveFileList->SetFilter(strings.dlgSaveFileList_Filter + "|*.lst");
}

void TFileAdding::SetInitialFolder(const std::string& dir)
{
    dlgOpen->SetInitialDir(dir);
    dlgOpenFileList->SetInitialDir(dir);
    dlgSaveFileList->SetInitialDir(dir);
    FFolderDialogDir = dir;
}

// --- the gate ---

bool TFileAdding::AddToList(const std::string& fileName, bool checked)
{
    if (!IsSupportedInputFile(fileName))
        return false;
    // The file system is asked beside the window: a share may take its time to answer.
    const std::optional<TNewFileRow> looked = BesideWindow<TNewFileRow>([&] {
        TNewFileRow file;
        file.FileName = ExpandListedFileName(fileName);
        if (FileExists(file.FileName)) {
            file.Identity = ListedFileIdentity(file.FileName);
            file.Size = GetFileSizeWithFallback(file.FileName);
        }
        return file;
    });
    if (!looked || looked->Identity.empty() || FList.IsIdentityListed(looked->Identity))
        return false;
    TNewFileRow row = *looked;
    row.Checked = checked;
    const TFileAnalysis mode = AnalysisMode ? AnalysisMode() : AppParams.FileAnalysis;
    std::optional<TVideoFileInfo> info;
    if (mode != faNone && !(info = Analyse(row.FileName, mode)))
        return false;
    // The texts of the language now: it may have been switched while the file was analysed.
    const TAppStrings& strings = AddingStrings();
    row.Status = strings.Main.Ready;
    if (info) {
        const TRowTexts texts{strings.FileInfo.ScanType_Interlaced, strings.FileInfo.ScanType_Progressive,
                              strings.FileInfo.lblChannels};
        row.Media = MakeFileRowValues(*info, texts);
        if (IsUnreadableMedia(row.FileName, *info))
            row.Status = strings.Main.Unreadable;
    }
    if (FList.AppendFileRow(row) < 0)
        return false;
    const std::string folder = FolderOf(row.FileName);
    dlgOpen->SetInitialDir(folder);
    if (FCallbacks.FileAdded)
        FCallbacks.FileAdded(folder);
    return true;
}

void TFileAdding::FinishBatch()
{
    FList.CalcFooter();
    if (FCallbacks.InitControls)
        FCallbacks.InitControls();
}

template <typename Result>
std::optional<Result> TFileAdding::BesideWindow(const std::function<Result()>& work)
{
    // Asked first: an adding that begins clears it, and the window may be closing.
    if (FCancelled)
        return std::nullopt;
    // The list refuses its changing commands while the window answers.
    const TAddingScope adding(*this);
    return WorkBesideWindows<Result>(
        work, [this] { TakeTurn(); }, [this] { return FCancelled; });
}

std::optional<TVideoFileInfo> TFileAdding::Analyse(const std::string& fileName, TFileAnalysis mode)
{
    // The tools as the settings name them now: the window may change the settings meanwhile.
    const TFileAnalyzer analyze =
        FAnalyze ? FAnalyze
                 : [ffmpegPath = AppParams.ffmpeg, library = AppParams.MediaInfoDll](
                       const std::string& name, TFileAnalysis fileMode, TVideoFileInfo& info) {
                       AnalyzeAddedFile(name, fileMode, info, ffmpegPath, library);
                   };
    return BesideWindow<TVideoFileInfo>([&] {
        TVideoFileInfo info;
        ClearVideoFileInfo(info);
        analyze(fileName, mode, info);
        return info;
    });
}

bool TFileAdding::TakeTurn()
{
    // Only rows added since the last showing are worth a repaint.
    const bool refresh = FTurnsShowingRows > 0 && FList.RowCount() != FRowsShown &&
                         GetTickCount() - FLastRefresh >= RefreshIntervalMs;
    if (refresh) {
        FList.ScrollToLastRow();
        FList.ShowFooterSoFar();
        FList.EndUpdate();
    }
    const bool goOn = PumpMessages();
    if (refresh) {
        FList.BeginUpdate();
        FLastRefresh = GetTickCount();
        FRowsShown = FList.RowCount();
    }
    return goOn;
}

bool TFileAdding::PumpMessages()
{
    if (FCallbacks.ProcessMessages)
        FCallbacks.ProcessMessages();
    return !FCancelled;
}

bool TFileAdding::AddNamedFile(const std::string& name)
{
    if (AddToList(name, true))
        return true;
    if (FCancelled)
        return false; // its analysis was ended: the window is closing, and nothing is said of it
    const TNotAddedReason reason = WhyNotAdded(name);
    FNotAdded.push_back({name, reason});
    return reason == TNotAddedReason::Listed;
}

void TFileAdding::ReportError(const std::string& text)
{
    if (IsAdding())
        FProblems.push_back(text);
    else if (FCallbacks.ShowError)
        FCallbacks.ShowError(text);
}

std::string TFileAdding::TakeReport()
{
    std::string report;
    for (const std::string& problem : FProblems)
        report += (report.empty() ? "" : "\n\n") + problem;
    if (const std::string notAdded = FilesNotAddedText(FNotAdded); !notAdded.empty())
        report += (report.empty() ? "" : "\n\n") + notAdded;
    FProblems.clear();
    FNotAdded.clear();
    return report;
}

void TFileAdding::ShowReport(const std::function<void(const std::string&)>& show)
{
    const std::string report = TakeReport();
    if (!report.empty() && show)
        show(report);
}

void TFileAdding::ShowReportSoon()
{
    ShowReport(FCallbacks.ShowErrorSoon ? FCallbacks.ShowErrorSoon : FCallbacks.ShowError);
}

// --- commands ---

void TFileAdding::AddFiles()
{
    if (IsAdding() || FList.ChangesLocked() || !dlgOpen->Execute())
        return;
    DoOnOwnStack([this] {
        TAddingScope adding(*this);
        const TStrings& files = *dlgOpen->Files();
        if (files.Count() > 0 && FCallbacks.UpdateInitialFolders)
            FCallbacks.UpdateInitialFolders(FolderOf(files.Strings(0)));
        FList.BeginUpdate();
        for (int i = 0; i < files.Count(); ++i)
            AddNamedFile(files.Strings(i));
        FList.EndUpdate();
        FinishBatch();
    });
    ShowReport(FCallbacks.ShowError);
    AddWaitingDrops();
}

void TFileAdding::AddFolder()
{
    if (IsAdding() || FList.ChangesLocked() || !FCallbacks.ChooseFolder)
        return;
    const std::optional<std::string> chosen = FCallbacks.ChooseFolder(FFolderDialogDir);
    if (!chosen)
        return;
    const std::string& folder = *chosen;
    if (FCallbacks.UpdateInitialFolders)
        FCallbacks.UpdateInitialFolders(folder);
    if (folder.empty())
        return;
    DoOnOwnStack([this, &folder] {
        TAddingScope adding(*this);
        AddFolderFiles(folder);
        FinishBatch();
    });
    AddWaitingDrops();
}

void TFileAdding::AddFolderFiles(const std::string& folder)
{
    std::vector<std::string> found;
    int foundCount = 0;
    SearchFiles("*.*", folder, found, FolderSearchDepth, true, true, {},
                [this, &foundCount](int, int, int, const std::string&) {
                    return ++foundCount % FoundFilesBetweenPumps != 0 || PumpMessages();
                });
    if (FCancelled)
        return;
    std::erase_if(found, [](const std::string& name) { return !IsSupportedInputFile(name); });
    SortEachFoldersFiles(found);
    AddInTurns(found, [this](const std::string& name) { AddToList(name, true); });
}

void TFileAdding::AddInTurns(const std::vector<std::string>& names,
                             const std::function<void(const std::string&)>& add)
{
    // The grid stays in a batch of changes; every 10 files, and while a file is analysed, the window
    // processes its messages, and at most every RefreshIntervalMs, the first time RefreshIntervalMs after the
    // loop began, the batch opens to show the rows added so far, the last one scrolled into view, and the
    // footer. Repainting at every pump cost more than adding the files.
    FLastRefresh = GetTickCount();
    FRowsShown = FList.RowCount();
    ++FTurnsShowingRows;
    FList.BeginUpdate();
    for (size_t i = 0; i < names.size() && !FCancelled; ++i) {
        if (i % FilesBetweenPumps == 0 && !TakeTurn())
            break;
        add(names[i]);
    }
    FList.EndUpdate();
    --FTurnsShowingRows;
}

void TFileAdding::LoadFileListCommand()
{
    if (IsAdding() || FList.ChangesLocked() || !dlgOpenFileList->Execute())
        return;
    if (FCallbacks.UpdateInitialFolders)
        FCallbacks.UpdateInitialFolders(FolderOf(dlgOpenFileList->FileName()));
    LoadFileList(dlgOpenFileList->FileName());
}

void TFileAdding::LoadFileList(const std::string& lstFile)
{
    DoOnOwnStack([this, &lstFile] {
        TAddingScope adding(*this);
        AddListFileNames(lstFile);
        FinishBatch();
    });
    ShowReport(FCallbacks.ShowError);
    AddWaitingDrops();
}

bool TFileAdding::AddListFileNames(const std::string& lstFile)
{
    TLstContents contents;
    try {
        contents = ReadLstContents(lstFile);
    } catch (const std::runtime_error& error) {
        ReportError(error.what());
        return false;
    }
    FList.BeginUpdate();
    for (const std::string& name : contents.Names)
        AddNamedFile(name);
    FList.EndUpdate();
    if (const std::string notAdded = LstLinesNotAddedText(lstFile, contents); !notAdded.empty())
        ReportError(notAdded);
    return true;
}

void TFileAdding::SaveFileList()
{
    if (IsAdding() || !dlgSaveFileList->Execute())
        return;
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(FList.RowCount()));
    for (int32_t row = 0; row < FList.RowCount(); ++row)
        names.push_back(FList.GetNgFullFileName(row));
    try {
        const int leftOut = WriteLstFile(dlgSaveFileList->FileName(), names);
        if (leftOut > 0)
            ReportError(LstNamesLeftOutText(dlgSaveFileList->FileName(), leftOut));
    } catch (const std::runtime_error& error) {
        ReportError(error.what());
    }
}

bool TFileAdding::AddDroppedFiles(std::vector<std::string> names)
{
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return LowerAscii(a) < LowerAscii(b);
    });
    if (FCancelled)
        return false; // the window is closing
    // Its place among the drops waiting is kept while the file system is asked about its names beside the
    // window: a drop made meanwhile comes in after it.
    const size_t place = FDropsWaiting.size();
    FDropsWaiting.emplace_back();
    const bool folders = AcceptsFolders();
    const std::optional<std::vector<TNotAddedFile>> refused =
        BesideWindow<std::vector<TNotAddedFile>>([&] { return WhyNoneMayBeTaken(names, folders); });
    const bool taken = refused && refused->empty();
    if (taken)
        FDropsWaiting[place] = std::move(names);
    else
        FDropsWaiting.erase(FDropsWaiting.begin() + static_cast<std::ptrdiff_t>(place));
    if (refused && !taken) {
        for (const TNotAddedFile& name : *refused)
            FollowDroppedName(name.Name);
        const auto show = FCallbacks.ShowErrorSoon ? FCallbacks.ShowErrorSoon : FCallbacks.ShowError;
        if (const std::string text = FilesNotAddedText(*refused); !text.empty() && show)
            show(text);
    }
    // Taken at once, the drag's source answered; the files come in afterwards, after any coming in now, or
    // once the run that holds the list has ended. Drops waiting come in too, whose call to come in the
    // look at this one's names may have taken.
    if (!FDropsWaiting.empty() && !IsAdding()) {
        if (FCallbacks.AddDropsSoon)
            FCallbacks.AddDropsSoon();
        else
            AddWaitingDrops();
    }
    return taken;
}

std::vector<std::string> TFileAdding::WithNamesListed(std::vector<std::string> names)
{
    std::vector<std::string> lists;
    std::copy_if(names.begin(), names.end(), std::back_inserter(lists),
                 [](const std::string& name) { return !IsDroppedAddress(name) && IsListFileName(name); });
    if (lists.empty())
        return names;
    // A list that cannot be read names nothing: it is said when its files come in.
    const std::optional<std::vector<std::string>> listed = BesideWindow<std::vector<std::string>>([&] {
        std::vector<std::string> found;
        for (const std::string& list : lists) {
            try {
                const TLstContents contents = ReadLstContents(list);
                found.insert(found.end(), contents.Names.begin(), contents.Names.end());
            } catch (const std::runtime_error&) {
            }
        }
        return found;
    });
    if (listed)
        names.insert(names.end(), listed->begin(), listed->end());
    return names;
}

bool TFileAdding::AcceptsFolders() const
{
    return FCallbacks.DragAcceptDirectories ? FCallbacks.DragAcceptDirectories()
                                            : AppParams.DragAcceptDirectories;
}

void TFileAdding::AddDrop(const std::vector<std::string>& names)
{
    DoOnOwnStack([this, &names] {
        TAddingScope adding(*this);
        // Which names are folders, asked beside the window.
        const std::optional<std::vector<std::string>> folders = BesideWindow<std::vector<std::string>>([&] {
            std::vector<std::string> found;
            for (const std::string& name : names)
                if (!IsDroppedAddress(name) && !IsListFileName(name) && DirExists(name))
                    found.push_back(name);
            return found;
        });
        const auto isFolder = [&](const std::string& name) {
            return folders && std::find(folders->begin(), folders->end(), name) != folders->end();
        };
        // Files in turns, as a folder's come in; a folder or a list file comes in as it does alone.
        std::vector<std::string> files;
        const auto addFiles = [&] {
            AddInTurns(files, [this](const std::string& name) { AddDroppedName(name, false); });
            files.clear();
        };
        for (const std::string& name : names) {
            if (FCancelled)
                break;
            if (!IsListFileName(name) && !isFolder(name)) {
                files.push_back(name);
                continue;
            }
            addFiles();
            AddDroppedName(name, isFolder(name));
        }
        if (!FCancelled)
            addFiles();
        FList.RenumNg();
        FinishBatch();
    });
    ShowReportSoon();
}

void TFileAdding::AddWaitingDrops()
{
    if (IsAdding())
        return; // the adding under way takes them when it ends
    while (!FDropsWaiting.empty() && !FCancelled && !FList.ChangesLocked()) {
        const std::vector<std::string> names = std::move(FDropsWaiting.front());
        FDropsWaiting.erase(FDropsWaiting.begin());
        AddDrop(names);
    }
    if (FCancelled)
        FDropsWaiting.clear(); // the window is closing
}

bool TFileAdding::AddDroppedName(const std::string& name, bool folder)
{
    if (IsDroppedAddress(name)) {
        FNotAdded.push_back({name, WhyAddressNotAdded(name)});
        return false;
    }
    if (IsListFileName(name))
        return AddListFileNames(name);
    if (folder && AcceptsFolders()) {
        if (FCallbacks.UpdateInitialFolders)
            FCallbacks.UpdateInitialFolders(name);
        AddFolderFiles(name);
        return true;
    }
    const bool taken = AddNamedFile(name);
    FollowDroppedName(name);
    return taken;
}

void TFileAdding::FollowDroppedName(const std::string& name)
{
    // An address the desktop shows at no local path has no folder here.
    if (FCallbacks.UpdateInitialFolders && !IsDroppedAddress(name))
        FCallbacks.UpdateInitialFolders(FolderOf(ExcludeTrailingDotAndDelimiter(name)));
}

void TFileAdding::AddCommandLineFiles(const std::vector<std::string>& arguments)
{
    if (IsAdding() || FList.ChangesLocked())
        return;
    std::vector<std::string> names;
    for (const std::string& argument : arguments)
        if (!argument.empty() && !IsUnknownOption(argument))
            names.push_back(argument);
    DoOnOwnStack([this, &names] {
        TAddingScope adding(*this);
        AddInTurns(names, [this](const std::string& name) { AddNamedFile(name); });
        FinishBatch();
    });
    ShowReportSoon();
    AddWaitingDrops();
}
