#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"

#include <fstream>
#include <ostream>
#include <utility>

// The main window's place from the settings file on the monitors present: the suite runs it on its one
// screen, and CTest once more on each layout of two monitors in monitor_layouts/ (side by side, the second
// left of and above the first, of other sizes).

namespace {

std::string Describe(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

struct StoredPlace
{
    std::string Name;
    TRect Stored;
    TRect Expected;
};

// For each monitor: a place wholly on it is kept, one hanging over its far corner comes wholly onto it, and
// one past the desktop's far side (a monitor no longer there) comes onto the monitor nearest to it.
std::vector<StoredPlace> PlacesOnEachMonitor()
{
    constexpr int Width = 700;
    constexpr int Height = 500;
    std::vector<StoredPlace> places;
    const TRect desktop = Screen->DesktopRect();
    for (int i = 0; i < Screen->MonitorCount(); ++i) {
        const TRect area = Screen->Monitors(i)->WorkareaRect();
        const std::string monitor = "monitor " + std::to_string(i) + " at " + Describe(area);
        const TRect inside = Bounds(area.Left + 35, area.Top + 20, Width, Height);
        places.push_back({"wholly on " + monitor, inside, inside});
        places.push_back({"over the far corner of " + monitor,
                          Bounds(area.Right - Width + 100, area.Bottom - Height + 60, Width, Height),
                          Bounds(area.Right - Width, area.Bottom - Height, Width, Height)});
        if (area.Right == desktop.Right)
            places.push_back({"right of " + monitor + ", on a monitor gone",
                              Bounds(desktop.Right + 400, area.Top + 20, Width, Height),
                              Bounds(area.Right - Width, area.Top + 20, Width, Height)});
        if (area.Top == desktop.Top)
            places.push_back({"above " + monitor + ", on a monitor gone",
                              Bounds(area.Left + 35, desktop.Top - 1500, Width, Height),
                              Bounds(area.Left + 35, area.Top, Width, Height)});
    }
    return places;
}

TEST_F(MainWindow, AStoredPlaceStaysOnTheMonitorItLiesOn)
{
    // The bounds the window asks for before it shows (the platform then adds its own frame, and a window
    // fitted to a monitor moves by it), then where it was closed.
    const auto startAndClose = [this] {
        TMainStartup startup;
        startup.ExecutablePath = ProgramDir + "/quillmark";
        startup.Storage.ConfigHome = ConfigHome;
        Form = new TFormMain(nullptr, startup);
        const TRect asked = Form->BoundsRect();
        Form->Show();
        Pump();
        const TRect closedAt = Form->BoundsRect();
        CloseAndFree();
        return std::pair{asked, closedAt};
    };
    for (const StoredPlace& place : PlacesOnEachMonitor()) {
        SCOPED_TRACE(place.Name);
        std::ofstream(ProgramFile("quillconv.ini"))
            << "[MAIN]\nLeft=" << place.Stored.Left << "\nTop=" << place.Stored.Top
            << "\nWidth=" << place.Stored.Width() << "\nHeight=" << place.Stored.Height() << "\n";
        const auto [asked, closedAt] = startAndClose();
        EXPECT_EQ(Describe(asked), Describe(place.Expected));
        EXPECT_EQ(Describe(startAndClose().first), Describe(closedAt)) << "closed there, it comes back there";
    }
}

} // namespace
