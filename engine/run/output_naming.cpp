#include "engine/run/output_naming.h"

#include "engine/kept/run_options.h"
#include "engine/kit/engine_utils.h"
#include "engine/kit/path_parts.h"
#include "engine/kit/stored_names.h"
#include "support/files.h"
#include "support/text_routines.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

std::string GetExt(TOutputFormat format, bool bIncludeDot)
{
    const std::string ext = format == ofMpg ? "mpg" : "avi";
    return bIncludeDot ? "." + ext : ext;
}

std::string OutputFolderFor(std::string_view typed, std::string_view inputFolder)
{
    const std::string absolute = AbsolutePathIn(typed, inputFolder);
    const std::string folder = ExcludeTrailingDotAndDelimiter(absolute);
    return folder.empty() && !absolute.empty() ? "/" : folder;
}

std::string OutputNameFor(const std::string& input, const std::string& outDir, TOutputFormat format)
{
    const size_t slash = input.rfind('/');
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    // Folders without their trailing "/": the root becomes empty and the "/" is put back below.
    const std::string folder = outDir.empty() ? input.substr(0, slash == std::string::npos ? 0 : slash)
                                              : RemoveTrailingChar(outDir, U'/');
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return folder + "/" + base + GetExt(format, true);
}

namespace {

std::optional<struct stat> LinkStatus(const std::string& fileName)
{
    struct stat status
    {
    };
    if (::lstat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

// How many folders up from a file a folder given meanwhile is looked for.
constexpr size_t MaxGivenDepth = 64;

bool KeepsInodeNumbersAt(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const bool kept = fd < 0 || KeepsInodeNumbers(fd);
    if (fd >= 0)
        ::close(fd);
    return kept;
}

} // namespace

void TRunFiles::AddInput(const std::string& fileName)
{
    const std::optional<TFileIdentity> identity = GetFileIdentity(fileName);
    if (!identity)
        return;
    FInputs.push_back({*identity, StoredPath(fileName).value_or("")});
}

void TRunFiles::AddOutput(const std::string& fileName)
{
    FOutputs.push_back(OutputName(fileName));
}

void TRunFiles::AddGiven(const std::string& name)
{
    FGiven.push_back(name);
}

void TRunFiles::AddMadeOutput(const std::string& fileName, const std::optional<TFileIdentity>& file)
{
    if (file)
        FMadeOutputs.push_back({fileName, *file});
}

bool TRunFiles::IsInput(const std::string& fileName, const TFileIdentity& file) const
{
    if (std::any_of(FInputs.begin(), FInputs.end(), [&](const TInput& input) { return input.File == file; }))
        return true;
    // Where the file system gives each spelling of a name a number of its own, the names it stores tell.
    const std::optional<std::string> stored = StoredPath(fileName);
    return (stored && std::any_of(FInputs.begin(), FInputs.end(),
                                  [&](const TInput& input) { return input.StoredPath == *stored; })) ||
           IsGiven(fileName, file);
}

bool TRunFiles::IsGiven(const std::string& fileName, const TFileIdentity& file) const
{
    if (FGiven.empty())
        return false;
    // The file and each folder that holds it, up to the root.
    std::vector<TFileIdentity> holders{file};
    for (std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
         !folder.empty() && holders.size() < MaxGivenDepth; folder = folder.parent_path()) {
        if (const std::optional<TFileIdentity> identity = GetFileIdentity(folder.string()))
            holders.push_back(*identity);
        if (folder == folder.root_path())
            break;
    }
    return std::any_of(FGiven.begin(), FGiven.end(), [&](const std::string& given) {
        const std::optional<TFileIdentity> identity = GetFileIdentity(given);
        return identity && std::find(holders.begin(), holders.end(), *identity) != holders.end();
    });
}

bool TRunFiles::IsOutput(const std::string& fileName) const
{
    return std::find(FOutputs.begin(), FOutputs.end(), OutputName(fileName)) != FOutputs.end() ||
           LeadsToMadeOutput(fileName);
}

bool TRunFiles::LeadsToMadeOutput(const std::string& fileName) const
{
    const std::optional<struct stat> named = FMadeOutputs.empty() ? std::nullopt : LinkStatus(fileName);
    if (!named)
        return false;
    const TFileIdentity file{named->st_dev, named->st_ino};
    if (std::any_of(FMadeOutputs.begin(), FMadeOutputs.end(),
                    [&](const TMadeOutput& made) { return made.File == file; }))
        return true;
    // Where each spelling of a name has a number of its own, what the file system shows of the file stands
    // in for its number, for a name the folder stores as the made output's: another file that shows the same
    // (one the same size, written in the same second of a share's whole-second times) is not taken for it.
    if (KeepsInodeNumbersAt(FolderPart(fileName)))
        return false;
    const std::optional<std::string> stored = StoredPath(fileName);
    return stored && std::any_of(FMadeOutputs.begin(), FMadeOutputs.end(), [&](const TMadeOutput& made) {
               const std::optional<struct stat> madeStatus = LinkStatus(made.FileName);
               return madeStatus && ShowTheSameFile(*named, *madeStatus) &&
                      StoredPath(made.FileName) == stored;
           });
}

TRunFiles::TOutputName TRunFiles::OutputName(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : fileName.substr(0, slash + 1);
    TOutputName name;
    name.Folder = GetFileIdentity(folder);
    if (!name.Folder)
        name.FolderSpelling = folder;
    name.Name = fileName.substr(slash == std::string::npos ? 0 : slash + 1);
    return name;
}

namespace {

// How often a choice is made again because another program claimed the name first.
constexpr int MaxClaimAttempts = 100;

TOutputChoice Choice(const std::string& fileName, TOutputDecision decision)
{
    TOutputChoice choice;
    choice.FileName = fileName;
    choice.Decision = decision;
    return choice;
}

bool IsPassedOver(const std::string& name, const std::vector<std::string>& passedOver)
{
    return std::find(passedOver.begin(), passedOver.end(), name) != passedOver.end();
}

TOutputChoice DecideOutput(const std::string& output, int32_t outputExists, const TRunFiles& run,
                           const std::vector<std::string>& passedOver)
{
    const bool chosenBefore =
        run.IsOutput(output) || IsOutputBeingWritten(output) || IsPassedOver(output, passedOver);
    const std::optional<TFileIdentity> existing = GetFileIdentity(output);
    if (!chosenBefore && (!existing || !FileExists(output)))
        return Choice(output, odNew);
    TOutputChoice choice = Choice(output, odNew);
    const bool isAnInput = existing && run.IsInput(output, *existing);
    if (outputExists == oeRename || isAnInput || chosenBefore) {
        choice.FileName = FreeOutputName(output, run, passedOver);
        if (choice.FileName.empty())
            return Choice(output, odNoFreeName);
        choice.Decision = odRenamed;
    }
    // The run's own output for an earlier input is no file of before the run: the rule is not asked.
    if (chosenBefore)
        return choice;
    if (outputExists == oeSkip)
        choice.Decision = odSkipped;
    else if (outputExists == oeOverwrite && choice.Decision != odRenamed)
        choice.Decision = odOverwritten;
    return choice;
}

} // namespace

TOutputChoice ChooseOutput(const std::string& output, int32_t outputExists, const TRunFiles& run, bool claim,
                           int folderFd)
{
    // A rule the list does not have (a caller that filled the options itself) must not replace a file.
    if (outputExists != oeOverwrite && outputExists != oeSkip)
        outputExists = oeRename;
    // The names whose claim name something stood under as they were claimed: claimed meanwhile by another
    // program, or holding what cannot be removed (a claim left where the program may not remove it).
    std::vector<std::string> passedOver;
    for (int attempt = 0; attempt < MaxClaimAttempts; ++attempt) {
        TOutputChoice choice = DecideOutput(output, outputExists, run, passedOver);
        if (!claim || choice.Decision == odSkipped || choice.Decision == odNoFreeName)
            return choice;
        switch (choice.Unfinished.Claim(choice.FileName, folderFd)) {
        case TUnfinishedOutput::crClaimed:
            return choice;
        case TUnfinishedOutput::crFailed:
            choice.Decision = odFailed;
            return choice;
        case TUnfinishedOutput::crHeld:
            passedOver.push_back(choice.FileName); // chosen again, the output takes the next counter
            break;
        }
    }
    return Choice(output, odNamesHeld);
}

std::string FreeOutputName(const std::string& output, const TRunFiles& run,
                           const std::vector<std::string>& passedOver)
{
    return GetUniqueFileName(output, "_", 3, [&](const std::string& name) {
        return run.IsOutput(name) || IsOutputBeingWritten(name) || IsPassedOver(name, passedOver);
    });
}
