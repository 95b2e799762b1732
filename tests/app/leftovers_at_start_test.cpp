#include "app/main/links/program_start.h"
#include "engine/killed_run.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The names of the program's windows but the main window, each as often as it is made, in order.
std::vector<std::string> SecondaryWindowsMade()
{
    std::vector<std::string> names;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (const std::string name = Screen->Forms(i)->Name(); name.starts_with("Form") && name != "FormMain")
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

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

// The program's own start sweeps too, before its window shows and with its secondary windows yet to come:
// the claim a killed run left intact goes, and so does the folder of the link through which a killed analysis
// read a file whose name is not UTF-8; the emptied claim is named in a message once the window shows. Once it
// has painted, each secondary window is there, and nothing else is said.
TEST_F(MainWindow, TheProgramsStartSweepsWhatAKilledRunLeft)
{
    const std::string rip = test_media::XvidRip();
    const std::string temp = Temp.MakeDir("tmp");
    ScopedEnvironment tmpdir("TMPDIR", temp);
    const std::string out = Temp.MakeDir("out");
    ASSERT_TRUE(LeaveWhatAKilledRunLeaves({out + "/clip.avi", out + "/emptied.avi"}));
    const std::string intact = out + "/.clip.avi.unfinished";
    const std::string emptied = out + "/.emptied.avi.unfinished";
    ASSERT_TRUE(std::filesystem::exists(intact));
    ASSERT_TRUE(std::filesystem::exists(emptied));
    std::ofstream(emptied, std::ios::trunc).close();
    const std::string latin1 = out + "/caf\xE9.avi";
    std::filesystem::copy_file(rip, latin1);
    ASSERT_TRUE(LeaveWhatAKilledAnalysisLeaves(latin1));
    const auto nameFolders = [&temp] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp))
            count += entry.path().filename().string().starts_with("quillmark-name-");
        return count;
    };
    ASSERT_EQ(nameFolders(), 1) << "the killed analysis left the folder of its link";

    CreateAsTheProgramDoes();
    EXPECT_FALSE(std::filesystem::exists(intact)) << "swept once the window showed";
    EXPECT_EQ(nameFolders(), 0);
    EXPECT_EQ(SecondaryWindowsMade(), std::vector<std::string>{}) << "made before the window showed";
    Form->Show();
    Pump();
    EXPECT_TRUE(std::filesystem::exists(emptied));
    EXPECT_EQ(SecondaryWindowsMade(),
              (std::vector<std::string>{"FormAbout", "FormCheckUpdate", "FormCmdLine", "FormErrors",
                                        "FormFileInfo", "FormOptions", "FormProgress", "FormToolsInfo"}));
    ASSERT_EQ(Services.Boxes.size(), 1u) << ::testing::PrintToString(Services.Boxes);
    EXPECT_NE(Services.Boxes[0].find(emptied), std::string::npos) << Services.Boxes[0];
}
