#include "ini_contents.h"
#include "long_media.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <csignal>
#include <filesystem>
#include <utility>

// The system asks the program to end (a logout, a shutdown, kill): it closes as Alt+F4 closes it, without a
// question, keeps what closing keeps and ends with status 0.

namespace {

class ClosingForASignal : public ProgramOnDesktop
{
protected:
    void Signal(int signal) { ASSERT_EQ(::kill(Program->Pid(), signal), 0); }
    // Whether the program ends; the wait's limit only keeps one that does not from holding the suite up.
    bool Ends()
    {
        return WaitUntil([this] { return !Program->Running(); });
    }
    // Every section of both settings files there, and none torn.
    void ExpectSettingsWhole()
    {
        const IniContents settings = ReadIniContents(Copy.SettingsFile());
        const IniContents lastSession = ReadIniContents(Copy.LastSessionFile());
        EXPECT_TRUE(settings.contains("MAIN")) << Copy.SettingsFile();
        for (const char* section : {"MAIN", "AVI", "MPG", "AUDIO", "ADVANCED"})
            EXPECT_TRUE(lastSession.contains(section))
                << section << " is missing in " << Copy.LastSessionFile();
        for (const IniContents* contents : {&settings, &lastSession})
            for (const auto& [section, values] : *contents)
                EXPECT_FALSE(values.contains("!malformed")) << section << ": " << values.at("!malformed");
    }
};

} // namespace

// Moved by the user, then ended by SIGTERM: the window's new place is in the settings file.
TEST_F(ClosingForASignal, SigtermWhileIdleKeepsTheWindowsNewPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const WindowPlace started = Display->PlaceOf(MainWindow);
    ASSERT_TRUE(Display->Move(MainWindow, -40, 30));
    ASSERT_TRUE(WaitUntil([&] { return Display->PlaceOf(MainWindow) != started; }));
    const WindowPlace moved = Display->PlaceOf(MainWindow);

    Signal(SIGTERM);
    ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
    EXPECT_EQ(Program->HowItEnded(), "exit status 0");
    ExpectSettingsWhole();
    const IniContents settings = ReadIniContents(Copy.SettingsFile());
    ASSERT_TRUE(settings.contains("MAIN"));
    EXPECT_EQ(settings.at("MAIN").at("Left"), std::to_string(moved.Left));
    EXPECT_EQ(settings.at("MAIN").at("Top"), std::to_string(moved.Top));
}

// SIGTERM while a file converts: the encoder is stopped, its unfinished output is removed, the settings are
// written whole, and no question holds the program up.
TEST_F(ClosingForASignal, SigtermDuringARunStopsTheEncoderAndLeavesNoOutput)
{
    const std::string input = PlaceMedia(LongConversionInput(), "long.mp4");
    ASSERT_NO_FATAL_FAILURE(StartProgram({input}));
    ASSERT_NO_FATAL_FAILURE(StartConversion());
    const std::vector<pid_t> encoders = EncoderProcesses();
    ASSERT_FALSE(encoders.empty());

    Signal(SIGTERM);
    ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
    EXPECT_EQ(Program->HowItEnded(), "exit status 0");
    for (const pid_t encoder : encoders)
        EXPECT_EQ(ProcessName(encoder), "") << "the encoder " << encoder << " is still running";
    EXPECT_FALSE(std::filesystem::exists(Copy.MediaFolder() + "/long.avi"));
    EXPECT_FALSE(std::filesystem::exists(Copy.MediaFolder() + "/.long.avi.unfinished"));
    ExpectSettingsWhole();
}

// A second signal while the program closes for the first ends it at once, by that signal.
TEST_F(ClosingForASignal, ASecondSignalEndsTheProgramAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Two different signals, so that the second is not merged into the first while both are pending.
    Signal(SIGTERM);
    Signal(SIGINT);
    ASSERT_TRUE(Ends()) << "Still running; windows:\n" << DescribeWindows();
    EXPECT_TRUE(Program->HowItEnded().starts_with("signal ")) << Program->HowItEnded();
}
