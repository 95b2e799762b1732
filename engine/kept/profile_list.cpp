/*
 * Builds the selector's list of encoder profiles from the profiles folder and turns a chosen item
 * back into a file to load or a reset to the defaults. GetProfiles finds the files, and
 * AP_AddProfile filters and parses each one. Item texts and GetSelectedProfile both count on the
 * order of the same vector, so an item index is valid only for the list its items were made from.
 * SaveProfileToList rebuilds that list, after which older indexes may point at other profiles.
 */
#include "engine/kept/profile_list.h"

#include "engine/kit/engine_utils.h"
#include "platform/system/ini_file.h"
#include "support/color_routines.h"
#include "support/file_search.h"
#include "support/files.h"
#include "support/number_conversion.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

std::vector<TProfileInfo> ProfileInfos;

namespace {

constexpr std::string_view ProfileSectionMain = "MAIN";
constexpr TColor DefaultProfileColor = 0xFFFFFF;

// The name before the first occurrence of marker (letter case ignored).
std::string CutBefore(const std::string& name, std::string_view marker)
{
    // Position 0 means no match; real positions count from 1. In "Fast[clb=1]" the marker is at 5,
    // so the 4 characters before it are kept. A marker at the very start leaves an empty name.
    const size_t position = PosText(marker, name, false);
    return position == 0 ? name : Utf8Substr(name, 0, position - 1);
}

// A decimal number with "." as its decimal point; -1 when the text is none.
double ReadSortIndex(const TCustomIniFile& ini)
{
    const std::string text = ReplaceFirst(ini.ReadString(ProfileSectionMain, "SortIndex", "-1"), ".",
                                          GetDecimalSeparatorChar(), false);
    double value = -1;
    // Infinities and NaN count as no number: NaN compares false with every value, which would
    // upset an ordering by this index.
    if (!TryStrToFloat(text, value) || !std::isfinite(value))
        return -1;
    return value;
}

TColor ReadColor(const TCustomIniFile& ini, std::string_view key)
{
    TColor color = DefaultProfileColor;
    // The constant is returned rather than the variable, so the result does not depend on what a
    // failed conversion left there.
    if (!TryStrToColor(ini.ReadString(ProfileSectionMain, key, "#FFFFFF"), color))
        return DefaultProfileColor;
    return color;
}

// Whether the file's "MAIN" section names this program and version.
bool IsProgramProfile(const TCustomIniFile& ini)
{
    return SameTextIgnoreCase(ini.ReadString(ProfileSectionMain, "AppVer", ""), ProfileAppVer) &&
           SameTextIgnoreCase(ini.ReadString(ProfileSectionMain, "AppName", ""), ProfileAppName);
}

// Whether two names lead to the same file or folder, however they are spelt.
bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // With the error argument a path that does not exist gives false instead of an exception. A
    // missing last-session file therefore excludes nothing, and GetProfiles carries on.
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

bool AP_AddProfile(const std::string& fName, std::vector<TProfileInfo>& infos)
{
    if (!FileExists(fName))
        return false;
    TIniFile ini(fName);
    ini.HoldInMemory();
    if (!IsProgramProfile(ini))
        return false;

    const std::filesystem::path path(fName);
    std::string name = ini.ReadString(ProfileSectionMain, "DisplayName", "");
    if (name.empty())
        name = path.stem().string();
    // Both cuts run after the fallback to the file name, so they apply to either source. The
    // markers may come in either order: "HQ[clf=1][clb=2]" becomes "HQ[clf=1]" and then "HQ".
    name = CutBefore(CutBefore(name, "[clb="), "[clf=");

    TProfileInfo info;
    info.ShortFileName = path.filename().string();
    info.DisplayName = name;
    info.SortIndex = ReadSortIndex(ini);
    info.BgColor = ReadColor(ini, "BgColor");
    info.FontColor = ReadColor(ini, "FontColor");
    infos.push_back(std::move(info));
    return true;
}

std::string ProfileFileProblem(const std::string& fileName)
{
    const std::string quoted = "\"" + fileName + "\"";
    TIniFile ini(fileName);
    ini.HoldInMemory();
    // Asked before the program check, so that an unreadable file is reported with its real cause
    // and not as a foreign profile.
    if (const std::string failure = ini.ReadFailure(); !failure.empty())
        return "The file " + quoted + " cannot be read: " + failure + ".";
    if (!IsProgramProfile(ini))
        return "The file " + quoted + " is not an encoder profile of " + std::string(ProfileAppName) + " " +
               std::string(ProfileAppVer) + ".";
    return {};
}

void GetProfiles(const TAppParams& params, std::vector<TProfileInfo>& infos)
{
    infos.clear();
    std::vector<std::string> files;
    SearchFiles("*.ini", params.ProfilesDir, files, 0, true, true);
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CompareTextIgnoreCase(a, b) < 0;
    });
    // The result of AP_AddProfile is ignored on purpose of the filter: a file it refuses is simply
    // not listed.
    for (const std::string& file : files)
        if (!SamePath(file, params.LastProfileFile))
            AP_AddProfile(file, infos);
    SortProfileInfos(infos);
}

std::string ExpandProfileDisplayName(std::string_view displayName)
{
    return ReplaceAll(ReplaceAll(displayName, "\\n", "\r\n", false), "\\t", "\t", false);
}

std::vector<std::string> ProfileSelectorItems(const std::vector<TProfileInfo>& infos,
                                              std::string_view lastSessionText, std::string_view defaultsText)
{
    // These two must stay first and in this order, to match ProfileItemLastSession (0) and
    // ProfileItemDefaults (1).
    std::vector<std::string> items = {std::string(lastSessionText), std::string(defaultsText)};
    for (const TProfileInfo& info : infos)
        items.push_back(ExpandProfileDisplayName(info.DisplayName));
    return items;
}

ProfileChoice GetSelectedProfile(int itemIndex, const std::vector<TProfileInfo>& infos,
                                 const TAppParams& params)
{
    if (itemIndex == ProfileItemLastSession)
        return {false, params.LastProfileFile};
    if (itemIndex == ProfileItemDefaults)
        return {true, {}};
    // The empty choice has no file name, which LoadSelectedProfile reports as nothing loaded.
    if (infos.empty())
        return {};
    // An index past the list, or none selected, falls back to the first entry.
    int entry = itemIndex - FirstProfileItem;
    // With three entries, item 4 is entry 2. Item 5 gives 3 and no selection (-1) gives -3; both
    // become entry 0.
    if (entry < 0 || entry >= static_cast<int>(infos.size()))
        entry = 0;
    return {false, (std::filesystem::path(params.ProfilesDir) / infos[entry].ShortFileName).string()};
}

bool LoadSelectedProfile(int itemIndex, const std::vector<TProfileInfo>& infos, const TAppParams& params,
                         EncoderSettings& settings, const ProfileLoadContext& context)
{
    const ProfileChoice choice = GetSelectedProfile(itemIndex, infos, params);
    if (choice.SetDefaults) {
        settings = DefaultEncoderSettings(context.DefaultVideoCodecIndex);
        return true;
    }
    return !choice.FileName.empty() && LoadProfile(choice.FileName, settings, context);
}

std::optional<int> SaveProfileToList(const std::string& fileName, const EncoderSettings& settings,
                                     const TAppParams& params, std::vector<TProfileInfo>& infos)
{
    // Saved before the list is touched, so an exception here leaves infos as it was.
    SaveProfile(fileName, settings);
    const std::filesystem::path path(fileName);
    if (!SamePath(path.parent_path(), params.ProfilesDir))
        return std::nullopt;
    GetProfiles(params, infos);
    const std::string shortName = path.filename().string();
    // The rebuild may have moved every entry, so the saved profile is looked up by its file name.
    // A match at entry 3 gives item 5.
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].ShortFileName == shortName)
            return FirstProfileItem + static_cast<int>(i);
    return ProfileItemLastSession;
}
