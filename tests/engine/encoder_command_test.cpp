/*
 * Checks the exact argument lists that BuildEncoderCommand makes from settings, without running an
 * encoder or touching a file. Each test starts from default settings, changes a few fields and
 * passes them through the fixture's Build, which adds a fixed source description and environment.
 * The resulting command is then compared in its forms: the arguments of each pass, the displayed
 * text, and the arguments of an actual run. Warnings raised during a build are collected in the
 * fixture, so they can be compared with those the command keeps.
 */
#include "engine/encoder/audio_bitrates.h"
#include "engine/encoder/encoder_command.h"
#include "engine/media/media_info_records.h"

#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Its numbers come back in the expected commands: the video bitrate of 1000 as "-b:v 1000k", the
// rate of 25 as "-r 25.000" and the audio bitrate of 128 as "-b:a 128k". Changing one here means
// changing the expected lists too.
TVideoFileInfo SmallSource()
{
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 1;
    TVideoStreamInfo& video = info.VideoStreams[0];
    video.Width = 640;
    video.Height = 360;
    video.FPS = 25;
    video.Bitrate = 1000;
    info.NumberOfAudioStreams = 1;
    info.AudioStreams[0].Channels = 2;
    info.AudioStreams[0].SamplingRate = 48000;
    info.AudioStreams[0].Bitrate = 128;
    return info;
}

// The iterator pair turns each literal into a string of the list, so expected arguments can be
// written as plain text.
TParamList Args(std::initializer_list<const char*> args)
{
    return TParamList(args.begin(), args.end());
}

class EncoderCommandTest : public testing::Test
{
protected:
    void SetUp() override { InitAudioBitrateTable(); }

    // The default options describe an encoder that takes both "-fps_mode" and the level tags. The
    // source is the fixture's Media, and warnings are added to Shown, which is not cleared between
    // builds of one test.
    TEncoderCommand Build(const EncoderSettings& settings, const std::string& input = "/in/clip one.mkv",
                          const std::string& output = "/out/clip one.avi", TEncoderOptions options = {})
    {
        TBuilderEnvironment environment;
        // Fixed values keep the expected lists independent of the machine the test runs on.
        environment.DefaultThreadCount = 4;
        environment.EncoderOptions = options;
        environment.ShowWarning = [this](const std::string& text) { Shown.push_back(text); };
        return BuildEncoderCommand("/usr/bin/ffmpeg", settings, Media, input, output, environment);
    }

    TVideoFileInfo Media = SmallSource();
    std::vector<std::string> Shown;
};

TEST_F(EncoderCommandTest, SinglePassInGroupOrder)
{
    EncoderSettings settings = DefaultEncoderSettings(ItemIndex::AviCodecXvid);
    settings.Advanced.Negative = true;
    settings.Advanced.AdditionalParams = "-metadata title=\"a b\"";
    const TEncoderCommand command = Build(settings);

    // Asserted, not just expected, because the lines below index into the passes.
    ASSERT_EQ(command.Passes.size(), 1u);
    EXPECT_FALSE(command.IsTwoPass());
    // A single pass has number 0, while the passes of a two-pass command are numbered 1 and 2.
    EXPECT_EQ(command.Passes[0].PassNo, 0);
    // Argv puts the executable in front of the pass's arguments. The filters share one "-vf", with
    // the rate filter last, and the additional parameters come after the mappings, just before the
    // output, already split and without their quotes.
    EXPECT_EQ(command.Argv(command.Passes[0]), Args({"/usr/bin/ffmpeg",
                                                     "-y",
                                                     "-i",
                                                     "/in/clip one.mkv",
                                                     "-c:v",
                                                     "libxvid",
                                                     "-b:v",
                                                     "1000k",
                                                     "-r",
                                                     "25.000",
                                                     "-fps_mode",
                                                     "cfr",
                                                     "-avoid_negative_ts",
                                                     "disabled",
                                                     "-c:a",
                                                     "libmp3lame",
                                                     "-b:a",
                                                     "128k",
                                                     "-af",
                                                     "aresample=async=1:first_pts=0",
                                                     "-vf",
                                                     "negate,fps=25.000",
                                                     "-map",
                                                     "0:V:0?",
                                                     "-map",
                                                     "0:a:0?",
                                                     "-metadata",
                                                     "title=a b",
                                                     "/out/clip one.avi"}));
    // The text leaves out the executable and quotes afresh: title="a b" was typed, but the whole
    // argument is quoted here, which splits to the same value.
    EXPECT_EQ(command.DisplayText(),
              "-y -i \"/in/clip one.mkv\" -c:v libxvid -b:v 1000k -r 25.000 -fps_mode cfr -avoid_negative_ts "
              "disabled -c:a libmp3lame "
              "-b:a 128k -af aresample=async=1:first_pts=0 -vf negate,fps=25.000 -map 0:V:0? -map 0:a:0? "
              "-metadata \"title=a b\" "
              "\"/out/clip one.avi\"");
    EXPECT_FALSE(command.Refused);
}

TEST_F(EncoderCommandTest, TwoPassesWithTheFasterPresetForH264)
{
    EncoderSettings settings = DefaultEncoderSettings(ItemIndex::AviCodecH264);
    settings.Avi.TwoPass = true;
    settings.Audio.DontCopy = true;
    settings.Advanced.AdditionalParams = "-g 50";
    const TEncoderCommand command = Build(settings);

    ASSERT_TRUE(command.IsTwoPass());
    EXPECT_TRUE(command.FasterPreset);
    // Everything up to the pass number is the same in both passes. With the audio left out there
    // is "-an" and no "-map" at all.
    const TParamList common = Args({"-y",
                                    "-i",
                                    "/in/clip one.mkv",
                                    "-c:v",
                                    "libx264",
                                    "-threads",
                                    "2",
                                    "-bf",
                                    "0",
                                    "-b:v",
                                    "1000k",
                                    "-r",
                                    "25.000",
                                    "-fps_mode",
                                    "cfr",
                                    "-avoid_negative_ts",
                                    "disabled",
                                    "-an",
                                    "-vf",
                                    "fps=25.000",
                                    "-preset:v",
                                    "faster",
                                    "-pass"});
    for (int32_t pass = 1; pass <= 2; ++pass) {
        TParamList expected = common;
        // The additional parameters follow the pass number, and both passes name the same output
        // file.
        expected.insert(expected.end(), {std::to_string(pass), "-g", "50", "/out/clip one.avi"});
        EXPECT_EQ(command.Passes[pass - 1].PassNo, pass);
        EXPECT_EQ(command.Passes[pass - 1].Arguments, expected);
    }
    EXPECT_EQ(command.DisplayText(),
              command.PassText(command.Passes[0]) + "\n\n" + command.PassText(command.Passes[1]));
}

TEST_F(EncoderCommandTest, WhenTwoPassesRun)
{
    struct TCase
    {
        const char* Name;
        void (*Tweak)(EncoderSettings&);
        size_t Passes;
    };
    const TCase cases[] = {
        {"avi two-pass", [](EncoderSettings& s) { s.Avi.TwoPass = true; }, 2},
        {"avi one pass", [](EncoderSettings&) {}, 1},
        {"wmv1 has no two-pass",
         [](EncoderSettings& s) {
             s.Avi.TwoPass = true;
             // Index 5 of the AVI codec list is the one the case's name speaks of; the box stays
             // ticked, yet one pass is built.
             s.Avi.Codec = 5;
         },
         1},
        {"avi without video",
         [](EncoderSettings& s) {
             s.Avi.TwoPass = true;
             s.Avi.DontCopy = true;
         },
         1},
        {"the other page's box does not count",
         [](EncoderSettings& s) {
             s.Avi.TwoPass = true;
             // The output format decides which page's settings are read, so a box ticked on the
             // AVI page has no effect on an MPG output.
             s.OutputFormat = ofMpg;
         },
         1},
        {"mpg two-pass",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.Preset = ItemIndex::MpgPresetPalDvd;
             s.Mpg.TwoPass = true;
         },
         2},
        // The box is off without video: there is nothing to encode twice.
        {"mpg without video",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.TwoPass = true;
             s.Mpg.DontCopy = true;
         },
         1},
    };
    for (const TCase& c : cases) {
        // Fresh settings for each case, so that no tweak leaks into the next one. Index 0 is the
        // codec that gives "libxvid".
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.Tweak(settings);
        const TEncoderCommand command = Build(settings);
        EXPECT_EQ(command.Passes.size(), c.Passes) << c.Name;
        // Holds for the two-pass cases as well, since none of them selects H.264, for which the
        // faster preset is expected above.
        EXPECT_FALSE(command.FasterPreset) << c.Name;
    }
}

// What the run starts and the script writes is what the encoder takes: the pictures' rate mode under its
// older name where the encoder lacks "-fps_mode" (4.x), and no level tags where it cannot tag its lines
// (before 4.1), whose verbose lines it could not tell apart from the rest either.
TEST_F(EncoderCommandTest, WhatTheEncoderTakes)
{
    struct TCase
    {
        const char* Encoder;
        TEncoderOptions Options;
        const char* Mode;
        TParamList Log;
    };
    // Fields left out of the braces keep their defaults, so the middle case still has level tags
    // and expects them in its log arguments.
    const TCase cases[] = {
        {"5.1 and later", {}, "-fps_mode", Args({"-loglevel", "+level+verbose"})},
        {"4.1 to 5.0", {.FpsMode = false}, "-vsync", Args({"-loglevel", "+level+verbose"})},
        {"before 4.1", {.FpsMode = false, .LevelTags = false}, "-vsync", {}},
    };
    for (const TCase& c : cases) {
        const TEncoderCommand command =
            Build(DefaultEncoderSettings(0), "/in/a.mkv", "/out/a.avi", c.Options);
        const TParamList& pass = command.Passes.front().Arguments;
        // The option is looked up by name and its value is the element after it. The assertion
        // must come first, as the end of the list cannot be read.
        const auto mode = std::find(pass.begin(), pass.end(), c.Mode);
        ASSERT_NE(mode, pass.end()) << c.Encoder;
        EXPECT_EQ(*(mode + 1), "cfr") << c.Encoder;
        // The log arguments appear only in the arguments of a run; the pass itself starts with
        // "-y", so the displayed text does not show them.
        const TParamList run = command.ArgumentsWritingTo(command.Passes.front(), "/run/a.avi");
        EXPECT_EQ(TParamList(run.begin(), run.begin() + static_cast<ptrdiff_t>(c.Log.size())), c.Log)
            << c.Encoder;
        // Finding "-y" right behind the log arguments proves that nothing else was put in front.
        // For the last case the log list is empty, the comparison above is of two empty lists, and
        // this checks element 0.
        EXPECT_EQ(run[c.Log.size()], "-y") << c.Encoder;
    }
}

// The displayed line is a faithful rendering: splitting it by the command-line rules gives the arguments
// the encoder gets, whatever the file names hold.
TEST_F(EncoderCommandTest, DisplayedLineSplitsBackIntoTheArguments)
{
    EncoderSettings settings = DefaultEncoderSettings(0);
    // Covers escaped quotes inside a quoted argument, an option value that ends in "=", and three
    // backslashes before a double quote, which give one backslash and a literal quote.
    settings.Advanced.AdditionalParams =
        R"(-metadata "comment=say \"hi\"" -metadata title= -metadata a\\\"b)";
    const TEncoderCommand command =
        Build(settings, R"(/in/-odd "name" \dir\/a b\".mkv)", "/out/trailing backslash\\");
    const TEncoderPass& pass = command.Passes[0];
    EXPECT_EQ(SplitCommandLine(command.PassText(pass)), pass.Arguments);
    // The input follows "-y" and "-i", so it stands at index 2 and must arrive exactly as given.
    EXPECT_EQ(pass.Arguments[2], R"(/in/-odd "name" \dir\/a b\".mkv)");
    EXPECT_EQ(pass.Arguments[pass.Arguments.size() - 2], R"(a\"b)"); // a backslash before a double quote
}

TEST_F(EncoderCommandTest, FileNamesNeverReadAsOptions)
{
    // The first name starts with a dash like an option, and the second starts like a protocol
    // address, which FFmpeg would try to open as one. A leading "./" makes both plain paths.
    const TEncoderCommand command = Build(DefaultEncoderSettings(0), "-i.mkv", "http:out.avi");
    const TParamList& arguments = command.Passes[0].Arguments;
    EXPECT_EQ(arguments[2], "./-i.mkv");
    EXPECT_EQ(arguments.back(), "./http:out.avi");
    // The prefix goes into the arguments only; the command keeps the input name as it was given.
    EXPECT_EQ(command.InputFile, "-i.mkv");
}

TEST_F(EncoderCommandTest, PreviewShowsThePlaceholdersAsTheyStand)
{
    EncoderSettings settings = DefaultEncoderSettings(0);
    settings.Avi.TwoPass = true;
    settings.Audio.DontCopy = true;
    const TEncoderCommand command =
        Build(settings, std::string(InputFilePlaceholder), std::string(OutputFilePlaceholder));
    // The placeholders get neither the quotes nor the "./" that file names may get, so the preview
    // shows them unchanged in both passes.
    EXPECT_EQ(command.DisplayText(), "-y -i <input_file> -c:v libxvid -b:v 1000k -r 25.000 -fps_mode cfr "
                                     "-avoid_negative_ts disabled -an -vf fps=25.000 -pass 1 "
                                     "<output_file>\n\n"
                                     "-y -i <input_file> -c:v libxvid -b:v 1000k -r 25.000 -fps_mode cfr "
                                     "-avoid_negative_ts disabled -an -vf fps=25.000 -pass 2 "
                                     "<output_file>");
}

TEST_F(EncoderCommandTest, RefusedGroupsAreLeftOutAndEveryWarningShown)
{
    EncoderSettings settings = DefaultEncoderSettings(0);
    // Neither text is a number, so the video and the audio settings are each refused once.
    settings.Avi.FPS = ComboText::Typed("fast");
    settings.Audio.Sampling = ComboText::Typed("high");
    const TEncoderCommand command = Build(settings, "/in/a.mkv", "/out/a.avi");

    EXPECT_TRUE(command.Refused);
    // The command keeps the same warnings, in the same order, as were handed to ShowWarning during
    // the build.
    EXPECT_EQ(command.Warnings, Shown);
    // Exactly two: the first refusal does not stop the build, so the audio problem is reported as
    // well. Asserted because both entries are indexed below.
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_NE(Shown[0].find("fast"), std::string::npos);
    EXPECT_NE(Shown[1].find("high"), std::string::npos);
    // A refused value takes its whole group with it: the typed frame rate also removes the video
    // bitrate, the rate mode and the rate filter, and the sampling rate removes the audio bitrate
    // and filter. The codecs and mappings stay, so there is still a command to display, and
    // Refused is what marks it.
    EXPECT_EQ(command.PassText(command.Passes[0]),
              "-y -i \"/in/a.mkv\" -c:v libxvid -c:a libmp3lame -map 0:V:0? -map 0:a:0? \"/out/a.avi\"");
}

} // namespace
