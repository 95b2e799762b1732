/*
 * Checks the built-in skins at three levels: their place in the manager's list, the flags and
 * option tables each one carries, and the pixels that three of them paint themselves. The fixture
 * registers the skins before each test. Most tests then select a skin by name with SetSkin and
 * read it back with GetCurrentSkin, while the painting test constructs its skins directly. Small
 * comparison helpers reduce whole option entries to one yes or no, so a test can state how two
 * parts or states of a skin relate without listing their colours.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/built_in/table_writing.h"
#include "controls/skins/model/skin_colors.h"
#include "platform/gui/graphics/bitmap.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

namespace {

// The order counts: the registration test compares these names with consecutive list positions,
// starting where "Aluminum" stands, so a name put in the middle here must stand at the same place
// in the registration.
const std::vector<std::string> BuiltInNames = {"Aluminum", "Athen",       "Dream",        "Eos",
                                               "Amber",    "Graphite",    "Xito",         "Flat",
                                               "Gradient", "Glossy Blue", "Glossy Black", "Glossy Silver"};

class BuiltInSkins : public SkinManagerFixture
{
protected:
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        RegisterBuiltInSkins();
    }
};

bool SameCategory(const TQvSkinOptionCategory& a, const TQvSkinOptionCategory& b)
{
    return a.Body.IsEqual(b.Body) && a.Borders.IsEqual(b.Borders) && a.TextColor == b.TextColor;
}

bool SameComponent(const TQvSkinOptions& skin, TQvSkinComponentsType a, TQvSkinComponentsType b)
{
    // Goes through all the states, so two components count as the same only if no single state
    // differs; the first difference ends the search.
    for (int s = 0; s < SkinStateCount; ++s) {
        const auto state = static_cast<TQvSkinStatesType>(s);
        if (!SameCategory(skin.Options(a, state), skin.Options(b, state))) {
            return false;
        }
    }
    return true;
}

// Whether entry is source with every set colour lightened by amount.
bool IsLightened(const TQvSkinOptionEntry& entry, const TQvSkinOptionEntry& source, int amount)
{
    // The lightening is done on a copy, since source is const and is compared again by the
    // callers. A negative amount darkens: the callers pass -20 to ask for an entry 20 darker.
    TQvSkinOptionEntry expected;
    expected.Assign(&source);
    expected.Lighten(amount);
    return entry.IsEqual(expected);
}

} // namespace

TEST_F(BuiltInSkins, AreRegisteredOnceInTheirOrder)
{
    // SetUp has registered the skins already, so this is the second call; the names must still
    // follow one another without a gap.
    RegisterBuiltInSkins();
    TQvSkinsList& list = Manager().SkinsList();
    // The start is looked up, not taken as 0, so that other skins may stand before the built-in
    // ones.
    const int first = list.IndexOf("Aluminum");
    ASSERT_GE(first, 0);
    for (size_t i = 0; i < BuiltInNames.size(); ++i) {
        EXPECT_EQ(list.Strings(first + static_cast<int>(i)), BuiltInNames[i]);
        EXPECT_TRUE(list.GetSkinOption(first + static_cast<int>(i))->SkinClass);
    }
    // A name that is already in the list is refused with -1 instead of an index.
    EXPECT_EQ(list.AddSkin("Eos", TQvSkinOptionsClass::Of<TQvEosSkin>()), -1);
}

TEST_F(BuiltInSkins, NameFlagsAndDerivationsOfEverySkin)
{
    const struct
    {
        const char* name;
        bool iconShadow, compactMenu, statusSeparators;
        // The amounts by which the highlights derive from the checked list item: hot is checked
        // lightened by lighter, checked-and-hot is checked darkened by darker. For Graphite that
        // is +30 and -20.
        int lighter, darker;
    } cases[] = {
        {"Aluminum", false, false, false, 20, 20},    {"Athen", false, false, false, 30, 30},
        {"Dream", false, false, false, 20, 20},       {"Eos", false, false, false, 30, 30},
        {"Amber", false, false, false, 20, 20},       {"Graphite", false, false, false, 30, 20},
        {"Xito", false, false, false, 20, 20},        {"Flat", true, true, true, 20, 20},
        {"Gradient", false, true, false, 20, 20},     {"Glossy Blue", false, true, false, 10, 10},
        {"Glossy Black", false, true, false, 10, 10}, {"Glossy Silver", false, true, false, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each skin and before SetSkin, so it counts the notifications of this one
        // switch, which must be exactly one.
        TSkinListener listener;
        Manager().SetSkin(c.name);
        EXPECT_EQ(listener.Received, 1);
        const auto skin = GetCurrentSkin();
        EXPECT_EQ(skin->SkinName(), c.name);
        EXPECT_EQ(skin->StoredIconShadow(), c.iconShadow);
        EXPECT_EQ(skin->StoredCompactMenu(), c.compactMenu);
        EXPECT_EQ(skin->StoredStatusSeparators(), c.statusSeparators);
        EXPECT_EQ(skin->StoredFloatingWindowBorderSize(), 4);
        EXPECT_EQ(skin->ColorBtnFace(), clBtnFace);
        EXPECT_TRUE(skin->SkinAuthor().empty());

        EXPECT_TRUE(SameComponent(*skin, skncRadioButton, skncCheckBox));
        // Eos is the exception: its track bar may differ from its progress bar, so the name alone
        // satisfies the check.
        EXPECT_TRUE(SameComponent(*skin, skncTrackBar, skncProgressBar) || std::string(c.name) == "Eos");
        const TQvSkinOptionCategory& checked = skin->Options(skncListItem, sknsChecked);
        const TQvSkinOptionCategory& hot = skin->Options(skncListItem, sknsHotTrack);
        const TQvSkinOptionCategory& checkedHot = skin->Options(skncListItem, sknsCheckedAndHotTrack);
        // Comes before the comparisons because two empty entries could match each other and prove
        // nothing about the amounts.
        EXPECT_FALSE(checked.Body.IsEmpty());
        EXPECT_TRUE(IsLightened(hot.Body, checked.Body, c.lighter));
        EXPECT_TRUE(IsLightened(hot.Borders, checked.Borders, c.lighter));
        EXPECT_TRUE(IsLightened(checkedHot.Body, checked.Body, -c.darker));
        EXPECT_TRUE(IsLightened(checkedHot.Borders, checked.Borders, -c.darker));
        // Every skin paints the parts a main window shows.
        EXPECT_FALSE(skin->Options(skncPopup).Body.IsEmpty());
        EXPECT_FALSE(skin->Options(skncToolbarItem, sknsHotTrack).Body.IsEmpty());
        EXPECT_FALSE(skin->Options(skncMenuItem, sknsHotTrack).Body.IsEmpty());
    }
}

TEST_F(BuiltInSkins, TheColourSchemeChoosesTheAluminumHighlights)
{
    Manager().SetSkin("Aluminum");
    // The cast reaches the methods that only this skin class has. The plain pointer does not own
    // the skin, so it relies on the skin staying the current one until its last use below.
    auto* aluminum = dynamic_cast<TQvAluminumSkin*>(GetCurrentSkin().get());
    ASSERT_TRUE(aluminum);
    // This desktop shows no scheme of its own: the metallic row.
    EXPECT_EQ(aluminum->Options(skncToolbarItem, sknsHotTrack).Body.Color1, Hex(0xE8E9EC));
    EXPECT_EQ(aluminum->Options(skncToolbarItem, sknsHotTrack).Borders.Color1, Hex(0xB2B4BF));
    EXPECT_EQ(aluminum->Options(skncMenuItem, sknsChecked).Body.Color1, Hex(0xDCDCDD));

    TSkinListener listener;
    // Takes effect at once on the skin's own tables: the hot toolbar item goes from 0xE8E9EC to
    // 0xDFE3D4. The listener was made after SetSkin and must stay at 0, so changing the scheme
    // this way notifies nobody.
    aluminum->SetDefaultColorScheme(lusGreen);
    EXPECT_EQ(aluminum->Options(skncToolbarItem, sknsHotTrack).Body.Color1, Hex(0xDFE3D4));
    EXPECT_EQ(aluminum->Options(skncToolbarItem, sknsPushed).Body.Color1, Hex(0xC9D0B8));
    EXPECT_EQ(aluminum->SkinName(), "Aluminum");
    EXPECT_EQ(listener.Received, 0);
    EXPECT_EQ(aluminum->GetMetalColor(skncToolbar, sknsNormal), Hex(0xDFDFDF));
    EXPECT_EQ(aluminum->GetMetalColor(skncDock, sknsNormal), Hex(0xC7C7C7));
    // clNone marks a part without metal; it is the same part for which PaintOwnBackground returns
    // false in the last test.
    EXPECT_EQ(aluminum->GetMetalColor(skncPopup, sknsNormal), clNone);
}

TEST_F(BuiltInSkins, GradientFallsBackToSystemColoursWithoutAScheme)
{
    Manager().SetSkin("Gradient");
    auto* gradient = dynamic_cast<TQvGradientSkin*>(GetCurrentSkin().get());
    ASSERT_TRUE(gradient);
    // Without a scheme the entries hold the system colour constants themselves, not the RGB values
    // they stand for at the moment.
    EXPECT_EQ(gradient->Options(skncDock).Body.Color1, clBtnFace);
    EXPECT_EQ(gradient->Options(skncWindowTitleBar).TextColor, clBtnHighlight);
    EXPECT_EQ(gradient->Options(skncToolbarItem, sknsHotTrack).Borders.Color1, clHighlight);
    EXPECT_TRUE(gradient->Options(skncMenuBar).IsEmpty());

    gradient->SetDefaultColorScheme(lusBlue);
    EXPECT_EQ(gradient->Options(skncDock).Body.Color1, Hex(0x9EBEF5));
    EXPECT_EQ(gradient->Options(skncToolbarItem, sknsChecked).Body.Color1, Hex(0xFFD58C));
    EXPECT_EQ(gradient->Options(skncWindowTitleBar).TextColor, clNone);
    // The border colour sits in the third slot alone, with the first left at clNone, so code that
    // reads only Color1 would take this border for unset.
    EXPECT_EQ(gradient->Options(skncMenuItem, sknsChecked).Borders.Color3, Hex(0x000080));
    EXPECT_EQ(gradient->Options(skncMenuItem, sknsChecked).Borders.Color1, clNone);
}

TEST_F(BuiltInSkins, GlossyVariantsShareTheirHighlightsButNotTheirBars)
{
    // Shared pointers keep each variant alive after the next SetSkin has replaced it, so that all
    // three can be compared side by side.
    std::vector<std::shared_ptr<TQvSkinOptions>> variants;
    for (const char* name : {"Glossy Blue", "Glossy Black", "Glossy Silver"}) {
        Manager().SetSkin(name);
        variants.push_back(GetCurrentSkin());
    }
    for (const auto& variant : variants) {
        for (const TQvSkinStatesType state : HighlightStates) {
            EXPECT_TRUE(SameCategory(variant->Options(skncToolbarItem, state),
                                     variants[0]->Options(skncToolbarItem, state)));
        }
        EXPECT_TRUE(SameComponent(*variant, skncMenuItem, skncToolbarItem));
        EXPECT_TRUE(variant->Options(skncToolbar).IsEmpty());
    }
    EXPECT_FALSE(variants[0]->Options(skncDock).Body.IsEqual(variants[1]->Options(skncDock).Body));
    EXPECT_EQ(variants[1]->Options(skncStatusBar).TextColor, Hex(0xFFFFFF));
    EXPECT_EQ(variants[0]->Options(skncStatusBar).TextColor, clNone);
    EXPECT_TRUE(SameCategory(variants[0]->Options(skncTrackBarButton),
                             variants[0]->Options(skncToolbarItem, sknsChecked)));
}

TEST_F(BuiltInSkins, ThreeSkinsPaintSomeBackgroundsTheirOwnWay)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    TCanvas& canvas = *bitmap.Canvas();
    const TRect rect = Rect(0, 0, 40, 20);
    // White is the mark of an untouched pixel in the checks below, so the bitmap is cleared again
    // before each skin paints on it.
    const auto clear = [&] {
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(rect);
    };

    TQvAluminumSkin aluminum;
    aluminum.FillOptions();
    clear();
    // False means the skin has painted nothing and leaves the background to the caller, which is
    // why the pixel is still white.
    EXPECT_FALSE(aluminum.PaintOwnBackground(canvas, rect, skncPopup, sknsNormal, true, true, 0));
    EXPECT_EQ(canvas.Pixels(10, 10), clWhite);
    EXPECT_TRUE(aluminum.PaintOwnBackground(canvas, rect, skncToolbar, sknsNormal, true, true, 0));
    EXPECT_NE(canvas.Pixels(10, 10), clWhite); // metal, not the entry's white
    EXPECT_EQ(canvas.Pixels(10, 0), clWhite);  // the borders' light top line

    TQvAmberSkin amber;
    clear();
    amber.PaintBackgroundExtras(canvas, rect, skncTab, sknsNormal);
    EXPECT_EQ(canvas.Pixels(5, 0), clWhite);
    amber.PaintBackgroundExtras(canvas, rect, skncTab, sknsHotTrack);
    // The coloured edge is cut at the corner: row 0 has colour at x = 2 but not at x = 1, row 1
    // has it at x = 1 and row 2 at x = 0.
    EXPECT_EQ(canvas.Pixels(2, 0), Hex(0x8F4B1E));
    EXPECT_EQ(canvas.Pixels(1, 0), clWhite);
    EXPECT_EQ(canvas.Pixels(1, 1), Hex(0xFF7519));
    EXPECT_EQ(canvas.Pixels(0, 2), Hex(0xFF7519));

    TQvGraphiteSkin graphite;
    clear();
    graphite.PaintBackgroundExtras(canvas, rect, skncTabBackground, sknsDisabled);
    // Two lines of one pixel each, sampled at opposite ends to show that they span the width: row
    // 0 at x = 0, row 1 at x = 39. Row 2 stays white.
    EXPECT_EQ(canvas.Pixels(0, 0), Hex(0x799DDB));
    EXPECT_EQ(canvas.Pixels(39, 1), Hex(0xAFEEFA));
    EXPECT_EQ(canvas.Pixels(0, 2), clWhite);
}
