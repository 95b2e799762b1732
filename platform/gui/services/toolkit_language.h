#pragma once

#include <string>

// The language of the toolkit's own texts: the file and folder dialogs, the buttons of the message boxes.
// The toolkit ships translations of them; the program's own texts come from its string table.

// Takes the toolkit's translation for the locale ("de", "pt_BR"): a language the toolkit has no translation
// for, and an empty locale, leave its texts in English. Each call replaces the translation taken before.
// Answers whether a translation was taken.
bool SetToolkitLanguage(const std::string& locale);
