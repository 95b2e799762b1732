#pragma once

#include <map>
#include <string>
#include <vector>

// The folders a run writes its outputs into, known by what they are rather than by their names. Where a
// share drops or a stick is pulled out, its mount point is an empty folder of the local disk again: an
// output made there would say Done and lie hidden under the share once it is mounted again. So a folder that
// stood when the run began is held from then on; one that did not is made, when a row first needs it, in the
// nearest folder above it that stood, held likewise, and is held from then on. A row's folder is the one
// held, or none: the run never makes anew a folder it held.
class TOutputFolders
{
public:
    TOutputFolders() = default;
    ~TOutputFolders();
    TOutputFolders(const TOutputFolders&) = delete;
    TOutputFolders& operator=(const TOutputFolders&) = delete;

    // Holds the output folder as it stands now, or where it does not stand yet, the nearest folder above it.
    void Hold(const std::string& folder);

    enum TResult
    {
        frReady,   // fd is the folder, held by this object
        frFailed,  // the folder held, or the one it is to be made in, is gone, or it cannot be opened
        frNotMade, // the folder cannot be made
    };
    // The output folder for a row, made first where it is still to be made; errorText says why not.
    TResult Get(const std::string& folder, int& fd, std::string& errorText);

    // Lets go of every folder held.
    void Clear();

private:
    struct THeld
    {
        std::string Path;                // the output folder, or the folder above it that it is made in
        int Fd = -1;                     // Path, open; -1 where nothing could be opened
        int Error = 0;                   // why not
        std::vector<std::string> ToMake; // the folders below Path still to be made, outermost first
    };

    static THeld HeldNow(const std::string& folder);
    // Path leads to the folder held still; else errorText says what became of it.
    static bool IsStillThere(const std::string& folder, const THeld& held, std::string& errorText);
    static TResult MakeRest(const std::string& folder, THeld& held, std::string& errorText);

    std::map<std::string, THeld> FFolders; // by the output folder's spelling
};
