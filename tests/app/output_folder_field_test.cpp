// The output folder's field and its Browse and Explore buttons in English, German and Russian, on the screen
// the suite runs on (CTest runs the cases on screens of 800 x 600, 1024 x 600 and 1366 x 768, and on 1366 x
// 768 scaled by 1.25): the field shows a path, the buttons their captions whole, and the three lie inside
// the output options, in sight, none over another.

#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/pack/buttons/png_button.h"
#include "controls_in_view.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/panels.h"
#include "platform/system/ini_file.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path as users' output folders read: what the field must show whole, in the window's language.
struct Language
{
    const char* File; // in the program's language folder; empty for English
    const char* Path;
};

const Language Languages[] = {
    {"", "/home/anna/Videos/converted"},
    {"German.ini", "/home/anna/Videos/umgewandelt"},
    {"Russian.ini", "/home/anna/\xD0\x92\xD0\xB8\xD0\xB4\xD0\xB5\xD0\xBE/\xD0\xB3\xD0\xBE\xD1\x82\xD0\xBE"
                    "\xD0\xB2\xD0\xBE\xD0\xB5"}, // /home/anna/Видео/готовое
};

int TextWidth(const TFont* font, const std::string& text)
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(font);
    return measure.Canvas()->TextWidth(text);
}

std::string Describe(const TControl& control)
{
    std::ostringstream text;
    text << (control.Name().empty() ? control.ClassName() + " \"" + control.Caption() + "\"" : control.Name())
         << " at " << control.Left() << "," << control.Top() << " " << control.Width() << "x"
         << control.Height();
    return text.str();
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

class OutputFolderField : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        std::filesystem::create_directories(ProgramFile("lang"));
        for (const char* file : {"German.ini", "Russian.ini"})
            std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/tests/app/lang/" + file,
                                       ProgramFile(std::string("lang/") + file));
        ScreenName = std::to_string(Screen->Width()) + "x" + std::to_string(Screen->Height());
    }

    // Started in the language as the user starts it; the window keeps to the screen.
    void StartIn(const Language& language)
    {
        std::filesystem::remove(ProgramFile("quillconv.ini"));
        TIniFile(ProgramFile("quillconv.ini")).WriteString("MAIN", "LanguageIni", language.File);
        Start();
        ASSERT_EQ(AppParams.LanguageIni, language.File);
        FitToScreen();
    }

    // The field, holding the language's path, shows it whole; it and both buttons, their captions whole, lie
    // in sight inside the output options' group, none over another.
    void ExpectFieldReadable(const Language& language)
    {
        TSettingsPanels& panels = Form->Panels();
        TEdit& field = *panels.edOutDir;
        field.SetText(language.Path);
        const auto margins = static_cast<uintptr_t>(field.Perform(EM_GETMARGINS, 0, 0));
        const int room = field.ClientWidth() - LOWORD(margins) - HIWORD(margins) - 1; // the caret's pixel
        EXPECT_GE(room, TextWidth(field.Font(), language.Path)) << Describe(field);

        const std::vector<TControl*> parts = {&field, panels.btnBrowseOutDir, panels.btnExplore};
        for (TControl* part : parts)
            EXPECT_EQ(WhatHidesControl(*part, *Form), "") << Describe(*part);
        for (TKvpPngButton* button : {panels.btnBrowseOutDir, panels.btnExplore})
            EXPECT_GE(button->Width(), button->ContentWidth() + 4)
                << button->Caption() << ": " << Describe(*button);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i]->BoundsRect(), parts[j]->BoundsRect()))
                    << Describe(*parts[i]) << " over " << Describe(*parts[j]);
    }

    // The output options' height and the bounds of the folder's group, field and buttons.
    std::vector<std::string> Layout() const
    {
        const TSettingsPanels& panels = Form->Panels();
        std::vector<std::string> layout{"pnMid " + std::to_string(Form->pnMid->Height()) + " high"};
        for (const TControl* control : std::initializer_list<const TControl*>{
                 panels.gbOutputDir, panels.edOutDir, panels.btnBrowseOutDir, panels.btnExplore})
            layout.push_back(control->ClassName() + " at " + std::to_string(control->Left()) + "," +
                             std::to_string(control->Top()) + " " + std::to_string(control->Width()) + "x" +
                             std::to_string(control->Height()));
        return layout;
    }

    std::string ScreenName;
};

// Each language as the user starts it, the window as wide as the screen allows, and at the smallest width
// the user may make it.
TEST_F(OutputFolderField, ShowsAPathInEachLanguage)
{
    for (const Language& language : Languages) {
        const std::string name = *language.File ? language.File : "English";
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(StartIn(language));
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(smallest ? "at its smallest width" : "at its first size");
            if (smallest)
                Form->SetWidth(Form->Constraints()->MinWidth());
            Pump();
            SaveScreenshot(*Render(Form),
                           "output_folder_" + name + "_" + ScreenName + (smallest ? "_smallest" : ""));
            ExpectFieldReadable(language);
        }
        CloseAndFree();
    }
}

// English keeps the buttons beside the field on a wide screen, as they are laid out; after Russian, at the
// window's first and at its smallest width, it finds the output options as it left them.
TEST_F(OutputFolderField, EnglishFindsItAsItLeftIt)
{
    ASSERT_NO_FATAL_FAILURE(StartIn(Languages[0]));
    const TSettingsPanels& panels = Form->Panels();
    if (Screen->Width() >= 1366) {
        EXPECT_EQ(panels.btnBrowseOutDir->Top(), panels.btnExplore->Top());
        EXPECT_LT(panels.btnBrowseOutDir->Top(), panels.edOutDir->Top() + panels.edOutDir->Height());
    }
    const int width = Form->Width();
    const std::vector<std::string> english = Layout();
    Form->SwitchLanguage(ProgramFile("lang/Russian.ini"));
    Pump();
    ExpectFieldReadable(Languages[2]);
    Form->SetWidth(Form->Constraints()->MinWidth());
    Pump();
    Form->SwitchLanguage(std::string(QM_SOURCE_DIR) + "/resources/lang/English.ini");
    Form->SetWidth(width);
    Pump();
    EXPECT_EQ(Layout(), english);
}

} // namespace
