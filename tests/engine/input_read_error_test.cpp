#include "engine/progress/input_read_error.h"
#include "failing_share.h"
#include "support/scratch_folder.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The encoder's lines of a pass over an input that is there and can be read now: a failed read is known by
// the line that names the input with the system's message for it, however the progress line before it
// ended, and only by that.
TEST(InputReadWatch, AFailedReadIsTheLineThatNamesTheInput)
{
    const std::string input = "/share/film: Input/output error.mkv";
    const std::string notUtf8 = "/share/caf\xe9.mkv";
    struct Case
    {
        std::string Input;
        std::vector<std::string> Lines;
        std::optional<std::string> Failure;
    };
    const Case cases[] = {
        {input, {input + ": Transport endpoint is not connected"}, "Transport endpoint is not connected"},
        {input,
         {"frame=   1 fps=0.0 q=4.7 size=  18kB speed=3.61x    " + input + ": Input/output error\r"},
         "Input/output error"},
        {notUtf8, {SanitizeUtf8(notUtf8) + ": Stale file handle"}, "Stale file handle"},
        // Since 6.1 under the name of the input, in place of the input's own name.
        {input,
         {"[in#0/matroska,webm @ 0x55] Error during demuxing: Input/output error"},
         "Input/output error"},
        {input,
         {"[out#0/avi @ 0x55] Error submitting a packet to the muxer: Input/output error"},
         std::nullopt},
        // The output's write, the input's name in a header, a damaged file, an error that is no read's.
        {input, {"/tmp/run/film.avi: Input/output error"}, std::nullopt},
        {input, {"Input #0, matroska,webm, from '" + input + "':"}, std::nullopt},
        {input, {"[matroska,webm @ 0x55] Read error at pos. 1405 (0x57d)"}, std::nullopt},
        {input, {input + ": Invalid data found when processing input"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines.front());
        TInputReadWatch watch(c.Input);
        for (const std::string& line : c.Lines)
            watch.ReadLine(line);
        // The inputs are not there: what is not there is no read that failed.
        EXPECT_EQ(watch.Failure(), c.Failure);
    }
}

} // namespace

namespace {

// The input as it lies once the encoder has ended, read again where the encoder named no failure: a file cut
// short meanwhile could not be read to its end, whereas a local file removed or renamed meanwhile was read
// whole through the file held.
TEST(InputReadWatch, TheInputIsReadAgainToTheEndItHadAsTheEncoderBegan)
{
    struct Case
    {
        const char* What;
        std::function<void(const std::string&)> Change;
        std::optional<std::string> Failure;
    };
    const Case cases[] = {
        {"left as it was", [](const std::string&) {}, std::nullopt},
        {"removed", [](const std::string& file) { std::filesystem::remove(file); }, std::nullopt},
        {"renamed", [](const std::string& file) { std::filesystem::rename(file, file + ".old"); },
         std::nullopt},
        {"cut short", [](const std::string& file) { std::filesystem::resize_file(file, 3); },
         "it became shorter while it was read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ScratchFolder scratch;
        const std::string input = scratch.Write("clip.mkv", "a whole file of some length");
        TInputReadWatch watch(input);
        c.Change(input);
        EXPECT_EQ(watch.Failure(), c.Failure);
    }
}

// An input on a share that drops, where the encoder's lines name no failed read of it: the input read again
// once the encoder has ended meets the share gone, through the file held from before the encoder started, or
// by its name where the share dropped before the file could be held.
TEST(InputReadWatch, AShareGoneIsFoundWhereTheEncoderNamedNoFailedRead)
{
    enum TDrop
    {
        Never,
        AfterTheInputWasHeld,
        BeforeItCouldBeHeld
    };
    struct Case
    {
        const char* What;
        TDrop Drop;
        std::optional<std::string> Failure;
    };
    const std::string gone = std::strerror(ENOTCONN);
    const Case cases[] = {
        {"the share stays", Never, std::nullopt},
        {"the share drops after the input was held", AfterTheInputWasHeld, gone},
        {"the share drops before the input could be held", BeforeItCouldBeHeld, gone},
    };
    const ScratchFolder scratch;
    const std::string served = scratch.Write("server/clip.mkv", "a whole file of some length");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TFailingShare share(scratch / "server", scratch / "share");
        if (share.Path().empty())
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << share.Failure();
        if (c.Drop == BeforeItCouldBeHeld)
            share.Drop();
        TInputReadWatch watch(share.Path() + "/clip.mkv");
        watch.ReadLine("[matroska,webm @ 0x55] Read error at pos. 1405 (0x57d)");
        watch.ReadLine("Error while decoding stream #0:0: Input/output error");
        if (c.Drop == AfterTheInputWasHeld)
            share.Drop();
        EXPECT_EQ(watch.Failure(), c.Failure);
    }
}

} // namespace
