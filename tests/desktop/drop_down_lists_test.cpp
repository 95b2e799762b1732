#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

// The main window's drop-down lists near the bottom of a desktop of 768 lines, opened with a click on their
// arrows: each list lies wholly on the screen, a click on an item near its end is taken, and Esc in an open
// list closes only the list, also when Esc closes the program.

namespace {

// Where a window stands on the screen.
struct ScreenRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend std::ostream& operator<<(std::ostream& out, const ScreenRect& r)
    {
        return out << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
    }
};

// A list of the main window: where its box's arrow is in the window's first layout on this screen, the
// settings key the chosen item lands in, and what the item in the list's last row sets there.
struct MainWindowList
{
    const char* Name;
    int ArrowX;
    int ArrowY;
    const char* Section;
    const char* Key;
    const char* LastRowValue;
};

constexpr int ProfileCount = 16;

class DropDownListsOnASmallScreen : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1366, 768}; }

    // Saved profiles, more than the selector's list shows at once; each sets the audio bitrate to 16 times
    // its number, so that the profile the user picks shows in the settings.
    void SaveProfiles() const
    {
        const std::string folder = Copy.Folder() + "/program/profiles";
        std::filesystem::create_directories(folder);
        for (int n = 1; n <= ProfileCount; ++n) {
            const std::string name = (n < 10 ? "Profile 0" : "Profile ") + std::to_string(n);
            std::ofstream(folder + "/" + name + ".ini")
                << "[MAIN]\nAppName=Quillmark\nAppVer=1.10\nDisplayName=" << name
                << "\n[AUDIO]\nAudioBitrate=" << 16 * n << "\n";
        }
    }

    // The program's visible windows besides the main window: an open drop-down list is a window of its own.
    std::vector<WindowId> OpenLists() const
    {
        std::vector<WindowId> lists;
        for (const WindowId& id : Display->Search({"--onlyvisible", "--pid", std::to_string(Program->Pid())}))
            if (id != MainWindow)
                lists.push_back(id);
        return lists;
    }

    // Clicks the list's arrow and waits for its list; empty when none opened.
    WindowId OpenList(const MainWindowList& list) const
    {
        if (!Display->Click(MainWindow, list.ArrowX, list.ArrowY))
            return {};
        WindowId opened;
        WaitUntil([&] {
            const std::vector<WindowId> lists = OpenLists();
            opened = lists.size() == 1 ? lists.front() : WindowId();
            return !opened.empty();
        });
        return opened;
    }

    ScreenRect RectOf(const WindowId& window) const
    {
        const WindowPlace place = Display->PlaceOf(window);
        const WindowSize size = Display->SizeOf(window);
        return {place.Left, place.Top, place.Left + size.Width, place.Top + size.Height};
    }

    bool ListsClosed() const
    {
        return WaitUntil([this] { return OpenLists().empty(); });
    }
};

} // namespace

TEST_F(DropDownListsOnASmallScreen, ListsNearTheBottomOpenOnTheScreenAndTakeAClickNearTheirEnd)
{
    SaveProfiles();
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nEscExit=1\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(Display->ScreenSize(), (WindowSize{1366, 768}));

    // The profile list shows 14 of the 18 items: the last of them is the twelfth profile.
    const MainWindowList lists[] = {
        {"profile", 488, 690, "AUDIO", "AudioBitrate", "192"},
        {"frames per second", 160, 552, "AVI", "VideoFPS", "60"},
        {"resolution", 957, 547, "ADVANCED", "Resolution", "15"},
    };
    for (const MainWindowList& list : lists) {
        SCOPED_TRACE(list.Name);
        const WindowId opened = OpenList(list);
        ASSERT_NE(opened, "") << "No list opened";
        const ScreenRect placed = RectOf(opened);
        EXPECT_TRUE(placed.Left >= 0 && placed.Top >= 0 && placed.Right <= 1366 && placed.Bottom <= 768)
            << placed;
        Display->Screenshot(std::string("DropDownListsOnASmallScreen_") + list.Key);
        // The last row: a few pixels above the list's bottom edge.
        const WindowSize size = Display->SizeOf(opened);
        ASSERT_TRUE(Display->Click(opened, size.Width / 2, size.Height - 6));
        EXPECT_TRUE(ListsClosed()) << "The click closed no list";
    }

    // Esc in the open list closes only the list: the program, whose Esc closes it, stays and answers.
    const MainWindowList& framesPerSecond = lists[1];
    ASSERT_NE(OpenList(framesPerSecond), "") << "No list opened";
    Press({"Up", "Escape"});
    EXPECT_TRUE(ListsClosed()) << "Esc left the list open";
    ASSERT_TRUE(Program->Running()) << "Esc in the list closed the program";
    const WindowId again = OpenList(framesPerSecond);
    EXPECT_NE(again, "") << "The program no longer answers";
    Press({"Escape"});
    EXPECT_TRUE(ListsClosed());

    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    const IniContents lastSession = ReadIniContents(Copy.LastSessionFile());
    for (const MainWindowList& list : lists) {
        ASSERT_TRUE(lastSession.contains(list.Section)) << list.Section << " missing";
        const auto& values = lastSession.at(list.Section);
        EXPECT_EQ(values.contains(list.Key) ? values.at(list.Key) : "", list.LastRowValue) << list.Name;
    }
}
