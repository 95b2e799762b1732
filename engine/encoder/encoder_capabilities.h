#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the encoder in use can do: the encoders it lists, and the options its command line takes. Builds
// differ, and versions too: an option naming an encoder the build lacks, or one the version does not know,
// makes every conversion fail.

// The encoder names of a listing of "ffmpeg -hide_banner -encoders": the second word of each line after
// the dashed line that ends the legend.
std::set<std::string> ParseEncoderList(const std::vector<std::string>& lines);

// The encoders the executable lists, asked once per path and kept for the program's life. An executable
// that cannot be asked gives an empty set, which is not kept, so that it is asked again next time.
std::set<std::string> GetEncoderNames(const std::string& ffmpegPath);

bool HasEncoder(const std::string& ffmpegPath, std::string_view encoderName);

// The encoder of the AAC item: the external AAC encoder when the executable has it, else its own "aac".
std::string GetAacEncoderName(const std::string& ffmpegPath);
// The same, of the encoders an executable lists.
std::string AacEncoderName(const std::set<std::string>& encoderNames);

// The options of the encoder's command line that its versions spell differently or lack.
struct TEncoderOptions
{
    // The frame rate mode is "-fps_mode" (from 5.1 on), else "-vsync" (its older name, gone from 9.0 on).
    bool FpsMode = true;
    // "-loglevel +level" tags each line of its log with its level (from 4.1 on); older versions refuse it.
    bool LevelTags = true;
};

// The options of a listing of "ffmpeg -hide_banner -h long" (each line that begins with "-" names one);
// nothing where it lists none, as a version that refused the arguments before them gives.
std::optional<TEncoderOptions> ParseOptionList(const std::vector<std::string>& lines);

// The options the executable takes, asked once per path and kept for the program's life (as it lists them,
// asked with the level tags, and again without them where it refuses those). An executable that cannot be
// asked gives those of the versions of today, which are not kept, so that it is asked again next time.
TEncoderOptions GetEncoderOptions(const std::string& ffmpegPath);

// Whether the executable's encoders and options are kept already: asking for them then runs nothing.
bool EncoderListsKept(const std::string& ffmpegPath);
