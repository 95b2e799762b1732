#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_binder.h"
#include "engine/file_events.h"
#include "engine/test_media.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "scripted_file_dialogs.h"
#include "support/files.h"
#include "support/utf8.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The user's own files as the main window reads and writes them: the settings file, the last session's
// profile and the language files.

namespace {

namespace fs = std::filesystem;
using test_media::Capture;
using test_media::Quote;

double ProbeDuration(const std::string& file)
{
    return std::stod(Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quote(file)));
}

bool IsFifo(const std::string& name)
{
    struct stat info;
    return ::lstat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Lets anyone waiting to read the FIFOs go on once a deadline has passed, so that a test of a program that
// waits on one fails instead of hanging.
class FifoDeadline
{
public:
    explicit FifoDeadline(std::vector<std::string> fifos)
        : FWatch([this, fifos = std::move(fifos)] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              while (!FDone && std::chrono::steady_clock::now() < deadline)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              while (!FDone) {
                  FPassed = true;
                  for (const std::string& fifo : fifos)
                      if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                          ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {}
    ~FifoDeadline() { Stop(); }
    // True when the deadline passed.
    bool Stop()
    {
        FDone = true;
        if (FWatch.joinable())
            FWatch.join();
        return FPassed;
    }

private:
    std::atomic<bool> FDone{false};
    std::atomic<bool> FPassed{false};
    std::thread FWatch;
};

// A folder named in Latin-1 (as every accented folder is under an ISO-8859-1 desktop), where a clip is added
// with the window's own Add files: the close saves every setting, and the next start has the folder back,
// byte for byte, as the place of the file dialog.
TEST_F(MainWindow, AFolderNamedInAnotherEncodingIsSavedWithEveryOtherSetting)
{
    const std::string folder = Temp.MakeDir("caf\xE9");
    ASSERT_FALSE(IsValidUtf8(folder));
    const std::string clip = folder + "/a.mp4";
    fs::copy_file(test_media::TwoSecondClip(), clip);
    Start();
    TScriptedFileDialogs dialogs;
    dialogs.fileAnswers.push_back(TFileDialogAnswer{{clip}});
    Form->Actions.actAddFiles->Execute();
    Pump();
    ASSERT_EQ(Form->FileListView().RowCount(), 1);
    Form->SetBounds(30, 40, 700, 600);
    CloseAndFree();
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
    EXPECT_TRUE(IsValidUtf8(test_media::ReadAll(ProgramFile("quillconv.ini"))));

    Start();
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 600);
    EXPECT_EQ(Form->FileAdding().OpenDialog()->InitialDir(), folder);
}

// Additional parameters of 2,123 characters ending in "-t 1", and an output folder of nineteen 200-character
// names: after a restart both are whole, the conversion stops after 1 s and the output is where the folder
// says.
TEST_F(MainWindow, LongParametersAndOutputFolderComeBackWholeAndReachTheOutput)
{
    const std::string clip = test_media::Generated(
        "three_seconds.mp4", "-f lavfi -i testsrc2=size=160x120:rate=25:duration=3 -f lavfi -i "
                             "sine=frequency=440:duration=3 -c:v mpeg4 -c:a aac -shortest");
    ASSERT_NEAR(ProbeDuration(clip), 3.0, 0.1);
    const std::string parameters = "-metadata comment=" + std::string(2100, 'x') + " -t 1";
    ASSERT_EQ(parameters.size(), 2123u);
    std::string outDir = Temp.Path();
    for (char letter = 'a'; letter < 'a' + 19; ++letter)
        outDir += "/" + std::string(200, letter);
    ASSERT_GT(outDir.size(), 3819u);

    Start();
    EncoderSettings settings = Form->CurrentEncoderSettings();
    settings.Advanced.AdditionalParams = parameters;
    Form->SetCurrentEncoderSettings(settings);
    RunOptions options = ReadRunOptions(Form->Panels());
    options.OutDirIsInDir = false;
    options.OutDir = outDir;
    WriteRunOptions(Form->Panels(), options);
    CloseAndFree();
    ASSERT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();

    Start({clip});
    EXPECT_EQ(Form->CurrentEncoderSettings().Advanced.AdditionalParams, parameters);
    EXPECT_EQ(ReadRunOptions(Form->Panels()).OutDir, outDir);
    ASSERT_EQ(Form->FileListView().RowCount(), 1);
    Form->Actions.actConvert->Execute();
    Pump();
    const std::string output = outDir + "/three_seconds.avi";
    ASSERT_TRUE(fs::exists(output)) << "no output in the folder";
    EXPECT_NEAR(ProbeDuration(output), 1.0, 0.1);
    EXPECT_TRUE(Services.Boxes.empty()) << Services.Boxes.front();
}

// A language file whose "Please wait..." holds a picture tag naming a private file: a real run shows the
// text, and the file is never opened.
TEST_F(MainWindow, ATranslationIsShownAsTextAndOpensNoFile)
{
    const std::string privateFolder = Temp.MakeDir("private");
    const std::string photo = privateFolder + "/photo.png";
    fs::copy_file(fs::path(QM_SOURCE_DIR) / "resources/images/img_about.png", photo);
    const std::string pleaseWait = "<img src=\"file://" + photo + "\"> wait";
    fs::create_directories(ProgramFile("lang"));
    std::ofstream(ProgramFile("lang/Private.ini"))
        << "[INFO]\nLangName_InEnglish=Private\n[MAIN]\nPleaseWait=" << pleaseWait << "\n";
    std::ofstream(ProgramFile("quillconv.ini")) << "[MAIN]\nLanguageIni=Private.ini\n";
    const std::string clip = Temp / "clip.mp4";
    fs::copy_file(test_media::TwoSecondClip(), clip);
    Start({clip});
    ASSERT_EQ(AppStrings->Main.PleaseWait, pleaseWait);
    CreateSecondaryWindows(*Form);
    RunOptions options = ReadRunOptions(Form->Panels());
    options.OutDirIsInDir = false;
    options.OutDir = Temp.MakeDir("out");
    WriteRunOptions(Form->Panels(), options);

    FileEvents events(privateFolder);
    Form->Actions.actConvert->Execute();
    Pump();
    EXPECT_TRUE(fs::exists(Temp / "out/clip.avi"));
    EXPECT_EQ(events.Opened("photo.png"), 0);
}

// The settings file and the last session's profile made FIFOs: the start says so and goes on with the
// defaults, the close says that neither was written, and both stay what they were.
TEST_F(MainWindow, SettingsFilesThatAreNoRegularFilesAreSaidAndLeftAlone)
{
    const std::string settings = ProgramFile("quillconv.ini");
    const std::string lastSession = ProgramFile("profiles/__Last.ini");
    fs::create_directories(ProgramFile("profiles"));
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(lastSession.c_str(), 0600), 0);
    FifoDeadline deadline({settings, lastSession});
    Start();
    CloseAndFree();
    ASSERT_FALSE(deadline.Stop()) << "the program waited on a FIFO";

    ASSERT_EQ(Services.Boxes.size(), 4u);
    const std::string atStart = Services.Boxes[0] + "\n" + Services.Boxes[1];
    EXPECT_NE(atStart.find("quillconv.ini\" cannot be read: Not a regular file."), std::string::npos)
        << atStart;
    EXPECT_NE(atStart.find("__Last.ini\" cannot be read: Not a regular file."), std::string::npos) << atStart;
    EXPECT_NE(Services.Boxes[2].find("quillconv.ini\" could not be written"), std::string::npos)
        << Services.Boxes[2];
    EXPECT_NE(Services.Boxes[3].find("__Last.ini\" could not be written"), std::string::npos)
        << Services.Boxes[3];
    EXPECT_TRUE(IsFifo(settings));
    EXPECT_TRUE(IsFifo(lastSession));
}

// The language file the settings name made a FIFO: the start says so and shows the English texts.
TEST_F(MainWindow, ALanguageFileThatIsNoRegularFileIsSaid)
{
    fs::create_directories(ProgramFile("lang"));
    const std::string language = ProgramFile("lang/German.ini");
    ASSERT_EQ(::mkfifo(language.c_str(), 0600), 0);
    std::ofstream(ProgramFile("quillconv.ini")) << "[MAIN]\nLanguageIni=German.ini\n";
    FifoDeadline deadline({language});
    Start();
    ASSERT_FALSE(deadline.Stop()) << "the program waited on a FIFO";
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_NE(Services.Boxes[0].find("German.ini\" cannot be read: Not a regular file."), std::string::npos)
        << Services.Boxes[0];
    EXPECT_EQ(Form->Actions.actConvert->Caption(), "Convert checked files");
}

} // namespace
