#include "conversion_run_fixture.h"

// Runs whose output folder the user moves away while they write into it.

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
        if (c.PutInItsPlace == Nothing)
            EXPECT_FALSE(fs::exists(Dir + "/out")) << "the folder moved was made anew";
        else
            EXPECT_EQ(Listing(Dir + "/out"), "");
    }
}

} // namespace

} // namespace conversion_run_test
