#pragma once

#include <string_view>

// Lines of the encoder's output that report trouble its exit code may hide.
//
// A line counts when it holds one of the encoder's messages for that trouble. The names of the input and
// the output are left out before looking, so that a file named after a message does not count; indented
// lines (the input's description and its metadata) never count.

// The encoder reports a failed write of its output (a full disk, a device error) and may still end with
// exit code 0: the muxer's trailer fails once the data is written, and the program then exits normally.
// Such a file is failed whatever the exit code says. The messages: "No space left on device", "Error
// writing trailer", an error of av_interleaved_write_frame, "I/O error".
bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output);

// The encoder reports its input as damaged or cut short ("File ended prematurely", "partial file", a
// corrupt packet or frame, a stream it could not decode) and goes on to the end of what it can read,
// ending with 0: the output holds less than the input promised.
bool IsEncoderInputDamage(std::string_view line, std::string_view input, std::string_view output);
