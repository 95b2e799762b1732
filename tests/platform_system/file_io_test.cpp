#include "platform/system/file_io.h"
#include "support/scratch_folder.h"
#include "system_call_hooks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Once the call returns, the new contents and the new name are both on the disk: the temporary file is
// synced before the rename, and the folder after it.
TEST(ReplaceFileContents, SyncsTheFileAndThenItsFolder)
{
    ScratchFolder folder;
    const std::string name = folder.Write("a.txt", "old");
    struct stat folderInfo;
    ASSERT_EQ(::stat(folder.Path().c_str(), &folderInfo), 0);
    std::vector<std::string> synced; // what was synced, and what the name held at that moment
    system_call_hooks::BeforeFsync = [&](int fd) {
        struct stat info;
        ASSERT_EQ(::fstat(fd, &info), 0);
        const bool isFolder = S_ISDIR(info.st_mode) && info.st_ino == folderInfo.st_ino;
        synced.push_back((isFolder ? "folder, " : "file, ") + FileBytes(name));
    };
    ReplaceFileContents(name, "new");
    system_call_hooks::BeforeFsync = nullptr;
    EXPECT_EQ(synced, (std::vector<std::string>{"file, old", "folder, new"}));
    EXPECT_EQ(FileBytes(name), "new");
}

// A FIFO, a folder or a file larger than the caller takes is refused before anything is read; a FIFO is
// never waited on.
TEST(ReadFileBytes, ReadsOnlyRegularFilesWithinTheirBound)
{
    ScratchFolder folder;
    const std::string fifo = folder / "settings.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string tenBytes = folder.Write("ten.ini", "0123456789");
    const struct
    {
        const char* Name;
        std::string File;
        size_t Bound;
        int Result;
        const char* Bytes;
    } cases[] = {
        {"a FIFO", fifo, MaxReadFileBytes, NotARegularFile, ""},
        {"a folder", folder.Path(), MaxReadFileBytes, NotARegularFile, ""},
        {"a missing file", folder / "none.ini", MaxReadFileBytes, ENOENT, ""},
        {"a file at its bound", tenBytes, 10, 0, "0123456789"},
        {"a file beyond its bound", tenBytes, 9, EFBIG, ""},
        // A file of the kernel's that states no size.
        {"a file longer than it says", "/proc/self/maps", 16, EFBIG, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string bytes = "old";
        auto reading = std::async(std::launch::async, [&] { return ReadFileBytes(c.File, bytes, c.Bound); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer lets a reader waiting on the FIFO go on, so that the test fails instead of hanging.
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            reading.wait();
            ADD_FAILURE() << "the reading waited";
            continue;
        }
        EXPECT_EQ(reading.get(), c.Result);
        EXPECT_EQ(bytes, c.Bytes);
    }
    EXPECT_EQ(ReadFailureText(NotARegularFile), "Not a regular file");
}

// A name that is a symbolic link stays one, and the file it points to gets the contents, whether that file
// exists yet or not, through any number of links, absolute or relative.
TEST(ReplaceFileContents, WritesWhereALinkPoints)
{
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // name, where it points
        const char* Target;
        bool TargetExists;
    } cases[] = {
        {"a live link", {{"a.ini", "dotfiles/a.ini"}}, "dotfiles/a.ini", true},
        {"a link to a missing file", {{"a.ini", "dotfiles/a.ini"}}, "dotfiles/a.ini", false},
        {"an absolute link to a missing file",
         {{"a.ini", "<folder>/dotfiles/a.ini"}},
         "dotfiles/a.ini",
         false},
        {"a link to a link to a missing file",
         {{"a.ini", "dotfiles/b.ini"}, {"dotfiles/b.ini", "../kept/c.ini"}},
         "kept/c.ini",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchFolder folder;
        folder.MakeDir("dotfiles");
        folder.MakeDir("kept");
        if (c.TargetExists)
            folder.Write(c.Target, "old");
        for (auto [name, pointsTo] : c.Links) {
            if (pointsTo.starts_with("<folder>"))
                pointsTo = folder.Path() + pointsTo.substr(8);
            std::filesystem::create_symlink(pointsTo, folder / name);
        }
        ReplaceFileContents(folder / "a.ini", "new");
        for (const auto& link : c.Links)
            EXPECT_TRUE(std::filesystem::is_symlink(folder / link.first)) << link.first;
        EXPECT_EQ(FileBytes(folder / c.Target), "new");
    }
}

// Links that go round in a circle are no target: the name itself gets the contents, and the link it pointed
// to stays. Written in a process of its own, so that following them for ever fails at a deadline.
TEST(ReplaceFileContents, ACircleOfLinksIsReplacedByItsName)
{
    ScratchFolder folder;
    folder.Link("b.ini", "a.ini");
    folder.Link("a.ini", "b.ini");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        try {
            ReplaceFileContents(folder / "a.ini", "new");
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(writer, SIGKILL);
            ::waitpid(writer, &status, 0);
            FAIL() << "the links were still being followed at the deadline";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed";
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "a.ini"));
    EXPECT_EQ(FileBytes(folder / "a.ini"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "b.ini"));
}

} // namespace
