#include "engine/run/run_folder.h"

#include "engine/kit/engine_utils.h"
#include "engine/kit/run_folder_owner.h"
#include "support/special_folders.h"
#include "support/text_routines.h"

#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string TTwoPassLogDir::Get(std::string& errorText)
{
    if (FFolder.empty())
        FFolder = GetRunTempDir(errorText);
    return FFolder;
}

namespace {

// Deletes the files of a run folder, without following links or entering sub-folders, then the folder
// (which fails, and is let be, when something is left in it).
void RemoveRunFolder(const std::string& folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd >= 0) {
        if (DIR* dir = ::fdopendir(folderFd)) {
            while (const dirent* entry = ::readdir(dir)) {
                struct stat status
                {
                };
                if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    !S_ISDIR(status.st_mode))
                    ::unlinkat(folderFd, entry->d_name, 0);
            }
            ::closedir(dir); // closes folderFd too
        } else {
            ::close(folderFd);
        }
    }
    ::rmdir(folder.c_str());
}

} // namespace

void TTwoPassLogDir::ClearLogs()
{
    if (FFolder.empty() || FFolder == "/")
        return;
    // The folder is private to this run: whatever the encoder left in it goes (also the temporary files
    // of an interrupted first pass).
    RemoveRunFolder(FFolder);
    FFolder.clear();
}

void RemoveAbandonedRunFolders()
{
    const std::string temp = ExcludeTrailingDotAndDelimiter(GetTempDir("/tmp/"));
    DIR* dir = ::opendir(temp.empty() ? "/" : temp.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<TRunFolderOwner> owner = RunFolderOwnerOf(name);
        if (!name.starts_with(RunTempDirPrefix) || !owner || IsRunning(*owner))
            continue;
        // Only a real folder of this user: never one reached through a link, never another user's.
        const std::string folder = temp + "/" + name;
        struct stat status
        {
        };
        if (::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid())
            RemoveRunFolder(folder);
    }
    ::closedir(dir);
}
