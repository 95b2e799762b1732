#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the encoder's console output: removing its noise lines, taking the frame number, frame rate,
// output size, speed and time from its progress line, and the output's frame rate from its report.

// Removes noise lines (empty lines, the banner and build information, known harmless warnings) from
// lines[from] to the end; a progress line glued to the banner's web address keeps its progress part.
// Returns the index of the first line that changed or went, or npos when nothing changed.
size_t CleanEncoderOutput(std::vector<std::string>& lines, size_t from = 0);

// Whether the line is one of those noise lines: empty, the banner and build information, or a warning known
// to be harmless.
bool IsNoiseLine(std::string_view line);

// What the output lines say about the encoder's progress. Each value comes from the earliest line that
// holds it.
struct TEncoderProgress
{
    // A "Multiple frames in a packet from stream" line: the status must not be updated.
    bool Suppressed = false;
    bool HasFrame = false;
    int32_t Frame = 0;
    bool HasFps = false;
    std::string FpsText;
    bool HasSize = false;
    std::string SizeText; // markup: "<b>1.00 MB</b>", or the size as found when it is not a number
    bool HasSpeed = false;
    std::string SpeedText; // markup around the speed as found
    // How much of the output the encoder has written, in seconds ("time=" of a progress line).
    std::optional<double> Seconds;
    // The frame rate the encoder states for the output's first video stream.
    std::optional<double> OutputFps;
    bool InOutputReport = false; // the lines read so far reached the report on the output
    // The two parts of the encoder's closing summary.
    bool HasGlobalHeaders = false;
    bool HasMuxingOverhead = false;
};

// The size a progress line states after "size=", as written ahead of its unit ("kB ", or "KiB " of newer
// encoders); nothing where the line states none in kilobytes.
std::optional<std::string> StatedSizeText(std::string_view line);

// Folds one output line into progress, keeping what earlier lines gave.
void ReadProgressLine(std::string_view line, TEncoderProgress& progress);

// The percentage of done against total, rounded half to even and limited to 0 ... 100: 0 when nothing is
// done or the total is unknown (0).
int32_t ProgressPercent(double done, double total);
