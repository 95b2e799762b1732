#include "engine/run/run_folder.h"

#include "engine/kit/engine_utils.h"
#include "engine/kit/file_identity.h"
#include "engine/kit/held_folder.h"
#include "engine/kit/run_folder_owner.h"
#include "engine/run/noted_files.h"
#include "platform/system/file_io.h"
#include "support/text_routines.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view NotePrefix = ".note-";
// After the name of a note whose file the user was told of.
constexpr std::string_view ToldSuffix = "-told";

std::optional<struct stat> StatusOf(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return status;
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

bool IsNote(const std::string& name)
{
    return name.starts_with(NotePrefix);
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

// Deletes what an abandoned run folder holds: each note goes with its file, and what is to be told of is
// added to tell, once.
void EmptyAbandonedRunFolder(int folderFd, std::vector<std::string>& tell)
{
    std::vector<std::string> notes;
    ForEachEntry(folderFd, [&notes](const std::string& name) {
        if (IsNote(name))
            notes.push_back(name);
    });
    for (const std::string& note : notes)
        SweepNote(folderFd, note, tell);
    RemoveFilesIn(folderFd, IsNote);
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

std::string TRunFolder::Current() const
{
    return FFolder.IsThere() ? FFolder.Path() : "";
}

std::string TRunFolder::Get(std::string& errorText)
{
    if (FFolder.IsThere())
        return FFolder.Path();
    FFolder.Release(); // a vanished folder: its files went with it
    FNotesFolder.reset();
    return FFolder.Make(GetRunTempDir, errorText) ? FFolder.Path() : "";
}

std::string TRunFolder::LinkToDescriptor(int fd, const std::string& fileName, std::string& errorText)
{
    const std::string target = "/proc/self/fd/" + std::to_string(fd);
    const auto link = [&](const std::string& name) {
        ::unlinkat(FFolder.Fd(), name.c_str(), 0); // the link of an earlier pass or file
        return ::symlinkat(target.c_str(), FFolder.Fd(), name.c_str()) == 0;
    };
    std::string name = fileName;
    bool linked = link(name);
    if (!linked && errno == ENAMETOOLONG) {
        name = "output" + GetFileExtension(fileName, false);
        linked = link(name);
    }
    if (!linked) {
        errorText = "Cannot make \"" + FFolder.Path() + "/" + name + "\": " + std::strerror(errno);
        return "";
    }
    return FFolder.Path() + "/" + name;
}

TFileNote TRunFolder::Note(const std::string& fileName, int fd, const std::string& mark)
{
    TFileNote note;
    const std::string identity = FileMark(fd, "", AT_EMPTY_PATH);
    const std::optional<struct stat> status = StatusOf(fd);
    if (!FFolder.IsThere() || identity.empty() || !status)
        return note;
    const std::string name = std::string(NotePrefix) + std::to_string(++FNoteCount);
    const int noteFd =
        ::openat(FFolder.Fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (noteFd < 0)
        return note;
    // From here on the note goes with the object, also when it cannot be written whole.
    if (!FNotesFolder) {
        const int notesFd = ::fcntl(FFolder.Fd(), F_DUPFD_CLOEXEC, 0);
        if (notesFd >= 0)
            FNotesFolder = std::make_shared<const TNotesFolder>(notesFd);
    }
    note.FFolder = FNotesFolder;
    note.FName = name;
    // On the disk before the file it notes is written: a machine turned off leaves no file unnoted.
    const std::string text =
        NoteText({identity, status->st_uid, KeepsInodeNumbers(fd), mark, PlaceOf(fd), fileName});
    const bool written =
        note.FFolder && WriteAll(noteFd, text) && ::fsync(noteFd) == 0 && ::fsync(FFolder.Fd()) == 0;
    ::close(noteFd);
    if (!written) {
        ::unlinkat(FFolder.Fd(), name.c_str(), 0);
        return TFileNote();
    }
    return note;
}

void TRunFolder::Remove()
{
    // A note kept stays, and the folder with it.
    FFolder.Remove(IsNote);
    FNotesFolder.reset();
}

std::vector<std::string> RemoveAbandonedRunFolders()
{
    std::vector<std::string> tell;
    RemoveAbandonedFolders(
        RunTempDirPrefix,
        [](const std::string& name) {
            const std::optional<TRunFolderOwner> owner = RunFolderOwnerOf(name);
            return owner && !IsRunning(*owner);
        },
        [&tell](int folderFd) { EmptyAbandonedRunFolder(folderFd, tell); });
    return tell;
}
