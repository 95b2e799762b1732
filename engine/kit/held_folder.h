#pragma once

#include <functional>
#include <string>
#include <string_view>

// A private folder of the program in the temporary folder: made under a name nobody can take before us (mode
// 0700), and held while it lives by a lock on the file ".lock" in it. A program starting meanwhile never
// sweeps a folder that is held, whichever process namespace its maker lives in; a folder whose lock is free
// was left by a program that ended without removing it (killed, or the machine turned off).
class THeldFolder
{
public:
    THeldFolder() = default;
    // Lets go of the folder, leaving it where it is.
    ~THeldFolder();
    THeldFolder(const THeldFolder&) = delete;
    THeldFolder& operator=(const THeldFolder&) = delete;

    // Makes the folder through make (which makes a new folder, as mkdtemp does, and gives its path, or
    // nothing with errorText) and holds it; one that a sweeping program took before we held it is made anew.
    // False with errorText when none could be held. A folder held before is let go of first.
    bool Make(const std::function<std::string(std::string& errorText)>& make, std::string& errorText);
    // The folder made is still linked under its path, and its lock file in it.
    bool IsThere() const;
    const std::string& Path() const { return FPath; }
    // The folder, open; -1 while none is held.
    int Fd() const { return FFolderFd; }

    // Deletes the files in the folder but those keep keeps, then the folder where none is kept, and lets go
    // of it. Only while the folder is there: nothing outside it is ever touched.
    void Remove(const std::function<bool(const std::string& name)>& keep = {});
    // Lets go of the folder, leaving it where it is.
    void Release();

private:
    std::string FPath;  // the folder as it was made
    int FFolderFd = -1; // the folder, open
    int FLockFd = -1;   // the lock file in it, locked
};

// Makes a new folder in the temporary folder, named by pattern with its "XXXXXX" end made unique (mode 0700):
// its path, or nothing with errorText.
std::string MakeTempFolder(const std::string& pattern, std::string& errorText);

// Calls action with the name of every entry of the folder but "." and "..".
void ForEachEntry(int folderFd, const std::function<void(const std::string& name)>& action);

// Deletes the files of a folder but those keep keeps, without following links or entering sub-folders.
void RemoveFilesIn(int folderFd, const std::function<bool(const std::string& name)>& keep);

// Removes the folders in the temporary folder whose names start with prefix, this user's own, that no running
// program holds and whose program ended as far as ended(name) tells (a name that says nothing of its program:
// true): empty(folderFd) deletes what is in one, and the folder goes where nothing is left in it. Never a
// folder reached through a link, never another user's.
void RemoveAbandonedFolders(std::string_view prefix,
                            const std::function<bool(const std::string& name)>& ended,
                            const std::function<void(int folderFd)>& empty);
