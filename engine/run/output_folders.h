#pragma once

#include "engine/kit/file_identity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The folders a run writes its outputs into, known by what they are rather than by their names. Where a
// share drops or a stick is pulled out, its mount point is an empty folder of the local disk again: an
// output made there would say Done and lie hidden under the share once it is mounted again. So a folder that
// stood when the run began is known by its identity from then on; one that did not is made, when a row first
// needs it, in the nearest folder above it that stood, known likewise, and is known by its identity from then
// on. A row's folder is the one known, or none: the run never makes anew a folder it knew.
//
// A folder is held open while the run needs it: where the file system numbers a folder anew once nothing
// holds it (sticks, FUSE shares) its identity needs it, and a folder the user moves meanwhile is still found,
// to take back what the run left in it. The run holds no more folders at once than a share of the
// descriptors the process may open: the first ones from the start of the run, each other one from its first
// row, every one until its last row is over, when it is let go (a stick whose rows are over can be taken
// out). A folder held from no earlier than its row, of a file system that numbers folders anew, is known by
// its mount: the share or stick still mounted there since the run began, where the system tells a mount from
// a later one (Linux 6.8 on), else by the file system's device.
class TOutputFolders
{
public:
    // Called as the run lets go of the folder known by the identity, still open as fd.
    using TLettingGo = std::function<void(const TFileIdentity& identity, int fd)>;

    TOutputFolders() = default;
    ~TOutputFolders();
    TOutputFolders(const TOutputFolders&) = delete;
    TOutputFolders& operator=(const TOutputFolders&) = delete;

    void OnLettingGo(TLettingGo lettingGo) { FLettingGo = std::move(lettingGo); }

    // Knows the output folder of a row to come as it stands now, or where it does not stand yet, the nearest
    // folder above it. Called for each row, in the order the rows come.
    void Hold(const std::string& folder);

    enum TResult
    {
        frReady,   // fd is the folder, open until the next call
        frFailed,  // the folder known, or the one it is to be made in, is gone, or it cannot be opened
        frNotMade, // the folder cannot be made
    };
    // The output folder for a row, made first where it is still to be made; errorText says why not.
    TResult Get(const std::string& folder, int& fd, std::string& errorText);
    // A row of the folder is over: once it was its last, the folder is let go.
    void RowDone(const std::string& folder);

    // The folder known by the identity, open for the run; -1 where the run holds none such.
    int HeldFolder(const std::optional<TFileIdentity>& identity) const;

    // Lets go of every folder.
    void Clear();

private:
    struct THeld
    {
        std::string Path;                      // the output folder, or the folder above it that it is made in
        std::optional<TFileIdentity> Identity; // Path's, as the run began or made it
        bool NumbersAnew = false;        // Path's file system numbers a folder anew once nothing holds it
        std::optional<uint64_t> Mount;   // Path's mount, where the system numbers each anew
        int Fd = -1;                     // Path, open while the run holds it
        bool HeldSinceKnown = false;     // Fd has been open since Identity was taken
        int Error = 0;                   // why Path could not be opened
        std::vector<std::string> ToMake; // the folders below Path still to be made, outermost first
        int RowsLeft = 0;                // the rows still to come that write into the folder
        unsigned LastUse = 0;            // when a row last asked for it
    };

    THeld HeldNow(const std::string& folder);
    // Knows the folder open as fd as the one at held.Path, and holds it from now on.
    void Know(THeld& held, int fd);
    // The folder open as fd, found as found under held.Path, is the one known.
    static bool IsKnown(const THeld& held, int fd, const TFileIdentity& found);
    // held.Path, open, while it is the folder known; else -1, and errorText says what became of it.
    static int OpenKnown(const std::string& folder, const THeld& held, std::string& errorText);
    TResult MakeRest(const std::string& folder, THeld& held, int& fd, std::string& errorText);
    // Lets go of folders the run holds until one more may be held.
    void MakeRoom(const THeld& keep);
    void LetGo(THeld& held);
    int HeldCount() const;

    std::map<std::string, THeld> FFolders; // by the output folder's spelling
    int FAnswered = -1;                    // the folder Get answered last
    int FMostHeld = 0;                     // how many folders the run holds at once at most
    unsigned FUses = 0;                    // the rows that asked for a folder so far
    TLettingGo FLettingGo;
};
