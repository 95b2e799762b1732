/*
 * Reads the packet times of sound streams for several inputs in one encoder start and keeps them
 * by file name. Get answers from FRead where it can; otherwise Batch gathers the file and suitable
 * later inputs, Read stores their times, and Get looks again. FAlone steers later batches after a
 * joint read has failed, so files named there are no longer grouped.
 */
#include "engine/run/input_sound_times.h"

#include "engine/media/ffmpeg_reports.h"
#include "engine/tools/console_runner.h"

#include <algorithm>
#include <utility>

namespace {

// The sound streams of the analysis, by their indices in the file; none where it has no pictures.
std::vector<int> SoundStreamsBesidePictures(const TVideoFileInfo& info)
{
    std::vector<int> streams;
    if (info.NumberOfVideoStreams == 0)
        return streams;
    for (size_t i = 0; i < AudioStreamSlotCount(info); ++i)
        streams.push_back(info.AudioStreams[i].StreamIndex);
    return streams;
}

} // namespace

TInputSoundTimes::TInputSoundTimes(std::string ffmpegPath, std::vector<std::string> inputs,
                                   std::function<TVideoFileInfo(const std::string&)> analyse,
                                   const TConsoleObserver* observer)
    : FFFmpegPath(std::move(ffmpegPath)), FInputs(std::move(inputs)), FAnalyse(std::move(analyse)),
      FObserver(observer)
{}

std::optional<TSoundPacketTimes> TInputSoundTimes::Get(const std::string& file, int soundStream)
{
    if (const std::optional<TSoundPacketTimes> kept = Kept(file, soundStream))
        return kept;
    const std::vector<TSoundStreamsToRead> batch = Batch(file);
    Read(batch);
    if (batch.size() > 1 && !FRead.contains(file) && !ConsoleStopSet()) {
        // A file the encoder could not open ends the start for all: each is read alone. A stopped read
        // tells nothing of the files.
        for (const TSoundStreamsToRead& read : batch)
            FAlone.insert(read.File);
        // Only the file asked for, which Batch puts first, is read again now; the others wait
        // until Get is called for them.
        Read({batch.front()});
    }
    return Kept(file, soundStream);
}

std::optional<TSoundPacketTimes> TInputSoundTimes::Kept(const std::string& file, int soundStream) const
{
    // The file must have had one version before the read, after it and now; otherwise its times
    // may mix two states, and it counts as not read.
    const auto read = FRead.find(file);
    if (read == FRead.end() || !read->second.Before || read->second.Before != read->second.After ||
        ReadFileVersion(file) != read->second.Before)
        return std::nullopt;
    const auto times = read->second.Times.find(soundStream);
    return times == read->second.Times.end() ? std::nullopt : std::optional(times->second);
}

std::vector<TSoundStreamsToRead> TInputSoundTimes::Batch(const std::string& file)
{
    std::vector<TSoundStreamsToRead> batch = {{file, SoundStreamsBesidePictures(FAnalyse(file))}};
    const auto at = std::find(FInputs.begin(), FInputs.end(), file);
    if (FAlone.contains(file) || at == FInputs.end())
        return batch;
    long long bytes = ReadFileVersion(file) ? ReadFileVersion(file)->Size : 0;
    for (auto next = at + 1; next != FInputs.end() && batch.size() < MaxFilesPerReport; ++next) {
        const std::optional<TFileVersion> version = ReadFileVersion(*next);
        // The first input that does not fit ends the batch instead of being skipped: after 40 MiB
        // and 20 MiB, one of 10 MiB would pass the 64 MiB limit, and nothing behind it is looked
        // at.
        if (!version || bytes + version->Size > MostBytesReadTogether)
            break;
        // Checked before the analysis is asked for, so it is not fetched for an input that would
        // be left out.
        if (FAlone.contains(*next) || FRead.contains(*next))
            continue;
        std::vector<int> streams = SoundStreamsBesidePictures(FAnalyse(*next));
        if (streams.empty())
            continue;
        bytes += version->Size;
        batch.push_back({*next, std::move(streams)});
    }
    return batch;
}

void TInputSoundTimes::Read(const std::vector<TSoundStreamsToRead>& files)
{
    std::vector<TRead> read(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        read[i].Before = ReadFileVersion(files[i].File);
    std::vector<std::map<int, TSoundPacketTimes>> times = ReadSoundPacketTimes(files, FFFmpegPath, FObserver);
    // Without one result per file nothing can be matched to its file, so FRead stays as it was.
    if (times.size() != files.size())
        return;
    for (size_t i = 0; i < files.size(); ++i) {
        read[i].After = ReadFileVersion(files[i].File);
        read[i].Times = std::move(times[i]);
        FRead.insert_or_assign(files[i].File, std::move(read[i]));
    }
}
