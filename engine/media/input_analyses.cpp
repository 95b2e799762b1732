#include "engine/media/input_analyses.h"

#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/media/ffmpeg_reports.h"
#include "engine/tools/console_runner.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <sched.h>
#include <sys/stat.h>
#include <system_error>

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

// Guards the analyses kept: a run takes them on a thread of its own while the windows take their turns.
std::mutex KeptMutex;

// The analyses kept for later runs, by file name, under KeptMutex.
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
    const std::lock_guard lock(KeptMutex);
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
    const std::lock_guard lock(KeptMutex);
    KeptAnalyses().clear();
    KeptOrder().clear();
}

TInputAnalyses::TInputAnalyses(std::string ffmpegPath, std::string mediaInfoLibrary,
                               const std::vector<std::string>& inputs)
    : FFmpegPath(std::move(ffmpegPath)), MediaInfoLibrary(std::move(mediaInfoLibrary)),
      FEncoderVersion(ReadFileVersion(FFmpegPath))
{
    {
        const std::lock_guard keptLock(KeptMutex);
        for (const std::string& input : inputs) {
            if (FindKept(input, Tools(), ReadFileVersion(input)) || !FAwaited.insert(input).second)
                continue;
            // The first alone, so that its analysis comes as soon as it can.
            if (FChunks.size() < 2 || FChunks.back().size() == MaxFilesPerReport)
                FChunks.emplace_back();
            FChunks.back().push_back(input);
        }
    }
    const size_t readers = std::min(ReaderCount(), FChunks.size());
    const std::lock_guard lock(FMutex);
    for (size_t i = 0; i < readers; ++i) {
        // A thread the system refuses (too many running) leaves its chunks to the readers there are, or to
        // the analyses asked for on the calling thread.
        try {
            FReaders.emplace_back([this] { ReadAhead(); });
        } catch (const std::system_error&) {
            break;
        }
        ++FReadersRunning;
    }
}

TInputAnalyses::~TInputAnalyses()
{
    FStop = true;
    for (std::thread& reader : FReaders)
        reader.join();
}

size_t TInputAnalyses::ReaderCount()
{
    cpu_set_t cores;
    const int count = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return static_cast<size_t>(std::clamp(count, 1, 4));
}

void TInputAnalyses::ReadAhead()
{
    for (;;) {
        std::unique_lock lock(FMutex);
        if (FStop || FNextChunk == FChunks.size())
            break;
        const std::vector<std::string>& files = FChunks[FNextChunk++];
        lock.unlock();
        std::vector<TReadAhead> read = ReadChunk(files);
        lock.lock();
        for (size_t i = 0; i < read.size(); ++i)
            FReadAhead.insert_or_assign(files[i], std::move(read[i]));
        // Files whose report could not be read are analysed when they are asked for.
        for (const std::string& file : files)
            FAwaited.erase(file);
        FArrived.notify_all();
    }
    const std::lock_guard lock(FMutex);
    --FReadersRunning;
    FArrived.notify_all();
}

std::vector<TInputAnalyses::TReadAhead> TInputAnalyses::ReadChunk(const std::vector<std::string>& files)
{
    try {
        std::vector<TReadAhead> read(files.size());
        for (size_t i = 0; i < files.size(); ++i)
            read[i].Before = ReadFileVersion(files[i]);
        std::vector<std::optional<std::vector<std::string>>> reports =
            ReadFFmpegReports(files, FFmpegPath, &FStop);
        for (size_t i = 0; i < files.size(); ++i) {
            read[i].After = ReadFileVersion(files[i]);
            read[i].Report = std::move(reports[i]);
        }
        if (!FStop) // stopped, the reports not read are empty
            return read;
    } catch (...) {
    }
    return {};
}

std::optional<TInputAnalyses::TReadAhead> TInputAnalyses::TakeReadAhead(const std::string& fileName,
                                                                        const TFileVersion& version)
{
    std::unique_lock lock(FMutex);
    // A stopped analysis waits no longer: what it would give is dropped.
    while (!FArrived.wait_for(lock, std::chrono::milliseconds(ConsoleIdleTickMs),
                              [&] { return FReadersRunning == 0 || !FAwaited.contains(fileName); }))
        if (ConsoleStopSet())
            return std::nullopt;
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
    {
        const std::lock_guard lock(KeptMutex);
        if (const TKeptAnalysis* kept = FindKept(fileName, Tools(), version))
            return kept->Info;
    }
    const std::optional<TReadAhead> read = version ? TakeReadAhead(fileName, *version) : std::nullopt;
    TVideoFileInfo info = read ? FileInfoFromReport(fileName, read->Report, FFmpegPath, MediaInfoLibrary)
                               : GetFFmpegFileInfo(fileName, FFmpegPath, MediaInfoLibrary);
    // Kept only when the file stayed the same all along, and read whole.
    if (version && ReadFileVersion(fileName) == version && !ConsoleStopSet()) {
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
