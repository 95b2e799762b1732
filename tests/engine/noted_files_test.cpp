#include "engine/run/noted_files.h"
#include "engine/run/output_claim.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder or a fifo made under the name: its inode number, or 0.
ino_t MakeOfKind(const std::string& name, mode_t kind)
{
    const int made = kind == S_IFDIR ? ::mkdir(name.c_str(), 0700) : ::mkfifo(name.c_str(), 0600);
    struct stat status
    {
    };
    return made == 0 && ::lstat(name.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind
               ? status.st_ino
               : 0;
}

} // namespace

// A noted name that holds something other than a regular file now, a folder or a fifo, is no file a run
// made: the next start leaves it alone, and the note goes. Also where the note would take a regular file
// there for the one made: one of the same identity (an inode number given again), or of the same name on a
// file system that makes inode numbers anew at each mount, a claim of the same mark too.
TEST(NotedFiles, WhatIsNoRegularFileIsLeftAlone)
{
    struct Case
    {
        const char* Kind;
        mode_t Mode;
        bool IdentityKept;
        const char* Mark;
    };
    const Case cases[] = {
        {"a folder of the noted identity", S_IFDIR, true, ""},
        {"a fifo of the noted identity", S_IFIFO, true, ""},
        {"a folder on a stick, under a claim's name", S_IFDIR, false, "0123456789abcdef"},
        {"a fifo on a stick, under a claim's name", S_IFIFO, false, "0123456789abcdef"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string name = folder / ".clip.avi.unfinished";
        const ino_t inode = MakeOfKind(name, c.Mode);
        ASSERT_NE(inode, 0u);
        TNoteText note;
        // On a stick mounted again the name tells, whatever identity the file had.
        note.Identity = c.IdentityKept ? FileMark(AT_FDCWD, name.c_str(), AT_SYMLINK_NOFOLLOW) : "1 2 0.0";
        note.Owner = ::getuid();
        note.IdentityKept = c.IdentityKept;
        note.Mark = c.Mark;
        note.FileName = name;

        EXPECT_EQ(RemoveNotedFile(note), TNoted::Gone);
        struct stat status
        {
        };
        if (::lstat(name.c_str(), &status) != 0) {
            ADD_FAILURE() << "removed";
            continue;
        }
        EXPECT_EQ(status.st_ino, inode);
        EXPECT_EQ(status.st_mode & S_IFMT, c.Mode);
        std::filesystem::remove(name);
    }
}

// A claim on a file system that makes inode numbers anew at each mount is known by the mark it holds: one
// that holds another program's mark (that program claimed the name since) is left alone at the next start,
// and the note goes; the run's own goes.
TEST(NotedFiles, AClaimIsRemovedOnlyWhileItHoldsTheRunsMark)
{
    const std::string runsMark = "0123456789abcdef";
    ScratchFolder folder;
    for (const std::string& mark : {runsMark, std::string("fedcba9876543210")}) {
        SCOPED_TRACE(mark);
        const std::string claim = folder.Write(".clip.avi.unfinished", ClaimText(mark));
        TNoteText note;
        note.Identity = "1 2 0.0"; // as the stick was mounted then
        note.Owner = ::getuid();
        note.IdentityKept = false;
        note.Mark = runsMark;
        note.FileName = claim;

        EXPECT_EQ(RemoveNotedFile(note), TNoted::Gone);
        EXPECT_EQ(std::filesystem::exists(claim), mark != runsMark);
    }
}

// Two marks of files name one file by the inode number with the moment the file was made where the file
// system keeps that, else with the device: a file made under an inode number given again is another, and so
// is one of another disk where no moment is kept; a disk mounted again under another device number keeps its
// files.
TEST(NotedFiles, AFileIsToldByItsInodeNumberAndBirthOrDevice)
{
    struct Case
    {
        const char* Noted;
        const char* Now;
        bool Same;
    };
    const Case cases[] = {
        {"2049 131 1797247433.138544301", "2049 131 1797247433.138544301", true},
        {"2049 131 1797247433.138544301", "2065 131 1797247433.138544301", true},
        {"2049 131 1797247433.138544301", "2049 131 1797250000.000000001", false},
        {"2049 131 1797247433.138544301", "2049 132 1797247433.138544301", false},
        {"2049 131 0.0", "2049 131 0.0", true},
        {"2049 131 0.0", "2065 131 0.0", false},
        {"2049 131 0.0", "2049 132 0.0", false},
        {"2049 131", "2049 131", false}, // not a mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFileMark(c.Noted, c.Now), c.Same) << c.Noted << " / " << c.Now;
}
