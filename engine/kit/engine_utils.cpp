/*
 * Formats values, orders profiles, picks defaults and finds names for files and run folders,
 * keeping no state of its own between calls. Results can still depend on the global format
 * settings, the processor count, the clock and the file system. The two naming routines differ in
 * effect: GetUniqueFileName only looks for a free name and creates nothing, while GetRunTempDir
 * has MakeTempFolder create the folder.
 */
#include "engine/kit/engine_utils.h"
#include "engine/kit/held_folder.h"
#include "engine/kit/run_folder_owner.h"

#include "engine/kit/shared_tables.h"
#include "support/date_time.h"
#include "support/format_settings.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace {

// Something of that name exists: a file, a folder or a link, even a dangling one.
bool NameTaken(const std::string& name)
{
    struct stat info
    {
    };
    return lstat(name.c_str(), &info) == 0;
}

} // namespace

std::string StrToOem(std::string_view text)
{
    return std::string(text);
}

void SortProfileInfos(std::span<TProfileInfo> profiles)
{
    // A key that is not a number sorts last, so that the order stays well defined.
    std::stable_sort(profiles.begin(), profiles.end(), [](const TProfileInfo& a, const TProfileInfo& b) {
        // With a NaN only in a, the comparison below is false already; two NaNs count as equal and
        // keep their order.
        if (std::isnan(b.SortIndex))
            return !std::isnan(a.SortIndex);
        return a.SortIndex < b.SortIndex;
    });
}

std::string VolumeToStr(int32_t percent)
{
    // Widened before abs, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t magnitude = std::abs(static_cast<int64_t>(percent));
    const std::string cents = PadLeft(std::to_string(magnitude % 100), 2, U'0');
    // The sign is written apart, since the whole part alone would lose it: -5 gives magnitude 5,
    // cents "05" and "-0.05".
    return (percent < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

void ClearGridInfo(TGridInfo& info)
{
    info = TGridInfo();
}

std::string GetDecimalSeparator()
{
    return GlobalFormatSettings().DecimalSeparator;
}

int32_t GetDefaultThreadCount()
{
    return DefaultThreadCountFor(std::thread::hardware_concurrency());
}

int32_t DefaultThreadCountFor(unsigned reportedProcessors)
{
    if (reportedProcessors == 0)
        return 2;
    // 32 still gives 32 threads, 33 drops to 4.
    if (reportedProcessors > 32)
        return 4;
    return static_cast<int32_t>(reportedProcessors);
}

std::string MsToTimeStrWithMs(int64_t milliseconds)
{
    return MsToTimeStr(milliseconds, false);
}

bool IsSupportedInputFile(std::string_view fileName)
{
    // The search below compares exactly, so an entry of InputFileExtensions can match only if it
    // is in upper case.
    const std::string extension = AsciiUpperCase(GetFileExtension(fileName, true));
    return std::find(InputFileExtensions.begin(), InputFileExtensions.end(), extension) !=
           InputFileExtensions.end();
}

std::string GetUniqueFileName(const std::string& fileName, std::string_view separator, int digits,
                              const std::function<bool(const std::string&)>& isReserved)
{
    const auto taken = [&](const std::string& name) {
        // The test for an empty isReserved is needed, as calling an empty std::function throws.
        return NameTaken(name) || (isReserved && isReserved(name));
    };
    if (!taken(fileName))
        return fileName;
    const std::string extension = GetFileExtension(fileName, false);
    const std::string base = fileName.substr(0, fileName.size() - extension.size());
    for (int counter = 1; counter <= 100000; ++counter) {
        std::string candidate =
            base + std::string(separator) + PadLeft(std::to_string(counter), digits, U'0') + extension;
        if (!taken(candidate))
            return candidate;
    }
    return "";
}

std::string GetRunTempDir(std::string& errorText)
{
    const std::string stamp = DateTimeToCompactStr(Now(), "-", "_", "@", ".", true);
    // RunFolderOwnerOf looks for the owner between the last two "_", so the tag has to stay right
    // before the random part, and mkdtemp needs the six X's at the end.
    return MakeTempFolder(std::string(RunTempDirPrefix) + stamp + "_" + RunFolderOwnerTag() + "_XXXXXX",
                          errorText);
}
