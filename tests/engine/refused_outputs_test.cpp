#include "conversion_run_fixture.h"
#include "fat_image.h"
#include "system_call_refusal.h"
#include "usb_stick.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/syscall.h>

// Outputs that the file system of their folder refuses, where its own words are no help ("Operation not
// permitted", "No such file or directory" of a hidden file): the row and its record say why, in words the
// user can act on, and nothing of the output is left.

namespace conversion_run_test {

namespace {

// Every picture written as it is, large: 4096x2160 in 8-bit colour, 27 MB a picture, without sound.
constexpr const char* LargeRawPictures = "-c:v rawvideo -pix_fmt bgr24 -s 4096x2160 -sws_flags neighbor -an";

} // namespace

// The program may open no more files as it makes the output's file (each open of a file it makes with the
// mode of an output is refused so): the row says that, not that the folder takes no file, and leaves nothing.
TEST_F(ConversionRun, AnOutputTheProgramCanOpenNoFileForSaysSo)
{
    Input("in/clip.mkv", FourSecondClip());
    RunOnAThreadOfItsOwn([&] {
        ASSERT_TRUE(RefuseOnThisThread({{SYS_openat, 3, ~0u, 0666, EMFILE}}));
        Run();
    });
    EXPECT_EQ(Files.Statuses, std::vector<std::string>{"Error"});
    EXPECT_EQ(RecordText(Host), "Too many open files: the program could open no more files to make \"" + Dir +
                                    "/in/clip.avi\" (Too many open files)")
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(Dir + "/in"), "clip.mkv");
}

// A FAT file system refuses the output at its file size limit, and on a full disk.
TEST_F(ConversionRun, AWriteTheFatFileSystemRefusesSaysWhy)
{
    struct Case
    {
        int Megabytes; // the file system's
        const char* Status;
        const char* Headline;
    };
    const Case cases[] = {
        {2200, "Error - file too large for the disk", "File too large: the file system of"},
        {16, "Error - disk full", "Disk full: the disk of"},
    };
    Input("clip.mkv", FourSecondClip());
    Settings.Advanced.AdditionalParams = LargeRawPictures;
    Options.OutDirIsInDir = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Status);
        const std::string folder = Dir + "/" + std::to_string(c.Megabytes);
        fs::create_directories(folder);
        const TFatImage fat(folder, c.Megabytes);
        if (fat.Path().empty())
            GTEST_SKIP() << "this machine cannot mount a FAT file system: " << fat.Failure();
        Options.OutDir = fat.Path();
        Host = {};
        Run();
        EXPECT_EQ(Files.Statuses[0], c.Status);
        EXPECT_TRUE(LogHolds(Host, c.Headline + (" \"" + fat.Path() + "\"")))
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Listing(fat.Path()), "");
    }
}

// Names a USB stick's file system does not take, exFAT's and FAT's: the record names the output, not the
// hidden file that was to hold its name, and a name the stick takes converts beside them.
TEST_F(ConversionRun, ANameTheFileSystemDoesNotTakeIsNamed)
{
    const std::vector<std::string> refused = {"a:b?", "star*", "|<>", "\""};
    for (const std::string& name : refused)
        Input(name + ".mkv", test_media::TwoSecondClip());
    Input("taken.mkv", test_media::TwoSecondClip());
    Options.OutDirIsInDir = false;
    const auto expectNamed = [&](const std::string& stick) {
        Options.OutDir = stick;
        Host = {};
        Run();
        for (size_t row = 0; row < refused.size(); ++row) {
            EXPECT_EQ(Files.Statuses[row], "Error - name not allowed on the disk");
            EXPECT_TRUE(LogHolds(Host, "Name not allowed: the file system of \"" + stick +
                                           "\" does not take the name \"" + refused[row] + ".avi\""))
                << refused[row] << ::testing::PrintToString(Host.LogLines);
        }
        EXPECT_EQ(Files.Statuses.back(), "Done");
        EXPECT_EQ(Listing(stick), "taken.avi");
    };
    {
        SCOPED_TRACE("exFAT");
        const TUsbStick stick(Dir + "/exfat");
        if (stick.Path().empty())
            GTEST_SKIP() << "this machine cannot mount an exFAT file system: " << stick.Failure();
        expectNamed(stick.Path());
    }
    {
        SCOPED_TRACE("FAT");
        const TFatImage fat(Dir + "/fat", 32);
        if (fat.Path().empty())
            GTEST_SKIP() << "this machine cannot mount a FAT file system: " << fat.Failure();
        expectNamed(fat.Path());
    }
}

// An encoder that ends with 1 and says nothing of writing, where the disk refused it: full as it wrote, a
// device error on the file written, full before the output's file could be made. The record begins with
// the reason in the program's own words, never with a bare exit code, and nothing stands on the disk.
TEST_F(ConversionRun, ARefusalTheEncoderDoesNotNameGetsAReasonOfOurOwn)
{
    enum class TFailure
    {
        FullWhileWritten,
        DeviceError,
        FullBeforeMade
    };
    struct Case
    {
        const char* What;
        TFailure Failure;
        const char* Mount;
        const char* Status;
        const char* Headline;
    };
    const Case cases[] = {
        {"full while written", TFailure::FullWhileWritten, "size=64k", "Error - disk full",
         "Disk full: the disk of"},
        {"a device error", TFailure::DeviceError, "size=16m", "Error",
         "The disk is gone: the disk or share of"},
        {"full before the output is made", TFailure::FullBeforeMade, "size=64k,nr_inodes=1",
         "Error - disk full", "Disk full: the disk of"},
    };
    Input("a.mkv", test_media::TwoSecondClip());
    // Writes 256 KiB of zeros, or what the disk takes of them, and ends with 1 without a word.
    FakeEncoder("for last; do :; done; head -c 256k /dev/zero >\"$last\" 2>/dev/null; exit 1");
    const std::string disk = Dir + "/disk";
    fs::create_directories(disk);
    Options.OutDirIsInDir = false;
    Options.OutDir = disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, c.Mount) != 0)
            GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << std::strerror(errno);
        Host = {};
        fs::remove(EncoderLog());
        RunOnAThreadOfItsOwn([&] {
            // The program's byte written to find out why, as a failing device refuses it.
            if (c.Failure == TFailure::DeviceError) {
                ASSERT_TRUE(RefuseOnThisThread({{SYS_pwrite64, -1, 0, 0, EIO}})) << std::strerror(errno);
            }
            Run();
        });
        const std::string left = Listing(disk);
        ::umount2(disk.c_str(), MNT_DETACH);
        EXPECT_EQ(Files.Statuses[0], c.Status);
        EXPECT_EQ(RecordText(Host).rfind(c.Headline + (" \"" + disk + "\""), 0), 0u)
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(left, "");
        EXPECT_EQ(ReadAll(EncoderLog()).find(" -y ") != std::string::npos,
                  c.Failure != TFailure::FullBeforeMade);
    }
}

} // namespace conversion_run_test
