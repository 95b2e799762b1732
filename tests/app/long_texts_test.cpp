// The windows in a language whose texts are about two fifths longer than the English ones, as many
// languages' are: at their first sizes on a screen of 1366 x 768 (CTest runs the suite so, as
// test_app/long_texts), no text of a label, check box or radio button is cut or runs over another control,
// and no control is pushed out of its window.

#include "controls_in_view.h"

#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/texts/app_strings.h"
#include "engine/forms/form_progress.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "platform/system/ini_file.h"
#include "support/scratch_folder.h"
#include "toolbars/menu_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string EnglishLanguageFile()
{
    return std::string(QM_SOURCE_DIR) + "/resources/lang/English.ini";
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Accented(const std::string& word)
{
    std::string out;
    for (const char c : word) {
        switch (c) {
        case 'a':
            out += "\xC3\xA1";
            break; // á
        case 'e':
            out += "\xC3\xA9";
            break; // é
        case 'i':
            out += "\xC3\xAD";
            break; // í
        case 'o':
            out += "\xC3\xB6";
            break; // ö
        case 'u':
            out += "\xC3\xBC";
            break; // ü
        default:
            out += c;
        }
    }
    return out;
}

// The text with each word of two letters or more grown by two fifths of its letters and its vowels
// accented; what follows "%" or "\" (placeholders, escapes) stays as it is.
std::string Lengthened(const std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsLetter(text[i])) {
            out += text[i++];
            continue;
        }
        const size_t start = i;
        while (i < text.size() && IsLetter(text[i]))
            ++i;
        const std::string word = text.substr(start, i - start);
        const bool kept = start > 0 && (text[start - 1] == '%' || text[start - 1] == '\\');
        if (kept || word.size() < 2)
            out += word;
        else
            out += Accented(word + LowerCase(word.substr(0, (word.size() * 2 + 4) / 5)));
    }
    return out;
}

// A language file made from English.ini with every text lengthened.
void WriteLongerLanguage(const std::string& fileName)
{
    ASSERT_TRUE(std::filesystem::exists(EnglishLanguageFile())) << EnglishLanguageFile();
    const TIniFile english(EnglishLanguageFile());
    std::ofstream out(fileName, std::ios::binary);
    for (const std::string& section : english.ReadSections()) {
        out << "[" << section << "]\r\n";
        for (const std::string& key : english.ReadSection(section))
            out << key << "=" << Lengthened(english.ReadString(section, key, "")) << "\r\n";
    }
}

std::string DescribeControl(const TControl& control)
{
    std::ostringstream text;
    text << (control.Name().empty() ? "\"" + control.Caption() + "\"" : control.Name()) << " at "
         << control.Left() << "," << control.Top() << " " << control.Width() << "x" << control.Height();
    return text.str();
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The width a text control needs for its whole text on one line; 0 for other controls and empty texts.
int TextWidthNeeded(TControl& control)
{
    if (control.Caption().empty())
        return 0;
    if (auto* label = dynamic_cast<TCustomLabel*>(&control))
        return label->OneLineTextWidth();
    if (auto* mark = dynamic_cast<TMarkButton*>(&control))
        return mark->OneLineWidth();
    return 0;
}

// What cuts the text of a label, check box or radio button: its own width (a label of fixed width shortens
// its text with "…"), its parent's edge, or a control beside it that the text runs under.
std::vector<std::string> WhatCutsText(TControl& control)
{
    std::vector<std::string> faults;
    const int needed = TextWidthNeeded(control);
    if (needed == 0)
        return faults;
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    const bool growsToText = label && label->AutoSize();
    if (!growsToText && needed > control.Width())
        faults.push_back("its width " + std::to_string(control.Width()) + " < " + std::to_string(needed));
    const TRect text = Bounds(control.Left(), control.Top(), needed, control.Height());
    TWinControl& parent = *control.Parent();
    if (text.Right > parent.ClientWidth())
        faults.push_back("the edge of " + DescribeControl(parent) + " (needs " + std::to_string(needed) +
                         ")");
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& sibling = *parent.Controls(i);
        if (&sibling != &control && sibling.Visible() && sibling.Align() == alNone &&
            Overlap(text, sibling.BoundsRect()))
            faults.push_back(DescribeControl(sibling) + " (needs " + std::to_string(needed) + ")");
    }
    return faults;
}

// Every text of the window that is cut or runs over another control, described.
std::vector<std::string> CutTexts(TWinControl& window)
{
    std::vector<std::string> found;
    for (TControl* control : ShowingLeafControls(window))
        for (const std::string& fault : WhatCutsText(*control))
            found.push_back(DescribeControl(*control) + " is cut by " + fault);
    return found;
}

class LongTexts : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        if (Screen->MonitorCount() != 1 || Screen->Width() != 1366 || Screen->Height() != 768)
            GTEST_SKIP() << "for a screen of 1366 x 768";
    }
};

TEST(LongerLanguage, WordsGrowByTwoFifthsAndKeepPlaceholders)
{
    EXPECT_EQ(Lengthened("Width:"), "Wídthwí:");
    EXPECT_EQ(Lengthened("&File %s\\n"), "&Fíléfí %s\\n");
}

TEST_F(LongTexts, EveryWindowShowsItsTextsWhole)
{
    const ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
    std::filesystem::create_directories(ProgramFile("lang"));
    for (const bool longer : {false, true}) {
        SCOPED_TRACE(longer ? "longer texts" : "English");
        if (longer) {
            ASSERT_NO_FATAL_FAILURE(WriteLongerLanguage(ProgramFile("lang/German.ini")));
        }
        Start();
        ASSERT_EQ(AppParams.LanguageIni, longer ? "German.ini" : "");
        const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
        const std::pair<const char*, TForm*> shown[] = {
            {"main", Form},
            {"options", windows.Options},
            {"media", windows.FileInfo},
            {"progress", windows.Progress},
        };
        for (const auto& [name, window] : shown) {
            SCOPED_TRACE(name);
            window->Show();
            Pump();
            SaveScreenshot(*Render(window),
                           std::string("long_texts_") + name + (longer ? "_longer" : "_english"));
            EXPECT_LE(window->Width(), Screen->WorkAreaWidth());
            for (const std::string& cut : CutTexts(*window))
                ADD_FAILURE() << cut;
            for (TControl* control : ShowingLeafControls(*window))
                if (const std::string hidden = WhatHidesControl(*control, *window); !hidden.empty())
                    ADD_FAILURE() << DescribeControl(*control) << " runs out of sight: " << hidden;
            window->Hide();
        }
        // The video settings' other page.
        TSettingsPanels& panels = Form->Panels();
        Form->Show();
        panels.pcVideoFormat->SetActivePage(panels.tsMpg);
        Pump();
        SaveScreenshot(*Render(Form), std::string("long_texts_main_mpg") + (longer ? "_longer" : "_english"));
        for (const std::string& cut : CutTexts(*panels.tsMpg))
            ADD_FAILURE() << "MPG page: " << cut;
        Form->Free();
        Form = nullptr;
        Pump();
    }
}

// A language whose texts are shorter finds the columns as they were designed: back in English after the
// longer language, every control stands where English has it (the windows keep the width they grew to).
TEST_F(LongTexts, ShorterTextsFindTheDesignedColumns)
{
    std::filesystem::create_directories(ProgramFile("lang"));
    ASSERT_NO_FATAL_FAILURE(WriteLongerLanguage(ProgramFile("lang/Longer.ini")));
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    const TSettingsPanels& p = Form->Panels();
    const std::vector<TControl*> controls = {
        p.cbOutputExists,
        p.chKeepDates,
        p.cbAviVideoCodec,
        p.chAviVideoDontCopy,
        p.pnVideo,
        p.cbAudioCodec,
        p.spedResWidth,
        windows.Options->cbFileListFont,
        windows.Options->chFileListGridLines,
        windows.Options->chFileListIconClickOpen,
        windows.Progress->lblInputFile,
        windows.Progress->chHideEncoderOutput,
    };
    const auto boundsNow = [&] {
        std::vector<std::string> bounds;
        for (TControl* control : controls)
            bounds.push_back(DescribeControl(*control));
        return bounds;
    };
    const std::vector<std::string> english = boundsNow();

    for (const char* language : {"Longer.ini", ""}) {
        AppParams.LanguageIni = language;
        AppStrings->SetEN();
        if (*language)
            AppStrings->LoadFromFile(ProgramFile(std::string("lang/") + language));
        Form->SetLang();
        Pump();
        if (*language) {
            EXPECT_NE(boundsNow(), english) << "the longer texts move the boxes";
        }
    }
    EXPECT_EQ(boundsNow(), english);
}

// A menu entry longer than the screen is cut to it, its caption ending in "…" and its shortcut in sight.
TEST_F(LongTexts, AMenuEntryLongerThanTheScreenKeepsItsShortcutInSight)
{
    Start();
    std::string caption = "Options";
    while (caption.size() < 400)
        caption += " and more";
    Form->Actions.actShowOptions->SetCaption(caption);
    auto* fileMenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent("mnuFile"));
    ASSERT_NE(fileMenu, nullptr);
    TBarCustomItem* entry = MenuEntryOf(fileMenu, Form->Actions.actShowOptions);
    ASSERT_NE(entry, nullptr);
    TWinControl* focused = Form->FileListView().Grid();
    TLoopScript script({{[&] {
                            ASSERT_EQ(OpenPopups().size(), 1u);
                            TBarPopupWindow* popup = OpenPopups().front();
                            const TRect bounds = popup->BoundsRect();
                            EXPECT_GE(bounds.Left, 0);
                            EXPECT_LE(bounds.Right, Screen->Width()) << "the menu stays on the screen";
                            const TRect viewer = popup->View()->Find(entry)->BoundsRect();
                            EXPECT_LE(viewer.Right, popup->ClientWidth());
                            std::unique_ptr<TBitmap> picture = RenderPopups(0);
                            SaveScreenshot(*picture, "long_texts_menu_entry");
                            // The shortcut stands at the entry's end, left of the submenu arrow's square,
                            // right of the caption.
                            const TRect shortcut{viewer.Right - viewer.Height() - 40, viewer.Top,
                                                 viewer.Right, viewer.Bottom};
                            EXPECT_GE(DarkTextPixels(*picture, shortcut), 8) << "F12 shows";
                        }},
                        {[focused] { Press(focused, "Esc"); }},
                        {[focused] { Press(focused, "Esc"); }}}); // the menu, then the menu bar
    Press(focused, "A-f");
    Pump();
    EXPECT_EQ(script.StepsTaken(), 3);
}

} // namespace
