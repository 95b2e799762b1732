#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The encoder's output of a pass is kept as its first lines and its last ones: a flood of lines (a warning
// for every picture of a long damaged input) leaves a line between them that says how many went, so that
// the memory the output takes and the progress memo's lines stay bounded whatever the encoder prints.

constexpr size_t KeptFirstLines = 200;
constexpr size_t KeptLastLines = 1000;

// The line that stands for the lines left out.
std::string LeftOutLinesNote(size_t count);

// The lines that went: those from At on, Count of them; the line before At is the note.
struct TLinesLeftOut
{
    size_t At = 0;
    size_t Count = 0;
};

// Where lines holds more than the first lines, a note and twice the last lines, the lines between the first
// ones (and the note, once there is one) and the last KeptLastLines go; leftOut, the count of lines that
// went so far, grows by theirs and the note says it.
TLinesLeftOut LeaveOutMiddleLines(std::vector<std::string>& lines, size_t& leftOut);
