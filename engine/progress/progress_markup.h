#pragma once

#include "engine/texts/app_strings.h"
#include "engine/progress/progress_parser.h"
#include "support/markup_escape.h"

#include <cstdint>
#include <string>
#include <string_view>

// The figures and texts of the progress window's labels, captions and the application title, in the markup
// of the window's labels.

// Where the run stands, as the status line and the titles show it.
struct TProgressContext
{
    int32_t FileNo = 0;    // 1-based number of the checked row being processed
    int32_t FileCount = 0; // checked rows
    bool AudioOnly = false;
    bool TwoPass = false;
    int32_t Pass = 0;
    uint32_t TotalFrames = 0; // the input's first video stream's frame count
    bool Running = false;
    double DurationMs = 0; // the input's playing time; 0 when unknown
    bool HasVideo = true;  // the input holds a video stream: the status shows frame figures
};

// The frames the output is to hold: the input's playing time at the output's frame rate as the encoder
// states it, else the input's frame count.
uint32_t ExpectedFrames(const TEncoderProgress& progress, const TProgressContext& context);
// How far the encoder is with the file: its time against the input's playing time (right whatever the
// output's frame rate, and for a file without video), else its frame against the expected frames.
int32_t FilePercent(const TEncoderProgress& progress, const TProgressContext& context);

// The output label while a file is converted: the folder on a dark badge, then the file name, bold.
std::string OutputFileMarkup(const std::string& outputFile);
// The output label of a skipped file: the folder (with its trailing "/") on grey, the file name bold.
std::string SkippedOutputMarkup(const std::string& outputFile);

// The status for the encoder's progress: the file (and pass) on a line of its own, then the encoder's
// figures (those of frames only for an input with video).
std::string ProgressStatusText(const TEncoderProgress& progress, const TProgressContext& context,
                               const TProgressModuleStrings& strings);

// The progress window's caption for a percentage: "Progress: 50%".
std::string ProgressCaption(int32_t percent, const TProgressModuleStrings& strings);
// The application title during a run: "(2/5) 50% - Quillmark", the percentage written as the caption
// writes it.
std::string ProgressTitle(int32_t percent, const TProgressContext& context);
