#pragma once

#include "engine/tools/encoder_log_levels.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    // The input's reader gave it, in words of its own: a complaint about the file's structure or about what
    // the file says of itself, which may cost the streams nothing (see TInputNoteReader).
    bool ByReader = false;
    // It says that a packet holds no picture (an access unit of parameter sets, side data or an end of
    // sequence alone, as some encoders write one at a stream's start or end): the parser of the input's
    // pictures says so as it reads the packet, a decoder as it finds no picture in it.
    bool NoPicture = false;
};

// The note the line holds, if any: a damaged or cut input, a corrupt packet or frame, a stream the encoder
// could not decode, or damage a decoder concealed ("concealing 360 DC, 360 AC, 360 MV errors in I frame",
// "ac-tex damaged", "skipped MB in I-frame", "Warning MVs not available").
std::optional<TInputDamageNote> ReadInputDamageNote(std::string_view line, std::string_view input,
                                                    std::string_view output);

// The exit code the encoder ends with, of every version, when more of what it decoded failed than its rate
// of decoding errors lets pass (two thirds): most of the input is damaged.
constexpr int DecodingErrorsExitCode = 69;

// The headline of the record of a pass that ended with the exit code, naming it; where it is the one the
// encoder gives for too many decoding errors, it says that the input is damaged first.
std::string ExitCodeHeadline(int exitCode);

// The line is the encoder's note of a packet of its input that its decoder failed on, in the words of any of
// its versions ("Error while decoding stream #0:0: ...", "Error submitting packet to decoder: ...").
bool IsDecodeFailure(std::string_view line);

// The notes of one encoder run about its input's own data, read from its log as it comes (the lines with
// their level, encoder_log_levels.h).
//
// A line counts that holds one of the notes above (ReadInputDamageNote), and so does any error the input's
// reader or one of its decoders gives (or a parser of its streams, which prints under no decoder's name),
// unless it is a message known to be harmless (IsNoiseLine). Such an error is a note of the part that gave
// it. While the encoder opens the input, before it describes it, only its reader's errors count: what the
// decoders find in the packets they try then, they find again as the run decodes them. The output's writer
// and encoders report on the output: where an encoder bears a decoder's name ("mpeg2video"), the messages of
// its rate control are its own.
//
// The reader's own errors, its parser's word that a packet holds no picture, and its notes of a file broken
// in its structure (not those of a file cut short, which state a loss), are marked as the reader's
// (ByReader): a reader complains as loudly of what a file says of itself (its metadata, tags, chapters, the
// index of its parts) as of its streams, and only the streams read back tell the two apart. Where a decoder
// shares the reader's name (Flash Video's "flv"), the reader is told by the address it printed under while
// the input was opened; a line of that name under another address is the decoder's. 9.x prints the reader's
// lines under the input's name ("[in#0 @ 0x55d8]" while it opens the input, "[in#0/ogg @ 0x55d8]" then), as
// it prints its own part's: the reader's are told by that address too.
class TInputNoteReader
{
public:
    // demuxer: the reader's name as the encoder's report gives it ("mov,mp4,m4a,3gp,3g2,mj2"), or empty
    // where it is learned from the run's own description of the input.
    TInputNoteReader(std::string input, std::string output, std::string demuxer);

    std::optional<TInputDamageNote> Read(const TTaggedLine& line);
    // The number of the input's stream the run's stream mapping gives the decoder of that name ("1" of
    // "  Stream #0:1 -> #0:1 (ac3 (native) -> mp3 (libmp3lame))"), where it gives it one; else empty.
    std::string StreamDecodedBy(const std::string& decoder) const;

    // The names the run's description of its files and its stream mapping give, and the reader's address,
    // from a line that is no note (a verbose one); Read learns from each line it reads.
    void Learn(std::string_view line);

private:
    bool IsInputPart(const std::string& part, std::string_view message) const;
    bool IsReader(std::string_view line) const;
    // The line is printed under the input's name at the reader's address, as 9.x prints the reader's lines.
    bool IsReaderUnderTheInputsName(std::string_view line) const;

    std::string FInput;
    std::string FOutput;
    std::string FDemuxer;
    std::string FMuxer;
    // As the reader printed its lines while the input was opened, under its own name or, in 9.x, under the
    // input's ("[in#0 @ 0x55d8]").
    std::string FReaderAddress;
    bool FDescribed = false; // the run has described its input: the input is open
    bool FInMapping = false; // the lines of the stream mapping
    std::map<std::string, std::set<std::string>> FDecodedStreams; // each decoder's input streams
    std::set<std::string> FEncoders;
};
