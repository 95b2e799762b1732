#pragma once

// Conversions of media as users have it through the real encoder and the whole conversion road, each output
// read back with ffprobe.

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
#include <functional>
#include <sstream>
#include <string>

namespace real_media {

using test_media::Capture;
using test_media::Quote;
using test_media::ReadAll;

// What ffprobe says of the file: the entries asked for ("format=duration", "stream=codec_name,nb_frames"),
// one line per section, values separated by commas (the empty lines and fields of side data left out).
inline std::string Probe(const std::string& file, const std::string& entries)
{
    std::istringstream lines(
        Capture("ffprobe -v error -show_entries " + entries + " -of csv=p=0 " + Quote(file)));
    std::string probed;
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && line.back() == ',')
            line.pop_back();
        if (!line.empty())
            probed += line + "\n";
    }
    return probed;
}

inline double Seconds(const std::string& file)
{
    return std::atof(Probe(file, "format=duration").c_str());
}

inline void WriteAll(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A copy of the clip with the bytes from offset on zeroed.
inline std::string Zeroed(const std::string& clip, const std::string& name, size_t offset, size_t count)
{
    std::string bytes = ReadAll(clip);
    bytes.replace(offset, count, count, '\0');
    const std::string file = test_media::Folder() + "/" + name;
    WriteAll(file, bytes);
    return file;
}

} // namespace real_media

class RealMediaRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = test_media::SetUpProgramFolder("qm_real_media");
        ASSERT_FALSE(Dir.empty());
        Options.OutDirIsInDir = true;
        BatchOnlyMode = false;
        ForgetKeptInputAnalyses();
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // A copy of the clip under the given name in the test folder, on its own list.
    std::string Input(FakeFileList& files, const std::string& name, const std::string& clip)
    {
        const std::string file = Dir + "/" + name;
        std::filesystem::copy_file(clip, file, std::filesystem::copy_options::overwrite_existing);
        files.Add(file);
        return file;
    }

    void Run(FakeRunHost& host, FakeFileList& files, const EncoderSettings& settings)
    {
        TBuilderEnvironment environment = DefaultBuilderEnvironment();
        environment.DefaultThreadCount = 2;
        TConversionRun run(host, files, settings, Options, environment);
        run.Execute();
    }

    // The clip converted alone under the name, with the settings the test changes: its row's status.
    std::string ConvertAlone(FakeRunHost& host, const std::string& name, const std::string& clip,
                             const std::function<void(EncoderSettings&)>& change = {})
    {
        FakeFileList files;
        Input(files, name, clip);
        EncoderSettings settings = DefaultEncoderSettings(0);
        if (change)
            change(settings);
        Run(host, files, settings);
        return files.Statuses.at(0);
    }

    static bool Logged(const FakeRunHost& host, const std::string& text)
    {
        return std::any_of(host.LogLines.begin(), host.LogLines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string Dir;
    RunOptions Options;
};

