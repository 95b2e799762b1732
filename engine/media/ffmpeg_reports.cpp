#include "engine/media/ffmpeg_reports.h"

#include "engine/tools/console_runner.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/tools/tool_output.h"

#include <algorithm>

namespace {

std::string InputHeader(size_t input)
{
    return "Input #" + std::to_string(input) + ", ";
}

// A line of the description of an input, its stream numbered as a stream of input 0 ("  Stream #3:1(eng):
// Audio: ..." becomes "  Stream #0:1(eng): Audio: ..."); other lines stay as they are.
std::string NumberedAsFirstInput(const std::string& line, size_t input)
{
    const std::string stream = "Stream #" + std::to_string(input) + ":";
    const size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || line.compare(indent, stream.size(), stream) != 0)
        return line;
    return line.substr(0, indent) + "Stream #0:" + line.substr(indent + stream.size());
}

bool Stopped(const std::atomic<bool>* stop)
{
    return stop && stop->load();
}

// The lines of one start of the encoder with the files as its inputs; it is ended once stop is set.
std::vector<std::string> RunReport(const std::vector<std::string>& fileNames, const std::string& ffmpegPath,
                                   const std::atomic<bool>* stop)
{
    std::vector<std::string> arguments;
    for (const std::string& fileName : fileNames) {
        arguments.push_back("-i");
        arguments.push_back(ReportInputName(fileName));
    }
    const auto endWhenStopped = [stop] {
        if (Stopped(stop))
            TerminateConsoleApp();
    };
    TConsoleObserver observer;
    observer.OnIdle = [endWhenStopped](int) { endWhenStopped(); };
    observer.OnLine = [endWhenStopped](int, const std::string&) { endWhenStopped(); };
    return ReadToolOutput(ffmpegPath, arguments, &observer);
}

} // namespace

std::vector<std::vector<std::string>> SplitFFmpegReport(const std::vector<std::string>& lines,
                                                        size_t inputCount)
{
    std::vector<std::vector<std::string>> reports;
    std::vector<std::string> before; // the lines since the last description
    bool inDescription = false;      // the lines of a description are indented
    for (const std::string& line : lines) {
        const size_t next = reports.size();
        if (next < inputCount && line.starts_with(InputHeader(next))) {
            reports.push_back(std::move(before));
            before.clear();
            reports.back().push_back(InputHeader(0) + line.substr(InputHeader(next).size()));
            inDescription = true;
        } else if (inDescription && line.starts_with(' ')) {
            reports.back().push_back(NumberedAsFirstInput(line, next - 1));
        } else {
            inDescription = false;
            before.push_back(line);
        }
    }
    if (!reports.empty() && reports.size() == inputCount)
        reports.back().insert(reports.back().end(), before.begin(), before.end());
    return reports;
}

std::vector<std::optional<std::vector<std::string>>>
ReadFFmpegReports(const std::vector<std::string>& fileNames, const std::string& ffmpegPath,
                  const std::atomic<bool>* stop)
{
    std::vector<std::optional<std::vector<std::string>>> reports(fileNames.size());
    std::vector<size_t> waiting; // the files the encoder can report on, by their place
    for (size_t i = 0; i < fileNames.size(); ++i) {
        if (CanReportOn(fileNames[i], ffmpegPath)) {
            reports[i].emplace();
            waiting.push_back(i);
        }
    }
    for (size_t next = 0; next < waiting.size() && !Stopped(stop);) {
        const size_t count = std::min(MaxFilesPerReport, waiting.size() - next);
        std::vector<std::string> batch;
        for (size_t i = next; i < next + count; ++i)
            batch.push_back(fileNames[waiting[i]]);
        std::vector<std::vector<std::string>> split =
            count == 1 ? std::vector<std::vector<std::string>>()
                       : SplitFFmpegReport(RunReport(batch, ffmpegPath, stop), count);
        for (std::vector<std::string>& report : split)
            reports[waiting[next++]] = std::move(report);
        if (split.size() < count && !Stopped(stop)) {
            // The encoder ended at this file (or it is the only one): its report is the one it gives alone.
            reports[waiting[next]] = ReadFFmpegReport(fileNames[waiting[next]], ffmpegPath);
            ++next;
        }
    }
    return reports;
}
