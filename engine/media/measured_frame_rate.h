#pragma once

#include "engine/media/media_info_records.h"

#include <string>

// A picture stream whose file states no frame rate (a Windows Media file of two pictures a second apart
// states only its millisecond time base): left to itself, the encoder would write the pictures at that
// base's rate, a thousand a second, and the output would hold them in a thousandth of the time. Its average
// rate is measured instead: the encoder counts the stream's packets, copying them without decoding, over the
// stream's length (or the file's).

// Sets the first video stream's rate and frame count where the record has pictures without a rate and a
// length; leaves the record as it is where the count fails.
void MeasureUnstatedFrameRate(const std::string& fileName, const std::string& ffmpegPath, TVideoFileInfo& info);
