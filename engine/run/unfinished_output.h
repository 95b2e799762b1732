#pragma once

#include "engine/kit/file_dates.h"
#include "engine/kit/file_identity.h"
#include "engine/run/run_folder.h"

#include <string>

// An output is written into a file only the program holds, and gets its name once it is whole: a run that is
// killed, or a pass that fails, never leaves a broken file under the output's name, and nothing that stands
// in the output's folder (a file of the user's, a link, a fifo) is ever opened, truncated, renamed away or
// written through. The encoder gets the file as a descriptor, never as a name in the output's folder.
//
// The file is made without a name in the output's folder (O_TMPFILE), so that a killed run leaves nothing of
// it. Where the file system makes no such files, the claim file below is the file, and the run folder notes
// it, so that the next start of the program removes it when the run was killed.
//
// While the output is written, a file of the program's own under the output's claim name tells other
// programs, this one too, that the output's name is taken: an output they choose of that name takes the next
// counter. The claim is made exclusively: whatever stands under the claim name is left alone, and the output
// takes the next counter then too.

// The claim name of an output: "<folder>/.<name>.unfinished", or, where the folder takes no name that long,
// the start of the name, "~" and a hash of the whole name in its place.
std::string ClaimName(const std::string& output);

// Something stands under the output's claim name: a program (this one too) writes the output now, or a file
// of that name keeps the name from being claimed.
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

    // Claims the output's name and makes the file to write the output into, empty.
    TClaimResult Claim(const std::string& output);
    // Notes what the claim made in the run folder, for the next start of the program to remove should this
    // one be killed.
    void NoteIn(TRunFolder& folder);

    bool Claimed() const { return FFile >= 0; }
    const std::string& Output() const { return FOutput; }
    const std::string& ErrorText() const { return FErrorText; }
    // The file as this program holds it, for the encoder to inherit.
    int Descriptor() const { return FFile; }
    bool IsEmpty() const;
    bool SetDates(const TFileDates& dates);

    // Gives the file a name in the output's folder, and lets go of it and of the claim: the file's contents
    // reach the disk before it takes the name, and the name before this returns. An existing file under the
    // name is replaced only with replace set.
    TNameResult GiveName(const std::string& name, bool replace);
    // Deletes the file and the claim. False when a file of the program's could not be deleted.
    bool Discard();

private:
    bool ClaimIsOurs() const;
    TNameResult LinkFile(const std::string& name, bool replace);
    TNameResult MoveClaim(const std::string& name, bool replace);
    void SetError(const std::string& action, const std::string& name, int error);
    TNameResult Failed(const std::string& action, const std::string& name, int error);

    std::string FOutput;
    std::string FFolder;
    int FFolderFd = -1;        // the output's folder, as it was when claimed
    std::string FClaimName;    // in the folder; empty once it is not the program's
    int FClaim = -1;           // the claim file, held open so that its identity is no other file's meanwhile
    int FFile = -1;            // the file the output is written into
    bool FFileIsClaim = false; // the file system makes no nameless files: the claim file is written
    TRunFolder* FNotes = nullptr;
    TFileNote FClaimNote;
    std::string FErrorText;
};
