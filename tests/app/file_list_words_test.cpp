// The words of the file list's cells put into another language: whole words, the error word with what a run
// adds to it, and the channels word at the end of an audio summary; anything else stays.

#include "app/model/file_list_words.h"
#include "engine/texts/app_strings.h"

#include <gtest/gtest.h>

namespace {

TFileListWords GermanWords()
{
    TFileListWords words = FileListWordsOf(TAppStrings());
    words.Ready = "Bereit";
    words.Done = "Fertig";
    words.Error = "Fehler";
    words.Row.Channels = "Kan\xC3\xA4le:";
    words.Row.Interlaced = "Zeilensprung";
    return words;
}

TEST(FileListWords, CellsTakeTheOtherLanguagesWords)
{
    const TFileListWords english = FileListWordsOf(TAppStrings());
    const TFileListWords german = GermanWords();
    using TTranslate = std::string (*)(const std::string&, const TFileListWords&, const TFileListWords&);
    const struct
    {
        TTranslate translate;
        const char* english;
        const char* german;
    } cases[] = {
        {TranslateStatus, "Ready", "Bereit"},
        {TranslateStatus, "Done", "Fertig"},
        {TranslateStatus, "Error (1)", "Fehler (1)"},
        {TranslateStatus, "Error = 255", "Fehler = 255"},
        {TranslateStatus, "Error (write error)", "Fehler (write error)"},
        {TranslateStatus, "Converting", "Converting"}, // a word the language leaves in English
        {TranslateAudioSummary, "AAC, 128 kbit/s CBR, Channels: 2", "AAC, 128 kbit/s CBR, Kan\xC3\xA4le: 2"},
        {TranslateAudioSummary, "Channels: 6", "Kan\xC3\xA4le: 6"},
        {TranslateAudioSummary, "AAC, 128 kbit/s", "AAC, 128 kbit/s"},
        {TranslateScanType, "interlaced", "Zeilensprung"},
        {TranslateScanType, "progressive", "progressive"},
        {TranslateScanType, "mbaff", "mbaff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.translate(c.english, english, german), c.german) << c.english;
        EXPECT_EQ(c.translate(c.german, german, english), c.english) << c.german;
    }
    // Texts that only look like a status or a channels part stay as they are.
    EXPECT_EQ(TranslateStatus("Errors: 3", english, german), "Errors: 3");
    EXPECT_EQ(TranslateAudioSummary("My Channels: 2", english, german), "My Channels: 2");
    EXPECT_EQ(TranslateAudioSummary("AAC, Channels: two", english, german), "AAC, Channels: two");
}

} // namespace
