#include "engine/run/run_folder.h"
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
