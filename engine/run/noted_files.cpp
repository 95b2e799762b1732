#include "engine/run/noted_files.h"

#include "engine/kit/file_identity.h"
#include "engine/kit/path_parts.h"
#include "engine/run/output_claim.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What became of a noted file where it was looked for.
enum class TFound
{
    Removed, // it stood there and is gone now
    Absent,  // nothing stands under its name
    Other,   // something else stands under its name
    Stays,   // it, or its name, could not be looked at, or it could not be removed
    Unclear  // a file stands there that nothing tells from another program's
};

TFound Unlink(int folderFd, const std::string& name)
{
    return ::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT ? TFound::Removed : TFound::Stays;
}

// A claim is known by what it holds, and is removed only while no running program holds it: locked by this
// one meanwhile, it is not claimed again under its name before it is gone.
TFound RemoveClaimIn(int folderFd, const std::string& name, const std::string& mark)
{
    const int fd = OpenClaimToRemove(folderFd, name);
    if (fd < 0)
        return errno == ENOENT ? TFound::Absent : TFound::Stays;
    struct stat status
    {
    };
    TFound found = TFound::Other;
    if (!TakeClaimLock(fd)) {
        found = TFound::Other; // a running program's claim
    } else if (::fstat(fd, &status) != 0) {
        found = TFound::Stays;
    } else if (status.st_size <= MaxClaimSize) {
        const std::optional<std::string> held = ClaimMarkOf(fd);
        if (!held)
            found = TFound::Stays;
        else if (held->empty())
            found = TFound::Unclear; // a claim a failing device left empty, or a claim just made elsewhere
        else if (*held == mark && NameLeadsTo(folderFd, name, fd))
            found = Unlink(folderFd, name);
    }
    ::close(fd);
    return found;
}

TFound RemoveNotedFileIn(int folderFd, const std::string& name, const TNoteText& note)
{
    struct stat status
    {
    };
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TFound::Absent : TFound::Stays;
    if (!S_ISREG(status.st_mode))
        return TFound::Other;
    const std::string identity = FileMark(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW);
    if (identity.empty())
        return TFound::Stays;
    const bool same = status.st_uid == note.Owner && SameFileMark(identity, note.Identity);
    if (!same && note.IdentityKept)
        return TFound::Other;
    return note.Mark.empty() ? Unlink(folderFd, name) : RemoveClaimIn(folderFd, name, note.Mark);
}

TNoted NotedAs(TFound found)
{
    switch (found) {
    case TFound::Stays:
        return TNoted::Stays;
    case TFound::Unclear:
        return TNoted::Unclear;
    default:
        return TNoted::Gone;
    }
}

// The folder holds the file system the place is in.
bool IsOnPlace(int folderFd, const TFileSystemPlace& place)
{
    const std::optional<TFileSystemPlace> here = PlaceOf(folderFd);
    return here && here->Type == place.Type && here->Source == place.Source;
}

// Looks for the noted file in the folder and removes it there; nothing where the folder is not there.
std::optional<TFound> RemoveNotedFileAt(const std::string& fileName, const TNoteText& note, bool checkPlace)
{
    const int folderFd = ::open(FolderPart(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return std::nullopt;
    std::optional<TFound> found;
    if (!checkPlace || IsOnPlace(folderFd, *note.Place))
        found = RemoveNotedFileIn(folderFd, NamePart(fileName), note);
    ::close(folderFd);
    return found;
}

} // namespace

std::string FileMark(int folderFd, const char* name, int flags)
{
    struct statx status
    {
    };
    if (::statx(folderFd, name, flags, STATX_INO | STATX_BTIME, &status) != 0)
        return "";
    const bool born = (status.stx_mask & STATX_BTIME) != 0;
    return std::to_string(::makedev(status.stx_dev_major, status.stx_dev_minor)) + " " +
           std::to_string(status.stx_ino) + " " + std::to_string(born ? status.stx_btime.tv_sec : 0) + "." +
           std::to_string(born ? status.stx_btime.tv_nsec : 0);
}

bool SameFileMark(const std::string& a, const std::string& b)
{
    std::istringstream first(a), second(b);
    std::string deviceA, inodeA, bornA, deviceB, inodeB, bornB;
    if (!(first >> deviceA >> inodeA >> bornA) || !(second >> deviceB >> inodeB >> bornB))
        return false;
    const bool bornKnown = bornA != "0.0" && bornB != "0.0";
    return inodeA == inodeB && bornA == bornB && (bornKnown || deviceA == deviceB);
}

std::string NoteText(const TNoteText& note)
{
    std::string text = note.Identity + "\n" + std::to_string(note.Owner) + " " +
                       (note.IdentityKept ? "1" : "0") + " " + (note.Mark.empty() ? "-" : note.Mark);
    if (note.Place)
        text += " " + PlaceWord(note.Place->Type) + " " + PlaceWord(note.Place->Source) + " " +
                PlaceWord(note.Place->Below);
    return text + "\n" + note.FileName;
}

std::optional<TNoteText> ReadNoteText(const std::string& text)
{
    TNoteText note;
    const size_t identityEnd = text.find('\n');
    if (identityEnd == std::string::npos)
        return std::nullopt;
    note.Identity = text.substr(0, identityEnd);
    note.Owner = ::getuid();
    note.FileName = text.substr(identityEnd + 1);
    if (!note.FileName.starts_with('/')) {
        const size_t keptEnd = note.FileName.find('\n');
        std::istringstream words(note.FileName.substr(0, keptEnd == std::string::npos ? 0 : keptEnd));
        unsigned long owner = 0;
        int kept = 1;
        std::string mark;
        if (keptEnd == std::string::npos || !(words >> owner >> kept >> mark))
            return std::nullopt;
        note.Owner = static_cast<uid_t>(owner);
        note.IdentityKept = kept != 0;
        note.Mark = mark == "-" ? "" : mark;
        std::string type, source, below;
        if (words >> type >> source >> below)
            note.Place = TFileSystemPlace{PlaceText(type), PlaceText(source), PlaceText(below)};
        note.FileName.erase(0, keptEnd + 1);
    }
    if (!note.FileName.starts_with('/') || note.FileName.ends_with('/'))
        return std::nullopt;
    return note;
}

TNoted RemoveNotedFile(const TNoteText& note)
{
    // Where it was made, while that folder is on the file system it was made on.
    if (const std::optional<TFound> found = RemoveNotedFileAt(note.FileName, note, note.Place.has_value()))
        return NotedAs(*found);
    if (!note.Place)
        return TNoted::Stays;
    // Where its file system is mounted now. Where a file system of that type came from elsewhere, only the
    // file found tells that it is the one.
    for (const TMountedPlace& mounted : WherePlaceIsMounted(*note.Place)) {
        if (mounted.Folder == note.FileName)
            continue;
        const std::optional<TFound> found = RemoveNotedFileAt(mounted.Folder, note, false);
        if (found && (mounted.SameSource || *found == TFound::Removed))
            return NotedAs(*found);
    }
    return TNoted::Stays;
}
