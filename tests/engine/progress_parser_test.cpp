/*
 * Checks how the encoder's console lines become a percentage, a title, a status in markup and the
 * memo's text. A fixture puts each line into an output list and then calls the monitor, which
 * reads that list with the run's context and reports to a fake host, whose records the assertions
 * look at. The monitor sees later changes to list, context and host, so a test can alter them
 * between lines. Other tests call the list cleaner and the markup functions directly.
 */
#include "engine/progress/progress_monitor.h"
#include "engine/progress/progress_parser.h"
#include "engine/progress/run_state.h"
#include "fake_run_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Against 1000 frames this line is 50 %, and its 1024kB shows as 1.00 MB. With a context that
// gives no playing time the frame count decides, not the 20 seconds.
const std::string ProgressLine500 = "frame=  500 fps= 25 q=2.0 size=    1024kB time=00:00:20.00 "
                                    "bitrate= 419.4kbits/s speed=1.01x";

// Members are initialised in the order they stand here, so the monitor comes last: it is built
// from the five above it.
struct ProgressFixture
{
    FakeRunHost host;
    TAbortControl abort{host};
    std::vector<std::string> output;
    TProgressContext context;
    TAppStrings strings;
    TProgressMonitor monitor{host, abort, output, context, strings};

    // Adds a line the way the console runner does (a progress line rewrites the last one) and tells
    // the monitor.
    void Line(const std::string& line, bool replacesLast = false)
    {
        // With an empty list there is no last line to rewrite, so the line is added instead;
        // back() on an empty vector is undefined.
        if (replacesLast && !output.empty())
            output.back() = line;
        else
            output.push_back(line);
        monitor.conev(1, line);
    }
};

} // namespace

TEST(CleanEncoderOutput, DropsNoiseAndKeepsTheReport)
{
    // The line that only mentions mpeg4 shows that the word alone does not make a line noise. The
    // glued line loses its text up to and including the address's closing bracket.
    std::vector<std::string> lines = {
        "ffmpeg version 5.1 Copyright (c) 2000-2022 the FFmpeg developers",
        "  built with gcc 12 (Debian 12.2.0-14)",
        "  configuration: --prefix=/usr",
        "  libavutil      57. 28.100 / 57. 28.100",
        "Input #0, matroska,webm, from 'in.mkv':",
        "   ",
        "  Stream #0:0: Video: h264",
        "[mpeg4 @ 0x55] Error at MB: 12",
        "[mpeg4 @ 0x55] concealing 40 DC errors",
        "only mpeg4 here",
        "Press [q] to stop, [?] for help",
        "Past duration 0.99 too large",
        "[mp3 @ 0x1] pts has no value",
        "(c) the developers (https://ffmpeg.org)frame=   10 fps=0.0 q=2.0 size=1kB",
        "video:10kB audio:2kB muxing overhead: 1.5%",
    };
    // The result is the index of the first line changed or removed, here the version banner at 0.
    EXPECT_EQ(CleanEncoderOutput(lines), 0u);
    const std::vector<std::string> expected = {
        "Input #0, matroska,webm, from 'in.mkv':",
        "  Stream #0:0: Video: h264",
        "only mpeg4 here",
        "frame=   10 fps=0.0 q=2.0 size=1kB",
        "video:10kB audio:2kB muxing overhead: 1.5%",
    };
    EXPECT_EQ(lines, expected);

    // From a later index only: the earlier lines are left alone; nothing to do gives npos.
    std::vector<std::string> partly = {"", "keep", "Press [q] to stop"};
    EXPECT_EQ(CleanEncoderOutput(partly, 1), 2u);
    EXPECT_EQ(partly, (std::vector<std::string>{"", "keep"}));
    EXPECT_EQ(CleanEncoderOutput(partly, 1), std::string::npos);

    // Glued twice: the part after the last address stays, and cleaning again changes nothing.
    std::vector<std::string> gluedTwice = {"ffmpeg.org)frame=1 (https://ffmpeg.org)frame=2 fps=25"};
    // A line that is shortened but kept counts as a change too, so this gives 0 rather than npos.
    EXPECT_EQ(CleanEncoderOutput(gluedTwice), 0u);
    EXPECT_EQ(gluedTwice, (std::vector<std::string>{"frame=2 fps=25"}));
    EXPECT_EQ(CleanEncoderOutput(gluedTwice), std::string::npos);
}

TEST(Conev, ProgressLinesGivePercentageAndStatus)
{
    struct Case
    {
        std::vector<std::string> lines;
        uint32_t totalFrames;
        int expectedPosition; // -1: the bar is not moved
        std::vector<std::string> statusParts;
    };
    // 1005 of 1000 frames would be 100.5 %, so the bar stops at 100; 3 of 1000 is 0.3 %, and the
    // resulting 0 is not sent. With a total of 0 there is nothing to divide by and the bar stays,
    // while the status still shows the frame.
    const Case cases[] = {
        {{ProgressLine500},
         1000,
         50,
         {"Speed:  <b><FONT bgcolor=\"#496954\" color=\"#E0EBE0\">  1.01x  </FONT></b> ", "( 25 frames/sec )",
          "Frame: 500 / ~1000", "<b>1.00 MB</b>"}},
        {{"frame= 1005 fps=30 q=1 size=10kB speed=2x"},
         1000,
         100,
         {"Frame: 1005 / ~1000", "<b>10.00 KB</b>"}},
        {{"frame=  3 fps=0.0 q=1 size=12kB speed=1x"}, 1000, -1, {"Frame: 3 / ~1000"}}, // 0.3 % rounds to 0
        {{ProgressLine500}, 0, -1, {"Frame: 500 / ~0"}},
        // The earliest line that holds a value wins.
        {{"frame=7 fps=9 size= abc", "frame=8 fps=10 size=  5kB time=1"},
         100,
         7,
         {"Frame: 7 / ~100", "( 9 "}},
        // A size that is no number stays as it stands; newer encoders write KiB.
        {{"frame=1 fps=1 size=N/AkB time=0"}, 0, -1, {"::    N/A"}},
        {{"frame=1 fps=1 size=     2KiB time=0"}, 0, -1, {"<b>2.00 KB</b>"}},
    };
    for (const Case& c : cases) {
        ProgressFixture f;
        // In order: file number, file count, audio only, two passes, pass number, total frames,
        // running. The playing time that may follow is left out here.
        f.context = {2, 5, false, false, 0, c.totalFrames, true};
        for (const std::string& line : c.lines)
            f.Line(line);
        const std::string where = c.lines.back();
        if (c.expectedPosition < 0)
            EXPECT_TRUE(f.host.Positions.empty()) << where;
        else
            EXPECT_EQ(f.host.Positions.back(), c.expectedPosition) << where;
        ASSERT_FALSE(f.host.Statuses.empty()) << where;
        EXPECT_EQ(f.host.Statuses.back().rfind("Converting file: <b>2</b> / <b>5</b><br>", 0), 0u) << where;
        for (const std::string& part : c.statusParts)
            EXPECT_NE(f.host.Statuses.back().find(part), std::string::npos) << where << " / " << part;
    }
}

// The percentage follows the encoder's time against the input's playing time, and the expected total is
// counted in the output's frames at the rate the encoder states for the output: right whatever the output's
// frame rate, and for inputs without video.
TEST(Conev, PercentAndTotalFollowTheOutputNotTheInputFrames)
{
    // Stream lines after this one describe the output. In the first case 30 fps stands before it
    // and 15 fps after, and the total of 900 comes from the 15.
    const std::string outputReport = "Output #0, avi, to 'out.avi':";
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
        uint32_t inputFrames;
        double durationMs;
        int expectedPosition; // -1: the bar is not moved
        std::string frameText;
    };
    // 28 s of 60 s is 46.7 %, rounded to 47, where 420 of the input's 1800 frames would give 23;
    // the total is 60 s at 15 fps, 900. At 29.97 fps, 10 s make 299.7 frames, shown as 300. 4.06 s
    // of 4 s is held at 100, and 01:07:30 is 4050 s of 5400 s, 75 %. A time of N/A falls back to
    // the frames, 30 of 120.
    const Case cases[] = {
        {"60 s at 30 fps converted at 15 fps",
         {"Input #0, mov,mp4, from 'in.mp4':",
          "  Stream #0:0(und): Video: h264, yuv420p(tv, bt709, progressive), 64x48, 30 fps, 30 tbr, 15360 "
          "tbn",
          outputReport,
          "  Stream #0:0: Video: mpeg4 (xvid / 0x64697678), yuv420p(progressive), 64x48, q=2-31, "
          "200 kb/s, 15 fps, 15 tbn",
          "frame=  420 fps=118 q=2.0 size=    1024kB time=00:00:28.00 bitrate= 299.6kbits/s speed=3.96x"},
         1800,
         60000,
         47,
         "Frame: 420 / ~900"},
        {"a rate with decimals",
         {outputReport,
          "    Stream #0:0: Video: mpeg1video, yuv420p(tv, progressive), 64x48, q=2-31, 29.97 fps",
          "frame=  150 fps=0.0 q=2.0 size=      30kB time=00:00:05.00 bitrate=  49.2kbits/s speed=10x"},
         250,
         10000,
         50,
         "Frame: 150 / ~300"},
        {"an input without video",
         {outputReport, "  Stream #0:0: Audio: mp3 (U[0][0][0] / 0x0055), 22050 Hz, mono, fltp",
          "size=     100kB time=00:00:15.00 bitrate=  54.6kbits/s speed=  30x"},
         0,
         60000,
         25,
         "Frame: 0 / ~0"},
        {"the input's rate is not the output's",
         {"  Stream #0:0: Video: mpeg4, yuv420p, 64x48, 30 fps, 30 tbr",
          "frame=   30 fps=0.0 q=2.0 size=      30kB time=N/A bitrate=N/A speed=1x"},
         120,
         4000,
         25,
         "Frame: 30 / ~120"},
        {"no playing time: the frames against the input's",
         {"frame=   30 fps=0.0 size=30kB time=00:00:03.00"},
         120,
         0,
         25,
         "Frame: 30 / ~120"},
        {"a time before the start",
         {"frame=    0 fps=0.0 size=0kB time=-00:00:00.04 speed=N/A"},
         120,
         4000,
         -1,
         "Frame: 0 / ~120"},
        {"past the end",
         {"frame=   61 fps=0.0 Lsize=      28kB time=00:00:04.06 speed=34.9x"},
         120,
         4000,
         100,
         "Frame: 61 / ~120"},
        // A film of an hour and a half: the hours count as hours.
        {"past the first hour",
         {"frame=101250 fps= 25 q=2.0 size= 1024000kB time=01:07:30.00 bitrate=2071.4kbits/s speed=4.1x"},
         135000,
         5400000,
         75,
         "Frame: 101250 / ~135000"},
        {"at the end of a long film",
         {"frame=135000 fps= 25 q=2.0 size= 1365333kB time=01:30:00.00 bitrate=2071.4kbits/s speed=4.1x"},
         135000,
         5400000,
         100,
         "Frame: 135000 / ~135000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFixture f;
        f.context = {1, 1, false, false, 0, c.inputFrames, true, c.durationMs};
        for (const std::string& line : c.lines)
            f.Line(line);
        // Bar and title move together, so a time before the start must leave both untouched.
        if (c.expectedPosition < 0) {
            EXPECT_TRUE(f.host.Positions.empty());
            EXPECT_TRUE(f.host.Titles.empty());
        } else {
            ASSERT_FALSE(f.host.Positions.empty());
            EXPECT_EQ(f.host.Positions.back(), c.expectedPosition);
            EXPECT_EQ(f.host.ProgressCaption, "Progress: " + std::to_string(c.expectedPosition) + "%");
            EXPECT_EQ(f.host.Titles.back(), "(1/1) " + std::to_string(c.expectedPosition) + "% - Quillmark");
        }
        ASSERT_FALSE(f.host.Statuses.empty());
        EXPECT_NE(f.host.Statuses.back().find(c.frameText), std::string::npos) << f.host.Statuses.back();
    }
}

TEST(Conev, CaptionsTitleAndStatusForms)
{
    ProgressFixture f;
    f.context = {2, 5, false, true, 1, 1000, true};
    f.Line(ProgressLine500);
    EXPECT_EQ(f.host.ProgressCaption, "Progress: 50%");
    EXPECT_EQ(f.host.Titles.back(), "(2/5) 50% - Quillmark");
    EXPECT_NE(
        f.host.Statuses.back().find("<font bgcolor=\"#D63D16\" color=\"#FAD3C9\"><b>  pass 1  </b></font>"),
        std::string::npos);
    // The two-pass form writes the rate without the spaces inside the brackets that the one-pass
    // form has.
    EXPECT_NE(f.host.Statuses.back().find(" (25 frames/sec)"), std::string::npos);

    f.context.AudioOnly = true;
    f.context.Running = false; // outside a run the title stays
    f.Line("size=     100kB time=00:00:01.00 bitrate= 800kbits/s speed=30x", true);
    // An audio-only context drops the markup and the encoder's figures, though the line has a size
    // and a speed.
    EXPECT_EQ(f.host.Statuses.back(), "Converting file: 2 / 5");
    EXPECT_EQ(f.host.Titles.size(), 1u);
}

TEST(Conev, HiddenOutputAndTheMultipleFramesNotice)
{
    ProgressFixture f;
    f.context = {1, 1, false, false, 0, 1000, true};
    f.host.OutputHidden = true;
    f.Line("Input #0, avi, from 'a.avi':");
    f.Line(ProgressLine500);
    EXPECT_EQ(f.host.MemoLines, std::vector<std::string>{"Please wait..."});
    // The closing summary brings the whole list into the memo in place of the waiting text, even
    // though the output is still hidden.
    f.Line("video:10kB audio:2kB global headers: 0kB muxing overhead: 1%");
    EXPECT_EQ(f.host.MemoLines, f.output);

    // Uncleaned (hidden output), the notice anywhere in the list keeps the status as it was.
    const size_t statuses = f.host.Statuses.size();
    f.Line("Multiple frames in a packet from stream 1");
    f.Line("frame=  900 fps= 25 q=2.0 size=    1024kB time=00:00:20.00 speed=1x");
    EXPECT_EQ(f.host.Statuses.size(), statuses);
    f.host.OutputHidden = false; // shown output is cleaned first, and the notice goes with the noise
    f.Line("frame=  950 fps= 25 q=2.0 size=    1024kB time=00:00:20.00 speed=1x", true);
    EXPECT_EQ(f.host.Statuses.size(), statuses + 1);
    EXPECT_EQ(f.host.MemoLines, f.output);
    // Left are the input line, the line for frame 500, the summary and frame 950, which rewrote
    // frame 900.
    EXPECT_EQ(f.output.size(), 4u); // the notice is gone
}

// A long run's output, fed line by line with progress lines that rewrite the last line, noise and a
// switch of the hidden-output box: what the memo shows and the status must always be what a fresh look
// at the whole list gives.
TEST(Conev, FollowingLineByLineMatchesLookingAtTheWholeList)
{
    ProgressFixture f;
    f.context = {1, 1, false, false, 0, 400, true};
    for (int i = 0; i < 400; ++i) {
        f.host.OutputHidden = (i / 50) % 3 == 1;
        if (i % 7 == 0)
            f.Line("[mp3 @ 0x1] pts has no value");
        else if (i % 11 == 0)
            f.Line("");
        else if (i % 5 == 0)
            f.Line("Stream #0:" + std::to_string(i) + " size=" + std::to_string(i) + "kB ");
        // A multiple of 3 is added as a new line; other steps rewrite a progress line that stands
        // last, so the list both grows and changes in place.
        f.Line("frame=" + std::to_string(i) + " fps=25 size=" + std::to_string(i) + "kB speed=1x",
               i % 3 != 0 && !f.output.empty() && f.output.back().starts_with("frame="));

        ProgressFixture fresh;
        fresh.context = f.context;
        fresh.host.OutputHidden = f.host.OutputHidden;
        fresh.output = f.output;
        // The empty text is not put into the list, so the fresh monitor has to build its report
        // from the copied lines.
        fresh.monitor.conev(1, "");
        // Equal lists also mean that cleaning the whole list finds nothing the line-by-line
        // cleaning left behind. ASSERT stops at the first step that differs, and i names it.
        ASSERT_EQ(f.output, fresh.output) << i;
        ASSERT_EQ(f.host.Statuses.back(), fresh.host.Statuses.back()) << i;
        ASSERT_EQ(f.host.MemoLines, fresh.host.MemoLines) << i;
    }
}

TEST(ProgressMarkup, FileNamesCannotChangeTheMarkup)
{
    // The slash between folder and name is dropped and both parts are escaped, while the
    // function's own tags stay.
    EXPECT_EQ(
        OutputFileMarkup("/in <b>/x&y<font>.avi"),
        "<b><font bgcolor=\"#696969\" color=\"#FFFFFF\"> /in &lt;b&gt; </font> x&amp;y&lt;font&gt;.avi</b>");
    // For a file in the root the folder is the slash itself, so here it is shown.
    EXPECT_EQ(SkippedOutputMarkup("/film.avi"), "<font bgcolor=\"#C0C0C0\">/</font><b>film.avi</b>");
    EXPECT_EQ(EscapeMarkup("a\nb\rc"), "a b c");
}

TEST(ProgressMarkup, EncoderTextCannotChangeTheMarkup)
{
    ProgressFixture f;
    f.context = {1, 1, false, false, 0, 100, true};
    // A size that is no number is passed on as it stands, so this tag would reach the status
    // unless escaped; the speed is text as well.
    f.Line("frame=    5 fps= 25 q=2.0 size=  <i>kB time=00:00:00.20 bitrate=1.0kbits/s speed=<img src=x>");
    ASSERT_FALSE(f.host.Statuses.empty());
    const std::string& status = f.host.Statuses.back();
    EXPECT_NE(status.find("&lt;i&gt;"), std::string::npos) << status;
    EXPECT_NE(status.find("&lt;img src=x&gt;"), std::string::npos) << status;
    EXPECT_EQ(status.find("<img"), std::string::npos) << status;
    EXPECT_EQ(status.find("<i>"), std::string::npos) << status;
}

TEST(ProgressMarkup, LanguageTextsCannotChangeTheMarkup)
{
    // Each text set below holds a character with a meaning in markup, so one put in unescaped
    // shows up in the comparison.
    TProgressModuleStrings strings;
    strings.ConvertingFile = "File <i>&";
    strings.Conversion_Pass = "Pass&";
    strings.Conversion_Speed = "<b>Speed";
    strings.Conversion_FramesPerSecond = "img/s>";
    strings.Conversion_Frame = "&Frame";
    TEncoderProgress progress;
    progress.FpsText = "25<";
    const std::string twoPass = ProgressStatusText(progress, {2, 5, false, true, 1, 100, true}, strings);
    EXPECT_EQ(twoPass,
              "File &lt;i&gt;&amp; <b>2</b> / <b>5</b>  <font bgcolor=\"#D63D16\" color=\"#FAD3C9\"><b>  "
              "Pass&amp; 1  </b></font> <br>&lt;b&gt;Speed  (25&lt; img/s&gt;)    ::    &amp;Frame 0 / "
              "~100    ::    ");
    // The audio-only form uses the first text alone, and it is escaped there too.
    EXPECT_EQ(ProgressStatusText(progress, {2, 5, true, false, 0, 100, true}, strings),
              "File &lt;i&gt;&amp; 2 / 5");
}
