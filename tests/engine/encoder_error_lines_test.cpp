#include "engine/progress/encoder_error_lines.h"
#include "engine/progress/input_damage_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The lines the encoder prints for inputs cut short or damaged, as this encoder version prints them for
// truncated Matroska, MP4, MPEG, AVI and transport stream files and for damaged MPEG-2 pictures, with what
// each note is about. A description line of the input, the headers that name the files and a file named
// like a message (also by bytes that are no UTF-8, which the lines show replaced) are no report.
TEST(EncoderErrorLines, InputDamage)
{
    const std::string input = "/in/Packet corrupt \xfe.mkv";
    const std::string output = "/out/\xff partial file.avi";
    struct Case
    {
        std::string Line;
        std::optional<std::string> Stream; // nothing: no note; empty: a note of the whole file
    };
    const Case cases[] = {
        {"[matroska,webm @ 0x5587a52c98c0] File ended prematurely", ""},
        {"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5612] stream 0, offset 0x103ed: partial file", ""},
        {"[avi @ 0x1] Truncating packet of size 4096 to 1201", ""},
        {"[asf @ 0x564b] ff asf skip 0 (unknown stream)", ""},
        {"[matroska,webm @ 0x55b9] 0x00 at pos 307969 (0x4b301) invalid as first byte of an EBML number", ""},
        {"[mpeg @ 0x55ee63a24900] Packet corrupt (stream = 1, dts = 397920).", "1"},
        {"/in/cut.ts: corrupt decoded frame in stream 0", "0"},
        {"/in/cut.mpg: corrupt input packet in stream 12", "12"},
        {"Error while decoding stream #0:1: Invalid data found when processing input", "1"},
        {"[mpeg2video @ 0x55d8ab701bc0] ac-tex damaged at 14 16", "mpeg2video"},
        {"[mpeg2video @ 0x55d8ab701bc0] skipped MB in I-frame at 31 7", "mpeg2video"},
        {"[mpeg2video @ 0x55d8ab701bc0] Warning MVs not available", "mpeg2video"},
        {"[mpeg2video @ 0x55d8] concealing 360 DC, 360 AC, 360 MV errors in I frame", "mpeg2video"},
        {"[h264 @ 0x5] error while decoding MB 10 20, bytestream -5", "h264"},
        {input + ": corrupt decoded frame in stream 1", "1"},
        {"/in/Packet corrupt \xEF\xBF\xBD.mkv: corrupt decoded frame in stream 1", "1"},
        // Since 6.1 and 7.0, under the names of the encoder's own parts, which name the stream.
        {"[aist#0:1/ac3 @ 0x55555cdace80] [dec:ac3 @ 0x55555cdd6080] corrupt decoded frame", "1"},
        {"[vist#0:0/h264 @ 0x5] [dec:h264 @ 0x6] Error submitting packet to decoder: Invalid data found when "
         "processing input",
         "0"},
        {"[vist#0:12/mpeg2video @ 0x5] [dec:mpeg2video @ 0x6] Decoding error: Invalid data found when "
         "processing "
         "input",
         "12"},
        {"[vist#0:0/mpeg2video @ 0x5] corrupt input packet in stream 0", "0"},
        {"[in#0/avi @ 0x5]   Input stream #0:0 (video): 48 packets read (96597 bytes); 48 frames decoded; 0 "
         "decode errors; ",
         std::nullopt},
        {"    comment         : File ended prematurely", std::nullopt},
        {"Input #0, matroska,webm, from '" + input + "':", std::nullopt},
        {"Input #0, matroska,webm, from '/in/Packet corrupt \xEF\xBF\xBD.mkv':", std::nullopt},
        {"Output #0, avi, to '/out/\xEF\xBF\xBD partial file.avi':", std::nullopt},
        {"[avi @ 0x1] Opening '/out/\xEF\xBF\xBD partial file.avi' for writing", std::nullopt},
        {"[mpeg4 @ 0x55c86d2e7780] too many threads/slices (4), reducing to 3", std::nullopt},
        {"[ac3 @ 0x55742e62fe00] incomplete frame", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TInputDamageNote> note = ReadInputDamageNote(c.Line, input, output);
        ASSERT_EQ(note.has_value(), c.Stream.has_value()) << c.Line;
        if (note) {
            EXPECT_EQ(note->WholeFile, c.Stream->empty()) << c.Line;
            EXPECT_EQ(note->Stream, *c.Stream) << c.Line;
        }
    }
}

// Two notes of a stream's frames at either end, or a note of the whole file, are damage; a single note at
// a stream's start (before the output's header) or later is left to be looked for at that end of the
// stream, wherever the progress lines around it say the output had come to. A decoder's note is about the
// stream the run maps to it, where it maps it one. Beside a complaint of the input's reader, a single note is
// damage too; the complaint repeated is still the reader's, left to what came out.
TEST(EncoderErrorLines, DamageJudgedOverAWholePass)
{
    const std::string header = "Output #0, avi, to '/out/a.unfinished.avi':";
    const std::string progress = "frame=  100 fps=0.0 q=10.0 size=     100kB time=00:00:0";
    const std::string end =
        "frame=  100 fps=0.0 q=10.0 Lsize=     197kB time=00:00:10.00 bitrate= 403.0kbits/s";
    const std::string firstAudioFrame =
        "Error while decoding stream #0:1: Invalid data found when processing input";
    const std::string lastAudioFrame = "/in/a.avi: corrupt decoded frame in stream 1";
    const std::string repeated = "    Last message repeated 1 times";
    const std::string concealed = "[mpeg2video @ 0x55d8] concealing 360 DC, 360 AC, 360 MV errors in I frame";
    const std::string otherThread =
        "[mpeg2video @ 0x6e01] concealing 360 DC, 360 AC, 360 MV errors in I frame";
    const std::string texture = "[mpeg2video @ 0x55d8] ac-tex damaged at 26 9";
    const std::string decoding = "[vist#0:0/mpeg4 @ 0x1] [dec:mpeg4 @ 0x2] [verbose] Starting thread...";
    const std::string firstAudioFrame7 =
        "[aist#0:1/ac3 @ 0x3] [dec:ac3 @ 0x4] [error] Error submitting packet "
        "to decoder: Invalid data found when processing input";
    const std::string lastAudioFrame7 =
        "[aist#0:1/ac3 @ 0x3] [dec:ac3 @ 0x4] [warning] corrupt decoded frame";
    const TLoneNote audioStart{"1", true, ""};
    const TLoneNote audioEnd{"1", false, ""};
    // A stream's only note before the header may be of its end too: a short file is read whole before it.
    const TLoneNote audioStartOrEnd{"1", true, "", true};
    const std::string described = "Input #0, avi, from '/in/a.avi':";
    const std::string mapped = "Stream mapping:";
    const std::string pictures = "  Stream #0:0 -> #0:0 (mpeg4 (native) -> mpeg1video (native))";
    const std::string sound = "  Stream #0:1 -> #0:1 (ac3 (native) -> mp2 (native))";
    const std::string moreSound = "  Stream #0:2 -> #0:2 (ac3 (native) -> mp2 (native))";
    const std::string shortFrame = "[ac3 @ 0x55e0] [error] incomplete frame";
    const std::string readerComplaint = "[avi @ 0x10] [error] Something went wrong during header parsing, I "
                                        "will ignore it and try to continue anyway.";
    struct Case
    {
        const char* What;
        std::vector<std::string> Lines;
        bool Damaged;
        std::vector<TLoneNote> Lone;
    };
    const Case cases[] = {
        {"nothing noted", {header, progress + "5.00", end}, false, {}},
        {"a note after the header", {header, progress + "9.96", lastAudioFrame, end}, false, {audioEnd}},
        {"a note in the middle of the progress lines",
         {header, lastAudioFrame, progress + "5.00", end},
         false,
         {audioEnd}},
        {"a note before the header and one after",
         {firstAudioFrame, header, progress + "5.00", lastAudioFrame, end},
         false,
         {audioStartOrEnd, audioEnd}},
        {"two first frames of a stream", {firstAudioFrame, firstAudioFrame, header, end}, true, {}},
        {"a first frame's note repeated", {firstAudioFrame, repeated, header, end}, true, {}},
        {"two later notes of a stream",
         {header, progress + "9.96", lastAudioFrame, lastAudioFrame, end},
         true,
         {}},
        {"a picture concealed", {header, texture, concealed, lastAudioFrame, end}, true, {}},
        {"one decoder's notes from two of its threads", {header, concealed, otherThread, end}, true, {}},
        {"a cut file", {header, "[matroska,webm @ 0x1] File ended prematurely", end}, true, {}},
        {"a decoder's note, of the stream it decodes",
         {described, mapped, pictures, sound, header, shortFrame, end},
         false,
         {{"ac3", false, "1"}}},
        {"a note of a decoder of two streams",
         {described, mapped, pictures, sound, moreSound, header, shortFrame, end},
         false,
         {{"ac3", false, ""}}},
        {"a reader's complaint beside a first frame's note",
         {readerComplaint, firstAudioFrame, header, end},
         true,
         {}},
        {"a reader's complaint repeated", {readerComplaint, repeated, header, end}, false, {}},
        // An encoder whose decoders run ahead of what it writes (7.x) may note a short stream's both ends
        // before the output's header: its notes are looked for at both ends, its single note at either.
        {"7.x: a stream's notes before the header",
         {decoding, firstAudioFrame7, lastAudioFrame7, header, end},
         false,
         {audioStart, audioEnd}},
        {"7.x: a stream's single note",
         {decoding, lastAudioFrame7, header, end},
         false,
         {{"1", true, "", true}}},
        {"7.x: three notes of a stream",
         {decoding, firstAudioFrame7, lastAudioFrame7, header, lastAudioFrame7, end},
         true,
         {}},
    };
    for (const Case& c : cases) {
        TInputDamageWatch watch("/in/a.avi", "/out/a.unfinished.avi", "avi");
        for (const std::string& line : c.Lines)
            watch.ReadLine(ReadLogLevel(line));
        EXPECT_EQ(watch.Damaged(), c.Damaged) << c.What;
        EXPECT_EQ(watch.LoneNotes(), c.Lone) << c.What;
    }
}

// Any error the input's reader or its decoders give is a note of that part, whatever its words, unless it
// is a message known to be harmless: lines as the encoder tags them with their levels, read after it has
// opened an Ogg file of Theora and Vorbis and mapped its streams to MPEG-2 video and MP2 sound in a DVD
// stream. While it opens the file, only its reader's errors count. The output's writer and encoders report
// on the output, an encoder of a decoder's name too.
TEST(EncoderErrorLines, ErrorsOfTheInputsReaderAndDecoders)
{
    const std::vector<std::string> opened = {
        "[info] Input #0, ogg, from '/in/a.ogv':",
        "[info]   Duration: 00:00:04.00, start: 0.000000, bitrate: 212 kb/s",
        "[info] Stream mapping:",
        "[info]   Stream #0:0 -> #0:0 (theora (native) -> mpeg2video (native))",
        "[info]   Stream #0:1 -> #0:1 (vorbis (libvorbis) -> mp2 (native))",
        "[info]   Stream #0:2 -> #0:2 (mpeg2video (native) -> mpeg2video (native))",
        "[info] Press [q] to stop, [?] for help",
        "[info] Output #0, dvd, to '/out/a.unfinished.mpg':",
    };
    struct Case
    {
        std::string Line;
        std::optional<std::string> Part; // the part noted; nothing: no note
        bool Opening = false;            // read while the file is opened
    };
    const Case cases[] = {
        {"[ogg @ 0x55ac] [error] CRC mismatch!", "ogg"},
        {"[ogg @ 0x55ac] [error] CRC mismatch!", "ogg", true},
        {"[theora @ 0x55b0] [error] huffman tree overflow", "theora"},
        {"[libvorbis @ 0x55b1] [error] some error of the decoder", "libvorbis"},
        {"[NULL @ 0x55b2] [error] Invalid NAL unit size (0 > 1837).", "NULL"},
        {"[mpeg2video @ 0x55b3] [error] invalid cbp 0 at 0 4", "mpeg2video"},
        {"[mjpeg @ 0x55b4] [warning] EOI missing, emulating", "mjpeg"},
        {"[theora @ 0x55b0] [error] huffman tree overflow", std::nullopt, true},
        {"[ogg @ 0x55ac] [warning] Broken file, keyframe not correctly marked.", std::nullopt},
        {"[ogg @ 0x55ac] CRC mismatch!", std::nullopt}, // no level
        {"[mp3float @ 0x55b5] [error] Header missing", std::nullopt},
        {"[mpeg2video @ 0x55c0] [error] rc buffer underflow", std::nullopt},
        {"[dvd @ 0x55c1] [error] buffer underflow st=0 bufi=2048 size=3000", std::nullopt},
        {"[mp2 @ 0x55c2] [error] an error of the encoder", std::nullopt},
        {"[swscaler @ 0x55c3] [error] a scaler's error", std::nullopt},
        {"[error] Conversion failed!", std::nullopt},
        {"[ogg @ 0x55ac] [error] CRC mismatch in '/in/a.ogv'", "ogg"},
        // Since 6.1 the encoder's own parts print under names of their own, where they printed under none.
        {"[vist#0:0/theora @ 0x55c4] [dec:theora @ 0x55c5] [error] a decoding step of the encoder's own",
         std::nullopt},
        {"[out#0/dvd @ 0x55c6] [error] Error muxing a packet", std::nullopt},
        {"[in#0/ogg @ 0x55c7] [error] Error during demuxing: an error of the encoder's own", std::nullopt},
    };
    for (const Case& c : cases) {
        TInputNoteReader reader("/in/a.ogv", "/out/a.unfinished.mpg", "ogg");
        if (!c.Opening) {
            for (const std::string& line : opened)
                reader.Read(ReadLogLevel(line));
        }
        const std::optional<TInputDamageNote> note = reader.Read(ReadLogLevel(c.Line));
        ASSERT_EQ(note.has_value(), c.Part.has_value()) << c.Line;
        if (note) {
            EXPECT_FALSE(note->WholeFile);
            EXPECT_EQ(note->Stream, *c.Part) << c.Line;
        }
    }
}

// The reader's own errors are its complaints (ByReader), whatever they are about: what the file says of
// itself (its script data, metadata, ID3 and APE tags, chapters, an attached picture, side data, the index
// of its parts) or its streams. Alone they are no damage: what came out weighs them. A decoder's error
// beside one, or a note that states a loss or a damaged packet, stays damage; so does an error about
// metadata a decoder gives.
// A decoder that bears the reader's name (Flash Video's pictures) is told apart by its address.
TEST(EncoderErrorLines, TheReadersComplaintsAreWeighedByWhatCameOut)
{
    struct Case
    {
        const char* Demuxer;
        const char* Line; // of the reader, at 0x10
    };
    const Case complaints[] = {
        {"flv", "Missing AMF_END_OF_OBJECT in AMF_DATA_TYPE_MIXEDARRAY, found 0"},
        {"flv", "unsupported amf type 42"},
        {"mp3", "Incorrect BOM value"},
        {"mp3", "Error reading ID3v2 frame"},
        {"mp3", "APE tag size is invalid"},
        {"matroska,webm", "Duplicate element"},
        {"matroska,webm", "Element at 0x49 ending at 0x89 exceeds containing master element ending at 0x4d"},
        {"matroska,webm", "0x00 at pos 191 (0xbf) invalid as first byte of an EBML number"},
        {"mov,mp4,m4a,3gp,3g2,mj2", "error reading header of the chapter track"},
        {"mov,mp4,m4a,3gp,3g2,mj2", "Invalid attached picture size"},
        {"mov,mp4,m4a,3gp,3g2,mj2", "Invalid side data of the display matrix"},
        {"flv", "Packet mismatch 0 304 304"},
    };
    const auto watched = [](const char* demuxer, const std::vector<std::string>& later) {
        TInputDamageWatch watch("/in/a", "/out/a.avi", demuxer);
        std::vector<std::string> lines = {
            std::string("[") + demuxer + " @ 0x10] [verbose] Format read",
            std::string("[info] Input #0, ") + demuxer + ", from '/in/a':",
            "[info] Stream mapping:",
            "[info]   Stream #0:0 -> #0:0 (flv1 (flv) -> mpeg4 (native))",
            "[info]   Stream #0:1 -> #0:1 (aac (native) -> mp3 (libmp3lame))",
            "[info] Output #0, avi, to '/out/a.avi':",
        };
        lines.insert(lines.end(), later.begin(), later.end());
        for (const std::string& line : lines)
            watch.ReadLine(ReadLogLevel(line));
        return watch;
    };
    const std::string decoderError = "[aac @ 0x20] [error] Number of bands exceeds limit";
    for (const Case& c : complaints) {
        const std::string complaint = std::string("[") + c.Demuxer + " @ 0x10] [error] " + c.Line;
        const TInputDamageWatch alone = watched(c.Demuxer, {complaint});
        EXPECT_FALSE(alone.Damaged()) << c.Line;
        EXPECT_TRUE(alone.Taken().ReaderComplained) << c.Line;
        EXPECT_TRUE(alone.LoneNotes().empty()) << c.Line;
        EXPECT_TRUE(watched(c.Demuxer, {complaint, decoderError}).Damaged()) << c.Line;
        EXPECT_TRUE(watched(c.Demuxer, {decoderError, complaint}).Damaged()) << c.Line;
    }
    // A note that states a loss or a damaged packet, the reader's too, and a decoder's errors, about metadata
    // too, or of the reader's name.
    const std::pair<const char*, std::string> damage[] = {
        {"matroska,webm", "[matroska,webm @ 0x10] [error] File ended prematurely"},
        {"mov,mp4,m4a,3gp,3g2,mj2",
         "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x10] [error] stream 1, offset 0x3f2: partial file"},
        {"flv", "[aac @ 0x20] [error] Invalid side data of a frame's metadata"},
        {"flv", "[flv @ 0x30] [error] warning: first frame is no keyframe"},
        {"mpeg", "[mpeg @ 0x10] [error] Packet corrupt (stream = 1, dts = 397920)."},
    };
    for (const auto& [demuxer, line] : damage) {
        const TInputDamageWatch watch = watched(demuxer, {line});
        EXPECT_FALSE(watch.Taken().ReaderComplained) << line;
        EXPECT_TRUE(watch.Damaged() || !watch.LoneNotes().empty()) << line;
    }
}

// The reader and a decoder of its name (Flash Video's pictures, "flv" both) are told apart by the address
// the reader first printed under while the input was opened, a decoder's lines then moving it nowhere; a
// line's part is the last it names. Where the reader printed nothing while the input was opened, a line of
// its name is a decoder's where the run maps a decoder of that name, and the reader's otherwise.
TEST(EncoderErrorLines, TheReaderIsToldFromADecoderOfItsNameByItsAddress)
{
    const std::string flvOpened = "[flv @ 0x10] [verbose] Format read";
    const std::string flvDecoderOpened = "[flv @ 0x30] [verbose] Decoder opened";
    const std::string flvMapped = "[info]   Stream #0:0 -> #0:0 (flv1 (flv) -> mpeg4 (native))";
    const std::string complaint = "[error] unsupported amf type 42";
    const std::string decoderError = "[error] illegal ac vlc code at 3x2";
    struct Case
    {
        const char* What;
        std::vector<std::string> Opening;
        const char* Demuxer;
        std::string Mapped;
        std::string Line;
        bool ByReader;
    };
    const Case cases[] = {
        {"a decoder that printed while the input was opened",
         {flvOpened, flvDecoderOpened},
         "flv",
         flvMapped,
         "[flv @ 0x30] " + decoderError,
         false},
        {"the reader after such a decoder",
         {flvOpened, flvDecoderOpened},
         "flv",
         flvMapped,
         "[flv @ 0x10] " + complaint,
         true},
        {"a decoder named after the reader in one line",
         {flvOpened},
         "flv",
         flvMapped,
         "[flv @ 0x10] [flv @ 0x30] " + decoderError,
         false},
        {"another address than the reader's, no decoder of its name mapped",
         {flvOpened},
         "flv",
         "[info]   Stream #0:0 -> #0:0 (h264 (native) -> mpeg4 (native))",
         "[flv @ 0x30] " + decoderError,
         false},
        {"a decoder of its name, the reader silent while opening",
         {},
         "flv",
         flvMapped,
         "[flv @ 0x30] " + decoderError,
         false},
        {"the reader, silent while opening, no decoder of its name",
         {},
         "mp3",
         "[info]   Stream #0:0 -> #0:0 (mp3 (mp3float) -> mp3 (libmp3lame))",
         "[mp3 @ 0x30] [error] Error reading ID3v2 frame",
         true},
        // 9.x prints the reader's lines under the input's name.
        {"the reader under the input's name",
         {"[in#0 @ 0x10] [error] CRC mismatch!"},
         "ogg",
         "[info]   Stream #0:0 -> #0:0 (theora (native) -> mpeg4 (native))",
         "[in#0/ogg @ 0x10] [error] CRC mismatch!",
         true},
    };
    for (const Case& c : cases) {
        TInputNoteReader reader("/in/a", "/out/a.avi", c.Demuxer);
        std::vector<std::string> lines = c.Opening;
        lines.insert(lines.end(),
                     {std::string("[info] Input #0, ") + c.Demuxer + ", from '/in/a':",
                      "[info] Stream mapping:", c.Mapped, "[info] Output #0, avi, to '/out/a.avi':"});
        for (const std::string& line : lines)
            reader.Read(ReadLogLevel(line));
        const std::optional<TInputDamageNote> note = reader.Read(ReadLogLevel(c.Line));
        ASSERT_TRUE(note.has_value()) << c.What;
        EXPECT_EQ(note->ByReader, c.ByReader) << c.What;
    }
}

// A packet the parser of the input's pictures says holds no picture (an H.264 access unit of side data
// alone) is a complaint, weighed by what came out: the decoder's word that it found no picture in it, and
// the encoder's that it failed to decode it, are no notes where the parser said so of as many packets,
// while the input is opened too. Each such packet counts as no picture lost. Without the parser's word, or
// beyond it, they are notes; so is another error of the parser.
TEST(EncoderErrorLines, APacketThatHoldsNoPictureIsWeighedByWhatCameOut)
{
    const std::string opened = "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x10] [verbose] Format read";
    const std::vector<std::string> described = {
        "[info] Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/in/a.mp4':",
        "[info] Stream mapping:",
        "[info]   Stream #0:0 -> #0:0 (h264 (native) -> mpeg4 (libxvid))",
        "[info] Output #0, avi, to '/out/a.avi':",
    };
    const std::string parsed = "[NULL @ 0x30] [error] missing picture in access unit with size 635";
    const std::string found = "[h264 @ 0x40] [error] no frame!";
    const std::string failed =
        "[error] Error while decoding stream #0:0: Invalid data found when processing input";
    const auto watched = [&](const std::vector<std::string>& before, const std::vector<std::string>& after) {
        TInputDamageWatch watch("/in/a.mp4", "/out/a.avi", "mov,mp4,m4a,3gp,3g2,mj2");
        std::vector<std::string> lines = {opened};
        lines.insert(lines.end(), before.begin(), before.end());
        lines.insert(lines.end(), described.begin(), described.end());
        lines.insert(lines.end(), after.begin(), after.end());
        for (const std::string& line : lines)
            watch.ReadLine(ReadLogLevel(line));
        return watch;
    };
    for (const TInputDamageWatch& watch :
         {watched({}, {parsed, found, failed}), watched({parsed}, {found, failed}), watched({}, {parsed})}) {
        EXPECT_FALSE(watch.Damaged());
        EXPECT_TRUE(watch.LoneNotes().empty());
        EXPECT_TRUE(watch.Taken().ReaderComplained);
    }
    EXPECT_EQ(watched({}, {parsed, found, failed}).Taken().PicturelessPackets, 1);
    // A decoder takes a packet of an end of sequence alone without a word.
    EXPECT_EQ(watched({}, {parsed}).Taken().PicturelessPackets, 1);
    // The decoder alone, beyond the parser's word, or another error of the parser.
    const TInputDamageWatch alone = watched({}, {found, failed});
    EXPECT_TRUE(alone.Damaged() || !alone.LoneNotes().empty());
    EXPECT_TRUE(watched({}, {parsed, found, failed, found, failed}).Damaged());
    const TInputDamageWatch other = watched({}, {"[NULL @ 0x30] [error] Invalid NAL unit size (0 > 1837)."});
    EXPECT_EQ(other.LoneNotes().size(), 1u);
    EXPECT_FALSE(other.Taken().ReaderComplained);
}

// A message known to be harmless is no note at error level either, given by the input's reader or one of
// its decoders: an MPEG program stream converted into an MPEG file, whose writer bears its reader's name and
// says "Invalid timestamps" of the timestamps it is given. An error of the same parts off the list is one.
TEST(EncoderErrorLines, KnownHarmlessMessagesAreNoNotesAtErrorLevel)
{
    const std::vector<std::string> opened = {
        "[info] Input #0, mpeg, from '/in/a.mpg':",
        "[info] Stream mapping:",
        "[info]   Stream #0:0 -> #0:0 (mpeg2video (native) -> mpeg1video (native))",
        "[info]   Stream #0:1 -> #0:1 (mp2 (mp2float) -> mp2 (native))",
        "[info] Output #0, mpeg, to '/out/a.unfinished.mpg':",
    };
    struct Case
    {
        const char* Line;
        bool Noted;
    };
    const Case cases[] = {
        {"[mpeg @ 0x55f1] [error] Invalid timestamps stream=0, pts=5632, dts=8100, size=11235", false},
        {"[mp2float @ 0x55f2] [error] Header missing", false},
        {"[mpeg @ 0x55f1] [error] Non-monotonous DTS in output stream 0:1; previous: 90, current: 80", false},
        {"[mpeg @ 0x55f1] [error] Application provided invalid, non monotonically increasing dts to muxer",
         false},
        {"[mpeg @ 0x55f1] [error] start time is not set in estimate_timings_from_pts", false},
        {"[mpeg @ 0x55f1] [error] pts has no value", false},
        {"[mpeg2video @ 0x55f3] [error] Invalid pixel aspect ratio 0/1, reducing to 1/1", false},
        {"[mpeg2video @ 0x55f3] [error] video_delay is larger in decoder than demuxer 1 > 0.", false},
        {"[mpeg @ 0x55f1] [error] freeing incomplete packet size 120", false},
        {"[mpeg2video @ 0x55f3] [error] invalid mb type in I Frame at 3 12", true},
    };
    for (const Case& c : cases) {
        TInputNoteReader reader("/in/a.mpg", "/out/a.unfinished.mpg", "mpeg");
        for (const std::string& line : opened)
            reader.Read(ReadLogLevel(line));
        EXPECT_EQ(reader.Read(ReadLogLevel(c.Line)).has_value(), c.Noted) << c.Line;
    }
}

// The tags of the levels go, and only they: after the names of the parts that printed a line, never in its
// message.
TEST(EncoderErrorLines, LevelTags)
{
    struct Case
    {
        const char* Line;
        const char* Text;
        TLogLevel Level;
    };
    const Case cases[] = {
        {"[info] frame=   25 fps=0.0 q=-0.0 Lsize=N/A", "frame=   25 fps=0.0 q=-0.0 Lsize=N/A",
         TLogLevel::Other},
        {"[mpeg2video @ 0x55d8] [error] ac-tex damaged at 7 11",
         "[mpeg2video @ 0x55d8] ac-tex damaged at 7 11", TLogLevel::Error},
        {"[mp4 @ 0x1] [aac @ 0x2] [fatal] gone", "[mp4 @ 0x1] [aac @ 0x2] gone", TLogLevel::Error},
        {"[warning] Guessed Channel Layout", "Guessed Channel Layout", TLogLevel::Other},
        {"[h264 @ 0x3] [verbose] Reinit context to 160x128", "[h264 @ 0x3] Reinit context to 160x128",
         TLogLevel::Verbose},
        {"    Last message repeated 2 times", "    Last message repeated 2 times", TLogLevel::Unknown},
        {"Press [q] to stop, [error] to", "Press [q] to stop, [error] to", TLogLevel::Unknown},
        {"[ogg @ 0x55ac] CRC mismatch! [error] ", "[ogg @ 0x55ac] CRC mismatch! [error] ",
         TLogLevel::Unknown},
    };
    for (const Case& c : cases) {
        const TTaggedLine line = ReadLogLevel(c.Line);
        EXPECT_EQ(line.Text, c.Text);
        EXPECT_EQ(line.Level, c.Level) << c.Line;
    }
}
