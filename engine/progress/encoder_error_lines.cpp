#include "engine/progress/encoder_error_lines.h"

#include "engine/progress/encoder_part_names.h"
#include "engine/progress/progress_parser.h"
#include "engine/tools/encoder_trouble_messages.h"
#include "support/utf8.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the parser of the input's pictures and their decoder print of a packet that holds no picture.
constexpr std::array<std::string_view, 2> NoPicture = {"missing picture in access unit", "no frame!"};

// The name the parsers of the reader's streams print under.
constexpr std::string_view ParserName = "NULL";

// The errors the rate control of the encoders of MPEG video gives on the output they write.
constexpr std::array<std::string_view, 2> OutputRateErrors = {"buffer underflow",
                                                              "max bitrate possibly too small"};

// The part that printed a line: the last name of "[mp4 @ 0x55d8] [aac @ 0x55e0] ...", with its address;
// empty for the encoder's own lines.
struct TPrinter
{
    std::string Name;
    std::string Address;
};

TPrinter PrintingPart(std::string_view line)
{
    // The encoder's own parts printed under no name before 6.1.
    line = WithoutOwnPartNames(line);
    TPrinter printer;
    for (size_t at = 0; at < line.size() && line[at] == '[';) {
        const size_t close = line.find("] ", at);
        if (close == std::string_view::npos)
            break;
        const std::string_view name = line.substr(at + 1, close - at - 1);
        const size_t address = name.find(" @ ");
        if (address == std::string_view::npos)
            break;
        printer = {std::string(name.substr(0, address)), std::string(name.substr(address + 3))};
        at = close + 2;
    }
    return printer;
}

// "mpeg4 (native)" names the part "mpeg4", "mp3 (mp3float)" the part "mp3float".
std::string CoderName(std::string_view side)
{
    const size_t open = side.find(" (");
    if (open == std::string_view::npos)
        return std::string(side);
    const std::string_view implementation = side.substr(open + 2, side.rfind(')') - open - 2);
    return std::string(implementation == "native" ? side.substr(0, open) : implementation);
}

// "Input #0, ogg, from '...':" gives "ogg".
std::string FileFormatName(std::string_view line, std::string_view header, std::string_view end)
{
    if (!line.starts_with(header))
        return "";
    const std::string_view rest = line.substr(header.size());
    return std::string(rest.substr(0, rest.find(end)));
}

// The headers the encoder prints before a file's description: they hold its name, whatever that says.
constexpr std::array<std::string_view, 2> FileHeaders = {"Input #", "Output #"};

void RemoveAll(std::string& text, std::string_view part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The line without the file names, or nothing for a line that never reports trouble.
std::optional<std::string> MessageText(std::string_view line, std::string_view input, std::string_view output)
{
    // A line of the input's description or of the summary of what the encoder read, under its input's name
    // since 6.1, is indented after the name.
    const std::string_view unnamed = WithoutOwnPartNames(line);
    if (unnamed.empty() || unnamed.front() == ' ' || unnamed.front() == '\t')
        return std::nullopt;
    for (const std::string_view header : FileHeaders)
        if (unnamed.starts_with(header))
            return std::nullopt;
    std::string text(line);
    // The lines come as UTF-8, other bytes replaced: a name that is no UTF-8 shows so in them.
    for (const std::string_view name : {input, output}) {
        RemoveAll(text, name);
        RemoveAll(text, SanitizeUtf8(name));
    }
    return text;
}

bool HoldsOneOf(std::span<const std::string_view> messages, std::string_view text)
{
    for (const std::string_view message : messages)
        if (text.find(message) != std::string_view::npos)
            return true;
    return false;
}

// The digits at the start of the text.
std::string LeadingNumber(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return std::string(text.substr(0, end));
}

// The stream a note of a frame names, in its words or by the name of the encoder's part that printed it
// ("[aist#0:1/ac3 @ 0x55d8] [dec:ac3 @ 0x55e0] corrupt decoded frame"), or else the component that printed
// it: "mpeg2video" of "[mpeg2video @ 0x55d8] ...".
std::string NotedStream(std::string_view text)
{
    if (std::string stream = OwnPartInputStream(text); !stream.empty())
        return stream;
    for (const std::string_view label : {"in stream ", "(stream = ", "decoding stream #"}) {
        size_t at = text.find(label);
        if (at == std::string_view::npos)
            continue;
        at += label.size();
        // "#0:1": the input's number, then the stream's.
        if (label.back() == '#' && (at = text.find(':', at)) != std::string_view::npos)
            ++at;
        if (at != std::string_view::npos) {
            if (const std::string number = LeadingNumber(text.substr(at)); !number.empty())
                return number;
        }
    }
    if (text.starts_with('[')) {
        if (const size_t close = text.find(']'); close != std::string_view::npos) {
            // "mpeg2video @ 0x55d8": the address tells one decoder's threads and one run from another.
            const std::string_view component = text.substr(1, close - 1);
            return std::string(component.substr(0, component.find(" @ ")));
        }
    }
    return "";
}

} // namespace

bool IsEncoderWriteError(std::string_view line, std::string_view input, std::string_view output)
{
    const std::optional<std::string> text = MessageText(line, input, output);
    return text && HoldsOneOf(WriteErrors, *text);
}

std::optional<TInputDamageNote> ReadInputDamageNote(std::string_view line, std::string_view input,
                                                    std::string_view output)
{
    const std::optional<std::string> text = MessageText(line, input, output);
    if (!text)
        return std::nullopt;
    if (HoldsOneOf(LostData, *text) || HoldsOneOf(BrokenStructure, *text))
        return TInputDamageNote{true, ""};
    if (HoldsOneOf(FrameDamage, *text) || HoldsOneOf(DecodeFailures, *text))
        return TInputDamageNote{false, NotedStream(*text)};
    return std::nullopt;
}

std::string ExitCodeHeadline(int exitCode)
{
    const std::string code = "ExitCode: " + std::to_string(static_cast<uint32_t>(exitCode));
    if (exitCode != DecodingErrorsExitCode)
        return code;
    return "Damaged input: the encoder failed to decode most of the input's frames, and stopped\n" + code;
}

bool IsDecodeFailure(std::string_view line)
{
    return HoldsOneOf(DecodeFailures, line);
}

TInputNoteReader::TInputNoteReader(std::string input, std::string output, std::string demuxer)
    : FInput(std::move(input)), FOutput(std::move(output)), FDemuxer(std::move(demuxer))
{}

std::optional<TInputDamageNote> TInputNoteReader::Read(const TTaggedLine& line)
{
    Learn(line.Text);
    if (std::optional<TInputDamageNote> note = ReadInputDamageNote(line.Text, FInput, FOutput)) {
        // A note of a damaged frame, or one that states a loss, is about the streams' data, whoever gives it.
        note->ByReader = note->WholeFile && !HoldsOneOf(LostData, line.Text) && IsReader(line.Text);
        return note;
    }
    if (line.Level != TLogLevel::Error)
        return std::nullopt;
    const std::optional<std::string> message = MessageText(line.Text, FInput, FOutput);
    std::string part = PrintingPart(line.Text).Name;
    if (part.empty() && IsReaderUnderTheInputsName(line.Text))
        part = FDemuxer;
    if (!message || part.empty() || IsNoiseLine(*message))
        return std::nullopt;
    const bool noPicture = HoldsOneOf(NoPicture, *message);
    // The parser tells of a packet once, as the reader hands it on: while the input is opened as well.
    const bool parsersWord = noPicture && part == ParserName;
    if (!parsersWord && !IsInputPart(part, *message))
        return std::nullopt;
    return TInputDamageNote{false, part, parsersWord || IsReader(line.Text), noPicture};
}

bool TInputNoteReader::IsInputPart(const std::string& part, std::string_view message) const
{
    if (!FDescribed)
        return part == FDemuxer;
    const bool reader = part == FDemuxer || part == ParserName || FDecodedStreams.contains(part);
    const bool writer = part == FMuxer || FEncoders.contains(part);
    return reader && !(writer && HoldsOneOf(OutputRateErrors, message));
}

bool TInputNoteReader::IsReaderUnderTheInputsName(std::string_view line) const
{
    return !FReaderAddress.empty() && InputNameAddress(line) == FReaderAddress;
}

bool TInputNoteReader::IsReader(std::string_view line) const
{
    if (IsReaderUnderTheInputsName(line))
        return true;
    const TPrinter printer = PrintingPart(line);
    if (printer.Name.empty() || printer.Name != FDemuxer)
        return false;
    if (!FDescribed || printer.Address == FReaderAddress)
        return true;
    // Without an address to tell them apart, a decoder of the reader's name may have given it.
    return FReaderAddress.empty() && !FDecodedStreams.contains(printer.Name);
}

void TInputNoteReader::Learn(std::string_view line)
{
    if (!FDescribed && FReaderAddress.empty()) {
        if (const TPrinter printer = PrintingPart(line); !FDemuxer.empty() && printer.Name == FDemuxer)
            FReaderAddress = printer.Address;
        else if (IsUnformattedInputLine(line))
            FReaderAddress = InputNameAddress(line); // 9.x: the reader, before its format is known
    }
    if (line.starts_with("Input #")) {
        FDescribed = true;
        if (FDemuxer.empty())
            FDemuxer = FileFormatName(line, "Input #0, ", ", from '");
    }
    if (line.starts_with("Output #"))
        FMuxer = FileFormatName(line, "Output #0, ", ", to '");
    if (line.starts_with("Stream mapping:")) {
        FInMapping = true;
        return;
    }
    // "  Stream #0:0 -> #0:0 (h264 (native) -> mpeg4 (native))", "  Stream #0:1 -> #0:1 (copy)"
    FInMapping = FInMapping && line.starts_with("  Stream #");
    const size_t arrow = line.find(" -> #");
    const size_t open = arrow == std::string_view::npos ? arrow : line.find(" (", arrow);
    if (!FInMapping || open == std::string_view::npos || !line.ends_with(')'))
        return;
    const std::string_view coders = line.substr(open + 2, line.size() - open - 3);
    const size_t to = coders.find(" -> ");
    if (to == std::string_view::npos)
        return;
    const std::string_view input = line.substr(0, arrow); // "  Stream #0:1"
    FDecodedStreams[CoderName(coders.substr(0, to))].insert(std::string(input.substr(input.rfind(':') + 1)));
    FEncoders.insert(CoderName(coders.substr(to + 4)));
}

std::string TInputNoteReader::StreamDecodedBy(const std::string& decoder) const
{
    const auto streams = FDecodedStreams.find(decoder);
    return streams != FDecodedStreams.end() && streams->second.size() == 1 ? *streams->second.begin() : "";
}
