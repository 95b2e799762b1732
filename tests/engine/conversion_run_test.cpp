#include "conversion_run_fixture.h"
#include "engine/kit/engine_utils.h"
#include "engine/progress/output_tail.h"
#include "engine/run/run_folder.h"
#include "engine/run/unfinished_output.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace conversion_run_test {

// What a refusal leaves of its warning: the row's status, and the error record's line that names the value.
std::string RefusedStatus(const std::string& warning)
{
    return "Refused - " + warning.substr(0, warning.find('\n'));
}
std::string RefusedRecord(const std::string& warning)
{
    return "Refused: " + warning.substr(0, warning.find('\n'));
}

// Default settings (Xvid and MP3 in AVI) over names that a shell or the encoder could misread, into an
// output folder of their own; the saved shell script makes the same files.
TEST_F(ConversionRun, DefaultAviWithAwkwardNamesAndTheShellScript)
{
    const std::vector<std::string> names = {
        "a b.mkv", "it's \"q\" $(touch pwned).mkv", "-dash.mkv", "c:d.mkv", "100%.mkv", "Ünïcødé ñ.mkv"};
    for (const std::string& name : names)
        Input("in/" + name);
    Options.OutDirIsInDir = false;
    Options.OutDir = "converted"; // counts from the input's folder
    Options.KeepDates = true;
    Settings.Advanced.AdditionalParams = "-metadata title=\"a b; $(touch pwned)\"";
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Files.Files[0].c_str(), old, 0), 0);
    Run();

    EXPECT_EQ(ErrorCount, 0);
    EXPECT_EQ(Host.ProgressShown, 1);
    const std::string outDir = Dir + "/in/converted/";
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string output = outDir + fs::path(names[i]).stem().string() + ".avi";
        EXPECT_EQ(Files.Statuses[i], "Done") << names[i];
        EXPECT_EQ(Streams(output), "mpeg4,video,64,48\nmp3,audio\n") << names[i];
    }
    EXPECT_EQ(fs::last_write_time(outDir + "a b.avi"), fs::last_write_time(Files.Files[0]));
    EXPECT_NE(
        Capture("ffprobe -v error -show_entries format_tags=title -of csv=p=0 " + Quote(outDir + "a b.avi"))
            .find("a b; $(touch pwned)"),
        std::string::npos);

    // Batch only: the same road writes the script; no window, no encoder, no action afterwards.
    FakeRunHost batchHost;
    Options.OutDir = Dir + "/by-script";
    Options.AfterConversion = acCloseProgram;
    const std::string script = SaveScriptOn(batchHost);
    EXPECT_EQ(batchHost.ProgressShown, 0);
    EXPECT_EQ(batchHost.CloseCount, 0);
    EXPECT_FALSE(fs::exists(Dir + "/by-script/a b.avi"));
    EXPECT_EQ(fs::status(script).permissions() & fs::perms::all, static_cast<fs::perms>(0755));

    const std::string work = Dir + "/work";
    fs::create_directories(work);
    EXPECT_EQ(RunScript(work), 0);
    for (const std::string& name : names) {
        const std::string output = fs::path(name).stem().string() + ".avi";
        EXPECT_EQ(ReadAll(Dir + "/by-script/" + output), ReadAll(outDir + output)) << name;
    }
    EXPECT_FALSE(fs::exists(work + "/pwned"));
    EXPECT_FALSE(fs::exists(Dir + "/program/pwned"));
}

// Each row: the settings that differ from the defaults and what the output holds.
TEST_F(ConversionRun, FormatsAndPresets)
{
    struct Case
    {
        const char* what;
        void (*set)(EncoderSettings&);
        const char* ext;
        const char* streams;
    };
    const Case cases[] = {
        {"PAL DVD",
         [](EncoderSettings& s) { s.OutputFormat = ofMpg, s.Mpg.Preset = ItemIndex::MpgPresetPalDvd; },
         ".mpg", "mpeg2video,video,720,576\nac3,audio\n"},
        {"custom MPEG-1",
         [](EncoderSettings& s) { s.OutputFormat = ofMpg, s.Mpg.Preset = ItemIndex::MpgPresetCustom; },
         ".mpg", "mpeg1video,video,64,48\nmp2,audio\n"},
        {"audio only", [](EncoderSettings& s) { s.Avi.DontCopy = true; }, ".avi", "mp3,audio\n"},
        {"copied video", [](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecCopy; }, ".avi",
         "mpeg4,video,64,48\nmp3,audio\n"},
    };
    for (const Case& c : cases) {
        FakeRunHost host;
        FakeFileList files;
        const std::string input = Dir + "/" + c.what + ".mkv";
        fs::copy_file(test_media::VideoWithThreeAudio(), input);
        files.Add(input);
        EncoderSettings settings = DefaultEncoderSettings(0);
        c.set(settings);
        TConversionRun run(host, files, settings, Options, Environment());
        run.Execute();
        EXPECT_EQ(files.Statuses[0], "Done") << c.what;
        EXPECT_EQ(Streams(Dir + "/" + c.what + c.ext), c.streams) << c.what;
        EXPECT_EQ(host.BarVisible, settings.Avi.DontCopy ? false : true) << c.what;
    }
}

TEST_F(ConversionRun, H264TwoPassesWithFiltersAndTheSecondAudioTrack)
{
    Input("film.mkv");
    Settings.Avi.Codec = ItemIndex::AviCodecH264;
    Settings.Avi.TwoPass = true;
    Settings.Advanced.CropTop = 8;
    Settings.Advanced.CropBottom = 8;
    Settings.Advanced.Resolution = ItemIndex::ResolutionCustom;
    Settings.Advanced.ResWidth = 48;
    Settings.Advanced.ResHeight = 24;
    Settings.Advanced.Rotate = true;
    Settings.Advanced.RotateText = "90";
    Settings.Audio.Volume = 150;
    Settings.Advanced.AudioTrackNo = 2;
    Run();

    EXPECT_EQ(ErrorCount, 0) << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Files.Statuses[0], "Done");
    // Scaled to 48x24, then turned a quarter with its frame.
    EXPECT_EQ(Streams(Dir + "/film.avi"), "h264,video,24,48\nmp3,audio\n");
    ASSERT_FALSE(AppParams.LogDir.empty());
    EXPECT_FALSE(fs::exists(AppParams.LogDir)); // the log folder went with its files
    EXPECT_NE(Host.Statuses.size(), 0u);
}

// A clean run that should switch the computer off closes the program once the system has taken the request;
// a refused request leaves it open and says why.
TEST_F(ConversionRun, ARefusedPowerOffLeavesTheProgramOpenAndSaysWhy)
{
    Input("a.mkv");
    Options.AfterConversion = acShutDown;
    Run();
    EXPECT_EQ(Host.PowerOffCount, 1);
    EXPECT_EQ(Host.CloseCount, 1);
    EXPECT_TRUE(Host.Errors.empty());

    FakeRunHost refusing;
    refusing.PowerOffRefusal = "\"systemctl poweroff\" ended with exit code 1: Access denied";
    fs::remove(Dir + "/a.avi");
    RunOn(refusing);
    EXPECT_EQ(refusing.PowerOffCount, 1);
    EXPECT_EQ(refusing.CloseCount, 0) << "the program stays open";
    EXPECT_EQ(refusing.Errors, std::vector<std::string>{"The computer could not be shut down:\n\n\"systemctl "
                                                        "poweroff\" ended with exit code 1: Access denied"});
}

// A failing encoder: an error record with the exit code, the error window, the output it wrote removed,
// and an existing file it never opened kept.
TEST_F(ConversionRun, FailuresAreRecordedAndOnlyWhatTheEncoderWroteIsRemoved)
{
    Input("a.mkv");
    Input("b.mkv");
    std::ofstream(Dir + "/b.avi") << "precious";
    Options.OutputExists = oeOverwrite;
    Options.AfterConversion = acCloseProgram;
    // The filter fails after the encoder opened the output.
    Settings.Advanced.AdditionalParams = "-vf crop=9999:9999";
    Files.Checked[1] = false;
    Run();
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
    EXPECT_EQ(Files.Statuses[0].rfind("Error (", 0), 0u) << Files.Statuses[0];
    EXPECT_EQ(Host.ErrorWindowShown, 1);
    EXPECT_EQ(Host.ErrorCaption, "Errors (1)");
    EXPECT_EQ(Host.CloseCount, 0);
    ASSERT_GT(Host.LogLines.size(), 8u);
    EXPECT_EQ(Host.LogLines[2], "Error # 1");
    EXPECT_NE(std::find_if(Host.LogLines.begin(), Host.LogLines.end(),
                           [](const std::string& line) { return line.rfind("ExitCode: ", 0) == 0; }),
              Host.LogLines.end());

    // An unknown option fails before the encoder opens the existing output.
    FakeRunHost second;
    Files.Checked = {false, true};
    Settings.Advanced.AdditionalParams = "-no_such_option_here";
    RunOn(second);
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(ReadAll(Dir + "/b.avi"), "precious");
    EXPECT_TRUE(fs::exists(Files.Files[0]));
}

TEST_F(ConversionRun, ExistingOutputsAndTheInputItself)
{
    const std::string avi = Input("clip.avi"); // an AVI input converted beside itself
    Input("other.mkv");
    std::ofstream(Dir + "/other.avi") << "old";
    Options.OutputExists = oeOverwrite;
    Run();
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"OK - Renamed", "OK - Overwritten"}));
    EXPECT_EQ(ReadAll(avi), ReadAll(test_media::VideoWithThreeAudio()));
    EXPECT_TRUE(fs::exists(Dir + "/clip_001.avi"));
    EXPECT_NE(ReadAll(Dir + "/other.avi"), "old");

    FakeRunHost host;
    Options.OutputExists = oeRename;
    RunOn(host);
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"OK - Renamed", "OK - Renamed"}));
    EXPECT_TRUE(fs::exists(Dir + "/clip_002.avi"));
    EXPECT_TRUE(fs::exists(Dir + "/other_001.avi"));

    FakeRunHost skipping;
    Options.OutputExists = oeSkip;
    RunOn(skipping);
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Skipped", "Skipped"}));
    EXPECT_FALSE(fs::exists(Dir + "/clip_003.avi"));
    EXPECT_EQ(ReadAll(avi), ReadAll(test_media::VideoWithThreeAudio()));

    // A rule the window never offers, from a caller that filled the options itself: nothing is replaced.
    FakeRunHost unknownRule;
    Options.OutputExists = 7;
    Files.Checked = {false, true};
    std::ofstream(Dir + "/other.avi") << "old";
    RunOn(unknownRule);
    EXPECT_EQ(Files.Statuses[1], "OK - Renamed");
    EXPECT_EQ(ReadAll(Dir + "/other.avi"), "old");
}

// "Auto (first audio track)" converts the first audio track, though the encoder left to itself takes the
// one with more channels; a file without audio and one without video convert as well.
TEST_F(ConversionRun, TheAutomaticAudioTrackIsTheFirst)
{
    Input("two languages.ts", test_media::TwoLanguages());
    Input("silent.mp4", test_media::OddDimensions());
    Input("sound.m4a", test_media::AudioOnly());
    Run();
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done", "Done"}));
    EXPECT_EQ(Streams(Dir + "/two languages.avi"), "mpeg4,video,64,48\nmp3,audio\n");
    EXPECT_EQ(Capture("ffprobe -v error -select_streams a -show_entries stream=channels -of csv=p=0 " +
                      Quote(Dir + "/two languages.avi")),
              "1\n");
    EXPECT_EQ(Streams(Dir + "/silent.avi"), "mpeg4,video,34,18\n");
    EXPECT_EQ(Streams(Dir + "/sound.avi"), "mp3,audio\n");
}

// A phone clip stored 64x36 and shown turned a quarter: the encoder turns it before the filters, so the
// crop is of the 36x64 picture shown.
TEST_F(ConversionRun, ACropOfAClipShownTurned)
{
    Input("phone.mp4", test_media::Rotated());
    Settings.Advanced.CropTop = 8;
    Settings.Advanced.CropBottom = 8;
    Run();
    EXPECT_EQ(Files.Statuses[0], "Done") << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Streams(Dir + "/phone.avi"), "mpeg4,video,36,48\nmp3,audio\n");
}

// Two inputs of one run whose outputs would share a name: the later takes the next free counter whatever
// the existing-output rule, which governs only the files that were there before the run; the shell script
// names the outputs alike.
TEST_F(ConversionRun, TwoInputsOfOneRunNeverShareAnOutput)
{
    struct Case
    {
        int32_t Rule;
        bool OutputWasThere; // a.avi existed before the run
        std::vector<std::string> Statuses;
        std::vector<std::string> Outputs; // a.mkv's, then a.mp4's
    };
    const Case cases[] = {
        {oeOverwrite, false, {"Done", "OK - Renamed"}, {"a.avi", "a_001.avi"}},
        {oeSkip, false, {"Done", "OK - Renamed"}, {"a.avi", "a_001.avi"}},
        {oeRename, false, {"Done", "OK - Renamed"}, {"a.avi", "a_001.avi"}},
        {oeOverwrite, true, {"OK - Overwritten", "OK - Renamed"}, {"a.avi", "a_001.avi"}},
        {oeRename, true, {"OK - Renamed", "OK - Renamed"}, {"a_001.avi", "a_002.avi"}},
    };
    Input("a.mkv");
    Input("a.mp4", test_media::TwoSecondClip());
    const std::string streamsOf[] = {"mpeg4,video,64,48\nmp3,audio\n", "mpeg4,video,160,120\nmp3,audio\n"};
    for (const Case& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.Rule) + (c.OutputWasThere ? ", a.avi there" : ""));
        for (const char* output : {"a.avi", "a_001.avi", "a_002.avi"})
            fs::remove(Dir + "/" + output);
        if (c.OutputWasThere)
            std::ofstream(Dir + "/a.avi") << "old";
        Options.OutputExists = c.Rule;

        std::istringstream script(ReadAll(SaveScript()));
        std::vector<std::string> scriptOutputs;
        for (std::string line; std::getline(script, line);)
            if (line.starts_with("OutputFile="))
                scriptOutputs.push_back(line);

        FakeRunHost host;
        RunOn(host);
        EXPECT_EQ(Files.Statuses, c.Statuses);
        ASSERT_EQ(scriptOutputs.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(Streams(Dir + "/" + c.Outputs[i]), streamsOf[i]) << c.Outputs[i];
            EXPECT_EQ(scriptOutputs[i], "OutputFile=" + Quote(Dir + "/" + c.Outputs[i]));
        }
    }
}

// Abort while the encoder works: it stops at "q", the file is marked aborted, the next file is left alone,
// the unfinished output is offered for deletion, and no close follows. Kept, the partial file goes to the
// output's name, but with its own dates: it must not look like an old, whole output of the input. Only the
// user's No keeps it: a question the program ended as it closed for the system leaves nothing half-made.
TEST_F(ConversionRun, GracefulAbort)
{
    Input("a.mkv");
    Input("b.mkv");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Files.Files[0].c_str(), old, 0), 0);
    Options.AfterConversion = acCloseProgram;
    Options.KeepDates = true;
    const struct
    {
        const char* Name;
        TAnswer Answer;
    } answers[] = {{"Yes", TAnswer::Yes}, {"no answer", TAnswer::None}, {"No", TAnswer::No}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.Name);
        const bool deleteIt = a.Answer != TAnswer::No;
        FakeRunHost host;
        host.Answer = a.Answer;
        TConversionRun run(host, Files, Settings, Options, Environment());
        host.OnMessages = [&] {
            if (!run.EncoderOutput().empty())
                AbortConversion();
        };
        run.Execute();
        EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Aborted", ""}));
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_NE(host.Questions[0].find(Dir + "/a.avi"), std::string::npos);
        EXPECT_EQ(fs::exists(Dir + "/a.avi"), !deleteIt);
        EXPECT_FALSE(fs::exists(Dir + "/a.unfinished.avi"));
        EXPECT_FALSE(fs::exists(ClaimName(Dir + "/a.avi")));
        EXPECT_FALSE(fs::exists(Dir + "/b.avi"));
        EXPECT_EQ(host.Errors, std::vector<std::string>{});
        EXPECT_EQ(host.CloseCount, 0);
        EXPECT_EQ(host.StatusColor, AppParams.ColorError);
        if (!deleteIt) {
            EXPECT_NE(fs::last_write_time(Dir + "/a.avi"), fs::last_write_time(Files.Files[0]));
        }
    }
}

// Abort before any encoder started for the file: nothing to ask about, an existing output stays.
TEST_F(ConversionRun, AbortBeforeTheEncoderStartsAsksNothing)
{
    Input("a.mkv");
    std::ofstream(Dir + "/a.avi") << "keep";
    Options.OutputExists = oeOverwrite;
    Host.Answer = TAnswer::Yes;
    Host.OnMessages = [this] {
        if (!Host.InputText.empty())
            AbortConversion();
    };
    Run();
    EXPECT_EQ(Files.Statuses[0], "Aborted");
    EXPECT_TRUE(Host.Questions.empty());
    EXPECT_EQ(ReadAll(Dir + "/a.avi"), "keep");
}

// The run is shown at once, and the encoder is asked what it takes while the windows answer: an Abort then
// ends the ask at once, and the run with it, before any row; nothing is asked or warned of.
TEST_F(ConversionRun, AbortWhileTheEncoderIsAskedWhatItTakesEndsTheRunAtOnce)
{
    Input("a.mkv");
    const std::string encoder = Dir + "/program/slow-ffmpeg";
    std::ofstream(encoder) << "#!/bin/sh\ncase \" $* \" in *' -encoders '*)\n"
                           << "  : > " << Quote(Dir + "/asked") << "; sleep 60; : > " << Quote(Dir + "/slept")
                           << " ;;\nesac\nexec " << test_media::FFmpegPath() << " \"$@\"\n";
    fs::permissions(encoder, fs::perms::owner_all);
    AppParams.ffmpeg = encoder;
    Host.OnMessages = [this] {
        if (fs::exists(Dir + "/asked"))
            AbortConversion();
    };
    Run();
    EXPECT_EQ(Host.ProgressShown, 1) << "shown before the encoder was asked";
    EXPECT_FALSE(fs::exists(Dir + "/slept")) << "the ask was ended at once";
    EXPECT_EQ(Files.Statuses[0], "");
    EXPECT_TRUE(Host.Questions.empty());
    EXPECT_TRUE(Host.Warnings.empty()) << ::testing::PrintToString(Host.Warnings);
    EXPECT_TRUE(Host.LogLines.empty());
    EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
}

// The next input is analysed while the encoder converts the one before, and each file is shown, its name
// and status, with a turn of the message loop before its encoder starts.
TEST_F(ConversionRun, TheNextInputIsAnalysedWhileTheEncoderWorksAndEachFileIsShownFirst)
{
    const std::vector<std::string> inputs = {Input("first.mkv"), Input("second.mkv")};
    // The conversion of the first file waits (at most 20 s) for the analysis of the second to start.
    FakeEncoder("i=0; while [ $i -lt 400 ] && ! grep -q '^-i .*second.mkv' " + Quote(EncoderLog()) +
                "; do sleep 0.05; i=$((i+1)); done\n" + test_media::FFmpegPath() +
                " \"$@\"; status=$?; echo \"done $*\" >> " + Quote(EncoderLog()) + "; exit $status");
    std::vector<std::string> shownBeforeStart;
    Host.OnMessages = [&] {
        const bool started = ReadAll(EncoderLog()).find("-y -i " + Host.InputText) != std::string::npos;
        if (!Host.Statuses.empty() && Host.Statuses.back() == "Please wait..." && !started)
            shownBeforeStart.push_back(Host.InputText);
    };
    Run();

    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    std::vector<std::string> log;
    std::istringstream lines(ReadAll(EncoderLog()));
    for (std::string line; std::getline(lines, line);)
        log.push_back(line);
    const auto firstLine = [&](const std::string& start, const std::string& file) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].starts_with(start) && log[i].find(file) != std::string::npos)
                return i;
        return log.size();
    };
    EXPECT_LT(firstLine("-i ", inputs[1]), firstLine("done -y ", inputs[0])) << ReadAll(EncoderLog());
    for (const std::string& input : inputs)
        EXPECT_NE(std::find(shownBeforeStart.begin(), shownBeforeStart.end(), input), shownBeforeStart.end())
            << input;
}

// An encoder that floods its output with lines (as it warns of every picture of a long damaged input): the
// run keeps its first lines and its last ones with a line that counts those left out between them, and so do
// the progress memo and the error record. Each line is kept or counted, once.
TEST_F(ConversionRun, AFloodOfLinesIsKeptAsItsFirstAndLastLinesWithTheCountLeftOut)
{
    Input("a.mkv");
    constexpr size_t Flood = 30000;
    FakeEncoder("awk 'BEGIN { for (i = 1; i <= " + std::to_string(Flood) +
                "; i++) printf \"flood line %d\\n\", i }'; exit 1");
    TConversionRun run(Host, Files, Settings, Options, Environment());
    Run(run);
    ASSERT_EQ(Files.Statuses[0].rfind("Error", 0), 0u) << Files.Statuses[0];

    const std::vector<std::string>& kept = run.EncoderOutput();
    EXPECT_LE(kept.size(), KeptFirstLines + 1 + 2 * KeptLastLines);
    EXPECT_TRUE(Host.MemoLines == kept) << Host.MemoLines.size() << " lines shown";
    ASSERT_GT(kept.size(), KeptFirstLines + KeptLastLines);
    const auto floodLine = [](size_t number) { return "flood line " + std::to_string(number); };
    for (size_t i = 0; i < KeptFirstLines; ++i)
        EXPECT_EQ(kept[i], floodLine(i + 1));
    const size_t last = kept.size() - KeptFirstLines - 1;
    const std::string note = LeftOutLinesNote(Flood - KeptFirstLines - last);
    EXPECT_EQ(kept[KeptFirstLines], note);
    for (size_t i = KeptFirstLines + 1; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], floodLine(Flood - (kept.size() - 1 - i)));
    EXPECT_TRUE(LogHolds(Host, note));
    EXPECT_TRUE(LogHolds(Host, floodLine(Flood)));
}

// Each row of a batch whose encoder floods its output counts the lines left out of its own output; while the
// flood goes on, the progress memo's note counts the lines left out between the first lines and the line
// shown after it.
TEST_F(ConversionRun, EachFloodedRowCountsItsOwnLinesLeftOut)
{
    Input("a.mkv");
    Input("b.mkv");
    FakeEncoder("awk 'BEGIN { for (i = 1; i <= 30000; i++) printf \"flood line %d\\n\", i }'; exit 1");
    // The number of a flood line; 0 for another line.
    const auto number = [](const std::string& line) -> size_t {
        const std::string floodLine = "flood line ";
        return line.starts_with(floodLine) ? std::stoul(line.substr(floodLine.size())) : 0;
    };
    // The note a line follows where the lines before it were left out.
    const auto noteBefore = [&](const std::string& next) {
        return LeftOutLinesNote(number(next) - KeptFirstLines - 1);
    };
    bool leftOutShown = false;
    std::string staleNote;
    Host.OnMessages = [&] {
        const std::vector<std::string>& memo = Host.MemoLines;
        if (memo.size() <= KeptFirstLines + 1 || number(memo[KeptFirstLines + 1]) <= KeptFirstLines + 2)
            return;
        leftOutShown = true;
        if (staleNote.empty() && memo[KeptFirstLines] != noteBefore(memo[KeptFirstLines + 1]))
            staleNote = memo[KeptFirstLines] + " before " + memo[KeptFirstLines + 1];
    };
    TConversionRun run(Host, Files, Settings, Options, Environment());
    Run(run);
    for (const std::string& status : Files.Statuses)
        EXPECT_EQ(status.rfind("Error", 0), 0u) << status;
    EXPECT_TRUE(leftOutShown);
    EXPECT_EQ(staleNote, "");
    const std::vector<std::string>& kept = run.EncoderOutput();
    ASSERT_GT(kept.size(), KeptFirstLines + 1);
    EXPECT_EQ(kept[KeptFirstLines], noteBefore(kept[KeptFirstLines + 1]));
    EXPECT_TRUE(LogHolds(Host, kept[KeptFirstLines]));
}

// An encoder that ignores "q" is terminated after the time-out; the error window stays closed then.
TEST_F(ConversionRun, ForcedAbort)
{
    Input("a.mkv");
    FakeEncoder("while :; do echo 'frame=1 fps=1 size=1kB speed=1x'; sleep 0.05; done");
    TConversionRun run(Host, Files, Settings, Options, Environment());
    Host.OnMessages = [&] {
        if (!run.EncoderOutput().empty())
            AbortConversion();
    };
    Run(run);
    EXPECT_EQ(Files.Statuses[0], "Aborted");
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(Host.ErrorWindowShown, 0);
}

// The program closing for the system stops the encoder without waiting out the abort time-out and deletes
// the unfinished output without a question, whether the encoder stops on "q" or has to be terminated.
TEST_F(ConversionRun, AbortForCloseDeletesTheUnfinishedOutputWithoutAsking)
{
    struct CloseCase
    {
        const char* Name;
        const char* Encoder;
    };
    const CloseCase cases[] = {
        {"stops on q", "echo 'frame=1 fps=1 size=1kB speed=1x'; head -c 1 > /dev/null; exit 0"},
        {"ignores q", "while :; do echo 'frame=1 fps=1 size=1kB speed=1x'; sleep 0.05; done"},
    };
    Input("a.mkv");
    Host.Answer = TAnswer::No;
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeEncoder(std::string("for last; do :; done; echo partial > \"$last\"; ") + c.Encoder);
        TConversionRun run(Host, Files, Settings, Options, Environment());
        Host.OnMessages = [&] {
            if (!run.EncoderOutput().empty())
                AbortConversionForClose();
        };
        run.Execute();
        EXPECT_EQ(Files.Statuses[0], "Aborted");
        EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
        EXPECT_TRUE(Host.Questions.empty());
        EXPECT_FALSE(ConversionRunning);
    }
}

TEST_F(ConversionRun, EmptyOutputIsAnError)
{
    Input("a.mkv");
    FakeEncoder("for last; do :; done; : > \"$last\"; exit 0");
    Options.AfterConversion = acShutDown;
    Run();
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(Files.Statuses[0], "Error (empty output)");
    EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
    EXPECT_EQ(Host.PowerOffCount, 0);
}

// The encoder may report that it could not write its output and still end with 0 (a full disk fails the
// muxer's trailer): the file has failed, its output goes and the record holds the encoder's lines. An
// error word in the input's own description is no write error.
TEST_F(ConversionRun, AWriteErrorTheEncoderReportsFailsTheFileWhateverItsExitCode)
{
    struct WriteCase
    {
        const char* Line;
        bool Fails;
    };
    const WriteCase cases[] = {
        {"[avi @ 0x5612] Error writing trailer of OUT: No space left on device", true},
        {"Error closing file OUT: No space left on device", true},
        {"av_interleaved_write_frame(): Input/output error", true},
        {"[aist#0:1/mp3 @ 0x1] I/O error", true},
        {"    title           : No space left on device", false},
    };
    Input("a.mkv");
    Options.AfterConversion = acShutDown;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.Line);
        FakeRunHost host;
        // The file converted whole, then the line.
        FakeEncoder(test_media::Quote(test_media::FFmpegPath()) +
                    " \"$@\" 2>/dev/null; for last; do :; done; printf 'frame=1 size=1kB\\r'; echo '" +
                    std::string(c.Line) + "' | sed \"s|OUT|$last|\"; exit 0");
        RunOn(host);
        if (!c.Fails) {
            EXPECT_EQ(Files.Statuses[0], "Done");
            EXPECT_EQ(host.PowerOffCount, 1);
            fs::remove(Dir + "/a.avi");
            continue;
        }
        EXPECT_EQ(ErrorCount, 1);
        EXPECT_EQ(Files.Statuses[0], "Error (write error)");
        EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
        EXPECT_EQ(Listing(Dir), "a.mkv encoder.log program/");
        EXPECT_EQ(host.PowerOffCount, 0);
        std::string expected = c.Line;
        if (const size_t at = expected.find("OUT"); at != std::string::npos)
            expected.replace(at, 3, LastEncoderArgument()); // the name the encoder was writing through
        EXPECT_NE(std::find(host.LogLines.begin(), host.LogLines.end(), expected), host.LogLines.end());
    }
}

// A clip cut to 40 % of its bytes: the encoder converts what there is, says the file ended prematurely and
// ends with 0. The output stays, the row says what happened and the error log holds the encoder's lines;
// the run is no clean one, so the shut-down after it does not follow. A whole clip of the same run is done.
TEST_F(ConversionRun, ACutInputKeepsItsOutputButIsNoPlainSuccess)
{
    const std::string whole =
        test_media::Generated("whole.mkv", "-f lavfi -i testsrc=size=64x48:rate=25:duration=2 -f lavfi -i "
                                           "sine=duration=2 -c:v mpeg4 -c:a mp2");
    const std::string bytes = ReadAll(whole);
    std::ofstream(Dir + "/cut.mkv", std::ios::binary) << bytes.substr(0, bytes.size() * 40 / 100);
    Files.Add(Dir + "/cut.mkv");
    Input("whole.mkv", whole);
    Options.AfterConversion = acShutDown;
    Run();

    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done - input damaged or cut short", "Done"}));
    const double seconds = std::atof(
        Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quote(Dir + "/cut.avi"))
            .c_str());
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 1.5);
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(Host.ErrorWindowShown, 1);
    EXPECT_EQ(Host.PowerOffCount, 0);
    EXPECT_NE(std::find_if(Host.LogLines.begin(), Host.LogLines.end(),
                           [](const std::string& line) {
                               return line.find("File ended prematurely") != std::string::npos;
                           }),
              Host.LogLines.end())
        << ::testing::PrintToString(Host.LogLines);
}

// An AVI whose first stream's header states a billion pictures a second (scale 1, rate 1,000,000,000) over
// two seconds of 25: the encoder is asked for no rate above the highest an AVI file takes, so it works with
// bounded memory (its address space held to 1.5 GB, which asking the stated rate overruns) and writes a
// bounded number of pictures.
TEST_F(ConversionRun, ASourceStatingABillionPicturesASecondIsWrittenAtARateTheFileTakes)
{
    std::string bytes = ReadAll(test_media::Generated(
        "testsrc 2s.avi", "-f lavfi -i testsrc=size=160x120:rate=25 -t 2 -c:v mpeg4 -vtag XVID -q:v 4"));
    const size_t header = bytes.find("strh");
    ASSERT_NE(header, std::string::npos);
    const char scaleAndRate[] = {1, 0, 0, 0, '\x00', '\xca', '\x9a', '\x3b'}; // 1 and 1,000,000,000
    bytes.replace(header + 28, 8, scaleAndRate, 8);
    fs::create_directories(Dir + "/in");
    std::ofstream(Dir + "/in/a billion a second.avi", std::ios::binary) << bytes;
    Files.Add(Dir + "/in/a billion a second.avi");
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    FakeEncoder("ulimit -v 1500000; exec " + test_media::FFmpegPath() + " \"$@\"");
    Run();

    EXPECT_EQ(Files.Statuses[0], "Done") << ::testing::PrintToString(Host.LogLines);
    const std::string log = ReadAll(EncoderLog());
    const size_t rate = log.find(" -r ", log.find(" -y "));
    ASSERT_NE(rate, std::string::npos) << log;
    EXPECT_LE(std::atof(log.c_str() + rate + 4), 65535) << log;
    const int pictures = std::atoi(Capture("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                           "stream=nb_read_frames -of csv=p=0 " +
                                           Quote(Dir + "/out/a billion a second.avi"))
                                       .c_str());
    EXPECT_GT(pictures, 0);
    EXPECT_LE(pictures, 2 * 65535);
}

// An AVI whose last AC-3 frame is stored a few bytes short: the decoder notes one corrupt frame at its very
// end, but the output is as long as the input, so the input is no damaged one. The same file cut off
// within its video is. Both are converted beside themselves, so renamed, and their statuses say that too.
TEST_F(ConversionRun, AShortLastFrameIsNoDamageButACutFileIs)
{
    const std::string video = test_media::Generated(
        "mandelbrot 4s.avi", "-f lavfi -i mandelbrot=size=160x120:rate=25 -t 4 -c:v mpeg4 -vtag XVID -q:v 4");
    const std::string sound = test_media::Generated(
        "tone 4s.ac3", "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 4 -ac 2 -c:a ac3 -b:a 192k");
    const std::string frames = ReadAll(sound);
    std::ofstream(Dir + "/short last frame.ac3", std::ios::binary) << frames.substr(0, frames.size() - 7);
    const std::string healthy = Dir + "/healthy.avi";
    Capture(test_media::FFmpegPath() + " -v error -i " + Quote(video) + " -i " +
            Quote(Dir + "/short last frame.ac3") + " -map 0:v -map 1:a -c copy " + Quote(healthy));
    const std::string whole = ReadAll(healthy);
    ASSERT_GT(whole.size(), 10000u);
    std::ofstream(Dir + "/cut.avi", std::ios::binary) << whole.substr(0, whole.size() * 60 / 100);
    Files.Add(healthy);
    Files.Add(Dir + "/cut.avi");
    Run();

    EXPECT_EQ(Files.Statuses,
              (std::vector<std::string>{"OK - Renamed", "OK - Renamed - input damaged or cut short"}));
    EXPECT_EQ(ErrorCount, 1);
    const auto duration = [](const std::string& file) {
        return std::atof(
            Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quote(file)).c_str());
    };
    EXPECT_NEAR(duration(Dir + "/healthy_001.avi"), 4.0, 0.1);
    EXPECT_LT(duration(Dir + "/cut_001.avi"), 3.0);
    EXPECT_EQ(Streams(Dir + "/healthy_001.avi"), "mpeg4,video,160,120\nmp3,audio\n");
}

namespace {

// How much room a full disk of the tests leaves: less than any output of theirs needs.
constexpr uint64_t RoomLeftOnAFullDisk = 64 << 10;

// Mounts at folder a small file system of the kind ("tmpfs", "read-only", "ext4"): empty where it is
// mounted, else why not. The ext4 one, in an image of its own on a loop device, keeps no room for root and
// is filled but for RoomLeftOnAFullDisk by a file in its lost+found folder.
std::string MountSmallDisk(const std::string& kind, const std::string& folder, const std::string& image)
{
    if (kind != "ext4") {
        const bool readOnly = kind == "read-only";
        return ::mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0,
                       readOnly ? "" : "size=64k") == 0
                   ? ""
                   : std::string("a small tmpfs cannot be mounted here: ") + std::strerror(errno);
    }
    std::string failure =
        test_media::CommandFailure("truncate -s 4M " + Quote(image) + " && mkfs.ext4 -q -F -m 0 " +
                                   Quote(image) + " && mount -o loop " + Quote(image) + " " + Quote(folder));
    if (!failure.empty())
        return "a small ext4 disk cannot be mounted here: " + failure;
    struct statvfs room
    {
    };
    const int filler = ::open((folder + "/lost+found/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const bool filled =
        filler >= 0 && ::fstatvfs(filler, &room) == 0 &&
        ::posix_fallocate(filler, 0,
                          static_cast<off_t>(room.f_bavail * room.f_frsize - RoomLeftOnAFullDisk)) == 0;
    if (filler >= 0)
        ::close(filler);
    return filled ? "" : "the ext4 disk cannot be filled";
}

} // namespace

// The real encoder on a file system that fills up, a tmpfs or an ext4 one (where a byte more can still be
// written at the file's end once the encoder has run out of room), or a read-only one: the file fails, no
// truncated output stays, and the record begins with the reason in the program's own words, naming the
// output and its disk (not the run's temporary folder the encoder wrote through, nor a hidden file of the
// program's).
TEST_F(ConversionRun, AFullOrReadOnlyDiskFailsTheFileAndSaysWhy)
{
    struct Case
    {
        const char* Kind;
        std::string Reason;
        const char* Left;
    };
    const std::string disk = Dir + "/disk";
    const std::string output = "\"" + disk + "/a.avi\"";
    const std::string full = "Disk full: the disk of \"" + disk + "\" has no room left for " + output;
    const Case cases[] = {
        {"tmpfs", full, ""},
        {"read-only",
         "Read-only disk: the disk of \"" + disk + "\" takes no files: " + output + " cannot be made", ""},
        {"ext4", full, "lost+found/"},
    };
    Input("a.mkv", test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    Options.OutDir = disk;
    fs::create_directories(disk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string failure = MountSmallDisk(c.Kind, disk, Dir + "/disk.img");
        if (!failure.empty()) {
            ::umount2(disk.c_str(), MNT_DETACH);
            GTEST_SKIP() << failure << "; the full disk is not tried";
        }
        Host = {};
        Run();
        const std::string left = Listing(disk);
        ::umount2(disk.c_str(), MNT_DETACH);
        EXPECT_EQ(ErrorCount, 1);
        EXPECT_EQ(Files.Statuses[0].rfind("Error", 0), 0u) << Files.Statuses[0];
        EXPECT_EQ(left, c.Left);
        EXPECT_EQ(RecordText(Host), c.Reason) << ::testing::PrintToString(Host.LogLines);
        EXPECT_FALSE(LogHolds(Host, ".unfinished")) << ::testing::PrintToString(Host.LogLines);
    }
}

TEST_F(ConversionRun, EarlyEnds)
{
    // No checked row: no progress window, the controls come back.
    Input("a.mkv");
    Files.Checked[0] = false;
    Run();
    EXPECT_EQ(Host.ProgressShown, 0);

    // An output folder that cannot be made.
    FakeRunHost host;
    Files.Checked[0] = true;
    Options.OutDirIsInDir = false;
    Options.OutDir = Files.Files[0] + "/sub"; // below a file
    RunOn(host);
    ASSERT_EQ(host.Warnings.size(), 1u);
    EXPECT_NE(host.Warnings[0].find(Options.OutDir), std::string::npos);
    EXPECT_EQ(host.EnableCount, 1);
}

// Values that give no picture are refused before the encoder starts, as a bitrate that is no number is: a
// crop that leaves nothing of the 64x48 picture, a custom size too small for an automatic bitrate. The row
// and the error log name them; nothing is left behind.
TEST_F(ConversionRun, ValuesThatGiveNoPictureAreRefusedBeforeTheEncoderStarts)
{
    struct Case
    {
        const char* What;
        void (*Set)(AdvancedSettings&);
        const char* Named;
    };
    const Case cases[] = {
        {"crop", [](AdvancedSettings& a) { a.CropTop = a.CropBottom = 24; },
         "Cropping: Top: 24, Bottom: 24, Left: 0, Right: 0\nThe cropping must leave part of the picture (64 "
         "x "
         "48)."},
        {"custom size",
         [](AdvancedSettings& a) {
             a.Resolution = ItemIndex::ResolutionCustom;
             a.ResWidth = 2;
             a.ResHeight = 3;
         },
         "Resolution: 2 x 3\n"},
    };
    Input("a.mkv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakeRunHost host;
        Settings = DefaultEncoderSettings(0);
        c.Set(Settings.Advanced);
        FakeEncoder("for last; do :; done; echo started > \"$last\"");
        RunOn(host);
        EXPECT_TRUE(host.Warnings.empty());
        EXPECT_NE(std::find(host.LogLines.begin(), host.LogLines.end(), RefusedRecord(c.Named)),
                  host.LogLines.end())
            << ::testing::PrintToString(host.LogLines);
        EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
        EXPECT_EQ(host.EnableCount, 1);
        EXPECT_EQ(Files.Statuses[0], RefusedStatus(c.Named)) << "the row is left converting";
    }
}

// Choices the encoder can only fail on are refused before it starts, the row and the error log naming the
// value. Audio that is copied takes no volume: the run converts and the copy keeps its sound.
TEST_F(ConversionRun, ChoicesTheEncoderCanOnlyFailOnAreRefusedBeforeItStarts)
{
    struct Case
    {
        const char* What;
        void (*Set)(EncoderSettings&);
        const char* Named;
    };
    const Case cases[] = {
        {"MPG with AAC",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Audio.Codec = ItemIndex::AudioCodecAac;
         },
         "Audio codec: AAC - Advanced Audio Coding\n"},
        {"MPG with WMA 1",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Audio.Codec = ItemIndex::AudioCodecWma1;
         },
         "Audio codec: WMA v1 - Windows Media Audio 1\n"},
        {"MPG with WMA 2",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Audio.Codec = ItemIndex::AudioCodecWma2;
         },
         "Audio codec: WMA v2 - Windows Media Audio 2\n"},
        {"MPG with PCM",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Audio.Codec = ItemIndex::AudioCodecPcm;
         },
         "Audio codec: PCM 16-bit (Little endian)\n"},
        {"MP3 with six channels",
         [](EncoderSettings& s) {
             s.Audio.Codec = ItemIndex::AudioCodecMp3;
             s.Audio.Channels = 3;
         },
         "Audio channels: 6\nMP3 - MPEG-1 Layer 3 takes at most two channels"},
        {"negative frame rate", [](EncoderSettings& s) { s.Avi.FPS = ComboText::Typed("-5"); },
         "Video FPS: -5\n"},
        {"negative sampling rate", [](EncoderSettings& s) { s.Audio.Sampling = ComboText::Typed("-44100"); },
         "Audio sampling frequency: -44100\n"},
        {"aspect of nothing", [](EncoderSettings& s) { s.Avi.Aspect = ComboText::Typed("99:0"); },
         "Aspect ratio: 99:0\n"},
        {"MPEG-1 at a rate it cannot carry",
         [](EncoderSettings& s) {
             s.OutputFormat = ofMpg;
             s.Mpg.FPS = ComboText::Typed("15");
         },
         "Video FPS: 15\nMPEG-1 cannot carry this frame rate"},
    };
    Input("a.mkv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakeRunHost host;
        Settings = DefaultEncoderSettings(0);
        c.Set(Settings);
        RunOn(host);
        EXPECT_TRUE(host.Warnings.empty());
        EXPECT_NE(std::find(host.LogLines.begin(), host.LogLines.end(), RefusedRecord(c.Named)),
                  host.LogLines.end())
            << ::testing::PrintToString(host.LogLines);
        EXPECT_TRUE(host.Errors.empty());
        EXPECT_EQ(Files.Statuses[0], RefusedStatus(c.Named));
        EXPECT_FALSE(fs::exists(Dir + "/a.avi") || fs::exists(Dir + "/a.mpg"));
    }

    FakeRunHost host;
    Settings = DefaultEncoderSettings(0);
    Settings.Audio.Codec = ItemIndex::AudioCodecCopy;
    Settings.Audio.Volume = 150;
    RunOn(host);
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Streams(Dir + "/a.avi"), "mpeg4,video,64,48\nmp2,audio\n");
}

// Audio copied as it is into an MPG file: a stream the file can hold converts, one it cannot hold (AAC) is
// refused by name before its encoder starts.
TEST_F(ConversionRun, AudioCopiedIntoAnMpgFileIsRefusedWhereTheFileCannotHoldIt)
{
    Input("mp2.mkv");
    Input("aac.mp4", test_media::TwoSecondClip());
    Settings.OutputFormat = ofMpg;
    Settings.Audio.Codec = ItemIndex::AudioCodecCopy;
    FakeRunHost host;
    RunOn(host);
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Streams(Dir + "/mp2.mpg"), "mpeg1video,video,64,48\nmp2,audio\n");
    EXPECT_TRUE(host.Warnings.empty());
    EXPECT_NE(std::find(host.LogLines.begin(), host.LogLines.end(), "Refused: Audio codec: COPY (aac)"),
              host.LogLines.end());
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(Files.Statuses[1], "Refused - Audio codec: COPY (aac)");
    EXPECT_FALSE(fs::exists(Dir + "/aac.mpg"));
}

// A relative output folder counts from each input's folder: the inputs of two folders get their outputs
// in a folder of that name beside them, and the script names the same; nothing lands in the program's
// folder or the current one.
TEST_F(ConversionRun, ARelativeOutputFolderCountsFromTheInputsFolder)
{
    Input("x/a.mkv");
    Input("y/b.mkv");
    Options.OutDirIsInDir = false;
    Options.OutDir = "relout";
    const std::vector<std::string> outputs = {Dir + "/x/relout/a.avi", Dir + "/y/relout/b.avi"};

    const std::string script = ReadAll(SaveScript());
    for (const std::string& output : outputs)
        EXPECT_NE(script.find("OutputFile=" + Quote(output) + "\n"), std::string::npos) << script;

    Run();
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Done", "Done"}));
    for (const std::string& output : outputs)
        EXPECT_EQ(Streams(output), "mpeg4,video,64,48\nmp3,audio\n") << output;
    EXPECT_FALSE(fs::exists(Dir + "/program/relout"));
    EXPECT_FALSE(fs::exists("relout"));
}

// Another program converts a file of the same name into the same folder and chooses its output name right
// after this run chose its own: each claims its name as it chooses it, so the other program takes the next
// counter and neither writes over the other's output.
TEST_F(ConversionRun, TwoProgramsConvertingIntoOneFolderPickDifferentNames)
{
    Input("a.mkv");
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    std::string othersOutput;
    Host.OnMessages = [&] {
        if (othersOutput.empty() && fs::exists(Dir + "/out")) {
            othersOutput = ChooseOutput(Dir + "/out/a.avi", oeRename, TRunFiles(), true).FileName;
            std::ofstream(othersOutput) << "the other program's output";
        }
    };
    Run();
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Streams(Dir + "/out/a.avi"), "mpeg4,video,64,48\nmp3,audio\n");
    EXPECT_EQ(othersOutput, Dir + "/out/a_001.avi");
    EXPECT_EQ(ReadAll(Dir + "/out/a_001.avi"), "the other program's output");
}

// The encoder writes the output, another program then puts a file of its own under that name, and the pass
// fails: the clean-up removes only the file this run claimed, so the other program's file stays.
TEST_F(ConversionRun, AFailedPassRemovesOnlyTheFileThisRunClaimed)
{
    Input("a.mkv");
    FakeEncoder("for last; do :; done; echo partial > \"$last\"; echo working; sleep 0.3; exit 1");
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool replaced = false;
    Host.OnMessages = [&] {
        if (!replaced && !run.EncoderOutput().empty()) {
            std::ofstream(Dir + "/other.tmp") << "the other program's file";
            fs::rename(Dir + "/other.tmp", Dir + "/a.avi");
            replaced = true;
        }
    };
    Run(run);
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(ReadAll(Dir + "/a.avi"), "the other program's file");
}

// An output folder whose name ends in a dot is a folder of its own: the run creates it and puts the
// output there, and the texts name it as it is.
TEST_F(ConversionRun, OutputFolderNamedWithATrailingDot)
{
    Input("a.mkv");
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out.";
    Run();
    EXPECT_EQ(Files.Statuses[0], "Done");
    EXPECT_EQ(Streams(Dir + "/out./a.avi"), "mpeg4,video,64,48\nmp3,audio\n");
    EXPECT_FALSE(fs::exists(Dir + "/out"));
    EXPECT_NE(Host.OutputMarkup.find(Dir + "/out. "), std::string::npos) << Host.OutputMarkup;
}

// Without a private run folder (the two-pass logs go there, and the encoder writes through it) the file fails
// with a record; nothing else is touched.
TEST_F(ConversionRun, TwoPassLogFolderThatCannotBeMade)
{
    Input("a.mkv");
    Settings.Avi.TwoPass = true;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string saved = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", (Dir + "/missing").c_str(), 1);
    Run();
    oldTmp ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(ErrorCount, 1);
    EXPECT_EQ(Files.Statuses[0], "Error");
    EXPECT_FALSE(fs::exists(Dir + "/a.avi"));
    EXPECT_TRUE(fs::exists(Files.Files[0]));
}

// With no encoder to be found anywhere the run warns once, starts nothing and gives the controls back.
TEST_F(ConversionRun, MissingEncoderStopsAtOnceWithAWarning)
{
    const std::string input = Input("a.mkv");
    AppParams.ffmpeg = Dir + "/program/no-such-ffmpeg";
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    fs::create_directories(Dir + "/empty");
    ::setenv("PATH", (Dir + "/empty").c_str(), 1);
    Run();
    ::setenv("PATH", savedPath.c_str(), 1);

    ASSERT_EQ(Host.Warnings.size(), 1u);
    EXPECT_NE(Host.Warnings[0].find("ffmpeg"), std::string::npos) << Host.Warnings[0];
    EXPECT_EQ(Host.ProgressShown, 0);
    EXPECT_TRUE(Host.LogLines.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()),
              3) // a.mkv, program, empty
        << "nothing may be written beside the input";
}

} // namespace conversion_run_test
