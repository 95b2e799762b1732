/*
 * Resolves the user's folders from environment variables, the user database and the user-dirs.dirs
 * settings file. A lookup by number or by value name picks a row of one table, and the row's key
 * is then searched in the settings file. The home folder is settled first, because the default
 * configuration folder and the "$HOME/..." values are built on it. Nothing is cached, so each call
 * reads the environment and the file again.
 */
#include "support/special_folders.h"

#include "support/utf8.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

struct UserFolder
{
    int FolderId;
    const char* ValueName; // the shell-folder value name, or nullptr
    // Compared letter for letter with the keys in user-dirs.dirs.
    const char* XdgKey;
};

constexpr int DesktopFolderId = 16;

// The row for 0 has no value name; GetShellFolderPath passes over it and finds the desktop through
// the row for 16.
constexpr UserFolder UserFolders[] = {
    {0, nullptr, "XDG_DESKTOP_DIR"},         {DesktopFolderId, "Desktop", "XDG_DESKTOP_DIR"},
    {5, "Personal", "XDG_DOCUMENTS_DIR"},    {13, "My Music", "XDG_MUSIC_DIR"},
    {14, "My Video", "XDG_VIDEOS_DIR"},      {21, "Templates", "XDG_TEMPLATES_DIR"},
    {39, "My Pictures", "XDG_PICTURES_DIR"},
};

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer, so an unset variable reads the same as
    // an empty one.
    return value ? value : "";
}

// An XDG base folder: the variable's value when it is an absolute path, else the default below home.
std::string XdgBaseDir(const char* variable, const std::string& home, const char* defaultBelowHome)
{
    const std::string configured = EnvironmentValue(variable);
    if (!configured.empty() && configured[0] == '/')
        return configured;
    return home.empty() ? "" : home + "/" + defaultBelowHome;
}

std::string ConfigHome(const std::string& home)
{
    return XdgBaseDir("XDG_CONFIG_HOME", home, ".config");
}

std::string Trim(const std::string& text)
{
    // Including "\r" lets a settings file with CRLF line ends parse, as std::getline leaves that
    // character on the line.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A value of user-dirs.dirs: "$HOME/Some Folder" or "/absolute/folder", in double quotes, with shell
// backslash escapes. Empty when the value has neither form.
std::string ResolveUserDirValue(const std::string& rawValue, const std::string& home)
{
    std::string value = Trim(rawValue);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        // Drops the backslash and keeps the character after it, whatever it is; a backslash at the
        // very end stays as it is.
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        unescaped += value[i];
    }
    std::string folder;
    // The "/" in the prefix test keeps names such as "$HOMEWORK" out. With home "/home/u",
    // "$HOME/Music" loses its first 5 characters and becomes "/home/u/Music".
    if (unescaped == "$HOME" || unescaped.starts_with("$HOME/"))
        folder = home.empty() ? "" : home + unescaped.substr(5);
    else if (unescaped.starts_with("/"))
        folder = unescaped;
    // Stops at one character so that the root folder "/" survives.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ReadUserDir(const std::string& xdgKey, const std::string& home)
{
    const std::string configHome = ConfigHome(home);
    if (configHome.empty())
        return "";
    std::ifstream settings(configHome + "/user-dirs.dirs");
    std::string line, folder;
    // A file that could not be opened ends the loop at once, which leaves the folder empty like a
    // missing key does.
    while (std::getline(settings, line)) {
        line = Trim(line);
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        if (Trim(line.substr(0, equals)) == xdgKey)
            folder = ResolveUserDirValue(line.substr(equals + 1), home); // the last setting wins
    }
    return folder;
}

// The configured folder goes first, then ~/Desktop for the desktop rows, and the caller's default
// last. A setting that ResolveUserDirValue rejects counts as not configured.
std::string UserFolderPath(const UserFolder& userFolder, const std::string& defaultPath)
{
    const std::string home = GetHomeDir();
    const std::string folder = ReadUserDir(userFolder.XdgKey, home);
    if (!folder.empty())
        return folder;
    const bool isDesktop = std::string_view(userFolder.XdgKey) == "XDG_DESKTOP_DIR";
    return isDesktop && !home.empty() ? home + "/Desktop" : defaultPath;
}

} // namespace

std::string GetHomeDir()
{
    std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        // The strings of the entry point into this buffer, so the path has to be copied into home
        // before the block ends.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry also gives the result 0, but leaves found null.
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            home = found->pw_dir ? found->pw_dir : "";
    }
    // Callers append "/" and a name, so trailing slashes go; "/" itself is kept.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::string GetSpecialFolderPath(int folderId, const std::string& defaultPath)
{
    for (const UserFolder& userFolder : UserFolders)
        if (userFolder.FolderId == folderId)
            return UserFolderPath(userFolder, defaultPath);
    return defaultPath;
}

std::string GetDesktopDir()
{
    return GetSpecialFolderPath(DesktopFolderId, "");
}

std::string GetShellFolderPath(const std::string& valueName)
{
    for (const UserFolder& userFolder : UserFolders)
        if (userFolder.ValueName && SameTextIgnoreCase(userFolder.ValueName, valueName))
            return UserFolderPath(userFolder, "");
    return "";
}

// The default is kept for the callers; with "/tmp" as the last resort the folder is never empty here.
std::string GetTempDir([[maybe_unused]] const std::string& defaultPath)
{
    std::string folder = EnvironmentValue("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    // back() needs a non-empty string, which the "/tmp" fallback above ensures.
    return folder.back() == '/' ? folder : folder + "/";
}

std::string GetConfigHomeDir()
{
    // Uses the same helper as ReadUserDir, so callers get the folder in which user-dirs.dirs is
    // looked up.
    return ConfigHome(GetHomeDir());
}

std::string GetDataHomeDir()
{
    return XdgBaseDir("XDG_DATA_HOME", GetHomeDir(), ".local/share");
}
