/*
 * Checks by counting pixels how the resolution list paints its items, both in the closed box and
 * in the dropped-down list. The fixture writes a small list file and points
 * AppParams.ResolutionTxt at it, which has to happen before Build() loads the lists. A test then
 * selects an item, renders the control and looks for the colours expected of that kind of item.
 */
#include "settings_panels_fixture.h"

#include "controls/edits/boxes/combo_box.h"
#include "support/color_routines.h"
#include "support/system_colors.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SettingsResolutionDrawing : public SettingsPanelsFixture
{
protected:
    // The base constructor has already saved AppParams and cleared ResolutionTxt, so the path set
    // here stays in force until the base destructor restores the saved values.
    SettingsResolutionDrawing()
    {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before anything reads it.
        std::ofstream(listFile)
            << "// test sizes\n1280 x 720 - HD720\n50%\n1024 x 576 - 16:9\n800 x 600 - 4:3\n";
        AppParams.ResolutionTxt = listFile.string();
    }
    ~SettingsResolutionDrawing() override { fs::remove(listFile); }

    // The process id keeps test processes running side by side from sharing a file. As a member
    // initialiser it runs before the constructor's body, which needs the path.
    fs::path listFile = fs::temp_directory_path() / ("qm_resolutions_" + std::to_string(getpid()) + ".txt");
};

} // namespace

TEST_F(SettingsResolutionDrawing, EachKindOfItemIsDrawnInItsColours)
{
    TSettingsPanels& p = Build();
    // "Auto" and "Custom" come first, then the four sizes from the file; its "//" line is not an
    // item. So index 3 is "50%", 4 is the 16:9 size and 5 the 4:3 size.
    ASSERT_EQ(p.cbResolution->Items()->Count(), 6);
    const struct
    {
        int index;
        TColor background, text;
    } cases[] = {
        {0, RGBToColor(248, 248, 248), clBlack},
        {1, RGBToColor(91, 91, 91), RGBToColor(220, 220, 220)},
        {3, RGBToColor(251, 244, 198), clBlack},
        {4, RGBToColor(67, 126, 90), RGBToColor(240, 240, 240)},
        {5, RGBToColor(232, 193, 193), RGBToColor(20, 20, 20)},
    };
    for (const auto& c : cases) {
        p.cbResolution->SetItemIndex(c.index);
        p.cbResolution->Invalidate();
        Pump();
        const std::unique_ptr<TBitmap> picture = Render(p.cbResolution);
        SaveScreenshot(*picture, "settings_resolution_item_" + std::to_string(c.index), 3);
        const TRect whole = Bounds(0, 0, picture->Width(), picture->Height());
        // The gradient ends in the background at the item's bottom row; the text is drawn in its colour.
        EXPECT_GT(CountPixels(*picture, whole, c.background), picture->Width() / 2) << c.index;
        // Text covers few pixels in its pure colour, as smoothing blends the rest, so a handful is
        // enough.
        EXPECT_GT(CountPixels(*picture, whole, c.text), 3) << c.index;
        EXPECT_EQ(p.cbResolution->Color(), c.background) << "the closed box takes the item's colour";
    }
}

TEST_F(SettingsResolutionDrawing, TheDroppedDownListSeparatesItemsAndHighlightsTheSelectedOne)
{
    TSettingsPanels& p = Build();
    // Item 4 is the 16:9 size, whose green no other item in this list has. That lets the last
    // check prove that the highlight replaced it.
    p.cbResolution->SetItemIndex(4);
    p.cbResolution->SetDroppedDown(true);
    Pump();
    TWinControl* list = p.cbResolution->ListControl();
    ASSERT_NE(list, nullptr);
    const std::unique_ptr<TBitmap> picture = Render(list);
    SaveScreenshot(*picture, "settings_resolution_list", 2);
    const TRect whole = Bounds(0, 0, picture->Width(), picture->Height());
    const TColor rose = RGBToColor(232, 193, 193), custom = RGBToColor(91, 91, 91);
    // More than half the width in one colour means that at least a row of the item was painted
    // with it, whatever the text covers elsewhere.
    EXPECT_GT(CountPixels(*picture, whole, rose), picture->Width() / 2) << "item 5";
    EXPECT_GT(CountPixels(*picture, whole, LightenDarkenColor(rose, 8, false)), picture->Width() / 2)
        << "the line along the item's top";
    EXPECT_GT(CountPixels(*picture, whole, LightenDarkenColor(custom, 8, false)), picture->Width() / 2);
    // clHighlight names a system colour, so ColorToRGB turns it into real channel values before it
    // is darkened.
    EXPECT_GT(CountPixels(*picture, whole, LightenDarkenColor(ColorToRGB(clHighlight), 8, false)),
              picture->Width() / 2)
        << "the selected item";
    EXPECT_EQ(CountPixels(*picture, whole, RGBToColor(67, 126, 90)), 0)
        << "the selected 16:9 item is highlighted";
    p.cbResolution->SetDroppedDown(false);
}
