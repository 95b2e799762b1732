/*
 * Loads a file's version resource and answers questions about its version numbers, translations
 * and strings. SetFileName drives the work: it picks the file, resets the state and has LoadInfo
 * read the raw data, from which the fixed block and the translation table are copied out. Strings
 * are not stored but looked up in the raw data on each request, under a key built from the current
 * translation. That translation is an index into the table, or -1 when there is none.
 */
#include "support/version_info.h"

#include "support/locale_names.h"
#include "support/processes.h"
#include "support/version_resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

TRQVersionNumber VersionNumber(uint32_t mostSignificant, uint32_t leastSignificant)
{
    // Each 32-bit half holds two parts, the higher one in the upper 16 bits: 0x00010002 and
    // 0x00030004 give 1.2.3.4.
    return {static_cast<uint16_t>(mostSignificant >> 16), static_cast<uint16_t>(mostSignificant & 0xFFFF),
            static_cast<uint16_t>(leastSignificant >> 16), static_cast<uint16_t>(leastSignificant & 0xFFFF)};
}

} // namespace

TRQVersionInfo::TRQVersionInfo()
{
    // The virtual ResetInfo and LoadInfo called from here run in this class's versions, since a
    // derived part does not exist yet during construction.
    SetFileName("");
}

void TRQVersionInfo::SetFileName(const std::string& fileName)
{
    FFileName = fileName.empty() ? GetExecutablePath() : fileName;
    ResetInfo();
    LoadInfo();
}

void TRQVersionInfo::ResetInfo()
{
    FHaveInfo = false;
}

void TRQVersionInfo::LoadInfo()
{
    FHaveInfo = false;
    // Clearing the old values first matters: a file without version data, or with a shorter fixed
    // block, then shows zeros instead of leftovers from the previous file.
    FFixedFileInfo = {};
    FTranslations.clear();
    FVersionData = ReadFileVersionData(FFileName);
    if (FVersionData.empty()) {
        SetCurrentTranslation(0);
        return;
    }
    FHaveInfo = true;
    if (const auto fixed = QueryVersionValue(FVersionData, "\\")) {
        std::memcpy(&FFixedFileInfo, fixed->Data, std::min(fixed->Size, sizeof(FFixedFileInfo)));
    }
    if (const auto table = QueryVersionValue(FVersionData, "\\VarFileInfo\\Translation")) {
        // Integer division drops an incomplete entry at the end: 10 bytes give two translations of
        // 4 bytes each.
        FTranslations.resize(table->Size / sizeof(TTranslation));
        std::memcpy(FTranslations.data(), table->Data, FTranslations.size() * sizeof(TTranslation));
    }
    // Must follow the filling of FTranslations, since the index is checked against its size; an
    // empty table gives -1.
    SetCurrentTranslation(0);
}

TRQVersionNumber TRQVersionInfo::FileVersionNumber() const
{
    return VersionNumber(FFixedFileInfo.dwFileVersionMS, FFixedFileInfo.dwFileVersionLS);
}

TRQVersionNumber TRQVersionInfo::ProductVersionNumber() const
{
    return VersionNumber(FFixedFileInfo.dwProductVersionMS, FFixedFileInfo.dwProductVersionLS);
}

void TRQVersionInfo::SetCurrentTranslation(int32_t index)
{
    FCurrentTranslation = index >= 0 && index < NumTranslations() ? index : -1;
}

uint16_t TRQVersionInfo::LanguageCode() const
{
    return FCurrentTranslation < 0 ? 0 : FTranslations[FCurrentTranslation].LanguageId;
}

uint16_t TRQVersionInfo::CharSetCode() const
{
    return FCurrentTranslation < 0 ? 0 : FTranslations[FCurrentTranslation].CodePage;
}

std::string TRQVersionInfo::GetStringFileInfo(const std::string& name) const
{
    if (!FHaveInfo || FCurrentTranslation < 0) {
        return "";
    }
    char translation[9];
    // Eight hexadecimal digits plus the terminating zero fill the buffer. Language 0x0409 with
    // code page 1200 (0x04B0) gives "040904b0"; lower case is fine because QueryVersionValue
    // ignores case in keys.
    std::snprintf(translation, sizeof(translation), "%4.4x%4.4x", LanguageCode(), CharSetCode());
    const auto value =
        QueryVersionValue(FVersionData, "\\StringFileInfo\\" + std::string(translation) + "\\" + name);
    return value ? VersionValueText(*value) : "";
}

std::string TRQVersionInfo::Language() const
{
    return FHaveInfo ? LanguageName(LanguageCode()) : "";
}

std::string TRQVersionInfo::CharSet() const
{
    if (!FHaveInfo) {
        return "";
    }
    // Without a current translation this is 0, which goes through the name lookup below like other
    // numbers outside the switch.
    const uint16_t codePage = CharSetCode();
    const std::string number = std::to_string(codePage);
    switch (codePage) {
    case 1200:
        return number + " (Unicode UTF-16, little endian byte order)";
    case 1201:
        return number + " (Unicode UTF-16, big endian byte order)";
    case 12000:
        return number + " (Unicode UTF-32, little endian byte order)";
    case 12001:
        return number + " (Unicode UTF-32, big endian byte order)";
    }
    const std::string name = CodePageName(codePage);
    return number + " (" + (name.empty() ? "Unknown Code Page" : name) + ")";
}
