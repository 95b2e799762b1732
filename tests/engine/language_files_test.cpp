/*
 * Checks how language files are found, listed and read, over small files written into a scratch
 * folder for each test. The list is first told which section and key hold the display name, then
 * filled from a folder, then asked for its items by position, native name or file name. The path
 * tests give the program two language folders and ask which file a language's name leads to. Names
 * and sizes that no real language file has are tried along with the ordinary ones.
 */
#include "engine/texts/language_files.h"

#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TLangIniList MakeList()
{
    TLangIniList list;
    list.SetSectionWithDisplayName("INFO");
    list.SetDisplayNameID("LangName_InEnglish");
    return list;
}

std::vector<std::string> DisplayNames(TLangIniList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.GetItem(i).DisplayName);
    return names;
}

} // namespace

// Three of the seven files are listed, in alphabetical order although German was written first.
// Left out are the file with an empty display name, the one without the section, the one with
// another extension and the one in a subfolder. Sections, keys and the extension match in either
// case, as czech.INI shows.
TEST(LangIniList, ListsTheLanguageFilesOfTheFolder)
{
    ScratchFolder folder;
    folder.Write("lang/German.ini", "[INFO]\nLangName_InEnglish=German\nLangName_Native=Deutsch\n");
    // The literal is split after \x8C because the "e" that follows is a hex digit and would be
    // read as part of the escape.
    folder.Write("lang/czech.INI", "[info]\nlangname_inenglish=Czech\nLangName_Native=\xC4\x8C"
                                   "e\xC5\xA1tina\n");
    folder.Write("lang/Dutch.ini", "[INFO]\rLangName_InEnglish=Dutch\rLangName_Native=Nederlands\r");
    folder.Write("lang/Empty.ini", "[INFO]\nLangName_InEnglish=\nLangName_Native=Nothing\n");
    folder.Write("lang/NoInfo.ini", "[MAIN]\nReady=x\n");
    folder.Write("lang/Notes.txt", "[INFO]\nLangName_InEnglish=Text\n");
    folder.Write("lang/old/French.ini", "[INFO]\nLangName_InEnglish=French\n");

    for (const char* ext : {"ini", ".ini"}) {
        TLangIniList list = MakeList();
        list.AddIniFilesFromDir(folder / "lang", ext);
        EXPECT_EQ(DisplayNames(list), (std::vector<std::string>{"Czech", "Dutch", "German"})) << ext;
    }

    TLangIniList list = MakeList();
    list.AddIniFilesFromDir(folder / "lang", "ini");
    const TLangIniListItem& german = list.GetItem(2);
    EXPECT_EQ(german.FileName, folder / "lang/German.ini");
    EXPECT_EQ(german.LangName_InEnglish, "German");
    EXPECT_EQ(german.LangName_Native, "Deutsch");

    // Look-ups ignore letter case, beyond ASCII too, and spaces around the name.
    EXPECT_EQ(list.GetItemByNativeName("  deutsch "), &list.GetItem(2));
    EXPECT_EQ(list.GetItemByNativeName("\xC4\x8C"
                                       "E\xC5\xA0TINA"),
              &list.GetItem(0));
    EXPECT_EQ(list.GetItemByShortFileName(" GERMAN.ini"), &list.GetItem(2));
    // The short name is the file's name alone, so one with a folder in front finds nothing.
    EXPECT_EQ(list.GetItemByShortFileName("lang/German.ini"), nullptr);
    EXPECT_EQ(list.GetItemByNativeName("Nothing"), nullptr);
    EXPECT_EQ(list.GetItem(1).LangName_Native, "Nederlands"); // its lines end in a bare CR
}

// A name run on for megabytes counts as none: the list shows the file's name instead, and a file whose
// display name is such a one is not listed.
TEST(LangIniList, NamesTooLongCountAsAbsent)
{
    ScratchFolder folder;
    const std::string runOn(2 * 1024 * 1024, 'x');
    folder.Write("lang/German.ini", "[INFO]\nLangName_InEnglish=German\nLangName_Native=" + runOn + "\n");
    folder.Write("lang/Runaway.ini", "[INFO]\nLangName_InEnglish=" + runOn + "\nLangName_Native=R\n");
    TLangIniList list = MakeList();
    list.AddIniFilesFromDir(folder / "lang", "ini");
    ASSERT_EQ(DisplayNames(list), std::vector<std::string>{"German"});
    EXPECT_EQ(list.GetItem(0).LangName_Native, "");
    EXPECT_EQ(list.GetItem(0).ListName(), "German.ini");
}

TEST(LangIniList, AbsentFolderAddsNothing)
{
    ScratchFolder folder;
    TLangIniList list = MakeList();
    list.AddIniFilesFromDir(folder / "missing", "ini");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItemByShortFileName("English.ini"), nullptr);
}

// A language is named by a file name in the language folders: a name reaching out of them names no file, and
// a file too large for a language file, whatever it is, is not read.
TEST(LanguageFilePath, NamesOnlyFilesOfTheLanguageFolders)
{
    ScratchFolder folder;
    TAppParams params;
    params.LangDir = folder.MakeDir("lang");
    params.UserLangDir = folder.MakeDir("own");
    folder.Write("own/German.ini", "[MAIN]\nReady=Bereit\n");
    // The user's folder is tried first, so German.ini leads there. French.ini is in neither folder
    // and still gets a path, in LangDir: a path returned is no promise that the file exists.
    const struct
    {
        const char* Name;
        std::string Path;
    } cases[] = {
        {"German.ini", folder / "own/German.ini"},
        {"French.ini", folder / "lang/French.ini"},
        {"", ""},
        {"..", ""},
        {"../own/German.ini", ""},
        {"../../../../../../proc/self/pagemap", ""},
        {"/etc/passwd", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFilePath(params, c.Name), c.Path) << c.Name;

    // The file begins with a valid text and is then stretched to one byte over the limit, so that
    // its size alone can keep "Gross" from replacing the built-in "Ready".
    const std::string huge = folder.Write("lang/Huge.ini", "[MAIN]\nReady=Gross\n");
    std::filesystem::resize_file(huge, MaxLanguageFileBytes + 1);
    TAppStrings strings;
    strings.LoadFromFile(huge);
    EXPECT_EQ(strings.Main.Ready, "Ready");
}
