/*
 * Builds a list of language files from the ini files of a folder and finds entries in it by native
 * name or by file name. Each call of AddIniFilesFromDir appends to what FItems already holds,
 * sorted within that call only. Lookups walk the list in that order, so of two entries with equal
 * names the earlier one wins.
 */
#include "engine/language_files.h"

#include "engine/app_strings.h"
#include "platform/system/mem_ini_file.h"
#include "support/file_search.h"
#include "support/files.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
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
    // A blank wanted name matches the first item whose own name is blank, such as one without a
    // native name.
    const std::string wanted = ComparableName(wantedName);
    for (TLangIniListItem& item : items) {
        if (ComparableName(nameOf(item)) == wanted)
            return &item;
    }
    return nullptr;
}

} // namespace

std::string TLangIniListItem::ListName() const
{
    // Trim only decides whether the native name is blank; the name itself is returned with its
    // blanks.
    return Trim(LangName_Native).empty() ? NameWithoutFolder(FileName) : LangName_Native;
}

void TLangIniList::AddIniFilesFromDir(const std::string& dir, std::string_view ext)
{
    if (!DirExists(dir))
        return;
    // Both ".ini" and "ini" give the mask "*.ini".
    if (ext.starts_with('.'))
        ext.remove_prefix(1);
    std::vector<std::string> files;
    SearchFiles("*." + std::string(ext), dir, files, 0, true, true);
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return CompareTextIgnoreCase(a, b) < 0; });
    for (const std::string& file : files) {
        const TMemIniFile ini(file);
        const std::string displayName = ini.ReadString(FSectionWithDisplayName, FDisplayNameID, "");
        // Skipped before Add, so an ini file without a display name leaves no half-filled item.
        if (displayName.empty())
            continue;
        TLangIniListItem& item = Add();
        item.FileName = file;
        item.DisplayName = displayName;
        item.LangName_InEnglish =
            ini.ReadString(FSectionWithDisplayName, std::string(LangNameInEnglishKey), "");
        item.LangName_Native = ini.ReadString(FSectionWithDisplayName, std::string(LangNameNativeKey), "");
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
    // A deque growing at its end moves no element, so item pointers handed out earlier stay valid.
    return FItems.emplace_back();
}
