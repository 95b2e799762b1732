#pragma once

#include "app/file_info/form_file_info.h"
#include "app/main/settings/settings_panels.h"
#include "engine/tools/console_runner.h"
#include "gui_driver.h"
#include "manual_clock.h"

#include <chrono>
#include <functional>
#include <thread>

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
