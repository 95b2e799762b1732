#pragma once

#include "engine/kit/file_dates.h"
#include "engine/kit/file_identity.h"
#include "engine/run/run_folder.h"

#include <optional>
#include <string>

// An output is written into a file only the program holds, and gets its name once it is whole: a run that is
// killed, or a pass that fails, never leaves a broken file under the output's name, and nothing that stands
// in the output's folder (a file of the user's, a link, a fifo) is ever opened, truncated, renamed away or
// written through. The encoder gets the file as a descriptor, never as a name in the output's folder.
//
// The file is made without a name in the output's folder (O_TMPFILE), so that a killed run leaves nothing of
// it. Where the file system makes no such files, it is a hidden file of a random name, ".<mark>.unfinished",
// and the run folder notes it, so that the next start of the program removes it when the run was killed:
// where the file system makes inode numbers anew at each mount (a USB stick's), that random name is what
// tells the file from any other.
//
// While the output is written, and until the run that wrote it lets go of its folder (no later row writes
// there, or the run has ended), a file of the program's own under the output's claim name (output_claim.h)
// tells other programs, this one too, that the output's name is taken: an output they choose of that name
// takes the next counter, also one they would overwrite. The claim is made exclusively: whatever stands under
// the claim name is left alone, and the output takes the next counter then too, unless it is a claim that no
// running program holds. The claim holds the random mark of its own, which tells it from another program's
// claim of the same name where no inode number does.
//
// Whatever the program renames, it first checks is still the file it holds, and that the name then holds it:
// in a folder others may write in, a file put in its place is never given the output's name unnoticed. Where
// the file system cannot rename without replacing, the file gets its name by a hard link, or where the file
// system has none, as a copy made under the name exclusively: nothing is ever renamed over a name that
// another program may have put its own file under.

// The claim name of an output: "<folder>/.<name>.unfinished", or, where the folder takes no name that long,
// the start of the name, "~" and a hash of the whole name in its place.
std::string ClaimName(const std::string& output);

// Something stands under the output's claim name: a running program (this one too) writes the output now or
// has written it in a run that goes on, or a file of that name keeps the name from being claimed.
bool IsOutputBeingWritten(const std::string& output);

class TUnfinishedOutput
{
public:
    enum TClaimResult
    {
        crClaimed, // the claim and the file to write into are this program's
        crHeld,    // something stands under the claim name
        crFailed   // they cannot be made (ErrorText says why)
    };
    enum TNameResult
    {
        nrNamed, // the file is the user's now, under the name
        nrTaken, // something stands under the name, and it is not to be replaced
        nrFailed // ErrorText says why; the file is still this program's
    };

    TUnfinishedOutput() = default;
    TUnfinishedOutput(TUnfinishedOutput&& other) noexcept;
    TUnfinishedOutput& operator=(TUnfinishedOutput&& other) noexcept;
    TUnfinishedOutput(const TUnfinishedOutput&) = delete;
    TUnfinishedOutput& operator=(const TUnfinishedOutput&) = delete;
    // Discards what is still claimed.
    ~TUnfinishedOutput();

    // Claims the output's name and makes the file to write the output into, empty, in folderFd, the
    // output's folder as the run knows it, or where that is -1, in the folder the output's name leads to.
    TClaimResult Claim(const std::string& output, int folderFd = -1);
    // Notes what the claim made in the run folder, for the next start of the program to remove should this
    // one be killed.
    void NoteIn(TRunFolder& folder);

    bool Claimed() const { return FFile >= 0; }
    const std::string& Output() const { return FOutput; }
    const std::string& ErrorText() const { return FErrorText; }
    // The system's error behind ErrorText; 0 where none.
    int Error() const { return FError; }
    // The file as this program holds it, for the encoder to inherit.
    int Descriptor() const { return FFile; }
    bool IsEmpty() const;
    bool SetDates(const TFileDates& dates);
    // The file once GiveName has named it, as the program held it.
    const std::optional<TFileIdentity>& NamedFile() const { return FNamedFile; }

    // Gives the file a name in the output's folder, and lets go of it: the file's contents reach the disk
    // before it takes the name, and the name before this returns. An existing file under the name is
    // replaced only with replace set. The claim stays until Discard.
    TNameResult GiveName(const std::string& name, bool replace);
    // Deletes the file, unless it was named, and the claim. False when a file of the program's could not be
    // deleted, or looked at: its note in the run folder stays then, for the next start of the program to
    // delete it. The claim of an output named is looked for in folderFd where that is its folder, held open
    // by the run (it may have been moved since), else in the folder its name leads to.
    bool Discard(int folderFd = -1);
    // The output's folder once the output is named.
    const std::optional<TFileIdentity>& FolderIdentity() const { return FFolderIdentity; }

private:
    int CreateClaim(const std::string& claimName) const;
    TClaimResult MakeNamedFile();
    TClaimResult MarkClaim();
    TNameResult LinkFile(const std::string& name, bool replace);
    // Renames the file written from the name from to the name to, checking before and after that the name
    // holds the file the program holds.
    TNameResult RenameFile(const std::string& from, const std::string& to, bool replace);
    TNameResult Rename(const std::string& from, const std::string& to, bool replace);
    TNameResult NameWithoutReplacing(const std::string& from, const std::string& to);
    // Removes the name from once the file has the name to too.
    TNameResult DropOldName(const std::string& from, const std::string& to);
    TNameResult CopyUnder(const std::string& from, const std::string& to);
    TNameResult Replaced(const std::string& name);
    // Deletes the file fd under name in the folder while it is that file; its note goes when the name holds
    // it no more. False when it could not be deleted.
    bool RemoveOwn(std::string& name, int fd, TFileNote& note);
    // Deletes the claim of an output named, known by its mark in its folder known by its identity; its note
    // goes when it is gone.
    bool RemoveNamedClaim(int folderFd);
    // The output's folder is still the one its name leads to: it was not moved or replaced.
    bool FolderInPlace() const;
    TNameResult FolderMoved(const std::string& fileName);
    void SetError(const std::string& action, const std::string& name, int error);
    TNameResult Failed(const std::string& action, const std::string& name, int error);

    std::string FOutput;
    std::string FFolder;
    int FFolderFd = -1;        // the output's folder, as it was when claimed; closed once the output is named
    std::optional<TFileIdentity> FFolderIdentity; // the folder, once the output is named
    std::string FClaimName;    // in the folder; empty once it is not the program's
    int FClaim = -1;           // the claim file, held open while the output is written
    std::string FMark;         // random; what the claim holds, and the file's name where it has one
    int FFile = -1;            // the file the output is written into
    std::string FFileName;     // its name in the folder where the file system makes no nameless files
    TRunFolder* FNotes = nullptr;
    TFileNote FClaimNote;
    TFileNote FFileNote;
    std::optional<TFileIdentity> FNamedFile;
    std::string FErrorText;
    int FError = 0;
};
