/*
 * Writes desktop entry files that start a program, and checks whether a file exists in a shell
 * folder. CreateShellLink passes its work to WriteLauncher, which finds the folder, builds the
 * text and stores it. Failures stay silent: early returns and a catch-all keep them from the
 * caller.
 */
#include "support/shell_link.h"

#include "support/files.h"
#include "support/special_folders.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// String values of a desktop entry cannot hold line breaks, and a backslash starts an escape.
std::string EscapeEntryValue(const std::string& value)
{
    std::string escaped;
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    // Only a blank needs this; a leading tab has already become "\t".
    if (!escaped.empty() && escaped[0] == ' ')
        escaped.replace(0, 1, "\\s"); // leading blanks would be trimmed by readers
    return escaped;
}

// One quoted argument of the Exec key: inside the quotes ", `, $ and \ take a backslash, and % is a field
// code unless doubled.
std::string QuoteExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        // The argument 5%$ becomes "5%%\$", quotes included.
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string LauncherText(const fs::path& target, const std::string& linkName, const std::string& description)
{
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + EscapeEntryValue(linkName) + "\n";
    if (!description.empty())
        text += "Comment=" + EscapeEntryValue(description) + "\n";
    text += "Exec=" + DesktopExecArgument(target.string()) + "\n";
    text += "Path=" + EscapeEntryValue(target.parent_path().string()) + "\n";
    return text;
}

void WriteLauncher(const std::string& target, const std::string& folderValueName,
                   const std::string& linkFileName, const std::string& description)
{
    const std::string folder = GetShellFolderPath(folderValueName);
    if (folder.empty() || linkFileName.empty())
        return;
    std::error_code error;
    fs::create_directories(folder, error);
    // Exec and Path must not depend on the current directory. A folder that could not be created
    // shows up later, when the file fails to open.
    const fs::path absoluteTarget = fs::absolute(target, error).lexically_normal();
    if (error)
        return;
    const fs::path linkFile = fs::path(folder) / linkFileName;
    const std::string text = LauncherText(absoluteTarget, linkFile.stem().string(), description);
    {
        std::ofstream out(linkFile, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the check so that an error in writing out the buffer is noticed too.
        out.close();
        if (!out) {
            fs::remove(linkFile, error); // no half-written launcher
            return;
        }
    }
    // Everyone may read and execute, only the owner may write; many desktops start a launcher only
    // if it is executable.
    fs::permissions(linkFile, fs::perms(0755), fs::perm_options::replace, error);
}

} // namespace

std::string DesktopExecArgument(const std::string& argument)
{
    // Quoting comes first because readers undo the escapes before the quotes: a$b becomes "a\$b"
    // and then "a\\$b".
    return EscapeEntryValue(QuoteExecArgument(argument));
}

bool ShellFolderFileExists(const std::string& folderValueName, const std::string& fileName)
{
    const std::string folder = GetShellFolderPath(folderValueName);
    // An empty folder must be ruled out, or the name would be looked up in the root directory.
    return !folder.empty() && !fileName.empty() && FileExists(folder + "/" + fileName);
}

void CreateShellLink(const std::string& target, const std::string& folderValueName,
                     const std::string& linkFileName, const std::string& description)
{
    try {
        WriteLauncher(target, folderValueName, linkFileName, description);
    } catch (...) {
        // A missing shortcut is not worth disturbing the user: the caller shows nothing either way.
    }
}
