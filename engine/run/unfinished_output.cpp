#include "engine/run/unfinished_output.h"

#include "engine/kit/path_parts.h"
#include "engine/run/output_claim.h"
#include "platform/system/file_io.h"
#include "support/utf8.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view ClaimSuffix = ".unfinished";
// Where a folder does not tell how long a name may be.
constexpr long DefaultNameMax = 255;
// How often a temporary name is drawn again because a file stands under the one drawn.
constexpr int MaxTemporaryNames = 100;

std::string HexHash(std::string_view text)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a: the same in every copy of the program
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string ClaimNameIn(const std::string& name, long nameMax)
{
    const std::string claim = "." + name + std::string(ClaimSuffix);
    if (static_cast<long>(claim.size()) <= nameMax)
        return claim;
    // Where names have no case, so has the hash: each spelling of the name finds the one claim.
    const std::string hash = "~" + HexHash(Utf8LowerCase(name));
    const long room = nameMax - 1 - static_cast<long>(hash.size() + ClaimSuffix.size());
    return "." + Utf8PrefixWithin(name, room > 0 ? static_cast<size_t>(room) : 0) + hash +
           std::string(ClaimSuffix);
}

long NameMaxOf(const std::string& folder)
{
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? nameMax : DefaultNameMax;
}

long NameMaxOf(int folderFd)
{
    const long nameMax = ::fpathconf(folderFd, _PC_NAME_MAX);
    return nameMax > 0 ? nameMax : DefaultNameMax;
}

std::optional<TFileIdentity> IdentityOfOpenFile(int fd)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

std::optional<TFileIdentity> IdentityIn(int folderFd, const std::string& name)
{
    struct stat status
    {
    };
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

bool SameFile(const std::optional<TFileIdentity>& a, const std::optional<TFileIdentity>& b)
{
    return a && b && *a == *b;
}

off_t FileSize(int fd)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) == 0 ? status.st_size : -1;
}

bool IsEmptyFile(int fd)
{
    return FileSize(fd) == 0;
}

// The errors of a hard link the file system does not make.
bool HasNoHardLinks(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

// The first size bytes of from into to, from the start.
bool CopyContents(int from, int to, off_t size)
{
    if (size < 0)
        return false;
    std::vector<char> buffer(size_t{1} << 20);
    for (off_t at = 0; at < size;) {
        const ssize_t read = ::pread(from, buffer.data(), buffer.size(), at);
        if (read <= 0) {
            if (read == 0)
                errno = EIO; // the file written grew shorter
            return false;
        }
        for (ssize_t written = 0; written < read;) {
            const ssize_t count =
                ::pwrite(to, buffer.data() + written, static_cast<size_t>(read - written), at + written);
            if (count < 0)
                return false;
            written += count;
        }
        at += read;
    }
    return true;
}

// A flush the file system does not offer (it keeps nothing to flush) is no failure.
bool Flush(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

void CloseDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// 16 random hexadecimal digits.
std::string RandomMark()
{
    std::random_device random;
    return HexHash(std::to_string(random()) + "-" + std::to_string(random()));
}

// A hidden name of the mark in the output's folder, for the file written while it has no name of its own.
std::string MarkedName(const std::string& mark)
{
    return "." + mark + std::string(ClaimSuffix);
}

} // namespace

std::string ClaimName(const std::string& output)
{
    const std::string folder = FolderPart(output);
    return folder + (folder == "/" ? "" : "/") + ClaimNameIn(NamePart(output), NameMaxOf(folder));
}

bool IsOutputBeingWritten(const std::string& output)
{
    const std::string claim = ClaimName(output);
    const int folderFd = ::open(FolderPart(claim).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false; // nothing stands there
    const bool held = ClaimStateIn(folderFd, NamePart(claim)) == TClaimState::Held;
    ::close(folderFd);
    return held;
}

TUnfinishedOutput::TUnfinishedOutput(TUnfinishedOutput&& other) noexcept
{
    *this = std::move(other);
}

TUnfinishedOutput& TUnfinishedOutput::operator=(TUnfinishedOutput&& other) noexcept
{
    if (this != &other) {
        Discard();
        FOutput = std::move(other.FOutput);
        FFolder = std::move(other.FFolder);
        FFolderFd = std::exchange(other.FFolderFd, -1);
        FFolderIdentity = std::move(other.FFolderIdentity);
        FClaimName = std::move(other.FClaimName);
        other.FClaimName.clear();
        FClaim = std::exchange(other.FClaim, -1);
        FMark = std::move(other.FMark);
        other.FMark.clear(); // the claim it marks is this object's now
        FFile = std::exchange(other.FFile, -1);
        FFileName = std::move(other.FFileName);
        other.FFileName.clear();
        FNotes = other.FNotes;
        FClaimNote = std::move(other.FClaimNote);
        FFileNote = std::move(other.FFileNote);
        FNamedFile = std::move(other.FNamedFile);
        FErrorText = std::move(other.FErrorText);
        FError = other.FError;
    }
    return *this;
}

TUnfinishedOutput::~TUnfinishedOutput()
{
    Discard();
}

TUnfinishedOutput::TClaimResult TUnfinishedOutput::Claim(const std::string& output, int folderFd)
{
    Discard();
    FOutput = output;
    FFolder = FolderPart(output);
    FErrorText.clear();
    FError = 0;
    FNamedFile.reset();
    FFolderFd = folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0)
                              : ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFolderFd < 0) {
        SetError("Cannot open the folder", FFolder, errno);
        return crFailed;
    }
    const std::string claimName = ClaimNameIn(NamePart(output), NameMaxOf(FFolderFd));
    FClaim = CreateClaim(claimName);
    int error = errno;
    // A claim left by a program or a run that runs no more holds no name.
    if (FClaim < 0 && error == EEXIST && RemoveLeftClaim(FFolderFd, claimName)) {
        FClaim = CreateClaim(claimName);
        error = errno;
    }
    if (FClaim < 0) {
        SetError("Cannot create", FFolder + "/" + claimName, error);
        CloseDescriptor(FFolderFd);
        return error == EEXIST ? crHeld : crFailed;
    }
    FClaimName = claimName;
    FFile = ::openat(FFolderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (FFile < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        return MakeNamedFile();
    if (FFile < 0) {
        SetError("Cannot create a file in", FFolder, errno);
        Discard();
        return crFailed;
    }
    FMark = RandomMark();
    return MarkClaim();
}

int TUnfinishedOutput::CreateClaim(const std::string& claimName) const
{
    const int claim =
        ::openat(FFolderFd, claimName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Held locked while it claims: another program looking at it meanwhile finds it held.
    if (claim >= 0)
        LockOwnClaim(claim);
    return claim;
}

TUnfinishedOutput::TClaimResult TUnfinishedOutput::MakeNamedFile()
{
    for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
        const std::string mark = RandomMark();
        FFile = ::openat(FFolderFd, MarkedName(mark).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         0666);
        if (FFile >= 0) {
            FMark = mark;
            FFileName = MarkedName(mark);
            return MarkClaim();
        }
        if (errno != EEXIST)
            break;
    }
    SetError("Cannot create a file in", FFolder, errno);
    Discard();
    return crFailed;
}

TUnfinishedOutput::TClaimResult TUnfinishedOutput::MarkClaim()
{
    if (WriteAll(FClaim, ClaimText(FMark)) && Flush(FClaim)) {
        AddHeldClaim(FMark);
        return crClaimed;
    }
    SetError("Cannot write", FFolder + "/" + FClaimName, errno);
    Discard();
    return crFailed;
}

void TUnfinishedOutput::NoteIn(TRunFolder& folder)
{
    FNotes = &folder;
    if (!FClaimName.empty())
        FClaimNote = folder.Note(FFolder + "/" + FClaimName, FClaim, FMark);
    if (!FFileName.empty())
        FFileNote = folder.Note(FFolder + "/" + FFileName, FFile, "");
}

bool TUnfinishedOutput::IsEmpty() const
{
    struct stat status
    {
    };
    return ::fstat(FFile, &status) == 0 && status.st_size == 0;
}

bool TUnfinishedOutput::SetDates(const TFileDates& dates)
{
    return SetFileTimes(FFile, dates);
}

void TUnfinishedOutput::SetError(const std::string& action, const std::string& name, int error)
{
    FErrorText = action + " \"" + name + "\": " + std::strerror(error);
    FError = error;
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::Failed(const std::string& action, const std::string& name,
                                                         int error)
{
    SetError(action, name, error);
    return nrFailed;
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::Replaced(const std::string& name)
{
    FErrorText = "The output was replaced by another program: \"" + FFolder + "/" + name +
                 "\" is not the file written, and was left as it is";
    return nrFailed;
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::GiveName(const std::string& name, bool replace)
{
    const std::string fileName = NamePart(name);
    if (!Flush(FFile))
        return Failed("Cannot write to the disk the output", name, errno);
    // The file is named in the folder as it was claimed: where the user moved that folder meanwhile (and
    // perhaps put another under its name), it would not lie where the row says.
    if (!FolderInPlace())
        return FolderMoved("");
    const TNameResult result =
        FFileName.empty() ? LinkFile(fileName, replace) : RenameFile(FFileName, fileName, replace);
    if (result != nrNamed)
        return result;
    if (!FolderInPlace())
        return FolderMoved(fileName);
    if (!Flush(FFolderFd)) {
        // The name may not survive a power loss: the file is taken back, so the row can say so truthfully.
        const int error = errno;
        if (NameHoldsFile(FFolderFd, fileName, FFile))
            ::unlinkat(FFolderFd, fileName.c_str(), 0);
        return Failed("Cannot write to the disk the name of the output", name, error);
    }
    FNamedFile = IdentityOfOpenFile(FFile);
    FFileName.clear(); // the file is the user's now
    FFileNote.Forget();
    // The claim stays, known by its mark in the folder known by its identity; the descriptors go, so that a
    // run of many files holds open no more than what it writes.
    FFolderIdentity = IdentityOfOpenFile(FFolderFd);
    CloseDescriptor(FFile);
    CloseDescriptor(FClaim);
    CloseDescriptor(FFolderFd);
    return nrNamed;
}

bool TUnfinishedOutput::FolderInPlace() const
{
    const std::optional<TFileIdentity> named = GetFileIdentity(FFolder);
    return named && named == IdentityOfOpenFile(FFolderFd);
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::FolderMoved(const std::string& fileName)
{
    // The file named there is taken back: the folder is no longer where the output was asked for.
    if (!fileName.empty() && NameHoldsFile(FFolderFd, fileName, FFile))
        ::unlinkat(FFolderFd, fileName.c_str(), 0);
    FErrorText = "The output folder \"" + FFolder +
                 "\" was moved or replaced while the output was written: the output was not kept";
    return nrFailed;
}

// The nameless file gets the name through its descriptor; a name is never overwritten but by a rename.
TUnfinishedOutput::TNameResult TUnfinishedOutput::LinkFile(const std::string& name, bool replace)
{
    const std::string self = "/proc/self/fd/" + std::to_string(FFile);
    if (!replace) {
        if (::linkat(AT_FDCWD, self.c_str(), FFolderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return nrNamed;
        return errno == EEXIST ? nrTaken : Failed("Cannot create", FFolder + "/" + name, errno);
    }
    // Replacing: the whole file first gets a name of its own, noted until it has become the output.
    for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
        std::string temporary = MarkedName(RandomMark());
        TFileNote note = FNotes ? FNotes->Note(FFolder + "/" + temporary, FFile, "") : TFileNote();
        if (::linkat(AT_FDCWD, self.c_str(), FFolderFd, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return Failed("Cannot create", FFolder + "/" + temporary, errno);
        }
        const TNameResult result = RenameFile(temporary, name, true);
        if (result != nrNamed)
            RemoveOwn(temporary, FFile, note);
        return result;
    }
    return Failed("Cannot create a file in", FFolder, EEXIST);
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::RenameFile(const std::string& from, const std::string& to,
                                                             bool replace)
{
    // Where others may write in the folder, they may have put anything under either name meanwhile.
    const std::optional<TFileIdentity> held = IdentityOfOpenFile(FFile);
    if (!SameFile(IdentityIn(FFolderFd, from), held))
        return Replaced(from);
    const TNameResult renamed = Rename(from, to, replace);
    // (A copy may stand for the file written now.)
    if (renamed == nrNamed && !NameHoldsFile(FFolderFd, to, FFile))
        return Replaced(to);
    return renamed;
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::Rename(const std::string& from, const std::string& to,
                                                         bool replace)
{
    if (replace) {
        if (::renameat(FFolderFd, from.c_str(), FFolderFd, to.c_str()) == 0)
            return nrNamed;
    } else if (::renameat2(FFolderFd, from.c_str(), FFolderFd, to.c_str(), RENAME_NOREPLACE) == 0) {
        return nrNamed;
    } else if (errno == EINVAL) {
        return NameWithoutReplacing(from, to);
    }
    return errno == EEXIST ? nrTaken : Failed("Cannot rename", FFolder + "/" + from, errno);
}

// A file system that cannot rename without replacing (the FUSE drivers of sticks and shares): the file gets
// the name by what never replaces a file, a hard link where the file system has them, else a copy into a
// file made under the name exclusively. Nothing is renamed over the name: another program may remove what
// stands there and put its own file in its place at any moment, and no check before a rename rules that out.
TUnfinishedOutput::TNameResult TUnfinishedOutput::NameWithoutReplacing(const std::string& from,
                                                                       const std::string& to)
{
    if (::linkat(FFolderFd, from.c_str(), FFolderFd, to.c_str(), 0) == 0)
        return DropOldName(from, to);
    const int error = errno;
    if (error == EEXIST)
        return nrTaken;
    // An rclone mount answers a hard link with an I/O error, while it answers all else: it makes none.
    const bool noLinks = HasNoHardLinks(error) ||
                         (error == EIO && SameFile(IdentityIn(FFolderFd, from), IdentityOfOpenFile(FFile)));
    if (!noLinks)
        return Failed("Cannot create", FFolder + "/" + to, error);
    return CopyUnder(from, to);
}

TUnfinishedOutput::TNameResult TUnfinishedOutput::DropOldName(const std::string& from, const std::string& to)
{
    if (SameFile(IdentityIn(FFolderFd, from), IdentityOfOpenFile(FFile)) &&
        ::unlinkat(FFolderFd, from.c_str(), 0) != 0) {
        // Taken back, so that the file has one name: the file written stays the program's, under from.
        const int error = errno;
        if (NameHoldsFile(FFolderFd, to, FFile))
            ::unlinkat(FFolderFd, to.c_str(), 0);
        return Failed("Cannot remove", FFolder + "/" + from, error);
    }
    return nrNamed;
}

// The copy is made under the name exclusively and is the program's while it is written, noted as the file
// written is. Bytes another program put into it before the program wrote any, or a file it put under the name
// meanwhile, are that program's: they stay, and the output takes another name.
TUnfinishedOutput::TNameResult TUnfinishedOutput::CopyUnder(const std::string& from, const std::string& to)
{
    int copy = ::openat(FFolderFd, to.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (copy < 0)
        return errno == EEXIST ? nrTaken : Failed("Cannot create", FFolder + "/" + to, errno);
    std::string copyName = to;
    TFileNote note = FNotes ? FNotes->Note(FFolder + "/" + to, copy, "") : TFileNote();
    if (!IsEmptyFile(copy) || !NameLeadsTo(FFolderFd, to, copy)) {
        note.Forget(); // another program's now
        CloseDescriptor(copy);
        return nrTaken;
    }
    // Read through a descriptor of its own: the FUSE driver of FAT sticks refuses reads through the one the
    // file was made with once another has written into it.
    int source = ::openat(FFolderFd, from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool opened = source >= 0;
    const bool ours = opened && SameFile(IdentityOfOpenFile(source), IdentityOfOpenFile(FFile));
    const bool copied = ours && CopyContents(source, copy, FileSize(FFile)) && Flush(copy);
    const int error = errno;
    CloseDescriptor(source);
    if (!copied) {
        RemoveOwn(copyName, copy, note);
        CloseDescriptor(copy);
        return opened && !ours ? Replaced(from) : Failed("Cannot write", FFolder + "/" + to, error);
    }
    if (FileSize(copy) != FileSize(FFile) || !NameLeadsTo(FFolderFd, to, copy)) {
        note.Forget(); // written into, or put away, by another program
        CloseDescriptor(copy);
        return nrTaken;
    }
    const TNameResult dropped = DropOldName(from, to);
    if (dropped != nrNamed) {
        RemoveOwn(copyName, copy, note);
        CloseDescriptor(copy);
        return dropped;
    }
    note.Forget();
    CloseDescriptor(FFile);
    FFile = copy; // the output now
    return nrNamed;
}

bool TUnfinishedOutput::RemoveOwn(std::string& name, int fd, TFileNote& note)
{
    bool removed = true;
    if (!name.empty()) {
        struct stat named
        {
        };
        const std::optional<TFileIdentity> held = IdentityOfOpenFile(fd);
        if (::fstatat(FFolderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
            removed = errno == ENOENT; // what cannot be looked at (a share gone) is not gone
        else if (!held)
            removed = false;
        else if (SameFile(TFileIdentity{named.st_dev, named.st_ino}, held))
            removed = ::unlinkat(FFolderFd, name.c_str(), 0) == 0 || errno == ENOENT;
    }
    // A file that could not be deleted (a failing device) keeps its note, for the next start to try again.
    if (removed)
        note.Forget();
    else
        note.Keep();
    name.clear();
    return removed;
}

bool TUnfinishedOutput::RemoveNamedClaim(int heldFolderFd)
{
    // Where its folder is gone (a share dropped), the claim is not known to be gone.
    bool removed = false;
    const int folderFd = heldFolderFd >= 0 && SameFile(IdentityOfOpenFile(heldFolderFd), FFolderIdentity)
                             ? ::fcntl(heldFolderFd, F_DUPFD_CLOEXEC, 0)
                             : ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderKnown = folderFd >= 0 && SameFile(IdentityOfOpenFile(folderFd), FFolderIdentity);
    const int fd = folderKnown
                       ? ::openat(folderFd, FClaimName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
    if (fd < 0) {
        removed = folderKnown && errno == ENOENT;
    } else {
        const std::optional<std::string> mark = ClaimMarkOf(fd);
        // Another file under the name: the claim is gone already.
        removed = !mark || *mark != FMark || !NameLeadsTo(folderFd, FClaimName, fd) ||
                  ::unlinkat(folderFd, FClaimName.c_str(), 0) == 0 || errno == ENOENT;
        ::close(fd);
    }
    if (folderFd >= 0)
        ::close(folderFd);
    removed ? FClaimNote.Forget() : FClaimNote.Keep();
    FClaimName.clear();
    return removed;
}

bool TUnfinishedOutput::Discard(int folderFd)
{
    // With the file written goes the claim.
    const bool fileRemoved = RemoveOwn(FFileName, FFile, FFileNote);
    const bool claimRemoved = FClaim >= 0 || FClaimName.empty() ? RemoveOwn(FClaimName, FClaim, FClaimNote)
                                                                : RemoveNamedClaim(folderFd);
    CloseDescriptor(FFile);
    CloseDescriptor(FClaim);
    if (!FMark.empty())
        RemoveHeldClaim(FMark);
    CloseDescriptor(FFolderFd);
    FMark.clear();
    FNotes = nullptr;
    return fileRemoved && claimRemoved;
}
