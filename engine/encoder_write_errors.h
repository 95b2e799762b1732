#pragma once

#include <string_view>

// The encoder reports a failed write of its output (a full disk, a device error) in its output and may
// still end with exit code 0: the muxer's trailer fails once the data is written, and the program then
// exits normally. Such a file is failed whatever the exit code says.
//
// A line counts when it holds one of the write errors the encoder prints ("No space left on device",
// "Error writing trailer", an error of av_interleaved_write_frame, "I/O error"). The names of the input and
// the output are left out before looking, so that a file named after an error does not count; indented
// lines (the input's description and its metadata) never count.
bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output);
