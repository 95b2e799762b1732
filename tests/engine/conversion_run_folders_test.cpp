#include "conversion_run_fixture.h"
#include "open_file_limit.h"
#include "stick_or_share.h"
#include "support/scratch_folder.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

// Runs whose output folder the user moves away while they write into it, on the local disk and on a stick or
// share, and runs over more output folders than the process may hold open at once.

namespace conversion_run_test {

namespace {

enum TPutInItsPlace
{
    Folder,
    Link,
    Nothing
};

// The user renames the output folder (mv out out.old) as the encoder of the run's row fileNo shows its
// first progress, and puts a new folder, a link to linkTarget, or nothing under its name; moved tells when
// it has.
void MoveAwayDuringRow(FakeRunHost& host, const TConversionRun& run, int32_t fileNo,
                       const std::string& folder, TPutInItsPlace putInItsPlace, const std::string& linkTarget,
                       bool& moved)
{
    host.OnMessages = [&run, fileNo, folder, putInItsPlace, linkTarget, &moved] {
        if (moved || CurrentFileNo != fileNo)
            return;
        for (const std::string& line : run.EncoderOutput())
            if (!moved && line.find("frame=") != std::string::npos) {
                fs::rename(folder, folder + ".old");
                if (putInItsPlace == Link)
                    fs::create_directory_symlink(linkTarget, folder);
                else if (putInItsPlace == Folder)
                    fs::create_directory(folder);
                moved = true;
            }
    };
}

// A second of 64x48 pictures with a tone: the smallest clip a row converts.
std::string OneSecondClip()
{
    return test_media::Generated("a second of 64x48 with tone.mkv",
                                 "-f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i "
                                 "sine=frequency=440:duration=1 -t 1 -c:v mpeg4 -c:a mp2");
}

// The user renames the output folder while a row's encoder writes (mv out out.old), and puts a new folder,
// a link to another, or nothing under its name. The row being written fails rather than say Done of an output
// that is not where it was asked for, the later rows fail as their folder is gone, and nothing of the run's
// own (a claim, a partial output) is left in the folder moved, where no later start would look for it. An
// output named before the move went with its folder.
TEST_F(ConversionRun, AnOutputFolderMovedDuringARow)
{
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
        MoveAwayDuringRow(Host, run, c.MovedAtRow, Dir + "/out", c.PutInItsPlace, Dir + "/other", moved);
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

// The output folder on a stick or a share, whose file system gives a folder's inode number anew where
// nothing holds the folder.
class OutputFolderOnAStickOrShare : public ConversionRun, public ::testing::WithParamInterface<TPlace>
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Place = std::make_unique<TStickOrShare>(GetParam(), Dir);
        if (Place->Path().empty())
            GTEST_SKIP() << "this machine cannot mount " << PlaceName(GetParam()) << ": " << Place->Failure();
    }
    void TearDown() override
    {
        Place.reset();
        ConversionRun::TearDown();
    }

    std::unique_ptr<TStickOrShare> Place;
};

INSTANTIATE_TEST_SUITE_P(Places, OutputFolderOnAStickOrShare,
                         ::testing::Values(TPlace::FuseExFatStick, TPlace::SshfsShare),
                         [](const ::testing::TestParamInfo<TPlace>& info) { return PlaceName(info.param); });

// The same there: the user renames the output folder on the stick or share while the first row's encoder
// writes, and makes a new folder of that name. Neither that row nor the one after it takes the new folder
// for the one the run knows: both fail, and nothing is left in either folder.
TEST_P(OutputFolderOnAStickOrShare, AFolderPutInItsPlaceDuringARowIsNotTakenForIt)
{
    const std::string out = Place->Path() + "/out";
    fs::create_directories(out);
    Options.OutDirIsInDir = false;
    Options.OutDir = out;
    Input("in/a.mkv", FourSecondClip());
    Input("in/b.mkv", OneSecondClip());
    TConversionRun run(Host, Files, Settings, Options, Environment());
    bool moved = false;
    MoveAwayDuringRow(Host, run, 1, out, Folder, "", moved);
    Run(run);
    ASSERT_TRUE(moved) << "the row's encoder was never seen";
    EXPECT_EQ(Files.Statuses, (std::vector<std::string>{"Error", "Error"}));
    EXPECT_TRUE(LogHolds(Host, "\"" + out + "\" was moved or replaced while the output was written"))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_TRUE(LogHolds(Host, "\"" + out + "\" is gone: another folder stands under its name now"))
        << ::testing::PrintToString(Host.LogLines);
    EXPECT_EQ(Listing(out + ".old"), "");
    EXPECT_EQ(Listing(out), "");
}

// A batch of inputs each in a folder of its own, more folders than the process may open descriptors: the run
// holds no more folders at once than it can spare, and every row converts (or is skipped where its output
// stands already), whether the outputs go into the inputs' folders or into folders "out" beside them, which
// the run makes. The run leaves nothing in the temporary folder.
TEST_F(ConversionRun, ABatchOverMoreFoldersThanTheProcessMayOpenConverts)
{
    constexpr int FolderCount = 40;
    constexpr int Headroom = 32; // descriptors the process may open beyond those open as the test starts
    const std::string clip = OneSecondClip();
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

// The claims of the outputs in a folder and below it, by their paths there, Sorted.
std::string ClaimsUnder(const std::string& folder)
{
    std::vector<std::string> claims;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().ends_with(".unfinished"))
            claims.push_back(fs::relative(entry.path(), folder).string());
    return Sorted(claims);
}

// A batch over more output folders than the run holds at once: those of its first rows are held from the
// run's start, the others from their first row on. Looked at as each row that converts has claimed its
// output, the claims that stand are those of the folders whose rows go on: a folder's outputs keep their
// names claimed until its last row is over, and lose them then, where it was held only from its row too.
TEST_F(ConversionRun, AFoldersClaimsGoOnceItsLastRowIsOver)
{
    // The run holds the folders of no more than its first four rows from its start.
    constexpr int Headroom = 32;
    struct Row
    {
        const char* Folder;
        const char* ClaimsWhileItConverts; // nothing: its output stands, and the row is skipped
    };
    const Row rows[] = {
        {"a", nullptr},
        {"b", nullptr},
        {"c", nullptr},
        {"d", nullptr},
        {"e", "e/.5.avi.unfinished"},
        {"e", "e/.5.avi.unfinished e/.6.avi.unfinished"},
        {"f", "f/.7.avi.unfinished"},
    };
    const std::string clip = OneSecondClip();
    const std::string lib = Dir + "/lib";
    Options.OutputExists = oeSkip;
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        const std::string name = std::string(row.Folder) + "/" + std::to_string(Files.RowCount() + 1);
        Input("lib/" + name + ".mkv", clip);
        if (!row.ClaimsWhileItConverts)
            std::ofstream(lib + "/" + name + ".avi") << "kept";
        expected.push_back(row.ClaimsWhileItConverts ? "Done" : "Skipped");
    }
    TConversionRun run(Host, Files, Settings, Options, Environment());
    std::map<int32_t, std::string> seen; // by the row's number
    Host.OnMessages = [&] {
        const int32_t fileNo = CurrentFileNo; // an earlier run's until the first row starts
        if (fileNo < 1 || fileNo > static_cast<int32_t>(std::size(rows)) || seen.contains(fileNo))
            return;
        const Row& row = rows[fileNo - 1];
        if (fs::exists(lib + "/" + row.Folder + "/." + std::to_string(fileNo) + ".avi.unfinished"))
            seen[fileNo] = ClaimsUnder(lib);
    };
    {
        ScopedOpenFileLimit limit(Headroom);
        ASSERT_TRUE(limit.Lowered());
        Run(run);
    }
    EXPECT_EQ(Files.Statuses, expected) << ::testing::PrintToString(Host.LogLines);
    for (int32_t fileNo = 1; fileNo <= static_cast<int32_t>(std::size(rows)); ++fileNo)
        if (const char* claims = rows[fileNo - 1].ClaimsWhileItConverts) {
            EXPECT_EQ(seen[fileNo], claims) << "while row " << fileNo << " converts";
        }
    EXPECT_EQ(ClaimsUnder(lib), "");
}

// A batch of more rows than the process may open descriptors, into one folder: every output keeps its name
// claimed until the run ends, and none keeps a descriptor for it. Every row converts, the claims of all the
// rows before it stand as the last row converts, and the run holds no more descriptors on the folder then
// than as its second row converts. (Only those count: the analyses read ahead open and close their own
// meanwhile, as the machine lets them.)
TEST_F(ConversionRun, ABatchOfMoreRowsThanTheProcessMayOpenConverts)
{
    constexpr int Headroom = 24; // descriptors the process may open beyond those open as the test starts
    constexpr int RowCount = 60;
    const std::string clip = OneSecondClip();
    const std::string lib = Dir + "/lib";
    for (int row = 1; row <= RowCount; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, "lib/clip_%04d.mkv", row);
        Input(name, clip);
    }
    TConversionRun run(Host, Files, Settings, Options, Environment());
    std::map<int32_t, int> descriptors; // on the folder as each row converts, by its number
    std::string claimsAtTheLastRow;
    Host.OnMessages = [&] {
        const int32_t fileNo = CurrentFileNo; // an earlier run's until the first row starts
        char claim[32];
        std::snprintf(claim, sizeof claim, "/.clip_%04d.avi.unfinished", fileNo);
        if (fileNo < 1 || fileNo > RowCount || descriptors.contains(fileNo) || !fs::exists(lib + claim))
            return;
        descriptors[fileNo] = OpenDescriptorCountUnder(lib);
        if (fileNo == RowCount)
            claimsAtTheLastRow = ClaimsUnder(lib);
    };
    {
        ScopedOpenFileLimit limit(Headroom);
        ASSERT_TRUE(limit.Lowered());
        Run(run);
    }
    EXPECT_EQ(Files.Statuses, std::vector<std::string>(RowCount, "Done"))
        << ::testing::PrintToString(Host.LogLines);
    std::vector<std::string> claims;
    for (int row = 1; row <= RowCount; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, ".clip_%04d.avi.unfinished", row);
        claims.push_back(name);
    }
    EXPECT_EQ(claimsAtTheLastRow, Sorted(claims));
    ASSERT_TRUE(descriptors.contains(2) && descriptors.contains(RowCount));
    EXPECT_LE(descriptors[RowCount], descriptors[2]);
    EXPECT_EQ(ClaimsUnder(lib), "");
}

} // namespace

} // namespace conversion_run_test
