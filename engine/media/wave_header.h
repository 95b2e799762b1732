#pragma once

#include <optional>
#include <string>

// The length a WAVE file's header states for its sound: the size of its data chunk over the bytes a second
// of its sound takes. The encoder and the library measure the sound a file holds, and a file cut short
// holds less than its header states. Only sound of a constant number of bytes a second counts (PCM, float,
// A-law, mu-law). Nothing where the header states no length: a file written as a stream states the size 0,
// or one near the largest size (0x7FFFF000) that it is far short of, an RF64 file states it elsewhere, and a
// file that is no WAVE file states nothing.
std::optional<double> StatedWaveSeconds(const std::string& fileName);
