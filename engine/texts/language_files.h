#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct TAppParams;

// The language files found in the language folders, for the language choice of the main and options
// windows.

// A language is named by the name of its file alone: a name holding a folder ("../x") names none.
bool IsLanguageFileName(std::string_view name);

// The language file of the name (without folder): the user's own when the user's language folder holds one
// of that name, else the program's. Empty for no name, or one that is not a language file name.
std::string LanguageFilePath(const TAppParams& params, const std::string& name);

struct TLangIniListItem
{
    std::string FileName; // full path of the language file
    std::string LangName_InEnglish;
    std::string LangName_Native;
    std::string DisplayName; // the value of the display-name key

    // The name a language list shows: the native name, or the file's name when the file gives none.
    std::string ListName() const;
};

class TLangIniList
{
public:
    // Section holding the names, and the key whose non-empty value admits a file to the list.
    std::string SectionWithDisplayName() const { return FSectionWithDisplayName; }
    void SetSectionWithDisplayName(std::string section) { FSectionWithDisplayName = std::move(section); }
    std::string DisplayNameID() const { return FDisplayNameID; }
    void SetDisplayNameID(std::string key) { FDisplayNameID = std::move(key); }

    // Adds an item for every file of the folder itself (not its sub-folders) with the extension (given
    // with or without its dot) whose display-name key holds a value; files in name order. An absent folder
    // adds nothing. A name longer than a language text may be counts as absent.
    void AddIniFilesFromDir(const std::string& dir, std::string_view ext);
    // The same for several folders: a file of a later folder takes the place of an earlier folder's file of
    // the same name; the files of all folders in name order.
    void AddIniFilesFromDirs(const std::vector<std::string>& dirs, std::string_view ext);

    // The first item whose native name, or whose file name without folder, equals the name; letter case
    // and surrounding blanks are ignored. nullptr when none matches.
    TLangIniListItem* GetItemByNativeName(std::string_view nativeName);
    TLangIniListItem* GetItemByShortFileName(std::string_view shortFileName);

    TLangIniListItem& Add();
    TLangIniListItem& GetItem(int index) { return FItems.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::string FSectionWithDisplayName;
    std::string FDisplayNameID;
    std::deque<TLangIniListItem> FItems; // a deque keeps handed-out item references valid on Add
};
