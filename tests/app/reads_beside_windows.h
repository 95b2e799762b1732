#pragma once

#include "app/file_info/form_file_info.h"
#include "app/main/settings/settings_panels.h"
#include "app/text_windows/form_cmd_line.h"
#include "engine/test_media.h"
#include "engine/tools/console_runner.h"
#include "gui_driver.h"
#include "manual_clock.h"

#include <chrono>
#include <functional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// Waits until a window has shown what it reads beside the windows' thread (reading answers false), for a
// minute at most; whether it has. The window asks after the read at its timer's ticks: a test that runs a
// manual clock gives it, and the clock is moved on for them.
inline bool WaitForReadShown(const std::function<bool()>& reading, TManualClock* clock = nullptr)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (reading()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (clock)
            clock->Advance(ConsoleIdleTickMs);
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Lets the windows turn their loop until the condition holds, for a minute and a half at most (a read that
// is not ended keeps its encoder for ten); whether it holds.
inline bool PumpWhileWaitingFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The media information window's read of its file.
inline bool WaitForFileInfoRead(TFormFileInfo& window, TManualClock* clock = nullptr)
{
    return WaitForReadShown([&] { return window.Reading(); }, clock);
}

// The main window's read of the selected file for its audio tracks.
inline bool WaitForAudioTracksRead(TSettingsPanels& panels, TManualClock* clock = nullptr)
{
    return WaitForReadShown([&] { return panels.ReadingAudioTracks(); }, clock);
}

// The command line window's read of the file whose command line it shows.
inline bool WaitForCommandLineRead(TFormCmdLine& window, TManualClock* clock = nullptr)
{
    return WaitForReadShown([&] { return window.Reading(); }, clock);
}

// The process numbers a stand-in encoder noted, one a line.
inline std::vector<pid_t> NotedProcesses(const std::string& file)
{
    std::vector<pid_t> processes;
    std::istringstream lines(test_media::ReadAll(file));
    for (std::string line; std::getline(lines, line);)
        processes.push_back(static_cast<pid_t>(std::stol(line)));
    return processes;
}

inline bool Gone(pid_t process)
{
    return ::kill(process, 0) != 0;
}
