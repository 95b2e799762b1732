/*
 * Resets a file's record and derives figures from its fields: stream slots in use, estimated sizes
 * and bitrates, and the picture as shown after rotation. The functions work on the record or
 * values passed in, not on CurrentFileInfo by themselves. Those that turn the picture rely on
 * Rotation lying in the range NormalisedRotation gives.
 */
#include "engine/media/media_info_records.h"

#include "support/math_routines.h"
#include "support/text_routines.h"

#include <cmath>

TVideoFileInfo CurrentFileInfo;

void ClearVideoFileInfo(TVideoFileInfo& info)
{
    info = TVideoFileInfo{};
}

size_t VideoStreamSlotCount(const TVideoFileInfo& info)
{
    return std::min<size_t>(info.NumberOfVideoStreams, MaxVideoStreams);
}

size_t AudioStreamSlotCount(const TVideoFileInfo& info)
{
    return std::min<size_t>(info.NumberOfAudioStreams, MaxAudioStreams);
}

void SetEstimatedStreamSize(int64_t size, int64_t fileSize, int64_t& streamSize, std::string& sizeText,
                            uint8_t& percent)
{
    streamSize = size;
    sizeText = FileSizeToStr(size, " bytes");
    const double share = PercentOf(static_cast<double>(size), static_cast<double>(fileSize));
    AssignClamped(percent, std::min<int64_t>(RoundHalfEven(share), 100));
}

int32_t VideoShareOfOverallBitrate(int32_t overall)
{
    // An overall 1000 gives 940; 100 or less is kept whole, and a negative rate becomes 0.
    return overall > 100 ? overall - 60 : std::max(overall, 0);
}

void UpdateBitsPerPixel(TVideoStreamInfo& video)
{
    const double pixelsPerSecond = static_cast<double>(video.Width) * video.Height * video.FPS;
    if (video.Bitrate > 0 && pixelsPerSecond > 0) {
        video.BitsPerPixel = video.Bitrate * 1000.0 / pixelsPerSecond;
    }
}

TPictureSize DisplayedPictureSize(const TVideoStreamInfo& video)
{
    // 90 and 270 both leave 90 here.
    const bool quarterTurn = video.Rotation % 180 == 90;
    return quarterTurn ? TPictureSize{video.Height, video.Width} : TPictureSize{video.Width, video.Height};
}

std::string DisplayedAspectText(const TVideoStreamInfo& video)
{
    const std::string& stored = video.DARStr;
    if (video.Rotation % 180 != 90 || stored.empty())
        return stored;
    const size_t colon = stored.find(':');
    if (colon == std::string::npos)
        return "1:" + stored;
    return stored.substr(colon + 1) + ":" + stored.substr(0, colon);
}

int16_t NormalisedRotation(double degreesClockwise)
{
    if (!std::isfinite(degreesClockwise))
        return 0;
    // The second remainder catches rounding up to a full turn: 359.7 becomes 360, then 0. The sign
    // survives, so -90 has a turn added below and ends as 270.
    const int64_t degrees = RoundHalfEven(std::fmod(degreesClockwise, 360.0)) % 360;
    return static_cast<int16_t>(degrees < 0 ? degrees + 360 : degrees);
}
