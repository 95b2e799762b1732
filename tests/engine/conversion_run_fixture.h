#pragma once

#include "another_user.h"
#include "engine/kit/app_params.h"
#include "engine/media/input_analyses.h"
#include "engine/progress/run_state.h"
#include "engine/run/conversion_run.h"
#include "fake_file_list.h"
#include "fake_run_host.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// What the tests of the conversion run share: a folder with the program and its tools, a run over a fake
// file list and host, and what they look at afterwards.
namespace conversion_run_test {

namespace fs = std::filesystem;
using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

// One line per video and audio stream: "codec,video,width,height" or "codec,audio".
inline std::string Streams(const std::string& file)
{
    std::istringstream probe(
        Capture("ffprobe -v error -show_entries stream=codec_name,codec_type,width,height "
                "-of csv=p=0 " +
                Quote(file) + " 2>&1"));
    std::string streams;
    for (std::string line; std::getline(probe, line);) {
        while (!line.empty() && line.back() == ',')
            line.pop_back();
        if (line.find(",video") != std::string::npos || line.find(",audio") != std::string::npos)
            streams += line + "\n";
    }
    return streams;
}

// Waits, up to a minute, for a child process to end: the signal that ended it, or 0.
inline int WaitForEnd(pid_t child)
{
    for (int tries = 0; tries < 1200; ++tries) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        ::usleep(50000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return 0;
}

// Waits, up to ten seconds, until no process has the text in its command line.
inline bool WaitUntilNoProcessNames(const std::string& text)
{
    for (int tries = 0; tries < 200; ++tries) {
        bool found = false;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") == std::string::npos &&
                ReadAll(entry.path().string() + "/cmdline").find(text) != std::string::npos)
                found = true;
        }
        if (!found)
            return true;
        ::usleep(50000);
    }
    return false;
}

// A line of the error log holds the text.
inline bool LogHolds(const FakeRunHost& host, const std::string& text)
{
    return std::any_of(host.LogLines.begin(), host.LogLines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The first line of the text of the host's first error record, below its file names and parameters.
inline std::string RecordText(const FakeRunHost& host)
{
    const auto& lines = host.LogLines;
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.starts_with("Output file: "); });
    at = std::find(at, lines.end(), "");
    return at == lines.end() || at + 1 == lines.end() ? "" : *(at + 1);
}

// The length of a media file in seconds, as ffprobe reads it.
inline double Duration(const std::string& file)
{
    return std::atof(
        Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quote(file)).c_str());
}

// 4 s of 320x240 moving pictures (mpeg4) with a tone (mp2), long enough to be stopped in either pass.
inline std::string FourSecondClip()
{
    return test_media::Generated("mandelbrot 4s with tone.mkv",
                                 "-f lavfi -i mandelbrot=size=320x240:rate=25 -f lavfi -i "
                                 "sine=frequency=440:duration=4 -t 4 -c:v mpeg4 -q:v 3 -c:a mp2");
}

// The names sorted and separated by blanks.
inline std::string Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

// The names in a folder, hidden ones too, Sorted; a folder's with a "/" after it.
inline std::string Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return Sorted(names);
}

class ConversionRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = test_media::SetUpProgramFolder("qm_run");
        ASSERT_FALSE(Dir.empty());
        Settings = DefaultEncoderSettings(0);
        Options.OutDirIsInDir = true;
        BatchOnlyMode = false;
        ForgetKeptInputAnalyses();
    }
    void TearDown() override
    {
        BatchOnlyMode = false;
        fs::remove_all(Dir);
    }

    // A copy of the generated clip under the given name in the test folder.
    std::string Input(const std::string& name, const std::string& source = test_media::VideoWithThreeAudio())
    {
        const std::string file = Dir + "/" + name;
        fs::create_directories(fs::path(file).parent_path());
        fs::copy_file(source, file, fs::copy_options::overwrite_existing);
        Files.Add(file);
        return file;
    }

    void Run()
    {
        TConversionRun run(Host, Files, Settings, Options, Environment());
        Run(run);
    }
    void Run(TConversionRun& run)
    {
        run.Execute();
        EXPECT_FALSE(ConversionRunning);
        EXPECT_FALSE(AbortRequested);
        EXPECT_FALSE(AbortTimeoutElapsed);
        EXPECT_EQ(Host.EnableCount, 1);
        EXPECT_EQ(Host.Titles.back(), AppTitle);
    }
    // Another run over the same list and settings, shown on its own host.
    void RunOn(FakeRunHost& host)
    {
        TConversionRun run(host, Files, Settings, Options, Environment());
        run.Execute();
    }
    // The row failed saying the disk or share of the folder, which was to hold the output named, is gone.
    void ExpectDiskGone(const std::string& folder, const std::string& name) const
    {
        EXPECT_EQ(Files.Statuses[0].rfind("Error", 0), 0u) << Files.Statuses[0];
        EXPECT_EQ(RecordText(Host).rfind("The disk is gone: the disk or share of \"" + folder +
                                             "\" that was to hold \"" + folder + "/" + name + "\"",
                                         0),
                  0u)
            << ::testing::PrintToString(Host.LogLines);
    }
    // The input converted by a run with these settings in a process of nobody's (AsNobody): the row's
    // status, then the lines of its error log, one a line; written into statusFile, which nobody may make.
    std::string ConvertAsNobody(const std::string& input, const std::string& statusFile) const
    {
        const int status = AsNobody([&] {
            FakeRunHost host;
            FakeFileList files;
            files.Add(input);
            TConversionRun run(host, files, Settings, Options, Environment());
            run.Execute();
            std::ofstream written(statusFile);
            written << files.Statuses[0];
            for (const std::string& line : host.LogLines)
                written << "\n" << line;
            return 0;
        });
        return status == 0 ? ReadAll(statusFile) : "nobody's process ended with " + std::to_string(status);
    }

    // The list saved as a shell script, Dir/convert.sh, as the Save command saves it: its name.
    std::string SaveScript()
    {
        FakeRunHost host;
        return SaveScriptOn(host);
    }
    // The same, the run shown on its own host, saved under the name given.
    std::string SaveScriptOn(FakeRunHost& host, const std::string& fileName = "")
    {
        BatchOnlyMode = true;
        BatchScriptFileName = fileName.empty() ? Dir + "/convert.sh" : fileName;
        RunOn(host);
        BatchOnlyMode = false;
        return BatchScriptFileName;
    }
    // Runs the saved script in the folder, without a terminal, stopped after two minutes: its exit status
    // (-1 when it did not exit), and what it printed in Printed().
    int RunScript(const std::string& folder) const
    {
        const int status =
            std::system(("cd " + Quote(folder) + " && timeout 120 sh " + Quote(Dir + "/convert.sh") +
                         " </dev/null >" + Quote(Printed()) + " 2>&1")
                            .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Printed() const { return Dir + "/printed.txt"; }
    static TBuilderEnvironment Environment()
    {
        TBuilderEnvironment environment = DefaultBuilderEnvironment();
        environment.DefaultThreadCount = 2;
        return environment;
    }

    // An "encoder" that notes its arguments in EncoderLog(), passes the media probe on to ffmpeg and runs
    // body for a conversion.
    void FakeEncoder(const std::string& body)
    {
        const std::string script = Dir + "/program/fake-ffmpeg";
        std::ofstream(script) << "#!/bin/sh\necho \"$*\" >> " << Quote(EncoderLog())
                              << "\ncase \" $* \" in *' -y '*) ;; *) exec " << test_media::FFmpegPath()
                              << " \"$@\" ;; esac\n"
                              << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        AppParams.ffmpeg = script;
    }
    std::string EncoderLog() const { return Dir + "/encoder.log"; }
    // The last argument the fake encoder was started with: the name it writes the output through.
    std::string LastEncoderArgument() const
    {
        const std::string log = ReadAll(EncoderLog());
        const size_t lineEnd = log.find_last_not_of('\n');
        const size_t start = log.find_last_of(" \n", lineEnd);
        return log.substr(start + 1, lineEnd - start);
    }

    std::string Dir;
    FakeRunHost Host;
    FakeFileList Files;
    EncoderSettings Settings;
    RunOptions Options;
};

} // namespace conversion_run_test
