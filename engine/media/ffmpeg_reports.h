#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// The encoder's reports on many files from few starts of it. A start of ffmpeg costs far more than its
// look at one file, and given several inputs it reports on each in turn, as it would on each alone, until
// one it cannot open ends it.

// What ReadFFmpegReport gives for each of the files, in their order: each file's own lines of a report on
// up to MaxFilesPerReport files at once, numbered as if the file were the only input. A file the encoder
// could not open is read alone, and the files after it in another start. stop (may be null) ends the
// work early: the reports not read yet are then empty lists.
std::vector<std::optional<std::vector<std::string>>>
ReadFFmpegReports(const std::vector<std::string>& fileNames, const std::string& ffmpegPath,
                  const std::atomic<bool>* stop = nullptr);

// The files of one start; what the encoder opens at once stays well below the descriptors a process has.
inline constexpr size_t MaxFilesPerReport = 32;

// Splits the report of ffmpeg given inputCount inputs into the report of each input (the lines printed
// before its description, then the description numbered as input 0), as many as the report describes;
// the lines after the last description go to it when every input was described.
std::vector<std::vector<std::string>> SplitFFmpegReport(const std::vector<std::string>& lines,
                                                        size_t inputCount);
