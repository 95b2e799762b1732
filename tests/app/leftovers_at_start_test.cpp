#include "app/main/links/program_start.h"
#include "engine/run/run_folder.h"
#include "engine/run/unfinished_output.h"
#include "gui_driver.h"
#include "main_window_fixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A run killed while it wrote clip.avi left its claim of the name, which holds nothing since, as a failing
// device leaves it: nothing tells it from a claim another program has just made. The start leaves it, and
// tells the user so in one message naming it; a later start does not tell again.
TEST_F(MainWindow, AStartTellsOnceOfALeftoverItCannotTellFromAnotherProgramsFile)
{
    ScopedEnvironment tmpdir("TMPDIR", Temp.MakeDir("tmp"));
    const std::string claim = Temp.MakeDir("out") + "/.clip.avi.unfinished";
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        TRunFolder folder;
        TUnfinishedOutput output;
        std::string error;
        if (folder.Get(error).empty() ||
            output.Claim(Temp.Path() + "/out/clip.avi") != TUnfinishedOutput::crClaimed)
            ::_exit(1);
        output.NoteIn(folder);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not killed";
    ASSERT_TRUE(std::filesystem::exists(claim));
    std::ofstream(claim, std::ios::trunc).close();

    Start();
    SweepRunLeftovers(*Form);
    Pump();
    EXPECT_EQ(Services.Boxes,
              std::vector<std::string>{"A conversion that was stopped may have left this file, "
                                       "but it could also be another program's, so it was not "
                                       "deleted:\n\n" +
                                       claim + "\n\nDelete it if no program is writing it."});
    EXPECT_TRUE(std::filesystem::exists(claim));
    SweepRunLeftovers(*Form);
    Pump();
    EXPECT_EQ(Services.Boxes.size(), 1u) << "told twice";
}
