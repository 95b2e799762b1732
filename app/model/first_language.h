#pragma once

#include <string>
#include <string_view>

// The language file a first start chooses for the user interface's language, as the system names it ("de",
// "pt_BR", "sr@latin"): "German.ini", "Portuguese_BR.ini" for every Portuguese, "Croatian.ini" for
// Croatian, Serbian and Bosnian alike, and "English.ini" for English, an empty name and every language
// without a file of its own.
std::string FirstLanguageFileName(std::string_view uiLanguage);

// The locale of a language file ("de" for "German.ini", "pt_BR" for "Portuguese_BR.ini"), for the
// toolkit's own texts: found by the file's name, else by the language's English name given in the file
// ("German"); letter case is ignored. Empty for English and for a language none of the files above is.
std::string LanguageFileLocale(std::string_view fileName, std::string_view nameInEnglish);
