#pragma once

#include "engine/kit/file_identity.h"

#include <string>

// An output is written under a name of its own beside it, which says that it is unfinished, and gets the
// output's name only once it is whole: a run that is killed, or a pass that fails, never leaves a broken
// file under the output's name. The name keeps the output's extension, so the encoder picks the same
// muxer for it.
//
// A running program holds a lock on the unfinished file it writes (an advisory lock, let go with the
// program however it ends). A file under an unfinished name that no one holds is the leftover of a program
// that ended before the file was whole, and the next conversion of that output takes it over.

// "<folder>/<name>.unfinished<extension>" for "<folder>/<name><extension>".
std::string UnfinishedName(const std::string& output);

// A running program (this one too) writes the output now: it holds the output's unfinished name.
bool IsOutputBeingWritten(const std::string& output);

class TUnfinishedOutput
{
public:
    enum TClaimResult
    {
        crClaimed, // the unfinished file is this program's, empty
        crHeld,    // a running program holds it
        crFailed   // it cannot be made (errno tells why)
    };

    TUnfinishedOutput() = default;
    TUnfinishedOutput(TUnfinishedOutput&& other) noexcept;
    TUnfinishedOutput& operator=(TUnfinishedOutput&& other) noexcept;
    TUnfinishedOutput(const TUnfinishedOutput&) = delete;
    TUnfinishedOutput& operator=(const TUnfinishedOutput&) = delete;
    // Lets go of the file and leaves it as it is.
    ~TUnfinishedOutput();

    // Makes the unfinished file of output (or takes over a leftover no one holds), empty, and holds it.
    TClaimResult Claim(const std::string& output);

    bool Claimed() const { return FLock >= 0; }
    const std::string& Output() const { return FOutput; }
    // The unfinished name; empty before a claim was tried.
    const std::string& FileName() const { return FFileName; }
    // The file under the unfinished name is the one claimed: no other program put one there since.
    bool IsOurs() const;

    // Gives the file the output's name, replacing a file there, and lets go of it. False with errorText
    // when the file is no longer there or cannot be renamed.
    bool Finish(std::string& errorText);
    // Deletes the file when it is still this program's and lets go of it. False when it could not be
    // deleted.
    bool Discard();
    // Lets go of the file and leaves it as it is.
    void Release();

private:
    std::string FOutput;
    std::string FFileName;
    int FLock = -1; // the open file holding the lock
    TFileIdentity FIdentity;
};
