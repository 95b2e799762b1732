#include "engine/input_analyses.h"

#include "engine/ffmpeg_report_analysis.h"
#include "engine/ffmpeg_reports.h"

#include <algorithm>
#include <deque>
#include <sys/stat.h>

// An analysis kept for later runs, with the tools that made it and the state of the file it was made of.
struct TKeptAnalysis
{
    std::string FFmpegPath, MediaInfoLibrary;
    std::optional<TFileVersion> Encoder; // another encoder put in its place reports anew
    TFileVersion Version;
    TVideoFileInfo Info;
};

namespace {

// Kept analyses beyond this many go, the oldest first: a record with its texts takes a few kilobytes.
constexpr size_t MostKeptAnalyses = 2000;

// The analyses kept for later runs, by file name. Only the thread that runs the conversions touches them.
std::map<std::string, TKeptAnalysis>& KeptAnalyses()
{
    static std::map<std::string, TKeptAnalysis> kept;
    return kept;
}

std::deque<std::string>& KeptOrder() // oldest first
{
    static std::deque<std::string> order;
    return order;
}

// The analysis kept for the file in this state with these tools, if any.
const TKeptAnalysis* FindKept(const std::string& fileName, const TKeptAnalysis& tools,
                              const std::optional<TFileVersion>& version)
{
    const auto kept = KeptAnalyses().find(fileName);
    if (!version || kept == KeptAnalyses().end())
        return nullptr;
    const TKeptAnalysis& analysis = kept->second;
    const bool same = analysis.Version == *version && analysis.FFmpegPath == tools.FFmpegPath &&
                      analysis.Encoder == tools.Encoder &&
                      analysis.MediaInfoLibrary == tools.MediaInfoLibrary;
    return same ? &analysis : nullptr;
}

void Keep(const std::string& fileName, TKeptAnalysis analysis)
{
    auto& kept = KeptAnalyses();
    auto& order = KeptOrder();
    if (kept.insert_or_assign(fileName, std::move(analysis)).second)
        order.push_back(fileName);
    while (kept.size() > MostKeptAnalyses) {
        kept.erase(order.front());
        order.pop_front();
    }
}

int64_t Nanoseconds(const timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<TFileVersion> ReadFileVersion(const std::string& fileName)
{
    struct stat status;
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return TFileVersion{status.st_dev, status.st_ino, static_cast<int64_t>(status.st_size),
                        Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

void ForgetKeptInputAnalyses()
{
    KeptAnalyses().clear();
    KeptOrder().clear();
}

TInputAnalyses::TInputAnalyses(std::string ffmpegPath, std::string mediaInfoLibrary,
                               const std::vector<std::string>& inputs)
    : FFmpegPath(std::move(ffmpegPath)), MediaInfoLibrary(std::move(mediaInfoLibrary)),
      FEncoderVersion(ReadFileVersion(FFmpegPath))
{
    std::vector<std::string> toRead;
    for (const std::string& input : inputs) {
        if (!FindKept(input, Tools(), ReadFileVersion(input)) && FAwaited.insert(input).second)
            toRead.push_back(input);
    }
    FReader = std::thread([this, toRead = std::move(toRead)] { ReadAhead(toRead); });
}

TInputAnalyses::~TInputAnalyses()
{
    FStop = true;
    FReader.join();
}

void TInputAnalyses::ReadAhead(const std::vector<std::string>& inputs)
{
    try {
        for (size_t first = 0; first < inputs.size() && !FStop;) {
            const size_t count = first == 0 ? 1 : std::min(MaxFilesPerReport, inputs.size() - first);
            const std::vector<std::string> files(inputs.begin() + static_cast<std::ptrdiff_t>(first),
                                                 inputs.begin() + static_cast<std::ptrdiff_t>(first + count));
            std::vector<TReadAhead> read(files.size());
            for (size_t i = 0; i < files.size(); ++i)
                read[i].Before = ReadFileVersion(files[i]);
            std::vector<std::optional<std::vector<std::string>>> reports =
                ReadFFmpegReports(files, FFmpegPath, &FStop);
            for (size_t i = 0; i < files.size(); ++i) {
                read[i].After = ReadFileVersion(files[i]);
                read[i].Report = std::move(reports[i]);
            }
            if (FStop)
                break; // the reports not read are empty
            const std::lock_guard lock(FMutex);
            for (size_t i = 0; i < files.size(); ++i) {
                FReadAhead.insert_or_assign(files[i], std::move(read[i]));
                FAwaited.erase(files[i]);
            }
            FArrived.notify_all();
            first += count;
        }
    } catch (...) {
        // What was not read ahead is analysed when it is asked for.
    }
    const std::lock_guard lock(FMutex);
    FReadingEnded = true;
    FArrived.notify_all();
}

std::optional<TInputAnalyses::TReadAhead> TInputAnalyses::TakeReadAhead(const std::string& fileName,
                                                                        const TFileVersion& version)
{
    std::unique_lock lock(FMutex);
    FArrived.wait(lock, [&] { return FReadingEnded || !FAwaited.contains(fileName); });
    const auto found = FReadAhead.find(fileName);
    if (found == FReadAhead.end())
        return std::nullopt;
    TReadAhead read = std::move(found->second);
    FReadAhead.erase(found);
    if (read.Before != version || read.After != version)
        return std::nullopt; // the file changed while it was read, or since
    return read;
}

TVideoFileInfo TInputAnalyses::Get(const std::string& fileName)
{
    const std::optional<TFileVersion> version = ReadFileVersion(fileName);
    if (const TKeptAnalysis* kept = FindKept(fileName, Tools(), version))
        return kept->Info;
    const std::optional<TReadAhead> read = version ? TakeReadAhead(fileName, *version) : std::nullopt;
    TVideoFileInfo info = read ? FileInfoFromReport(fileName, read->Report, MediaInfoLibrary)
                               : GetFFmpegFileInfo(fileName, FFmpegPath, MediaInfoLibrary);
    // Kept only when the file stayed the same all along.
    if (version && ReadFileVersion(fileName) == version) {
        TKeptAnalysis kept = Tools();
        kept.Version = *version;
        kept.Info = info;
        Keep(fileName, std::move(kept));
    }
    return info;
}

TKeptAnalysis TInputAnalyses::Tools() const
{
    return {FFmpegPath, MediaInfoLibrary, FEncoderVersion, {}, {}};
}
