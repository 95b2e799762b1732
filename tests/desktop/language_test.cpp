#include "engine/test_media.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_image.h"
#include "window_on_screen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A language file made from the English one in which every text reads «Section.key», so that each text
// on the screen names where it comes from; the language calls itself "Marked".
void WriteMarkedLanguage(const std::string& englishFile, const std::string& markedFile)
{
    std::istringstream english(test_media::ReadAll(englishFile));
    std::ofstream marked(markedFile);
    std::string section;
    for (std::string line; std::getline(english, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (line.starts_with('['))
            section = line.substr(1, line.find(']') - 1);
        else if (equals != std::string::npos && line.starts_with("LangName_"))
            line = line.substr(0, equals) + "=Marked";
        else if (equals != std::string::npos)
            line =
                line.substr(0, equals + 1) + "\xC2\xAB" + section + "." + line.substr(0, equals) + "\xC2\xBB";
        marked << line << "\r\n";
    }
}

} // namespace

// The language chosen in the options window takes effect at once in the titles of the windows, and is
// the language of the next session.
TEST_F(ProgramOnDesktop, OptionsWindowSwitchesTheLanguage)
{
    WriteMarkedLanguage(Copy.LangFolder() + "/English.ini", Copy.LangFolder() + "/Marked.ini");
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    // At its first showing the language list has the focus; English is first in it and Marked next.
    PressInMainWindow({"F12"});
    const WindowId options = WaitForWindow("^Options");
    ASSERT_NE(options, "") << DescribeWindows();
    ASSERT_TRUE(Display->Activate(options));
    Press({"Down"});
    EXPECT_NE(WaitForWindow("^«Options.Caption»"), "") << DescribeWindows();
    Press({"Escape"});
    ASSERT_TRUE(WaitForNoWindow("Options"));
    Display->Screenshot("main_window_in_a_new_language");

    const struct
    {
        const char* Keys;
        const char* Title;
    } windows[] = {
        {"F11", "^«Errors.Caption»"},
        {"shift+ctrl+i", "^«ToolsInfo.Caption»"},
        {"F12", "^«Options.Caption»"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Keys);
        PressInMainWindow({window.Keys});
        EXPECT_NE(WaitForWindow(window.Title), "") << DescribeWindows();
        Press({"Escape"});
        EXPECT_TRUE(WaitForNoWindow(window.Title));
    }

    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    EXPECT_EQ(ReadIniContents(Copy.SettingsFile())["MAIN"]["LanguageIni"], "Marked.ini");
}

namespace {

// A language of the test's translations: its file, the titles of the options window and of the media
// window in it.
struct Translation
{
    const char* File;
    const char* OptionsTitle;
    const char* MediaTitle;
};

constexpr Translation English{nullptr, "Options", "Video file properties"};
constexpr Translation German{"German.ini", "Einstellungen", "Eigenschaften der Videodatei"};
constexpr Translation Russian{"Russian.ini", "\u041f\u0430\u0440\u0430\u043c\u0435\u0442\u0440\u044b",
                              "\u0421\u0432\u043e\u0439\u0441\u0442\u0432\u0430 "
                              "\u0432\u0438\u0434\u0435\u043e\u0444\u0430\u0439\u043b\u0430"};

// A screen of 1024 x 600 with a panel along its top.
class SwitchedOnASmallScreen : public ProgramOnDesktop
{
protected:
    WindowSize Screen() const override { return {1024, 600}; }
    XDisplay& Desktop() const override { return TestDisplay(Screen(), Manager(), {{PanelEdge::Top, 30}}); }
};

} // namespace

// The language switched back and forth among English, German and Russian in the options window (listed in
// that order), eight times: after each switch the main window lies wholly in the work area, frame included,
// and the media window's title names its file in the new language. Pictures show each language.
TEST_F(SwitchedOnASmallScreen, EveryWindowStaysWholeAndInTheWorkArea)
{
    for (const Translation& translation : {German, Russian})
        std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/tests/app/lang/" + translation.File,
                                   Copy.LangFolder() + "/" + translation.File);
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLeft=184\nTop=28\nWidth=998\nHeight=712\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({PlaceMedia(test_media::TwoSecondClip(), "clip.mp4")}));
    PressInMainWindow({"F10"});
    const WindowId media = WaitForWindow("^Video file properties   ::   clip\\.mp4   ::   ");
    ASSERT_NE(media, "") << DescribeWindows();
    PressInMainWindow({"F12"});
    const WindowId options = WaitForWindow("^Options$");
    ASSERT_NE(options, "") << DescribeWindows();

    const struct
    {
        const char* Key;
        Translation Language;
    } switches[] = {{"Down", German}, {"Down", Russian}, {"Up", German}, {"Up", English},
                    {"Down", German}, {"Down", Russian}, {"Up", German}, {"Up", English}};
    int switchNumber = 0;
    for (const auto& [key, language] : switches) {
        SCOPED_TRACE(std::string("switch ") + std::to_string(++switchNumber) + " to " +
                     language.OptionsTitle);
        ASSERT_TRUE(Display->Activate(options));
        Press({key});
        ASSERT_NE(WaitForWindow(std::string("^") + language.OptionsTitle + "$"), "") << DescribeWindows();
        EXPECT_TRUE(WaitUntil([&] { return WhollyInTheWorkArea(*Display, MainWindow); }))
            << DescribePlace(*Display, MainWindow);
        EXPECT_EQ(Display->Title(media).find(std::string(language.MediaTitle) + "   ::   clip.mp4   ::   "),
                  0u)
            << Display->Title(media);
        if (switchNumber <= 3)
            Display->Screenshot(std::string("switched_on_1024x600_") +
                                (language.File ? language.File : "English"));
    }
}

namespace {

// A desktop as small as users' are: its screen, and the scale it sets for the program.
struct SmallDesktop
{
    const char* Name;
    WindowSize Screen;
    const char* Scale;
};

void PrintTo(const SmallDesktop& desktop, std::ostream* out)
{
    *out << desktop.Name;
}

void PrintTo(const Translation& translation, std::ostream* out)
{
    *out << (translation.File ? translation.File : "English");
}

constexpr SmallDesktop SmallDesktops[] = {{"1024x600", {1024, 600}, "1"},
                                          {"1366x768_at_125", {1366, 768}, "1.25"}};

// A small flat button as the window shows it, in the X server's pixels.
struct ButtonPlace
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The "..." buttons the window shows, from left to right: small flat buttons (their face RGB 240,242,245 at
// rest) whose caption is three dots, which darken only the lowest rows a text takes (an "Info" button's
// caption takes them all).
std::vector<ButtonPlace> MenuButtonsShown(const WindowImage& image)
{
    constexpr uint32_t Face = 0xF0F2F5;
    std::vector<bool> seen(image.Pixels.size());
    std::vector<ButtonPlace> buttons;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const size_t at = static_cast<size_t>(y) * image.Width + x;
            if (seen[at] || image.Pixels[at] != Face)
                continue;
            // The face's extent: the pixels of its colour reached from here.
            ButtonPlace face{x, y, x, y};
            std::vector<std::pair<int, int>> open{{x, y}};
            seen[at] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                face = {std::min(face.Left, px), std::min(face.Top, py), std::max(face.Right, px),
                        std::max(face.Bottom, py)};
                for (const auto& [nx, ny] :
                     {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
                    const size_t next = static_cast<size_t>(ny) * image.Width + nx;
                    if (nx >= 0 && ny >= 0 && nx < image.Width && ny < image.Height && !seen[next] &&
                        image.Pixels[next] == Face) {
                        seen[next] = true;
                        open.push_back({nx, ny});
                    }
                }
            }
            const int width = face.Right - face.Left + 1;
            const int height = face.Bottom - face.Top + 1;
            if (width < 12 || width > 60 || height < 10 || height > 32)
                continue;
            int darkTop = image.Height;
            int darkBottom = -1;
            for (int ty = face.Top; ty <= face.Bottom; ++ty)
                for (int tx = face.Left; tx <= face.Right; ++tx)
                    if (image.Brightness(tx, ty) < 450) {
                        darkTop = std::min(darkTop, ty);
                        darkBottom = std::max(darkBottom, ty);
                    }
            if (darkBottom >= 0 && darkBottom - darkTop + 1 <= height / 4)
                buttons.push_back(face);
        }
    std::sort(buttons.begin(), buttons.end(),
              [](const ButtonPlace& a, const ButtonPlace& b) { return a.Left < b.Left; });
    return buttons;
}

std::string Describe(const std::vector<ButtonPlace>& buttons)
{
    std::string text;
    for (const ButtonPlace& b : buttons)
        text += " [" + std::to_string(b.Left) + "," + std::to_string(b.Top) + " - " +
                std::to_string(b.Right) + "," + std::to_string(b.Bottom) + "]";
    return text;
}

class HeaderMenusInALongerLanguage
    : public ProgramOnDesktop,
      public ::testing::WithParamInterface<std::tuple<Translation, SmallDesktop>>
{
protected:
    WindowSize Screen() const override { return std::get<1>(GetParam()).Screen; }
};

} // namespace

// German and Russian on small desktops: the video, audio and advanced settings' headers each show their
// "..." button, whose menu the mouse opens; its last entry (the MPG video's, the audio's and the advanced
// settings' Default) puts the settings loaded from the last session back to their defaults, as the settings
// the program keeps at its end show.
TEST_P(HeaderMenusInALongerLanguage, EachHeadersButtonOpensItsMenu)
{
    const auto& [translation, desktop] = GetParam();
    std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/tests/app/lang/" + translation.File,
                               Copy.LangFolder() + "/" + translation.File);
    std::ofstream(Copy.SettingsFile()) << "[MAIN]\nLanguageIni=" << translation.File << "\n";
    std::filesystem::create_directories(std::filesystem::path(Copy.LastSessionFile()).parent_path());
    std::ofstream(Copy.LastSessionFile()) << "[MPG]\nMPEGVersion=1\n[AUDIO]\nAudioCodec=AC3\nVolume=150\n"
                                             "[ADVANCED]\nNegative=1\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, {{"QT_SCALE_FACTOR", desktop.Scale}}));
    const std::string picture = std::string("header_menus_") + translation.File + "_" + desktop.Name;
    // The pointer away from the buttons, which it would show lit.
    ASSERT_TRUE(Display->Tool({"xdotool", "mousemove", "0", "0"}));
    const WindowCamera camera(Display->Name());
    std::vector<ButtonPlace> buttons;
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<WindowImage> image = camera.Capture(MainWindow);
        buttons = image ? MenuButtonsShown(*image) : std::vector<ButtonPlace>();
        return buttons.size() == 3;
    })) << "the \"...\" buttons shown:"
        << Describe(buttons);
    Display->Screenshot(picture);

    // The keys wait for the menu, which a loaded machine shows a little after the click.
    for (const ButtonPlace& button : buttons) {
        SCOPED_TRACE(Describe({button}));
        const auto shown = ProgramWindowsShown();
        ASSERT_NO_FATAL_FAILURE(
            ClickInto(MainWindow, (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
        ASSERT_TRUE(WaitUntil([&] { return ProgramWindowsShown() > shown; }))
            << "The menu did not open; windows:\n"
            << DescribeWindows();
        Press({"Up", "Return"});
        ASSERT_TRUE(WaitUntil([&] { return ProgramWindowsShown() == shown; })) << "The menu stayed open";
    }
    PressInMainWindow({"alt+F4"});
    ASSERT_TRUE(WaitForProgramEnd());
    const IniContents kept = ReadIniContents(Copy.LastSessionFile());
    EXPECT_EQ(kept.at("MPG").at("MPEGVersion"), "0");
    EXPECT_EQ(kept.at("AUDIO").at("AudioCodec"), "AUTO");
    EXPECT_EQ(kept.at("AUDIO").at("Volume"), "100");
    EXPECT_EQ(kept.at("ADVANCED").at("Negative"), "0");
}

INSTANTIATE_TEST_SUITE_P(OnSmallDesktops, HeaderMenusInALongerLanguage,
                         ::testing::Combine(::testing::Values(German, Russian),
                                            ::testing::ValuesIn(SmallDesktops)),
                         [](const auto& info) {
                             const std::string file = std::get<0>(info.param).File;
                             return file.substr(0, file.find('.')) + "_" + std::get<1>(info.param).Name;
                         });
