#include "engine/test_media.h"
#include "ini_contents.h"
#include "program_on_desktop.h"
#include "waiting.h"
#include "window_on_screen.h"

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
