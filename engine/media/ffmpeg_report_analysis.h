#pragma once

#include "engine/media/media_info_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Media analysis from the report ffmpeg prints about an input file: the duration line (duration, start
// time, overall bitrate) and one description line per stream, then the MediaInfo library's values over
// the same record, then an estimate of a single video stream's size.

// Splits a stream line at its commas into trimmed fields, numbered from 0. Commas inside parentheses
// belong to their field ("yuv420p(tv, progressive)" stays one field); an empty field between two commas
// keeps its place, a trailing empty one is dropped.
std::vector<std::string> SplitStreamFields(std::string_view line);

// Reads the report lines into the record: duration, start and provisional bitrate, the first 64 stream
// lines into StreamsStr, then the video and audio streams described by them.
void ParseFFmpegReport(const std::vector<std::string>& lines, TVideoFileInfo& info);

// With exactly one video stream of unknown size: the file size less the audio streams' sizes.
void EstimateVideoStreamSize(TVideoFileInfo& info);

// Whether the encoder can report on the file: a regular file and an existing encoder.
bool CanReportOn(const std::string& fileName, const std::string& ffmpegPath);

// The name the encoder is given for the file: absolute.
std::string ReportInputName(const std::string& fileName);

// The lines ffmpeg prints about the file when it is its only input; nothing when it cannot report on it.
std::optional<std::vector<std::string>> ReadFFmpegReport(const std::string& fileName,
                                                         const std::string& ffmpegPath);

// The analysis of the file from its report (ReadFFmpegReport): the report read into the record, the
// MediaInfo library's values merged over it, the lengths of streams whose clock jumps laid end to end
// (LayClockJumpsEndToEnd) and the video stream size estimated. Without a report the record holds only
// FileName and FileSize.
TVideoFileInfo FileInfoFromReport(const std::string& fileName,
                                  const std::optional<std::vector<std::string>>& report,
                                  const std::string& ffmpegPath, const std::string& mediaInfoLibrary);

// Analyses one media file: runs the encoder with the file as its only input, reads the report, merges
// the MediaInfo library's values (mediaInfoLibrary: a file, a bare name for the system search, or empty
// for none) and estimates the video stream size. Never fails: a missing media file or encoder gives a
// record with only FileName and FileSize; what cannot be read stays cleared.
TVideoFileInfo GetFFmpegFileInfo(const std::string& fileName, const std::string& ffmpegPath,
                                 const std::string& mediaInfoLibrary);

// The same with the MediaInfo library the program has resolved (AppParams.MediaInfoDll).
TVideoFileInfo GetFFmpegFileInfo(const std::string& fileName, const std::string& ffmpegPath);

// What the media information window shows of a file: its analysis (GetFFmpegFileInfo, with the library the
// program has resolved), its pictures counted where the file holds no count of them (CountHeldPictures).
TVideoFileInfo GetShownFileInfo(const std::string& fileName, const std::string& ffmpegPath);
