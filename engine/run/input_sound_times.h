#pragma once

#include "engine/media/input_analyses.h"
#include "engine/media/media_info_records.h"
#include "engine/media/sound_packet_times.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The sound packet times of a run's inputs (sound_packet_times.h), for the run that copies sound into AVI.
// A start of the encoder costs far more than its copy of a short clip's packets: the times of the input
// asked for are read with those of the inputs after it that have pictures and sound, up to
// MaxFilesPerReport of them and while they hold no more than MostBytesReadTogether, and kept while each
// input stays the file that was read. Where the encoder cannot read them all together, each is read alone.
class TInputSoundTimes
{
public:
    // The run's inputs in their order; analyse gives an input's analysis. The observer (may be null)
    // follows each start of the encoder.
    TInputSoundTimes(std::string ffmpegPath, std::vector<std::string> inputs,
                     std::function<TVideoFileInfo(const std::string&)> analyse,
                     const TConsoleObserver* observer = nullptr);

    // The times of the input's sound stream: kept, or read now with the inputs after it. Nothing where the
    // encoder cannot read them, or the calling thread's watched stop ended the read (ConsoleStopSet).
    std::optional<TSoundPacketTimes> Get(const std::string& file, int soundStream);

    // The times of the input's sound stream where they were read and the file is still the one read;
    // reads nothing.
    std::optional<TSoundPacketTimes> Kept(const std::string& file, int soundStream) const;

private:
    // The times read of a file, and the state of the file before and after.
    struct TRead
    {
        std::optional<TFileVersion> Before, After;
        std::map<int, TSoundPacketTimes> Times;
    };

    // The file and those after it among the inputs to read together.
    std::vector<TSoundStreamsToRead> Batch(const std::string& file);
    void Read(const std::vector<TSoundStreamsToRead>& files);

    const std::string FFFmpegPath;
    const std::vector<std::string> FInputs;
    const std::function<TVideoFileInfo(const std::string&)> FAnalyse;
    const TConsoleObserver* const FObserver;
    std::map<std::string, TRead> FRead; // by file name
    std::set<std::string> FAlone;       // inputs whose reading together failed: each is read alone
};

// The bytes of files whose sound a start of the encoder reads together: a file larger than that is read
// alone, where a start costs little against reading it.
inline constexpr long long MostBytesReadTogether = 64LL << 20;
