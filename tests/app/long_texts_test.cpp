// The windows in languages whose texts are about two fifths longer than the English ones, as many
// languages' are: a German translation, and English with every word lengthened. On a screen of 1366 x 768
// and on one of 1024 x 600 (CTest runs the suite on both, as test_app/long_texts and
// test_app/long_texts_small), every window lies on the work area, and at its first size and at its
// smallest no text of a label, check box, radio button or push button is cut or runs over another control,
// no list shows its value cut or scrolled, and no control is pushed out of its window.

#include "controls_in_view.h"

#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_panels.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/controls/spin_edit.h"
#include "controls/skins/items/items.h"
#include "engine/forms/form_progress.h"
#include "engine/kept/encoder_settings.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/control.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/system/ini_file.h"
#include "support/scratch_folder.h"
#include "toolbars/menu_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string EnglishLanguageFile()
{
    return std::string(QM_SOURCE_DIR) + "/resources/lang/English.ini";
}

// A translation of every text, as a translator writes it: German, Russian.
std::string TranslationFile(const std::string& name)
{
    return std::string(QM_SOURCE_DIR) + "/tests/app/lang/" + name;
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

int TextWidth(const TFont* font, const std::string& text);
int TextHeight(const TFont* font);

// The width of the text's longest word.
int LongestWordWidth(const TFont* font, const std::string& text)
{
    int longest = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        longest = std::max(longest, TextWidth(font, word));
    return longest;
}

// The width a text control needs for its whole text on one line (a label that wraps its words: for its
// longest word, its lines as high as they need), a push button for its picture and caption with 2 pixels at
// each side; 0 for other controls and empty texts.
int TextWidthNeeded(TControl& control)
{
    if (control.Caption().empty())
        return 0;
    if (auto* label = dynamic_cast<TCustomLabel*>(&control)) {
        if (!label->WordWrap())
            return label->OneLineTextWidth();
        const int lines = (label->OneLineTextWidth() + label->Width() - 1) / std::max(label->Width(), 1);
        EXPECT_GE(label->Height(), lines * TextHeight(label->Font())) << label->Caption();
        return LongestWordWidth(label->Font(), label->Caption());
    }
    if (auto* mark = dynamic_cast<TMarkButton*>(&control))
        return mark->OneLineWidth();
    if (auto* button = dynamic_cast<TKvpPngButton*>(&control))
        return button->ContentWidth() + 4;
    return 0;
}

int TextWidth(const TFont* font, const std::string& text)
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(font);
    return measure.Canvas()->TextWidth(text);
}

int TextHeight(const TFont* font)
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(font);
    return measure.Canvas()->TextHeight("Ag");
}

// What cuts the value a list shows in its face: a face narrower than the text, or, in an edit face, the
// first letters scrolled out of view.
std::vector<std::string> WhatCutsValue(TControl& control)
{
    std::vector<std::string> faults;
    auto* edit = dynamic_cast<TCustomEdit*>(&control);
    if (edit && dynamic_cast<TCustomComboBox*>(control.Parent())) {
        if (const LRESULT first = edit->Perform(EM_GETFIRSTVISIBLELINE, 0, 0); first != 0)
            faults.push_back("its first " + std::to_string(first) + " letters scrolled out of view");
        const auto margins = static_cast<uintptr_t>(edit->Perform(EM_GETMARGINS, 0, 0));
        const int room = edit->ClientWidth() - LOWORD(margins) - HIWORD(margins) - 1; // the caret's pixel
        if (const int needed = TextWidth(edit->Font(), edit->Text()); needed > room)
            faults.push_back("its room " + std::to_string(room) + " < " + std::to_string(needed));
    }
    auto* list = dynamic_cast<TCustomComboBox*>(&control);
    if (list && !list->EditControl() && list->Style() == csDropDownList) {
        // The item stands 2 pixels into the face, which the button and a pixel at each side narrow.
        const int room = list->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL) - 2 - 4;
        if (const int needed = TextWidth(list->Font(), list->Text()); needed > room)
            faults.push_back("its room " + std::to_string(room) + " < " + std::to_string(needed));
    }
    return faults;
}

// What cuts the text of a label, check box, radio button or push button: its own width (a label of fixed
// width shortens its text with "…"), its parent's edges, or a control beside it that the text runs under.
std::vector<std::string> WhatCutsText(TControl& control)
{
    std::vector<std::string> faults = WhatCutsValue(control);
    const int needed = TextWidthNeeded(control);
    if (needed == 0)
        return faults;
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    const bool growsToText = label && label->AutoSize();
    if (!growsToText && needed > control.Width())
        faults.push_back("its width " + std::to_string(control.Width()) + " < " + std::to_string(needed));
    // A button's caption stands in its middle: the button's own bounds.
    const TRect text = dynamic_cast<TKvpPngButton*>(&control)
                           ? control.BoundsRect()
                           : Bounds(control.Left(), control.Top(), needed, control.Height());
    TWinControl& parent = *control.Parent();
    if (text.Left < 0)
        faults.push_back("the left edge of " + DescribeControl(parent));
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

// Every label that names a box and stands below it, where a reader does not look for it: a label stays on
// its box's row, or above the box where the box went to a line of its own.
std::vector<std::string> LabelsBelowTheirBoxes(TWinControl& window)
{
    std::vector<std::string> below;
    for (TControl* control : ShowingLeafControls(window)) {
        auto* label = dynamic_cast<TCustomLabel*>(control);
        TWinControl* box = label ? label->FocusControl() : nullptr;
        if (!box || !box->Showing())
            continue;
        const int labelTop = label->ClientToParent({0, 0}, &window).Y;
        const int boxTop = box->ClientToParent({0, 0}, &window).Y;
        if (labelTop >= boxTop + box->Height())
            below.push_back(DescribeControl(*label) + " stands below " + DescribeControl(*box));
    }
    return below;
}

// A language's name for the pictures: its file's name in lower case, "english" for no file.
std::string LanguageName(const std::string& fileName)
{
    return fileName.empty() ? "english" : LowerCase(fileName.substr(0, fileName.find('.')));
}

// The languages with longer texts: a file name in the program's language folder and how it is made.
void CopyTranslation(const std::string& fileName)
{
    std::filesystem::copy_file(TranslationFile(std::filesystem::path(fileName).filename()), fileName,
                               std::filesystem::copy_options::overwrite_existing);
}

const std::pair<const char*, void (*)(const std::string&)> LongerLanguages[] = {
    {"German.ini", CopyTranslation},
    {"Russian.ini", CopyTranslation},
    {"Longer.ini", WriteLongerLanguage},
};

class LongTexts : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        // The screen in its own pixels, which a scale makes fewer in the windows' pixels.
        const auto devicePixels = [](int pixels) {
            return static_cast<int>(std::lround(pixels * ScreenScale()));
        };
        const int width = devicePixels(Screen->Width());
        const int height = devicePixels(Screen->Height());
        const bool large = width == 1366 && height == 768;
        const bool small = width == 1024 && height == 600;
        if (Screen->MonitorCount() != 1 || (!large && !small))
            GTEST_SKIP() << "for a screen of 1366 x 768 or of 1024 x 600";
        ScreenName = large ? "" : "_1024x600";
        if (ScreenScale() != 1)
            ScreenName += "_at_" + std::to_string(static_cast<int>(std::lround(ScreenScale() * 100))) + "%";
        std::filesystem::create_directories(ProgramFile("lang"));
        for (const auto& [name, write] : LongerLanguages) {
            ASSERT_NO_FATAL_FAILURE(write(ProgramFile(std::string("lang/") + name)));
        }
    }

    // The shown window lies on the work area; whatever cuts a text or hides a control of it is a failure.
    void ExpectWholeTexts(TForm& window)
    {
        ExpectOnTheWorkArea(window);
        for (const std::string& cut : CutTexts(window))
            ADD_FAILURE() << cut;
        for (const std::string& below : LabelsBelowTheirBoxes(window))
            ADD_FAILURE() << below;
        for (TControl* control : ShowingLeafControls(window))
            if (const std::string hidden = WhatHidesControl(*control, window); !hidden.empty())
                ADD_FAILURE() << DescribeControl(*control) << " runs out of sight: " << hidden;
    }

    static void ExpectOnTheWorkArea(TForm& window)
    {
        const TRect area = Screen->MonitorFromRect(window.BoundsRect())->WorkareaRect();
        EXPECT_LE(window.Width(), area.Width()) << "the window grows within the work area";
        EXPECT_GE(window.Left(), area.Left);
        EXPECT_LE(window.Left() + window.Width(), area.Right);
    }

    std::string SettingsFile() const { return ProgramFile("quillconv.ini"); }

    std::string ScreenName;
};

TEST(LongerLanguage, WordsGrowByTwoFifthsAndKeepPlaceholders)
{
    EXPECT_EQ(Lengthened("Width:"), "Wídthwí:");
    EXPECT_EQ(Lengthened("&File %s\\n"), "&Fíléfí %s\\n");
}

// Every window in English and in the longer languages, at its first size and at the smallest it may be
// made; the pictures are saved.
TEST_F(LongTexts, EveryWindowShowsItsTextsWhole)
{
    std::vector<std::string> languages{""};
    for (const auto& [name, write] : LongerLanguages)
        languages.push_back(name);
    for (const std::string& language : languages) {
        const std::string languageName = LanguageName(language);
        SCOPED_TRACE(languageName);
        std::filesystem::remove(SettingsFile());
        TIniFile(SettingsFile()).WriteString("MAIN", "LanguageIni", language);
        Start();
        ASSERT_EQ(AppParams.LanguageIni, language);
        const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
        for (const auto& [name, window] : EveryWindow(windows)) {
            SCOPED_TRACE(name);
            window->Show();
            Pump();
            SaveScreenshot(*Render(window), "long_texts_" + name + "_" + languageName + ScreenName);
            ExpectWholeTexts(*window);
            // The smallest the user may make it; the main window's leaves its settings to scroll.
            const int smallest = window->Constraints()->MinWidth();
            if (window != Form && smallest > 0 && smallest < window->Width()) {
                SCOPED_TRACE("at its smallest width");
                window->SetWidth(smallest);
                Pump();
                SaveScreenshot(*Render(window),
                               "long_texts_" + name + "_" + languageName + "_smallest" + ScreenName);
                ExpectWholeTexts(*window);
            }
            window->Hide();
        }
        // The video settings' other page.
        TSettingsPanels& panels = Form->Panels();
        Form->Show();
        panels.pcVideoFormat->SetActivePage(panels.tsMpg);
        Pump();
        SaveScreenshot(*Render(Form), "long_texts_main_mpg_" + languageName + ScreenName);
        for (const std::string& cut : CutTexts(*panels.tsMpg))
            ADD_FAILURE() << "MPG page: " << cut;
        CloseAndFree();
    }
}

// Where the "..." button of a settings panel's header stops being the user's to click: hidden, cut, out of
// its window's sight, or with the panel's title running under it; empty when it is whole and in reach.
std::string WhatHidesHeaderButton(TKvpBasicSpeedButton& button, TLabel& title, TForm& window)
{
    if (!button.Visible() || button.Width() <= 0 || button.Height() <= 0)
        return "it is hidden: " + DescribeControl(button);
    if (const std::string hidden = WhatHidesControl(button, window); !hidden.empty())
        return "it runs out of sight: " + hidden;
    // What the mouse finds at its middle and near its corners: the button, not a control laid over it.
    const TRect face = button.BoundsRect();
    const TPoint middle{(face.Left + face.Right) / 2, (face.Top + face.Bottom) / 2};
    for (const TPoint point :
         {middle, TPoint{face.Left + 2, face.Top + 2}, TPoint{face.Right - 3, face.Bottom - 3}}) {
        TControl* found = FindDragTarget(button.Parent()->ClientToScreen(point), true);
        if (found != &button)
            return "at " + std::to_string(point.X) + "," + std::to_string(point.Y) + " the mouse finds " +
                   (found ? DescribeControl(*found) : std::string("nothing")) + " over " +
                   DescribeControl(button);
    }
    const int titleEnd = title.Left() + TextWidth(title.Font(), title.Caption());
    if (title.Parent() == button.Parent() && titleEnd > button.Left())
        return "the title \"" + title.Caption() + "\" runs under it to " + std::to_string(titleEnd) + ": " +
               DescribeControl(button);
    return "";
}

// Each settings panel's header keeps its "..." button whole and in reach in every language, on the screens
// the suite runs on, at the main window's first size and at the smallest the user may make it: a click
// opens the group's menu, and its Default puts the group back to its defaults.
TEST_F(LongTexts, EveryHeaderKeepsItsMenuButton)
{
    struct Header
    {
        const char* Group;
        TKvpBasicSpeedButton* TSettingsPanels::*Button;
        TLabel* TSettingsPanels::*Title;
        TQvPopupMenu* TFormMain::*Menu;
        TAction* TMainActions::*Default;
        bool (*IsDefault)(const EncoderSettings& settings);
    };
    using P = TSettingsPanels;
    const Header headers[] = {
        {"video", &P::sbtnVideoSettings, &P::lblHeader_Video, &TFormMain::popVideoSettings,
         &TMainActions::actDefaultVideoSettings_Avi,
         [](const EncoderSettings& s) { return s.Avi == DefaultAviVideoSettings(DefaultVideoCodecIndex); }},
        {"audio", &P::sbtnAudioSettings, &P::lblHeader_Audio, &TFormMain::popAudioSettings,
         &TMainActions::actDefaultAudioSettings,
         [](const EncoderSettings& s) { return s.Audio == DefaultAudioSettings(); }},
        {"advanced", &P::sbtnAdvancedSettings, &P::lblHeader_Advanced, &TFormMain::popAdvancedSettings,
         &TMainActions::actDefaultAdvancedSettings,
         [](const EncoderSettings& s) { return s.Advanced == DefaultAdvancedSettings(); }},
    };
    EncoderSettings changed = DefaultEncoderSettings(DefaultVideoCodecIndex);
    changed.Avi.Codec = ItemIndex::AviCodecMotionJpeg;
    changed.Audio.Codec = ItemIndex::AudioCodecAc3;
    changed.Audio.Volume = 150;
    changed.Advanced.Negative = true;
    for (const std::string language : {"", "German.ini", "Russian.ini", "Longer.ini"}) {
        SCOPED_TRACE(language.empty() ? "English" : language);
        std::filesystem::remove(SettingsFile());
        TIniFile(SettingsFile()).WriteString("MAIN", "LanguageIni", language);
        Start();
        ASSERT_EQ(AppParams.LanguageIni, language);
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(smallest ? "at its smallest size" : "at its first size");
            if (smallest)
                Form->SetBounds(Form->Left(), Form->Top(), Form->Constraints()->MinWidth(),
                                Form->Constraints()->MinHeight());
            Pump();
            const std::string sizeName = smallest ? "_smallest" : "";
            SaveScreenshot(*Render(Form), "headers_" + LanguageName(language) + sizeName + ScreenName);
            for (const Header& header : headers) {
                SCOPED_TRACE(header.Group);
                TKvpBasicSpeedButton* button = Form->Panels().*header.Button;
                TLabel* title = Form->Panels().*header.Title;
                const std::string hidden = WhatHidesHeaderButton(*button, *title, *Form);
                EXPECT_EQ(hidden, "");
                if (!hidden.empty())
                    continue;
                Form->SetCurrentEncoderSettings(changed);
                ChooseMenuEntry((Form->*header.Menu)->Items(), Form->Actions.*header.Default,
                                [button] { ClickControl(button); });
                EXPECT_TRUE(header.IsDefault(Form->CurrentEncoderSettings())) << "not reset to its defaults";
            }
        }
        CloseAndFree();
    }
}

// Each language finds the windows as it left them, however often the user switches between two: a
// language whose texts are shorter finds the columns as they were designed, and the longer one lays them
// out as the first time. Back in English after German, every control that stands at the left stands where
// English has it (the windows keep the width they grew to).
TEST_F(LongTexts, EachLanguageFindsTheWindowsAsItLeftThem)
{
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    // Every window's width and smallest width, and the bounds of each of its controls.
    const auto layoutNow = [&] {
        std::vector<std::string> layout;
        for (const auto& [name, window] : EveryWindow(windows)) {
            layout.push_back(name + " " + std::to_string(window->Width()) + " wide, at least " +
                             std::to_string(window->Constraints()->MinWidth()));
            for (TControl* control : ShowingLeafControls(*window))
                layout.push_back(name + ": " + DescribeControl(*control));
        }
        return layout;
    };
    const TSettingsPanels& p = Form->Panels();
    const std::vector<TControl*> atTheLeft = {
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
    const auto leftBoundsNow = [&] {
        std::vector<std::string> bounds;
        for (TControl* control : atTheLeft)
            bounds.push_back(DescribeControl(*control));
        return bounds;
    };
    const std::vector<std::string> designed = leftBoundsNow();

    // German, English, German, English, German: each layout as the language's first.
    std::map<std::string, std::vector<std::string>> firstLayout;
    for (const char* language : {"German.ini", "", "German.ini", "", "German.ini"}) {
        SCOPED_TRACE(*language ? language : "English");
        AppParams.LanguageIni = language;
        AppStrings->SetEN();
        if (*language)
            AppStrings->LoadFromFile(ProgramFile(std::string("lang/") + language));
        Form->SetLang();
        Pump();
        if (*language) {
            EXPECT_NE(leftBoundsNow(), designed) << "the longer texts move the boxes";
        } else {
            EXPECT_EQ(leftBoundsNow(), designed);
        }
        // Shown or not, no window grows past the work area.
        for (const auto& [name, window] : EveryWindow(windows)) {
            EXPECT_LE(window->Width(), Screen->WorkAreaWidth()) << name;
        }
        ExpectOnTheWorkArea(*Form);
        const auto [first, added] = firstLayout.try_emplace(language, layoutNow());
        const std::vector<std::string> now = layoutNow();
        ASSERT_EQ(now.size(), first->second.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], first->second[i]) << "as the language's first switch left it";
    }
}

// The file list's shown columns show their headers whole in each language, those of the designed widths
// too narrow for them widened; back in English they have the designed widths again.
TEST_F(LongTexts, TheFileListsHeadersShowWhole)
{
    Start();
    const TFileListColumns& columns = Form->FileListView().Columns();
    std::vector<int> designed;
    for (TGxCustomColumn* column : columns.All())
        designed.push_back(column->Width());
    for (const std::string language : {"German.ini", "Russian.ini", "Longer.ini", ""}) {
        SCOPED_TRACE(language.empty() ? "English" : language);
        Form->SwitchLanguage(language.empty() ? EnglishLanguageFile() : ProgramFile("lang/" + language));
        Pump();
        for (TGxCustomColumn* column : columns.All()) {
            const std::string& caption = column->Header()->Caption();
            // The text stands 4 pixels into the header and ends a pixel short of its line.
            if (column->Visible()) {
                EXPECT_LE(TextWidth(Form->FileListView().Grid()->Font(), caption) + 5, column->Width())
                    << caption;
            }
        }
    }
    std::vector<int> english;
    for (TGxCustomColumn* column : columns.All())
        english.push_back(column->Width());
    EXPECT_EQ(english, designed);
    SaveScreenshot(*Render(Form), "long_texts_file_list_headers_english" + ScreenName);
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
