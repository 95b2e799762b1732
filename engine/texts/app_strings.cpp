#include "engine/texts/app_strings.h"

#include "platform/system/mem_ini_file.h"
#include "support/utf8.h"

#include <filesystem>

std::unique_ptr<TAppStrings> AppStrings;

TAppStrings::TAppStrings()
{
    SetEN();
}

void TAppStrings::SetEN()
{
    for (const TAppStringField& field : AppStringFields())
        field.Text(*this) = field.English;
    LanguageName = "English";
}

bool IsLanguageTextTooLong(std::string_view text)
{
    // A UTF-8 character takes at most four bytes: most texts are decided without counting.
    return text.size() > MaxLanguageTextLength &&
           (text.size() > 4 * MaxLanguageTextLength || Utf8Length(text) > MaxLanguageTextLength);
}

std::vector<std::string> TAppStrings::LoadFromFile(const std::string& fileName)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return {};
    const TMemIniFile ini(fileName, MaxLanguageFileBytes);
    std::vector<std::string> refused;
    // The value of the key, or fallback for a missing key and for a value too long to take.
    const auto read = [&](std::string_view section, std::string_view key, const std::string& fallback) {
        std::string value = ini.ReadString(std::string(section), std::string(key), fallback);
        if (!IsLanguageTextTooLong(value))
            return value;
        refused.push_back(std::string(section) + "/" + std::string(key));
        return fallback;
    };
    LanguageName = read(LangInfoSection, LangNameInEnglishKey, "");
    for (const TAppStringField& field : AppStringFields()) {
        std::string& text = field.Text(*this);
        text = read(field.Section, field.Key, text);
    }
    // The output folder's group box is captioned without the colon a translator may have taken over from
    // the folder dialog's "Output directory:"; a colon inside the text stays.
    if (Main.OutputDir.ends_with(':'))
        Main.OutputDir.pop_back();
    return refused;
}
