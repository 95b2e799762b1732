#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lines of the encoder's output that report trouble its exit code may hide.
//
// A line counts when it holds one of the encoder's messages for that trouble. The names of the input and
// the output are left out before looking (as they are given and as the line shows them, with bytes that
// are no UTF-8 replaced), so that a file named after a message does not count; indented lines (the input's
// description and its metadata) and the headers that name the files ("Input #0, ..., from '...':") never
// count.

// The encoder reports a failed write of its output (a full disk, a device error) and may still end with
// exit code 0: the muxer's trailer fails once the data is written, and the program then exits normally.
// Such a file is failed whatever the exit code says. The messages: "No space left on device", "Error
// writing trailer", an error of av_interleaved_write_frame, "I/O error".
bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output);

// A note of the encoder that its input is damaged or cut short; it goes on to the end of what it can read,
// ending with 0, and the output holds less than the input promised, or damaged pictures.
struct TInputDamageNote
{
    // The file is cut or its structure broken ("File ended prematurely", "partial file", a packet
    // truncated, bytes a Matroska file cannot hold), rather than one frame of one stream damaged.
    bool WholeFile = false;
    // What a note of a frame is about: the stream's number ("1" of "in stream 1" and of "stream #0:1"), or
    // the decoder that printed it ("mpeg2video" of "[mpeg2video @ 0x55d8]"); empty for a note of the whole
    // file.
    std::string Stream;
};

// The note the line holds, if any: a damaged or cut input, a corrupt packet or frame, a stream the encoder
// could not decode, or damage a decoder concealed ("concealing 360 DC, 360 AC, 360 MV errors in I frame",
// "ac-tex damaged", "skipped MB in I-frame", "Warning MVs not available").
std::optional<TInputDamageNote> ReadInputDamageNote(std::string_view line, std::string_view input,
                                                    std::string_view output);
