#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/png_button.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/windows/system_metrics.h"
#include "support/color_routines.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// How the window looks at its first start, with no settings file yet, and at its first size.

namespace {

// Every control under parent, one line each: kind, name, place, state, text and font.
void DescribeControls(const TWinControl& parent, std::vector<std::string>& lines)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& c = *parent.Controls(i);
        std::ostringstream line;
        line << c.ClassName() << ' ' << c.Name() << " at " << c.Left() << ',' << c.Top() << ' ' << c.Width()
             << 'x' << c.Height() << (c.Visible() ? " shown" : " hidden")
             << (c.Enabled() ? " enabled" : " disabled") << " \"" << c.Text() << "\" " << c.Font()->Name()
             << ' ' << c.Font()->Size();
        lines.push_back(line.str());
        if (const auto* child = dynamic_cast<const TWinControl*>(&c))
            DescribeControls(*child, lines);
    }
}

// The lines of a settings file but the window's position on the screen.
std::vector<std::string> SettingsBesidesPosition(const std::string& fileName)
{
    std::vector<std::string> lines;
    std::ifstream in(fileName);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("Left=") && !line.starts_with("Top="))
            lines.push_back(line);
    return lines;
}

class MainWindowFirstStart : public MainWindow
{
protected:
    struct TLook
    {
        std::unique_ptr<TBitmap> Picture;
        std::vector<std::string> Controls;
        std::vector<std::string> SavedSettings; // what closing the window wrote
    };

    // Starts the program in a folder without settings, or with an empty settings file, and closes it.
    TLook StartAndClose(bool emptySettingsFile)
    {
        std::filesystem::remove(ProgramFile("quillconv.ini"));
        std::filesystem::remove(ProgramFile("profiles/__Last.ini"));
        if (emptySettingsFile)
            std::ofstream(ProgramFile("quillconv.ini")).flush();
        Start();
        TLook look;
        look.Picture = Render(Form);
        DescribeControls(*Form, look.Controls);
        CheckTheLooksOfAStart(emptySettingsFile ? "empty settings file" : "no settings file");
        CloseAndFree();
        look.SavedSettings = SettingsBesidesPosition(ProgramFile("quillconv.ini"));
        return look;
    }
    void CheckTheLooksOfAStart(const std::string& what)
    {
        SCOPED_TRACE(what);
        TSettingsPanels& panels = Form->Panels();
        EXPECT_EQ(panels.cbVideoTag->Text(), "XVID");
        const std::unique_ptr<TBitmap> tag = Render(panels.cbVideoTag);
        const TRect textArea{4, 4, tag->Width() - GetSystemMetrics(SM_CXVSCROLL) - 2, tag->Height() - 4};
        EXPECT_GT(TextPixels(*tag, textArea), 20) << "the video tag box shows its text";
        TDataGrid& grid = *Form->FileListView().Grid();
        EXPECT_EQ(grid.Font()->Name(), ResolveFontFamily("Segoe UI"));
        EXPECT_EQ(grid.Font()->Size(), 8);
        for (const TColor lines : {grid.KV_HeaderGrid(), grid.KV_IndicatorColumnGrid(),
                                   grid.KV_CornerBoxTopBorder(), grid.KV_CornerBoxBottomBorder()})
            EXPECT_EQ(lines, RGBToColor(200, 200, 200));
    }
    // Pixels of a part dark or grey enough to be text, enabled or greyed.
    static int TextPixels(TBitmap& picture, const TRect& part)
    {
        int dark = 0;
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x)
                dark += (picture.Canvas()->Pixels(x, y) & 0xFF) < 0xC0;
        return dark;
    }
};

// A first start without a settings file shows and keeps what a start with an empty one does: the same
// controls, the same picture, the same settings written at closing.
TEST_F(MainWindowFirstStart, LooksAndBehavesAsWithAnEmptySettingsFile)
{
    const TLook first = StartAndClose(false);
    const TLook empty = StartAndClose(true);
    EXPECT_EQ(first.Controls, empty.Controls);
    ASSERT_EQ(first.Picture->Width(), empty.Picture->Width());
    ASSERT_EQ(first.Picture->Height(), empty.Picture->Height());
    SaveScreenshot(*first.Picture, "main_window_first_start");
    EXPECT_EQ(PixelsThatDiffer(*first.Picture, *empty.Picture), 0);
    EXPECT_FALSE(first.SavedSettings.empty());
    EXPECT_EQ(first.SavedSettings, empty.SavedSettings);
}

// At the window's first size and at larger ones, the profile selector and its Load button at the foot of the
// settings show whole: their bottom borders are on the window's picture as they draw them.
TEST_F(MainWindowFirstStart, TheProfileSelectorShowsWholeAtTheFirstSizeAndLarger)
{
    Start();
    TSettingsPanels& panels = Form->Panels();
    for (const TSize size : {TSize{998, 712}, TSize{1100, 800}, TSize{1600, 1000}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        Form->SetBounds(0, 0, size.cx, size.cy);
        Pump();
        const std::unique_ptr<TBitmap> window = Render(Form);
        SaveScreenshot(*window, "main_window_" + std::to_string(size.cx) + "x" + std::to_string(size.cy));
        for (TWinControl* control : {static_cast<TWinControl*>(panels.cbProfileNew),
                                     static_cast<TWinControl*>(panels.btnLoadProfile)}) {
            SCOPED_TRACE(control->ClassName());
            const TPoint at =
                Form->ScreenToClient(control->Parent()->ClientToScreen({control->Left(), control->Top()}));
            ASSERT_LE(at.Y + control->Height(), window->Height()) << "cut off by the window's lower edge";
            const std::unique_ptr<TBitmap> alone = Render(control);
            const int bottom = alone->Height() - 1;
            int same = 0;
            for (int x = 0; x < alone->Width(); ++x)
                same +=
                    alone->Canvas()->Pixels(x, bottom) == window->Canvas()->Pixels(at.X + x, at.Y + bottom);
            EXPECT_EQ(same, alone->Width()) << "the bottom border shows as drawn";
        }
    }
}

} // namespace
