#pragma once

#include "app/model/file_row_values.h"

#include <string>

class TAppStrings;

// The words of the string table that the file list's cells hold: the status texts a row is added with and a
// run writes, and the words of the media texts. The list keeps the words its cells were written in, so that
// a switch of the language can put the new words in their place.
struct TFileListWords
{
    std::string Ready, Converting, Done, OK_Renamed, OK_Overwritten, Skipped, Aborted, Error;
    TRowTexts Row;
};

TFileListWords FileListWordsOf(const TAppStrings& strings);

// A status cell's text in the other words: a status word, or the error word with what a run adds to it
// ("Error (1)", "Error = 1", "Error (write error)"). Any other text stays as it is.
std::string TranslateStatus(const std::string& text, const TFileListWords& from, const TFileListWords& to);
// An audio summary ("AAC, 128 kbit/s, Channels: 2") with the other channels word.
std::string TranslateAudioSummary(const std::string& text, const TFileListWords& from,
                                  const TFileListWords& to);
// A scan type cell: the interlaced and progressive words.
std::string TranslateScanType(const std::string& text, const TFileListWords& from, const TFileListWords& to);
