#include "app/main/links/program_start.h"
#include "engine/killed_run.h"
#include "gui_driver.h"
#include "main_window_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A run killed while it wrote clip.avi left its claim of the name, which holds nothing since, as a failing
// device leaves it: nothing tells it from a claim another program has just made. The start leaves it, and
// tells the user so in one message naming it; a later start does not tell again.
TEST_F(MainWindow, AStartTellsOnceOfALeftoverItCannotTellFromAnotherProgramsFile)
{
    ScopedEnvironment tmpdir("TMPDIR", Temp.MakeDir("tmp"));
    const std::string claim = Temp.MakeDir("out") + "/.clip.avi.unfinished";
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({Temp.Path() + "/out/clip.avi"}));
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

// The program's own start sweeps too, with its secondary windows yet to come: the claim a killed run left
// intact goes, and the emptied one is named in a message once the window shows.
TEST_F(MainWindow, TheProgramsStartSweepsWhatAKilledRunLeft)
{
    ScopedEnvironment tmpdir("TMPDIR", Temp.MakeDir("tmp"));
    const std::string out = Temp.MakeDir("out");
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({out + "/clip.avi", out + "/emptied.avi"}));
    const std::string intact = out + "/.clip.avi.unfinished";
    const std::string emptied = out + "/.emptied.avi.unfinished";
    ASSERT_TRUE(std::filesystem::exists(intact));
    ASSERT_TRUE(std::filesystem::exists(emptied));
    std::ofstream(emptied, std::ios::trunc).close();

    CreateAsTheProgramDoes();
    Form->Show();
    Pump();
    EXPECT_FALSE(std::filesystem::exists(intact));
    EXPECT_TRUE(std::filesystem::exists(emptied));
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_NE(Services.Boxes[0].find(emptied), std::string::npos) << Services.Boxes[0];
}
