#include "engine/kit/run_folder_owner.h"

#include "platform/system/file_io.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The first word of a small file of the system; "-" where there is none.
std::string SystemId(const char* fileName)
{
    std::ifstream file(fileName);
    std::string id;
    return file >> id && !id.empty() ? id : "-";
}

const std::string& MachineId()
{
    static const std::string id = [] {
        const std::string machine = SystemId("/etc/machine-id");
        return machine != "-" ? machine : SystemId("/var/lib/dbus/machine-id");
    }();
    return id;
}

const std::string& BootId()
{
    static const std::string id = SystemId("/proc/sys/kernel/random/boot_id");
    return id;
}

template <typename T> bool ReadNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// The fields are counted after the command name, which may hold blanks and parentheses itself.
std::optional<unsigned long long> ProcessStartTicks(const std::string& statFile)
{
    std::string text;
    if (ReadFileBytes(statFile, text) != 0)
        return std::nullopt;
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; fields >> field; ++number) {
        unsigned long long start = 0;
        if (number == 22)
            return ReadNumber(field, start) ? std::optional(start) : std::nullopt;
    }
    return std::nullopt;
}

std::string RunFolderOwnerTag()
{
    // Our own stat file, also where /proc shows another process namespace than ours.
    return "p" + std::to_string(::getpid()) + "-" +
           std::to_string(ProcessStartTicks("/proc/self/stat").value_or(0));
}

std::optional<TRunFolderOwner> RunFolderOwnerOf(std::string_view folderName)
{
    // The owner stands between the last two "_": the random part the folder was made unique with is last.
    const size_t uniqueStart = folderName.rfind('_');
    if (uniqueStart == std::string_view::npos || uniqueStart == 0)
        return std::nullopt;
    const size_t ownerStart = folderName.rfind('_', uniqueStart - 1);
    if (ownerStart == std::string_view::npos)
        return std::nullopt;
    const std::string_view tag = folderName.substr(ownerStart + 1, uniqueStart - ownerStart - 1);
    const size_t dash = tag.find('-');
    TRunFolderOwner owner;
    if (!tag.starts_with('p') || dash == std::string_view::npos ||
        !ReadNumber(tag.substr(1, dash - 1), owner.Pid) ||
        !ReadNumber(tag.substr(dash + 1), owner.StartTicks) || owner.Pid <= 0)
        return std::nullopt;
    return owner;
}

bool IsRunning(const TRunFolderOwner& owner)
{
    const std::optional<unsigned long long> start =
        ProcessStartTicks("/proc/" + std::to_string(owner.Pid) + "/stat");
    return start && *start == owner.StartTicks;
}

std::string ProgramTag()
{
    return MachineId() + " " + BootId() + " " + RunFolderOwnerTag();
}

bool IsThisProgram(std::string_view tag)
{
    return tag == ProgramTag();
}

TProgramLife LifeOfProgram(std::string_view tag)
{
    std::istringstream words{std::string(tag)};
    std::string machine, boot, process;
    // The owner tag parses as a folder's owner does: "_<tag>_".
    const std::optional<TRunFolderOwner> owner =
        words >> machine >> boot >> process ? RunFolderOwnerOf("_" + process + "_") : std::nullopt;
    if (!owner || boot == "-")
        return TProgramLife::Unknown;
    if (boot == BootId())
        return IsRunning(*owner) ? TProgramLife::Running : TProgramLife::Ended;
    return machine != "-" && machine == MachineId() ? TProgramLife::Ended : TProgramLife::Unknown;
}
