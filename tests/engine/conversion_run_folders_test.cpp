#include "conversion_run_fixture.h"
#include "open_file_limit.h"
#include "support/scratch_folder.h"

#include <cstdio>

// Runs whose output folder the user moves away while they write into it, and runs over more output folders
// than the process may hold open at once.

namespace conversion_run_test {

namespace {

// The user renames the output folder while a row's encoder writes (mv out out.old), and puts a new folder,
// a link to another, or nothing under its name. The row being written fails rather than say Done of an output
// that is not where it was asked for, the later rows fail as their folder is gone, and nothing of the run's
// own (a claim, a partial output) is left in the folder moved, where no later start would look for it. An
// output named before the move went with its folder.
TEST_F(ConversionRun, AnOutputFolderMovedDuringARow)
{
    enum TPutInItsPlace
    {
        Folder,
        Link,
        Nothing
    };
    struct Case
    {
        const char* What;
        int32_t MovedAtRow;
        TPutInItsPlace PutInItsPlace;
        const char* LeftInTheFolderMoved;
    };
    const Case cases[] = {
        {"a new folder in its place during the first row", 1, Folder, ""},
        {"a link in its place during the first row", 1, Link, ""},
        {"nothing in its place during the first row", 1, Nothing, ""},
        {"a new folder in its place during the second row", 2, Folder, "a.avi"},
    };
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(Dir + "/out.old");
        for (const char* folder : {"/in", "/out", "/other"}) {
            fs::remove_all(Dir + folder);
            fs::create_directories(Dir + folder);
        }
        Files = {};
        Host = {};
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"})
            Input(std::string("in/") + name, FourSecondClip());
        TConversionRun run(Host, Files, Settings, Options, Environment());
        bool moved = false;
        Host.OnMessages = [&] {
            if (moved || CurrentFileNo != c.MovedAtRow)
                return;
            for (const std::string& line : run.EncoderOutput())
                if (!moved && line.find("frame=") != std::string::npos) {
                    fs::rename(Dir + "/out", Dir + "/out.old");
                    if (c.PutInItsPlace == Link)
                        fs::create_directory_symlink(Dir + "/other", Dir + "/out");
                    else if (c.PutInItsPlace == Folder)
                        fs::create_directory(Dir + "/out");
                    moved = true;
                }
        };
        Run(run);
        ASSERT_TRUE(moved) << "the row's encoder was never seen";
        ASSERT_EQ(Files.Statuses.size(), 3u);
        for (size_t row = 0; row < 3; ++row)
            EXPECT_EQ(Files.Statuses[row], static_cast<int32_t>(row) + 1 < c.MovedAtRow ? "Done" : "Error")
                << row;
        EXPECT_TRUE(LogHolds(Host, "\"" + Dir + "/out\" was moved or replaced while the output was written"))
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Listing(Dir + "/out.old"), c.LeftInTheFolderMoved);
        if (c.PutInItsPlace == Nothing) {
            EXPECT_FALSE(fs::exists(Dir + "/out")) << "the folder moved was made anew";
        } else {
            EXPECT_EQ(Listing(Dir + "/out"), "");
        }
    }
}

// A batch of inputs each in a folder of its own, more folders than the process may open descriptors: the run
// holds no more folders at once than it can spare, and every row converts (or is skipped where its output
// stands already), whether the outputs go into the inputs' folders or into folders "out" beside them, which
// the run makes. The run leaves nothing in the temporary folder.
TEST_F(ConversionRun, ABatchOverMoreFoldersThanTheProcessMayOpenConverts)
{
    constexpr int FolderCount = 40;
    constexpr int Headroom = 32; // descriptors the process may open beyond those open as the test starts
    const std::string clip = test_media::Generated("a second of 64x48 with tone.mkv",
                                                   "-f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i "
                                                   "sine=frequency=440:duration=1 -t 1 -c:v mpeg4 -c:a mp2");
    const std::string temp = Dir + "/tmp";
    fs::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp);
    Options.OutputExists = oeSkip;
    for (const char* outDir : {"", "out"}) {
        SCOPED_TRACE(*outDir ? "into a folder beside each input, to be made" : "into each input's folder");
        Options.OutDirIsInDir = !*outDir;
        Options.OutDir = outDir;
        fs::remove_all(Dir + "/lib");
        Files = {};
        Host = {};
        std::vector<std::string> expected;
        for (int folder = 1; folder <= FolderCount; ++folder) {
            char name[32];
            std::snprintf(name, sizeof name, "lib/d%04d/v%04d", folder, folder);
            const std::string input = Input(std::string(name) + ".mkv", clip);
            const std::string outputFolder = fs::path(input).parent_path().string() + (*outDir ? "/out" : "");
            // A handful convert; the others' outputs stand.
            const bool converts = folder == 1 || folder == FolderCount / 2 || folder == FolderCount;
            if (!converts) {
                fs::create_directories(outputFolder);
                std::ofstream(outputFolder + "/" + fs::path(name).filename().string() + ".avi") << "kept";
            }
            expected.push_back(converts ? "Done" : "Skipped");
        }
        {
            ScopedOpenFileLimit limit(Headroom);
            ASSERT_TRUE(limit.Lowered());
            Run();
        }
        EXPECT_EQ(Files.Statuses, expected) << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Streams(Dir + "/lib/d0020/" + (*outDir ? "out/" : "") + "v0020.avi"),
                  "mpeg4,video,64,48\nmp3,audio\n");
        EXPECT_EQ(Listing(temp), "");
    }
}
} // namespace

} // namespace conversion_run_test
