#pragma once

#include "engine/kit/held_folder.h"

#include <memory>
#include <string>
#include <vector>

// The run's private folder in the temporary folder (held_folder.h; its owner in its name:
// run_folder_owner.h). The encoder works in it, so that its two-pass log files land there, and writes each
// output through a name in it: a link to the file the program holds, which the encoder, started with that
// descriptor, opens as its own /proc/self/fd/<number>. It also holds notes of the files the run makes beside
// the outputs, so that the next start of the program removes them when this one was killed.
//
// While the run lives it holds the folder: a program starting meanwhile never sweeps it, though the run's
// process may live in another process namespace, where its owner tag names no process of the sweeper's.
class TRunFolder;
// The run folder held open for its notes: every note in the folder shares one descriptor, so that a run of
// many files holds no more open than a run of one.
struct TNotesFolder;

// A note in the run folder of a file the run made elsewhere (its name and identity): the next start of the
// program removes the file when the run is killed before the note goes. The note goes with this object.
class TFileNote
{
public:
    TFileNote() = default;
    TFileNote(TFileNote&& other) noexcept = default;
    TFileNote& operator=(TFileNote&& other) noexcept;
    TFileNote(const TFileNote&) = delete;
    TFileNote& operator=(const TFileNote&) = delete;
    ~TFileNote();

    // The file is removed or in the user's hands now: the note goes.
    void Forget();
    // The file could not be removed: the note stays, in a run folder that then stays too, for the next start
    // of the program to remove the file.
    void Keep();

private:
    friend class TRunFolder;
    std::shared_ptr<const TNotesFolder> FFolder; // the run folder the note is in
    std::string FName;
};

class TRunFolder
{
public:
    TRunFolder() = default;
    // Removes the folder.
    ~TRunFolder();
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;

    // The folder, made at the first call and made anew when it vanished (a cleaner of temporary files);
    // empty with errorText when it cannot be made.
    std::string Get(std::string& errorText);
    // The folder made last while it is there, as it was made; empty once it vanished. A second pass that
    // reads the first pass's logs takes this one, not a new one.
    std::string Current() const;

    // A name in the folder (fileName, or "output" with its extension where the folder takes no name that
    // long) that leads whoever opens it to their own descriptor fd. Empty with errorText when it cannot be
    // made.
    std::string LinkToDescriptor(int fd, const std::string& fileName, std::string& errorText);

    // Notes the file fileName, open as fd, with what tells it from a file put under its name later: its
    // identity, the moment it was made and its owner; and where the file system makes inode numbers anew at
    // each mount, what it keeps: the file's name (random where it is no claim) and mark, what a claim holds.
    // No note where the folder is not there.
    TFileNote Note(const std::string& fileName, int fd, const std::string& mark);

    // Deletes the files in the folder, then the folder, and lets go of its lock. Notes kept (TFileNote::Keep)
    // stay, and the folder with them.
    void Remove();

private:
    THeldFolder FFolder;                              // the folder made last
    std::shared_ptr<const TNotesFolder> FNotesFolder; // made at the first note in the folder
    int FNoteCount = 0;                               // notes made, which number the next
};

// Removes the run folders of this user that no running program holds (their program was killed, or the
// machine turned off during a run), with the files in them and the files they note; the folders of running
// programs, this one too, stay. A noted file that cannot be removed (its device not there, or failing) keeps
// its note and the folder, for a later start. Returns the noted files the user is to be told of, each once:
// files that stand where the program left one, but that nothing tells from another program's file.
std::vector<std::string> RemoveAbandonedRunFolders();
