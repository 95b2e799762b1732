/*
 * Checks the table of interface texts: its completeness, the built-in English, and how a language
 * file is laid over it. An entry of AppStringFields() names a text by Section and Key, carries its
 * English, and through Text() gives a reference into the TAppStrings passed to it. The loops can
 * therefore read, overwrite and compare texts without naming members. The same table is written
 * out as an ini text, which the last test holds against the shipped English file.
 */
#include "engine/texts/app_strings.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Built from the path of this source as the compiler was given it, so a relative one is looked up
// from the working folder of the run. The ".." parts are folded as text, without asking the disk.
const std::string EnglishIniFile =
    (std::filesystem::path(__FILE__).parent_path() / "../../resources/lang/English.ini").lexically_normal();

// The shipped English language file as the built-in texts give it.
std::string EnglishIniText()
{
    // The language's names are written by hand here because LanguageName has no entry in the
    // table.
    std::string text = "[INFO]\nLangName_InEnglish=English\nLangName_Native=English\n";
    std::string_view section;
    for (const TAppStringField& field : AppStringFields()) {
        // A heading is written whenever the section differs from the entry before, so the table
        // has to keep a section's entries together: A, A, B gives two headings, but A, B, A would
        // give [A] twice.
        if (field.Section != section) {
            section = field.Section;
            text += "\n[" + std::string(section) + "]\n";
        }
        text += std::string(field.Key) + "=" + std::string(field.English) + "\n";
    }
    return text;
}

// The rvalue reference lets callers pass a temporary stream. A last line counts the same with or
// without its line break, and a file that cannot be opened gives no lines at all.
std::vector<std::string> ReadLines(std::istream&& stream)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(AppStrings, EveryFieldHasOneEntry)
{
    TAppStrings strings;
    // Holds addresses, not texts, since two fields may well have equal texts. An address met a
    // second time means two entries lead to the same member, and insert then answers false.
    std::set<const std::string*> fields;
    for (const TAppStringField& field : AppStringFields())
        EXPECT_TRUE(fields.insert(&field.Text(strings)).second) << field.Section << "/" << field.Key;
    // Counts the members by size, which works only while TAppStrings is made up of std::string
    // alone, directly or in nested records. One string is taken off for LanguageName. With strings
    // of 32 bytes, a struct of 128 bytes gives (128 - 32) / 32 = 3 texts, so a member added
    // without an entry makes the numbers differ.
    const size_t textsInRecords = (sizeof(TAppStrings) - sizeof(std::string)) / sizeof(std::string);
    EXPECT_EQ(fields.size(), textsInRecords);
    EXPECT_EQ(fields.count(&strings.LanguageName), 0u);
}

TEST(AppStrings, BuiltInEnglish)
{
    TAppStrings strings;
    EXPECT_EQ(strings.LanguageName, "English");
    EXPECT_EQ(strings.Main.actConvert, "Convert checked files");
    EXPECT_EQ(strings.Main.actExploreDirectory, "Open directory \"%s\"");
    // The doubled backslash makes the stored text hold a backslash and an n, two characters, not a
    // line break: a value in a language file has just one line.
    EXPECT_EQ(strings.Main.VideoBitrateMustBeInteger,
              "Video bitrate: %s\\nThe bitrate must be a whole number.");
    EXPECT_EQ(strings.Main.cbAfterConversion_CloseWindows, "Shut down the computer");
    EXPECT_EQ(strings.Main.dlgSaveBAT_Filter, "Shell scripts (*.sh)");
    EXPECT_EQ(strings.Main.btnStayOnTop, "");
    EXPECT_EQ(strings.FileInfo.ScanType_Progressive, "progressive");
    EXPECT_EQ(strings.CheckUpdate.CannotCheck,
              "Unable to retrieve version information.\\nPlease try again in a few minutes.");

    // A text of the table and the name outside it are both changed, to show that SetEN brings back
    // the two kinds.
    strings.Main.Ready = "changed";
    strings.LanguageName = "German";
    strings.SetEN();
    EXPECT_EQ(strings.Main.Ready, "Ready");
    EXPECT_EQ(strings.LanguageName, "English");
}

TEST(AppStrings, LanguageFileOverlaysTheCurrentTexts)
{
    ScratchFolder folder;
    // The file begins with the three bytes of a UTF-8 byte order mark, which must not keep [INFO]
    // from being recognised as a section.
    const std::string file = folder.Write("German.ini", "\xEF\xBB\xBF[INFO]\n"
                                                        "LangName_InEnglish=German\n"
                                                        "[MAIN]\n"
                                                        "Ready=Bereit\n"
                                                        "OutputDir=Ziel: Ausgabeordner:\n"
                                                        "chKeepFileDates=Dateidaten behalten\n"
                                                        "chKeepDates=wrong key\n"
                                                        "Custom=\n"
                                                        "[Options]\n"
                                                        "Caption=Einstellungen f\xC3\xBCr alles\n"
                                                        "[ToolsInfo]\n"
                                                        "actClose=Schlie\xC3\x9F"
                                                        "en\n");
    TAppStrings strings;
    strings.Main.Done = "Fertig"; // a text the file does not give stays as it is
    strings.LoadFromFile(file);

    EXPECT_EQ(strings.LanguageName, "German");
    EXPECT_EQ(strings.Main.Ready, "Bereit");
    EXPECT_EQ(strings.Main.OutputDir, "Ziel: Ausgabeordner") << "only the trailing colon goes";
    // The key in the file differs from the member's name here: chKeepFileDates fills chKeepDates,
    // and a line keyed by the member's name is ignored.
    EXPECT_EQ(strings.Main.chKeepDates, "Dateidaten behalten");
    // A key with nothing after its = counts as given and yields an empty text.
    EXPECT_EQ(strings.Main.Custom, "");
    EXPECT_EQ(strings.Main.Done, "Fertig");
    // Neither the file nor the test set this one, so the built-in English shows through.
    EXPECT_EQ(strings.Main.Abort, "Abort");
    EXPECT_EQ(strings.Options.Caption, "Einstellungen f\xC3\xBCr alles");
    // The literal is split, as in the file above, because a hex escape takes in all hex digits
    // that follow: the e of "en" would otherwise become part of \x9F.
    EXPECT_EQ(strings.ToolsInfo.actClose, "Schlie\xC3\x9F"
                                          "en");
}

TEST(AppStrings, FilesWithoutLanguageNameOrMissing)
{
    ScratchFolder folder;
    TAppStrings strings;
    // A file that is not there changes nothing, not even the name.
    strings.LoadFromFile(folder / "missing.ini");
    EXPECT_EQ(strings.LanguageName, "English");

    strings.LoadFromFile(folder.Write("Nameless.ini", "[MAIN]\nReady=Prêt\n"));
    // Unlike the other texts, the name does not survive a file that leaves it out: it becomes
    // empty instead of staying "English".
    EXPECT_EQ(strings.LanguageName, "");
    EXPECT_EQ(strings.Main.Ready, "Prêt");
    EXPECT_EQ(strings.Main.OutputDir, "Output directory");
}

// A value far longer than any text of the windows (a line run on, 2 MB) is refused as a missing key is,
// the file's other texts are taken, and the refused keys are answered; a text of the longest length taken
// is taken whole, counted in characters, not bytes.
TEST(AppStrings, ValuesTooLongToShowAreRefused)
{
    ScratchFolder folder;
    const std::string runOn(2 * 1024 * 1024, 'A');
    std::string longest;
    // This makes the text twice as many bytes as MaxLanguageTextLength, so a limit counted in
    // bytes would refuse it and Ready would keep its English.
    for (size_t i = 0; i < MaxLanguageTextLength; ++i)
        longest += "\xC3\xBC"; // ü, two bytes
    const std::string file = folder.Write("Long.ini", "[INFO]\nLangName_InEnglish=Long\n"
                                                      "[MAIN]\n"
                                                      "btnAdd=" +
                                                          runOn +
                                                          "\n"
                                                          "btnRemove=Entfernen\n"
                                                          "Ready=" +
                                                          longest +
                                                          "\n"
                                                          "Done=" +
                                                          longest +
                                                          "!\n"
                                                          "[Progress]\n"
                                                          "Caption=" +
                                                          runOn + "\n");
    TAppStrings strings;
    // Done is refused for a single character, the "!" after a text of the full length. The answer
    // is compared in order, as section/key.
    EXPECT_EQ(strings.LoadFromFile(file),
              (std::vector<std::string>{"MAIN/btnAdd", "MAIN/Done", "Progress/Caption"}));
    EXPECT_EQ(strings.LanguageName, "Long");
    EXPECT_EQ(strings.Main.btnAdd, "Add");
    EXPECT_EQ(strings.Main.btnRemove, "Entfernen");
    EXPECT_EQ(strings.Main.Ready, longest);
    EXPECT_EQ(strings.Main.Done, "Done");
    EXPECT_EQ(strings.Progress.Caption, "Conversion progress");

    // Loaded into the same object, to show that the answer covers this file alone and repeats no
    // key refused before.
    EXPECT_EQ(strings.LoadFromFile(folder.Write("Short.ini", "[MAIN]\nReady=Bereit\n")),
              std::vector<std::string>{});
}

// The English texts read as a native speaker writes them. A user's language file made against the earlier
// wording keeps giving its own texts for the reworded ones: a file keys its texts by field name.
TEST(AppStrings, EnglishAsANativeSpeakerWritesIt)
{
    // The search minds case and spaces: " !" finds a blank before an exclamation mark, not the
    // mark itself.
    const char* const awkward[] = {"Can not ",
                                   "Couldn't",
                                   "does not exists",
                                   " !",
                                   "float value",
                                   "integer value",
                                   "a partially",
                                   "after click on",
                                   "Encoded application",
                                   "Encoded library",
                                   "MPG encoding settings"};
    TAppStrings english;
    for (const TAppStringField& field : AppStringFields()) {
        const std::string& text = field.Text(english);
        for (const char* phrase : awkward)
            EXPECT_EQ(text.find(phrase), std::string::npos)
                << field.Section << "/" << field.Key << ": " << text;
    }

    // Matched by key alone, whatever the section, so a key listed here must occur just once in the
    // table for the count at the end to agree.
    const std::set<std::string_view> reworded = {"CantCreateDirectory",     "VideoBitrateMustBeInteger",
                                                 "FPSMustBeFloat",          "DefaultVideoSettings_MPG",
                                                 "DeleteUnfinished",        "lblEncodedApplication",
                                                 "chFileListIconClickOpen", "ConnectionFailed"};
    TAppStrings german;
    german.LoadFromFile(
        (std::filesystem::path(__FILE__).parent_path() / "../app/lang/German.ini").lexically_normal());
    // Stops here if the file was not read, since the German texts would then equal the English
    // ones and the checks below would fail for the wrong reason.
    ASSERT_EQ(german.LanguageName, "German");
    size_t translated = 0;
    for (const TAppStringField& field : AppStringFields()) {
        if (!reworded.contains(field.Key))
            continue;
        ++translated;
        EXPECT_NE(field.Text(german), field.Text(english)) << field.Key;
        // An empty text also differs from the English, so the check above is not enough by itself.
        EXPECT_FALSE(field.Text(german).empty()) << field.Key;
    }
    // A key renamed in the table would be passed over by the loop without a word; the count shows
    // it.
    EXPECT_EQ(translated, reworded.size());
}

// Set QM_WRITE_ENGLISH_INI=1 to write the file anew after the built-in texts changed.
TEST(AppStrings, ShippedEnglishFileMatchesTheBuiltInTexts)
{
    const std::string expected = EnglishIniText();
    // Only the variable's presence is looked at, so a value of 0 rewrites the file too. The
    // temporary stream closes at the end of the statement, which puts the whole text in the file
    // before it is read back below.
    if (std::getenv("QM_WRITE_ENGLISH_INI") != nullptr)
        std::ofstream(EnglishIniFile, std::ios::binary | std::ios::trunc) << expected;
    const std::vector<std::string> wanted = ReadLines(std::istringstream(expected));
    const std::vector<std::string> shipped = ReadLines(std::ifstream(EnglishIniFile, std::ios::binary));
    // Goes on to the end of the longer side, so lines missing or left over at the end are found
    // too. It stops at the first difference, because one inserted line would shift those after it.
    for (size_t i = 0; i < std::max(wanted.size(), shipped.size()); ++i) {
        const std::string want = i < wanted.size() ? wanted[i] : "(end of file)";
        const std::string have = i < shipped.size() ? shipped[i] : "(end of file)";
        ASSERT_EQ(have, want) << EnglishIniFile << " line " << i + 1
                              << "; QM_WRITE_ENGLISH_INI=1 rewrites it";
    }

    TAppStrings fromFile;
    // Without this a key missing from the file would go unnoticed, its built-in text standing in
    // for it.
    for (const TAppStringField& field : AppStringFields())
        field.Text(fromFile) = "not read";
    fromFile.LoadFromFile(EnglishIniFile);
    TAppStrings builtIn;
    EXPECT_EQ(fromFile.LanguageName, "English");
    for (const TAppStringField& field : AppStringFields())
        EXPECT_EQ(field.Text(fromFile), field.Text(builtIn)) << field.Key;
}
