#include "conversion_run_fixture.h"
#include "rclone_mount.h"

#include <memory>

// Runs whose outputs go to an rclone mount, as users mount a cloud store: it renames only by replacing and
// answers a hard link with an I/O error. With its cache of written files it takes outputs as a disk does;
// without one it shows the program nothing of what was written to a file until the file is closed.

namespace conversion_run_test {

namespace {

class ConversionRunOnRclone : public ConversionRun
{
protected:
    // Mounts Dir/served at Dir/rclone with the cache; false, with Mount->Failure() saying why, where the
    // machine cannot.
    bool MountWith(TRcloneCache cache)
    {
        Mount = std::make_unique<TRcloneMount>(Dir, cache);
        if (Mount->Path().empty())
            return false;
        Options.OutDirIsInDir = false;
        Options.OutDir = Mount->Path();
        return true;
    }
    void TearDown() override
    {
        Mount.reset();
        ConversionRun::TearDown();
    }

    std::unique_ptr<TRcloneMount> Mount;
};

} // namespace

// With the cache of written files, under "Rename file": an output whose name is new is Done, one whose name
// is taken then gets the next counter, and the saved script converts into the mount as the run does; every
// output is whole, and nothing of the program's stays beside them.
TEST_F(ConversionRunOnRclone, OutputsAreDoneThroughTheCacheOfWrittenFiles)
{
    if (!MountWith(TRcloneCache::Writes))
        GTEST_SKIP() << "this machine cannot mount a folder with rclone: " << Mount->Failure();
    Input("it's a good one.mkv", test_media::TwoSecondClip());
    for (const char* status : {"Done", "OK - Renamed"}) {
        Host = {};
        Run();
        EXPECT_EQ(Files.Statuses[0], status) << ::testing::PrintToString(Host.LogLines);
    }
    fs::create_directories(Mount->Path() + "/script");
    Options.OutDir = Mount->Path() + "/script";
    SaveScript();
    EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
    EXPECT_EQ(Listing(Mount->Path()), "it's a good one.avi it's a good one_001.avi script/");
    EXPECT_EQ(Listing(Mount->Path() + "/script"), "it's a good one.avi");
    for (const char* output :
         {"/it's a good one.avi", "/it's a good one_001.avi", "/script/it's a good one.avi"})
        EXPECT_EQ(Streams(Mount->Path() + output), "mpeg4,video,160,120\nmp3,audio\n") << output;
}

// Without a cache the mount shows the program an empty file while the encoder writes it, and, until it has
// taken the file in after its close, lets the program read nothing back: the row then fails saying so, and
// leaves nothing under the output's name. Where the mount has taken it in by the time the program looks (on a
// busy machine), the output is there to be checked, and is kept whole.
TEST_F(ConversionRunOnRclone, AMountThatShowsNothingOfWhatWasWrittenIsNamedAsSuch)
{
    if (!MountWith(TRcloneCache::Off))
        GTEST_SKIP() << "this machine cannot mount a folder with rclone: " << Mount->Failure();
    Input("clip.mkv", test_media::TwoSecondClip());
    Run();
    if (Files.Statuses[0] == "Done") {
        EXPECT_EQ(Listing(Mount->Path()), "clip.avi");
        EXPECT_EQ(Streams(Mount->Path() + "/clip.avi"), "mpeg4,video,160,120\nmp3,audio\n");
        return;
    }
    EXPECT_EQ(Files.Statuses[0].rfind("Error", 0), 0u) << Files.Statuses[0];
    EXPECT_EQ(RecordText(Host).rfind("Output not shown: the encoder wrote ", 0), 0u)
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_TRUE(LogHolds(Host, "kB into \"" + Mount->Path() + "/clip.avi\", but the share of \"" +
                                   Mount->Path() + "\" shows the program none of it"))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(Mount->Path()), "");
}

} // namespace conversion_run_test
