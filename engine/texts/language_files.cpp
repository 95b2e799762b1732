/*
 * Finds language files in folders and turns those that name themselves into list items, and
 * resolves a language file's name to a path. Adding first settles which folder's file stands for
 * each file name, then sorts the survivors, then reads their names through the section and key set
 * on the list, so both must be set before files are added. Each call appends to the items already
 * there; the lookups then compare names in one folded form.
 */
#include "engine/texts/language_files.h"

#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "platform/system/mem_ini_file.h"
#include "support/file_search.h"
#include "support/files.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::string ComparableName(std::string_view name)
{
    return Utf8UpperCase(Trim(name));
}

std::string NameWithoutFolder(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The first item whose name, as nameOf gives it, equals the wanted name ignoring case and blanks.
template <class NameOf>
TLangIniListItem* FindItem(std::deque<TLangIniListItem>& items, std::string_view wantedName, NameOf nameOf)
{
    // A wanted name that is empty or blank matches the first item whose own name is blank, such as
    // one without a native name.
    const std::string wanted = ComparableName(wantedName);
    for (TLangIniListItem& item : items) {
        if (ComparableName(nameOf(item)) == wanted)
            return &item;
    }
    return nullptr;
}

} // namespace

bool IsLanguageFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::string LanguageFilePath(const TAppParams& params, const std::string& name)
{
    if (!IsLanguageFileName(name))
        return "";
    const std::string own = params.UserLangDir + "/" + name;
    // The folder is tested for emptiness first, as an empty one would make the path "/name" and
    // look in the root. The program's path is returned without a check that the file exists.
    return !params.UserLangDir.empty() && FileExists(own) ? own : params.LangDir + "/" + name;
}

std::string TLangIniListItem::ListName() const
{
    // Trim serves the test alone: a native name that is shown keeps its blanks.
    return Trim(LangName_Native).empty() ? NameWithoutFolder(FileName) : LangName_Native;
}

void TLangIniList::AddIniFilesFromDir(const std::string& dir, std::string_view ext)
{
    AddIniFilesFromDirs({dir}, ext);
}

void TLangIniList::AddIniFilesFromDirs(const std::vector<std::string>& dirs, std::string_view ext)
{
    if (ext.starts_with('.'))
        ext.remove_prefix(1);
    // Keys are compared with case, so "De.ini" and "de.ini" stay two files. Replacement happens
    // before any file is read: a later folder's file without a display name still hides the
    // earlier one, and that name is then not listed.
    std::map<std::string, std::string> fileOfName;
    for (const std::string& dir : dirs) {
        if (!DirExists(dir))
            continue;
        std::vector<std::string> found;
        SearchFiles("*." + std::string(ext), dir, found, 0, true, true);
        for (std::string& file : found)
            fileOfName[NameWithoutFolder(file)] = std::move(file);
    }
    std::vector<std::string> files;
    for (auto& [name, file] : fileOfName)
        files.push_back(std::move(file));
    // The map's order is by bytes, which puts "Z.ini" before "a.ini"; this sort ignores case.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CompareTextIgnoreCase(NameWithoutFolder(a), NameWithoutFolder(b)) < 0;
    });
    for (const std::string& file : files) {
        const TMemIniFile ini(file, MaxLanguageFileBytes);
        // A name too long to be a language's name counts as none.
        const auto name = [&](const std::string& key) {
            std::string value = ini.ReadString(FSectionWithDisplayName, key, "");
            return IsLanguageTextTooLong(value) ? std::string() : value;
        };
        const std::string displayName = name(FDisplayNameID);
        if (displayName.empty())
            continue;
        TLangIniListItem& item = Add();
        item.FileName = file;
        item.DisplayName = displayName;
        item.LangName_InEnglish = name(std::string(LangNameInEnglishKey));
        item.LangName_Native = name(std::string(LangNameNativeKey));
    }
}

TLangIniListItem* TLangIniList::GetItemByNativeName(std::string_view nativeName)
{
    return FindItem(FItems, nativeName, [](const TLangIniListItem& item) { return item.LangName_Native; });
}

TLangIniListItem* TLangIniList::GetItemByShortFileName(std::string_view shortFileName)
{
    return FindItem(FItems, shortFileName,
                    [](const TLangIniListItem& item) { return NameWithoutFolder(item.FileName); });
}

TLangIniListItem& TLangIniList::Add()
{
    return FItems.emplace_back();
}
