#pragma once

#include "engine/kit/file_identity.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The folders a run writes its outputs into, known by what they are rather than by their names. Where a
// share drops or a stick is pulled out, its mount point is an empty folder of the local disk again: an
// output made there would say Done and lie hidden under the share once it is mounted again. So a folder that
// stood when the run began is known by its identity from then on; one that did not is made, when a row first
// needs it, in the nearest folder above it that stood, known likewise, and is known by its identity from then
// on. A row's folder is the one known, or none: the run never makes anew a folder it knew. Each folder is
// held open for the run: where the file system numbers a folder anew once nothing holds it (sticks, FUSE
// shares) its identity needs it, and a folder the user moves meanwhile is still found, to take back what
// the run left in it.
class TOutputFolders
{
public:
    TOutputFolders() = default;
    ~TOutputFolders();
    TOutputFolders(const TOutputFolders&) = delete;
    TOutputFolders& operator=(const TOutputFolders&) = delete;

    // Knows the output folder as it stands now, or where it does not stand yet, the nearest folder above it.
    void Hold(const std::string& folder);

    enum TResult
    {
        frReady,   // fd is the folder, open until the next call
        frFailed,  // the folder known, or the one it is to be made in, is gone, or it cannot be opened
        frNotMade, // the folder cannot be made
    };
    // The output folder for a row, made first where it is still to be made; errorText says why not.
    TResult Get(const std::string& folder, int& fd, std::string& errorText);

    // The folder known by the identity, open for the run; -1 where the run holds none such.
    int HeldFolder(const std::optional<TFileIdentity>& identity) const;

    // Lets go of every folder.
    void Clear();

private:
    struct THeld
    {
        std::string Path;                      // the output folder, or the folder above it that it is made in
        std::optional<TFileIdentity> Identity; // Path's, as the run began or made it
        int Fd = -1;                     // Path, open for the run
        int Error = 0;                   // why Path could not be opened
        std::vector<std::string> ToMake; // the folders below Path still to be made, outermost first
    };

    static THeld HeldNow(const std::string& folder);
    // Knows the folder open as fd as the one at held.Path.
    static void Know(THeld& held, int fd);
    // held.Path, open, while it is the folder known; else -1, and errorText says what became of it.
    static int OpenKnown(const std::string& folder, const THeld& held, std::string& errorText);
    static TResult MakeRest(const std::string& folder, THeld& held, int& fd, std::string& errorText);

    std::map<std::string, THeld> FFolders; // by the output folder's spelling
    int FAnswered = -1;                    // the folder Get answered last
};
