/*
 * Checks small helpers at their limits: texts for volume and time, the choice of input files, the
 * order of profiles, the thread count, and names for files and folders. The last two tests work on
 * the real file system, each inside a scratch folder of its own.
 */
#include "engine/kit/engine_utils.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

TEST(EngineUtils, VolumeAndDurationTexts)
{
    EXPECT_EQ(VolumeToStr(100), "1.00");
    EXPECT_EQ(VolumeToStr(150), "1.50");
    EXPECT_EQ(VolumeToStr(75), "0.75");
    EXPECT_EQ(VolumeToStr(1), "0.01");
    EXPECT_EQ(VolumeToStr(300), "3.00");

    EXPECT_EQ(MsToTimeStrWithMs(0), "00:00:00.000");
    EXPECT_EQ(MsToTimeStrWithMs(-5), "00:00:00.000");
    // 3723004 ms is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 4 ms. Negative times show as
    // zero, and hours run past 99 instead of wrapping.
    EXPECT_EQ(MsToTimeStrWithMs(3723004), "01:02:03.004");
    EXPECT_EQ(MsToTimeStrWithMs(360000000), "100:00:00.000");
}

TEST(EngineUtils, SupportedInputFilesByExtension)
{
    for (const char* name : {"/v/a.mkv", "/v/a.MkV", "b.DVR-MS", "c.true-hd", "/dir.avi/film.webm"})
        EXPECT_TRUE(IsSupportedInputFile(name)) << name;
    // Only the ending of the last path component counts, so a folder named like a video doesn't
    // qualify.
    for (const char* name : {"/v/a.txt", "/v/mkv", "/dir.mkv/film", "/v/a.mkv.part", "/v/a."})
        EXPECT_FALSE(IsSupportedInputFile(name)) << name;
}

TEST(EngineUtils, ProfilesSortBySortIndex)
{
    std::vector<TProfileInfo> profiles;
    SortProfileInfos(profiles); // nothing to sort
    for (double index : {3.0, -1.0, double(NAN), 1.5, 3.0})
        profiles.push_back({"p" + std::to_string(profiles.size()), "", index, "", 0, 0});
    SortProfileInfos(profiles);
    std::vector<std::string> order;
    for (const TProfileInfo& profile : profiles)
        order.push_back(profile.ShortFileName);
    // Equal indexes keep their order (p0 before p4, both 3.0), and NaN, which compares false with
    // every number, goes last (p2).
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "p3", "p0", "p4", "p2"}));
}

TEST(EngineUtils, DefaultThreadCountIsTheProcessorCountWithinLimits)
{
    const struct
    {
        unsigned reported;
        // An unknown count (0) gives 2 threads; counts up to 32 are taken as they are, and from 33
        // on the result drops to 4.
        int32_t threads;
    } cases[] = {{0, 2}, {1, 1}, {6, 6}, {32, 32}, {33, 4}, {256, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(DefaultThreadCountFor(c.reported), c.threads) << c.reported;
    // The count is that of the processors online.
    EXPECT_EQ(GetDefaultThreadCount(),
              DefaultThreadCountFor(static_cast<unsigned>(::sysconf(_SC_NPROCESSORS_ONLN))));
}

TEST(EngineUtils, UniqueFileNames)
{
    ScratchFolder folder;
    const std::string name = folder / "a.avi";
    EXPECT_EQ(GetUniqueFileName(name, "_", 3), name);
    folder.Write("a.avi");
    EXPECT_EQ(GetUniqueFileName(name, "_", 3), folder / "a_001.avi");
    folder.Write("a_001.avi");
    folder.MakeDir("a_002.avi");                  // a folder takes the name too
    folder.Link(folder / "nowhere", "a_003.avi"); // and so does a dangling link
    EXPECT_EQ(GetUniqueFileName(name, "_", 3), folder / "a_004.avi");
    folder.Write("b");
    // The last argument is the least number of digits; a name without an extension gets the number
    // at its end.
    EXPECT_EQ(GetUniqueFileName(folder / "b", " - ", 1), folder / "b - 1");
}

TEST(EngineUtils, RunFolderIsCreatedPrivate)
{
    ScratchFolder temp;
    // The trailing slash must not be doubled in the folder's path, which the prefix check below
    // would catch.
    ScopedEnvironment tmpdir("TMPDIR", temp.Path() + "/");
    std::string error;
    const std::string first = GetRunTempDir(error);
    const std::string second = GetRunTempDir(error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(temp.Path() + "/Zantrove_Quillconv_", 0), 0u) << first;
    struct stat info
    {
    };
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ScopedEnvironment missing("TMPDIR", temp.Path() + "/does/not/exist");
    // Emptied so that the text checked below can only come from the failing call.
    error.clear();
    EXPECT_EQ(GetRunTempDir(error), "");
    EXPECT_NE(error.find("does/not/exist"), std::string::npos) << error;
}
