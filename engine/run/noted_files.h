#pragma once

#include "engine/run/mount_places.h"

#include <optional>
#include <string>
#include <sys/types.h>

// The notes a run keeps in its run folder (run_folder.h) of the files it makes beside its outputs, and what a
// later start of the program does with the files they note.

// What tells a file from another put under its name later, where an inode number may come again: the device,
// the inode and the moment the file was made (0 where the file system does not keep it). Empty where it
// cannot be read.
std::string FileMark(int folderFd, const char* name, int flags);
// Two FileMarks name one file: where the moment it was made is known, that and its inode tell it, whatever
// device number the file system is given at this mount (a stick plugged in again); else all three.
bool SameFileMark(const std::string& a, const std::string& b);

// A note: the noted file's FileMark; "<owner> <inode numbers kept: 1 or 0> <a claim's mark, or -> <the file's
// place: its file system's type and source and its path there, as PlaceWord writes them>"; and its name. A
// note of an older program has the first and the last line only, or no place.
struct TNoteText
{
    std::string Identity;
    uid_t Owner = 0;
    bool IdentityKept = true;
    std::string Mark; // what a claim holds; empty for another file
    std::optional<TFileSystemPlace> Place;
    std::string FileName;
};
std::string NoteText(const TNoteText& note);
std::optional<TNoteText> ReadNoteText(const std::string& text);

// What became of a noted file at a start of the program.
enum class TNoted
{
    Gone,   // removed now, or known to be no longer under its name: the note goes
    Stays,  // it could not be removed or looked at, or its file system is not there: the note stays
    Unclear // a file stands there that nothing tells from another program's: the note stays
};

// Removes the noted file when it is the very file the run made: a regular file of the owner noted that bears
// the identity noted; where the file system makes inode numbers anew at each mount, a regular file under the
// noted name, and for a claim, one that holds the claim's mark and that no running program holds. Whatever
// else stands under the name now is left alone. The file is looked for where its file system is mounted now:
// at its name, and where a stick or share was mounted at another folder, there.
TNoted RemoveNotedFile(const TNoteText& note);
