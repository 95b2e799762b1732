#pragma once

#include "engine/media/media_info_records.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// What tells one state of a file from another: the file itself, its size and its times.
struct TFileVersion
{
    dev_t Device = 0;
    ino_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0; // the status change: a rewrite that put the old times back shows here
    friend bool operator==(const TFileVersion&, const TFileVersion&) = default;
};

// The state of an existing file (links followed); nothing when it cannot be examined.
std::optional<TFileVersion> ReadFileVersion(const std::string& fileName);

struct TKeptAnalysis;

// The analyses of a run's inputs (GetFFmpegFileInfo), read ahead on threads of their own while the run
// works on earlier files, and kept for later runs while a file stays the one that was analysed. Ahead, the
// encoder reports on many inputs per start (ReadFFmpegReports); the MediaInfo library is asked on the
// calling thread when a file's analysis is taken. Either way an analysis is the one GetFFmpegFileInfo
// gives, and a file that changed since it was read (another file under its name, other contents, other
// times) is analysed anew.
class TInputAnalyses
{
public:
    // Starts reading the encoder's reports on the inputs, in their order: the first alone, so that its
    // analysis comes as soon as it can, the others many at a time, on a thread per core (at most 4).
    TInputAnalyses(std::string ffmpegPath, std::string mediaInfoLibrary,
                   const std::vector<std::string>& inputs);
    // Stops reading ahead: an encoder started for it is ended.
    ~TInputAnalyses();
    TInputAnalyses(const TInputAnalyses&) = delete;
    TInputAnalyses& operator=(const TInputAnalyses&) = delete;

    // The analysis of the file (one of the inputs or not): kept, read ahead, or made now. On one thread at a
    // time, which may be another than the constructor's. Where the calling thread's watched stop is set
    // (ConsoleStopSet), it waits for nothing read ahead and what it gives is neither whole nor kept.
    TVideoFileInfo Get(const std::string& fileName);

private:
    // An encoder's report read ahead, with the file's state before and after.
    struct TReadAhead
    {
        std::optional<TFileVersion> Before, After;
        std::optional<std::vector<std::string>> Report;
    };

    // How many threads read ahead: one per core this process may use, at most 4.
    static size_t ReaderCount();
    // A reader: takes the next chunk of inputs until none is left.
    void ReadAhead();
    // The reports on a chunk of inputs from few starts of the encoder; nothing when stopped or failed.
    std::vector<TReadAhead> ReadChunk(const std::vector<std::string>& files);
    // The report read ahead for the file, waited for while it is being read; nothing when the file is not
    // read ahead or is no longer the file that was read.
    std::optional<TReadAhead> TakeReadAhead(const std::string& fileName, const TFileVersion& version);

    // The tools of the analyses, as a kept analysis names them.
    TKeptAnalysis Tools() const;

    const std::string FFmpegPath;
    const std::string MediaInfoLibrary;
    const std::optional<TFileVersion> FEncoderVersion;
    std::mutex FMutex;
    std::condition_variable FArrived;
    // Guarded by FMutex: the chunks of inputs to read and the next one to take, the inputs not read yet, the
    // reports read, and how many readers still run.
    std::vector<std::vector<std::string>> FChunks;
    size_t FNextChunk = 0;
    std::set<std::string> FAwaited;
    std::map<std::string, TReadAhead> FReadAhead;
    size_t FReadersRunning = 0;
    std::atomic<bool> FStop = false;
    std::vector<std::thread> FReaders;
};

// Forgets the analyses kept for later runs.
void ForgetKeptInputAnalyses();
