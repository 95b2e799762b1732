#include "engine/run/run_folder.h"
#include "open_file_limit.h"
#include "support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The run folder moved away, and another folder of the same file system put under its name: the run does not
// take that folder for its own. It makes a folder of its own anew, and what stands under the old name stays.
TEST(RunFolder, AnotherFolderUnderItsNameIsNotTakenForIt)
{
    namespace fs = std::filesystem;
    ScratchFolder temp;
    ScopedEnvironment tmpdir("TMPDIR", temp.Path());
    std::string error;
    std::string made;
    {
        TRunFolder folder;
        made = folder.Get(error);
        ASSERT_FALSE(made.empty()) << error;
        fs::rename(made, made + " moved");
        fs::create_directory(made);
        EXPECT_EQ(folder.Current(), "");
        const std::string again = folder.Get(error);
        EXPECT_FALSE(again.empty()) << error;
        EXPECT_NE(again, made);
    }
    EXPECT_TRUE(fs::is_directory(made)) << "the folder put under the name was removed";
}

// A process that may open no more descriptors (none, or one: the folder but not its lock file) gets no run
// folder, is told why, and leaves none made in the temporary folder.
TEST(RunFolder, OneThatCannotBeHeldSaysWhyAndLeavesNothing)
{
    namespace fs = std::filesystem;
    ScratchFolder temp;
    ScopedEnvironment tmpdir("TMPDIR", temp.Path());
    for (const int headroom : {0, 1}) {
        SCOPED_TRACE(headroom);
        std::string error;
        std::string made;
        {
            TRunFolder folder;
            ScopedOpenFileLimit limit(headroom);
            ASSERT_TRUE(limit.Lowered());
            made = folder.Get(error);
        }
        EXPECT_EQ(made, "");
        EXPECT_NE(error.find("Too many open files"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_empty(temp.Path()));
    }
}
