/*
 * Maps language codes to language file names and back, using constant tables.
 * FirstLanguageFileName cuts the system's language name down to its code and looks up the file.
 * LanguageFileLocale goes the other way, by the file's name first and the English name second.
 * Both read FirstLanguageFiles, where several codes may share one file, so the order of its
 * entries counts.
 */
#include "app/model/first_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

using TLanguageFile = std::pair<std::string_view, std::string_view>;

// Language code (ISO 639-1, and the older codes some systems still report) -> the language's file.
constexpr std::array FirstLanguageFiles = {
    TLanguageFile{"ar", "Arabic.ini"},
    TLanguageFile{"bg", "Bulgarian.ini"},
    TLanguageFile{"zh", "Chinese_Simplified.ini"},
    TLanguageFile{"cs", "Czech.ini"},
    TLanguageFile{"da", "Danish.ini"},
    TLanguageFile{"de", "German.ini"},
    TLanguageFile{"el", "Greek.ini"},
    TLanguageFile{"es", "Spanish.ini"},
    TLanguageFile{"fi", "Finnish.ini"},
    TLanguageFile{"fr", "French.ini"},
    TLanguageFile{"he", "Hebrew.ini"},
    TLanguageFile{"iw", "Hebrew.ini"},
    TLanguageFile{"hu", "Hungarian.ini"},
    TLanguageFile{"is", "Icelandic.ini"},
    TLanguageFile{"it", "Italian.ini"},
    TLanguageFile{"ja", "Japanese.ini"},
    TLanguageFile{"ko", "Korean.ini"},
    TLanguageFile{"nl", "Dutch.ini"},
    TLanguageFile{"no", "Norwegian.ini"},
    TLanguageFile{"nb", "Norwegian.ini"},
    TLanguageFile{"nn", "Norwegian.ini"},
    TLanguageFile{"pl", "Polish.ini"},
    TLanguageFile{"pt", "Portuguese_BR.ini"},
    TLanguageFile{"ro", "Romanian.ini"},
    TLanguageFile{"ru", "Russian.ini"},
    TLanguageFile{"hr", "Croatian.ini"},
    TLanguageFile{"sr", "Croatian.ini"},
    TLanguageFile{"bs", "Croatian.ini"},
    TLanguageFile{"sk", "Slovak.ini"},
    TLanguageFile{"sq", "Albanian.ini"},
    TLanguageFile{"sv", "Swedish.ini"},
    TLanguageFile{"th", "Thai.ini"},
    TLanguageFile{"tr", "Turkish.ini"},
    TLanguageFile{"uk", "Ukrainian.ini"},
    TLanguageFile{"be", "Belarusian.ini"},
    TLanguageFile{"sl", "Slovenian.ini"},
    TLanguageFile{"et", "Estonian.ini"},
    TLanguageFile{"lv", "Latvian.ini"},
    TLanguageFile{"lt", "Lithuanian.ini"},
    TLanguageFile{"vi", "Vietnamese.ini"},
};

// English reaches its file only through this fallback. An entry for it in the table above would
// make LanguageFileLocale answer "en" where it now answers with an empty text.
constexpr std::string_view FallbackLanguageFile = "English.ini";

// The files whose locale names a country as well, where the language's code alone names another one.
constexpr std::array LocalesWithCountry = {
    TLanguageFile{"pt_BR", "Portuguese_BR.ini"},
    TLanguageFile{"zh_CN", "Chinese_Simplified.ini"},
};

// Works byte by byte, which is enough for the ASCII codes and file names in the tables.
std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The locale of the file of that name; empty when no language has it.
std::string_view LocaleOfFile(std::string_view fileName)
{
    // Both sides are lowered before they are compared, so "german.INI" finds "German.ini".
    const std::string wanted = LowerCase(fileName);
    const auto named = [&](const TLanguageFile& entry) { return LowerCase(entry.second) == wanted; };
    // This table has to be asked first: "Portuguese_BR.ini" is in the other one as well, under
    // "pt", and would lose its country.
    if (const auto found = std::ranges::find_if(LocalesWithCountry, named); found != LocalesWithCountry.end())
        return found->first;
    // The first entry with the file wins: "Hebrew.ini" gives "he" and not "iw", "Norwegian.ini"
    // gives "no", "Croatian.ini" gives "hr". A further code for a file therefore belongs below its
    // main one.
    const auto found = std::ranges::find_if(FirstLanguageFiles, named);
    return found != FirstLanguageFiles.end() ? found->first : std::string_view();
}

} // namespace

std::string FirstLanguageFileName(std::string_view uiLanguage)
{
    // Everything from the first separator on is dropped: "de_DE.UTF-8" becomes "de" and "sr@latin"
    // becomes "sr". Without a separator the search gives npos, and substr keeps the whole name. As
    // the country is lost, "zh_TW" gets "Chinese_Simplified.ini" like "zh_CN".
    const std::string code = LowerCase(uiLanguage.substr(0, uiLanguage.find_first_of("_-.@")));
    const auto found = std::find_if(FirstLanguageFiles.begin(), FirstLanguageFiles.end(),
                                    [&](const TLanguageFile& entry) { return entry.first == code; });
    // A code without an entry ends at the fallback, and so does an empty name.
    return std::string(found != FirstLanguageFiles.end() ? found->second : FallbackLanguageFile);
}

std::string LanguageFileLocale(std::string_view fileName, std::string_view nameInEnglish)
{
    std::string_view locale = LocaleOfFile(fileName);
    // A file under another name is still recognised by its language: "German" is looked up as
    // "German.ini" and gives "de". The view found points into the constant tables and not into the
    // temporary text built here, so it stays valid for the return.
    if (locale.empty() && !nameInEnglish.empty())
        locale = LocaleOfFile(std::string(nameInEnglish) + ".ini");
    return std::string(locale);
}
