#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The claim of an output's name (unfinished_output.h): a small file of the program's own under the output's
// claim name, which tells other programs, this one too, that the name is taken while a run writes the output
// and until that run has ended. It holds a random mark, which tells it from any other file where no inode
// number does, and names the program that made it; that program holds it open and locked while it writes the
// output.
// A claim that no running program holds is a leftover (of a run killed, or of one whose share was gone as it
// ended): it holds no name, and goes when the name is claimed again.

// What a claim holds is short: a longer file is no claim.
constexpr off_t MaxClaimSize = 256;

// What a claim holds: the mark, then ProgramTag(), each on a line of its own.
std::string ClaimText(const std::string& mark);
// What stands open as fd holds, when it may be a claim: its first line, the mark. Empty where it holds
// nothing; nothing where it cannot be read or is more than a claim holds.
std::optional<std::string> ClaimMarkOf(int fd);

// The claim's lock: a write lock of the whole file on the claim's own open file description. The program
// that claims holds it while it writes the output (LockOwnClaim waits for one removing a claim left there);
// one that would remove a claim left takes it first (TakeClaimLock: false where another holds it; the claim
// open for writing). Whoever only looks at a claim tests the lock and takes none: a lock taken, even for a
// moment, stays with each process started meanwhile until that process starts its program.
void LockOwnClaim(int fd);
bool TakeClaimLock(int fd);
// Opens the claim that stands under the name in the folder to remove it: for writing, or where the share
// opens no existing file for writing (gvfs), for reading, its lock then a read lock, which holds off the
// program that claims and those that look as a write lock does. -1 where it cannot be opened.
int OpenClaimToRemove(int folderFd, const std::string& claimName);

// Marks of the claims this process holds, so that it tells its own from those of its runs that have ended.
void AddHeldClaim(const std::string& mark);
void RemoveHeldClaim(const std::string& mark);

enum class TClaimState
{
    None, // nothing stands under the name, or nothing can be looked at there
    Held, // a claim a running program holds, or anything that is no claim left: the name is taken
    Left  // a claim of a program, or a run, that is no longer running
};
// What stands under the claim name in the folder.
TClaimState ClaimStateIn(int folderFd, const std::string& claimName);
// Removes the claim left under the name (TClaimState::Left), checked just before while no one else may act
// on it; true when it is gone now.
bool RemoveLeftClaim(int folderFd, const std::string& claimName);
