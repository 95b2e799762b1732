/*
 * Swaps the words of one language for those of another in texts that cells already hold.
 * FileListWordsOf takes a set of words from the string table, and the translating functions look
 * for the words of one set and put in those of the other. A text that does not match is returned
 * as it was, so from has to be the set the text was written with.
 */
#include "app/model/file_list_words.h"

#include "engine/texts/app_strings.h"

#include <algorithm>
#include <array>

namespace {

using TWordField = std::string TFileListWords::*;

// The error word comes last: a run writes it with more after it.
constexpr std::array<TWordField, 8> StatusWords = {
    &TFileListWords::Ready,      &TFileListWords::Converting,     &TFileListWords::Done,
    &TFileListWords::OK_Renamed, &TFileListWords::OK_Overwritten, &TFileListWords::Skipped,
    &TFileListWords::Aborted,    &TFileListWords::Error};

// What a run writes after the error word: the encoder's exit code, or why the output is missing.
bool IsErrorDetail(std::string_view rest)
{
    return rest.starts_with(" (") || rest.starts_with(" = ");
}

// The empty text is refused separately because std::all_of is true for it; a channels word without
// a count is thus no match.
bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TFileListWords FileListWordsOf(const TAppStrings& strings)
{
    const TMainModuleStrings& m = strings.Main;
    const TFileInfoModuleStrings& f = strings.FileInfo;
    // The values go in by position, so their order must follow the fields of TFileListWords and
    // TRowTexts. All are strings, and two swapped ones would still build.
    return {m.Ready,      m.Converting,     m.Done,
            m.OK_Renamed, m.OK_Overwritten, m.Skipped,
            m.Aborted,    m.Error,          {f.ScanType_Interlaced, f.ScanType_Progressive, f.lblChannels}};
}

std::string TranslateStatus(const std::string& text, const TFileListWords& from, const TFileListWords& to)
{
    // Whole words are compared first; if two words of from are equal, the earlier one in
    // StatusWords decides.
    for (const TWordField word : StatusWords)
        if (text == from.*word)
            return to.*word;
    // An empty error word would begin every text, hence the first test. With "Error" and "Fehler",
    // "Error (1)" becomes "Fehler (1)", while "Errors" stays because its rest is no error detail.
    if (!from.Error.empty() && text.starts_with(from.Error) &&
        IsErrorDetail(std::string_view(text).substr(from.Error.size())))
        return to.Error + text.substr(from.Error.size());
    return text;
}

std::string TranslateAudioSummary(const std::string& text, const TFileListWords& from,
                                  const TFileListWords& to)
{
    // The channels come last: the word, a blank and the count, alone or after ", ".
    const std::string channels = from.Row.Channels + " ";
    // The search runs from the end, as the codec name before it might hold the same word.
    const size_t at = text.rfind(channels);
    if (at == std::string::npos || !AllDigits(std::string_view(text).substr(at + channels.size())) ||
        (at != 0 && !std::string_view(text).substr(0, at).ends_with(", ")))
        return text;
    // Only the word's own length is skipped, so the blank and the count come from the old text: in
    // "AAC, Channels: 2" the word is at 5, and " 2" is kept.
    return text.substr(0, at) + to.Row.Channels + text.substr(at + from.Row.Channels.size());
}

std::string TranslateScanType(const std::string& text, const TFileListWords& from, const TFileListWords& to)
{
    if (text == from.Row.Interlaced)
        return to.Row.Interlaced;
    if (text == from.Row.Progressive)
        return to.Row.Progressive;
    return text;
}
