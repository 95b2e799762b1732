#include "engine/run/run_folder.h"

#include "engine/kit/engine_utils.h"
#include "engine/kit/file_identity.h"
#include "engine/kit/run_folder_owner.h"
#include "engine/progress/input_read_error.h"
#include "engine/run/noted_files.h"
#include "platform/system/file_io.h"
#include "support/special_folders.h"
#include "support/text_routines.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* LockFileName = ".lock";
constexpr std::string_view NotePrefix = ".note-";
// After the name of a note whose file the user was told of.
constexpr std::string_view ToldSuffix = "-told";
// How often a new folder is made when a sweeping program took the one just made before we held it.
constexpr int MaxMakeAttempts = 10;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

std::optional<struct stat> StatusOf(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return status;
}

// The folder open as folderFd is still linked under path, and so is the lock file in it.
bool IsStillThere(const std::string& path, int folderFd, int lockFd)
{
    const std::optional<struct stat> folder = StatusOf(folderFd);
    const std::optional<struct stat> lock = StatusOf(lockFd);
    struct stat named
    {
    };
    return folder && lock && folder->st_nlink > 0 && lock->st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && named.st_dev == folder->st_dev &&
           named.st_ino == folder->st_ino;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return "";
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

// Calls action with the name of every entry of the folder but "." and "..".
template <typename TAction> void ForEachEntry(int folderFd, TAction action)
{
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            action(name);
    }
    ::closedir(dir); // closes listFd too
}

// Deletes the files of a folder but its notes, without following links or entering sub-folders.
void RemoveFilesButNotesIn(int folderFd)
{
    ForEachEntry(folderFd, [folderFd](const std::string& name) {
        struct stat status
        {
        };
        if (!name.starts_with(NotePrefix) &&
            ::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode))
            ::unlinkat(folderFd, name.c_str(), 0);
    });
}

std::optional<TNoteText> ReadNote(int folderFd, const std::string& noteName)
{
    const int noteFd = ::openat(folderFd, noteName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (noteFd < 0)
        return std::nullopt;
    const std::string text = ReadAll(noteFd);
    ::close(noteFd);
    return ReadNoteText(text);
}

// Acts on a note of an abandoned run folder: the note goes with its file; a file to be told of is added to
// tell, once.
void SweepNote(int folderFd, const std::string& noteName, std::vector<std::string>& tell)
{
    const std::optional<TNoteText> note = ReadNote(folderFd, noteName);
    const TNoted noted = note ? RemoveNotedFile(*note) : TNoted::Gone;
    if (noted == TNoted::Gone) {
        ::unlinkat(folderFd, noteName.c_str(), 0);
    } else if (noted == TNoted::Unclear && !noteName.ends_with(ToldSuffix)) {
        tell.push_back(note->FileName);
        const std::string told = noteName + std::string(ToldSuffix);
        ::renameat(folderFd, noteName.c_str(), folderFd, told.c_str());
    }
}

// No running program holds the folder: its lock is free (we hold it then, until lockFd is closed), or an
// older program made it without a lock; and its owner names no running process.
bool IsAbandoned(int folderFd, const TRunFolderOwner& owner, int& lockFd)
{
    lockFd = ::openat(folderFd, LockFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
        return false;
    return !IsRunning(owner);
}

void RemoveIfAbandoned(const std::string& folder, const TRunFolderOwner& owner, std::vector<std::string>& tell)
{
    // Only a real folder of this user: never one reached through a link, never another user's.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const std::optional<struct stat> status = StatusOf(folderFd);
    int lockFd = -1;
    if (status && status->st_uid == ::getuid() && IsAbandoned(folderFd, owner, lockFd)) {
        std::vector<std::string> notes;
        ForEachEntry(folderFd, [&notes](const std::string& name) {
            if (name.starts_with(NotePrefix))
                notes.push_back(name);
        });
        for (const std::string& note : notes)
            SweepNote(folderFd, note, tell);
        RemoveFilesButNotesIn(folderFd);
        ::rmdir(folder.c_str()); // not while a note stays
    }
    CloseFd(lockFd);
    CloseFd(folderFd);
}

} // namespace

struct TNotesFolder
{
    explicit TNotesFolder(int fd) : Fd(fd) {}
    ~TNotesFolder() { ::close(Fd); }
    TNotesFolder(const TNotesFolder&) = delete;
    TNotesFolder& operator=(const TNotesFolder&) = delete;

    const int Fd;
};

TFileNote& TFileNote::operator=(TFileNote&& other) noexcept
{
    if (this != &other) {
        Forget();
        FFolder = std::move(other.FFolder);
        FName = std::move(other.FName);
    }
    return *this;
}

TFileNote::~TFileNote()
{
    Forget();
}

void TFileNote::Forget()
{
    if (FFolder)
        ::unlinkat(FFolder->Fd, FName.c_str(), 0);
    FFolder.reset();
}

void TFileNote::Keep()
{
    FFolder.reset();
}

TRunFolder::~TRunFolder()
{
    Remove();
}

bool TRunFolder::IsThere() const
{
    return FFolderFd >= 0 && IsStillThere(FPath, FFolderFd, FLockFd);
}

std::string TRunFolder::Current() const
{
    return IsThere() ? FPath : "";
}

std::string TRunFolder::Get(std::string& errorText)
{
    if (IsThere())
        return FPath;
    CloseFd(FLockFd); // a vanished folder: its files went with it
    CloseFd(FFolderFd);
    FNotesFolder.reset();
    FPath.clear();
    return Make(errorText) ? FPath : "";
}

bool TRunFolder::Make(std::string& errorText)
{
    for (int attempt = 0; attempt < MaxMakeAttempts; ++attempt) {
        const std::string path = GetRunTempDir(errorText);
        if (path.empty())
            return false;
        int folderFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int lockFd = folderFd < 0 ? -1
                                  : ::openat(folderFd, LockFileName,
                                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A program starting now may have found the folder before we held it, and sweep it.
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 && IsStillThere(path, folderFd, lockFd)) {
            FPath = path;
            FFolderFd = folderFd;
            FLockFd = lockFd;
            return true;
        }
        const int error = errno;
        errorText = "Cannot hold the temporary folder \"" + path + "\": " + std::strerror(error);
        // Made here and never held: the folder goes, with the lock file made in it.
        if (lockFd >= 0)
            ::unlinkat(folderFd, LockFileName, 0);
        CloseFd(lockFd);
        CloseFd(folderFd);
        ::rmdir(path.c_str());
        // Only a sweeping program that took the folder is a reason to make another.
        if (IsOutOfDescriptors(error))
            break;
    }
    return false;
}

std::string TRunFolder::LinkToDescriptor(int fd, const std::string& fileName, std::string& errorText)
{
    const std::string target = "/proc/self/fd/" + std::to_string(fd);
    const auto link = [&](const std::string& name) {
        ::unlinkat(FFolderFd, name.c_str(), 0); // the link of an earlier pass or file
        return ::symlinkat(target.c_str(), FFolderFd, name.c_str()) == 0;
    };
    std::string name = fileName;
    bool linked = link(name);
    if (!linked && errno == ENAMETOOLONG) {
        name = "output" + GetFileExtension(fileName, false);
        linked = link(name);
    }
    if (!linked) {
        errorText = "Cannot make \"" + FPath + "/" + name + "\": " + std::strerror(errno);
        return "";
    }
    return FPath + "/" + name;
}

TFileNote TRunFolder::Note(const std::string& fileName, int fd, const std::string& mark)
{
    TFileNote note;
    const std::string identity = FileMark(fd, "", AT_EMPTY_PATH);
    const std::optional<struct stat> status = StatusOf(fd);
    if (!IsThere() || identity.empty() || !status)
        return note;
    const std::string name = std::string(NotePrefix) + std::to_string(++FNoteCount);
    const int noteFd =
        ::openat(FFolderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (noteFd < 0)
        return note;
    // From here on the note goes with the object, also when it cannot be written whole.
    if (!FNotesFolder) {
        const int notesFd = ::fcntl(FFolderFd, F_DUPFD_CLOEXEC, 0);
        if (notesFd >= 0)
            FNotesFolder = std::make_shared<const TNotesFolder>(notesFd);
    }
    note.FFolder = FNotesFolder;
    note.FName = name;
    // On the disk before the file it notes is written: a machine turned off leaves no file unnoted.
    const std::string text =
        NoteText({identity, status->st_uid, KeepsInodeNumbers(fd), mark, PlaceOf(fd), fileName});
    const bool written =
        note.FFolder && WriteAll(noteFd, text) && ::fsync(noteFd) == 0 && ::fsync(FFolderFd) == 0;
    ::close(noteFd);
    if (!written) {
        ::unlinkat(FFolderFd, name.c_str(), 0);
        return TFileNote();
    }
    return note;
}

void TRunFolder::Remove()
{
    // Only the folder made, while it is there: nothing outside it is ever touched.
    if (IsThere()) {
        RemoveFilesButNotesIn(FFolderFd);
        ::rmdir(FPath.c_str()); // not while a note kept stays
    }
    CloseFd(FLockFd);
    CloseFd(FFolderFd);
    FNotesFolder.reset();
    FPath.clear();
}

std::vector<std::string> RemoveAbandonedRunFolders()
{
    std::vector<std::string> tell;
    const std::string temp = ExcludeTrailingDotAndDelimiter(GetTempDir("/tmp/"));
    DIR* dir = ::opendir(temp.empty() ? "/" : temp.c_str());
    if (!dir)
        return tell;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<TRunFolderOwner> owner = RunFolderOwnerOf(name);
        if (name.starts_with(RunTempDirPrefix) && owner)
            RemoveIfAbandoned(temp + "/" + name, *owner, tell);
    }
    ::closedir(dir);
    return tell;
}
