#include "app/options/desktop_launcher.h"

#include "platform/gui/core/resources.h"
#include "platform/system/file_io.h"
#include "platform/system/process.h"
#include "support/shell_link.h"
#include "support/special_folders.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const DesktopFolderName = "Desktop";
const char* const InstalledEntryResource = "DESKTOPENTRY";
constexpr int TrustMarkTimeoutMs = 5000;

std::string InstalledEntryText()
{
    TResourceStream stream(InstalledEntryResource, RT_RCDATA);
    std::string text(static_cast<size_t>(stream.Size()), '\0');
    stream.ReadBuffer(text.data(), stream.Size());
    return text;
}

// "Exec=quillmark %F" -> "Exec=\"/opt/Quillmark/quillmark\" %F".
std::string ExecLineFor(const std::string& line, const std::string& programFile)
{
    const size_t programEnd = line.find(' ');
    const std::string fieldCodes = programEnd == std::string::npos ? "" : line.substr(programEnd);
    return "Exec=" + DesktopExecArgument(programFile) + fieldCodes;
}

// File managers start a launcher on the desktop only once it is trusted; where gio cannot mark it (no gio,
// no metadata store), the user is asked on the first start instead.
void MarkTrusted(const std::string& launcherFile)
{
    try {
        TChildProcess gio({"gio", {"set", launcherFile, "metadata::trusted", "true"}, ""});
        if (!gio.WaitForEnd(TrustMarkTimeoutMs))
            gio.Terminate();
    } catch (const std::exception&) {
        // No gio here: the executable bit is all the desktop gets.
    }
}

} // namespace

std::string ProgramDesktopEntry(const std::string& programFile)
{
    const std::string program = fs::absolute(programFile).lexically_normal().string();
    std::istringstream lines(InstalledEntryText());
    std::string entry;
    for (std::string line; std::getline(lines, line);)
        entry += (line.starts_with("Exec=") ? ExecLineFor(line, program) : line) + "\n";
    return entry;
}

TDesktopLauncher CreateDesktopLauncher(const std::string& programFile, const std::string& launcherName)
{
    const std::string folder = GetShellFolderPath(DesktopFolderName);
    TDesktopLauncher launcher;
    launcher.FileName = folder.empty() ? launcherName : folder + "/" + launcherName;
    if (folder.empty())
        return launcher;
    if (ShellFolderFileExists(DesktopFolderName, launcherName)) {
        launcher.Result = TLauncherResult::Exists;
        return launcher;
    }
    try {
        fs::create_directories(folder);
        ReplaceFileContents(launcher.FileName, ProgramDesktopEntry(programFile));
    } catch (const std::exception&) {
        return launcher; // Failed: the window says so with the launcher's name
    }
    std::error_code error;
    fs::permissions(launcher.FileName, fs::perms(0755), fs::perm_options::replace, error);
    if (error) {
        fs::remove(launcher.FileName, error); // a launcher that cannot start is none
        return launcher;
    }
    MarkTrusted(launcher.FileName);
    launcher.Result = TLauncherResult::Created;
    return launcher;
}
