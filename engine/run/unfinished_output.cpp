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

// The open file holds the text and nothing else.
bool HoldsOnly(int fd, const std::string& text)
{
    std::string held(text.size() + 1, '\0');
    return ::pread(fd, held.data(), held.size(), 0) == static_cast<ssize_t>(text.size()) &&
           held.compare(0, text.size(), text) == 0;
}

// The file under the name holds the text and nothing else, read through a descriptor of its own: the FUSE
// driver of FAT sticks shows what a descriptor wrote to every other descriptor at once, but to that one only
// once it is closed.
bool NameHoldsOnly(int folderFd, const std::string& name, const std::string& text)
{
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool holds = HoldsOnly(fd, text);
    ::close(fd);
    return holds;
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
    const TNameResult result =
        FFileName.empty() ? LinkFile(fileName, replace) : RenameFile(FFileName, fileName, replace);
    if (result != nrNamed)
        return result;
    if (!Flush(FFolderFd)) {
        // The name may not survive a power loss: the file is taken back, so the row can say so truthfully.
        const int error = errno;
        if (SameFile(IdentityIn(FFolderFd, fileName), IdentityOfOpenFile(FFile)))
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
    if (renamed == nrNamed && !SameFile(IdentityIn(FFolderFd, to), held))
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
        return RenameOverHeldName(from, to);
    }
    return errno == EEXIST ? nrTaken : Failed("Cannot rename", FFolder + "/" + from, errno);
}

// A file system that cannot rename without replacing (the FUSE drivers of sticks and shares): the name is
// held first by a file of the program's own, made exclusively, which holds the claim's text and is noted as
// the claim is; the file written replaces that one only, checked just before to be it still, as it was made.
TUnfinishedOutput::TNameResult TUnfinishedOutput::RenameOverHeldName(const std::string& from,
                                                                     const std::string& to)
{
    const int held =
        ::openat(FFolderFd, to.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (held < 0)
        return errno == EEXIST ? nrTaken : Failed("Cannot create", FFolder + "/" + to, errno);
    TFileNote note = FNotes ? FNotes->Note(FFolder + "/" + to, held, FMark) : TFileNote();
    const std::string text = ClaimText(FMark);
    if (!WriteAll(held, text)) {
        const int error = errno;
        const bool removed = !NameLeadsTo(FFolderFd, to, held) || ::unlinkat(FFolderFd, to.c_str(), 0) == 0;
        ::close(held);
        removed ? note.Forget() : note.Keep();
        return Failed("Cannot write", FFolder + "/" + to, error);
    }
    const bool untouched = NameLeadsTo(FFolderFd, to, held) && NameHoldsOnly(FFolderFd, to, text);
    // Closed before it is replaced: a driver would keep a file still open under a hidden name of its own.
    ::close(held);
    if (!untouched) {
        note.Forget(); // another program's now, or something else stands there
        return nrTaken;
    }
    if (::renameat(FFolderFd, from.c_str(), FFolderFd, to.c_str()) == 0) {
        note.Forget();
        return nrNamed;
    }
    const int error = errno;
    RemoveHeldName(to, text) ? note.Forget() : note.Keep();
    return Failed("Cannot rename", FFolder + "/" + from, error);
}

bool TUnfinishedOutput::RemoveHeldName(const std::string& name, const std::string& text)
{
    const int fd = ::openat(FFolderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ours = HoldsOnly(fd, text) && NameLeadsTo(FFolderFd, name, fd);
    ::close(fd);
    return !ours || ::unlinkat(FFolderFd, name.c_str(), 0) == 0;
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

bool TUnfinishedOutput::RemoveNamedClaim()
{
    // Where its folder is gone (a share dropped), the claim is not known to be gone.
    bool removed = false;
    const int folderFd = ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

bool TUnfinishedOutput::Discard()
{
    // With the file written goes the claim.
    const bool fileRemoved = RemoveOwn(FFileName, FFile, FFileNote);
    const bool claimRemoved =
        FClaim >= 0 || FClaimName.empty() ? RemoveOwn(FClaimName, FClaim, FClaimNote) : RemoveNamedClaim();
    CloseDescriptor(FFile);
    CloseDescriptor(FClaim);
    if (!FMark.empty())
        RemoveHeldClaim(FMark);
    CloseDescriptor(FFolderFd);
    FMark.clear();
    FNotes = nullptr;
    return fileRemoved && claimRemoved;
}
