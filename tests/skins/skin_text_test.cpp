/*
 * Saves and loads skins as text, in which [section] lines group key=value entries, and checks the
 * lines, the values read back and the errors raised. The tests work on TQvSkinOptions objects of
 * their own and don't touch the skin manager's current skin. A round trip fills a skin with values
 * that differ from category to category, saves it, loads the text into a fresh skin and compares
 * category by category. The other tests feed short hand-written texts to pin down defaults,
 * limits, bad input and what is left untouched.
 */
#include "controls/skins/model/skin_error.h"
#include "controls/skins/model/skin_options.h"
#include "platform/gui/graphics/color_names.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The keys of one section of a saved text, in order.
std::vector<std::string> KeysOf(const TStrings& text, const std::string& section)
{
    std::vector<std::string> keys;
    bool inside = false;
    for (int i = 0; i < text.Count(); ++i) {
        const std::string line = text.Get(i);
        // Every header line switches inside on or off, so reading stops at the next section and
        // would resume if the same one came again.
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
        } else if (inside && line.find('=') != std::string::npos) {
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    return keys;
}

// Gives every category of every component a different look, so that any mix-up shows.
void FillDistinctly(TQvSkinOptions& skin)
{
    // Each category uses next to next + 4 and then moves on by 0x100: the first takes 0x10 to
    // 0x14, the second 0x110 to 0x114. No number is used twice, so a value that lands in the wrong
    // place can't match by chance.
    TColor next = 0x10;
    for (int c = 0; c < SkinComponentCount; ++c) {
        for (int s = 0; s < SkinStateCount; ++s) {
            const auto component = static_cast<TQvSkinComponentsType>(c);
            const auto state = static_cast<TQvSkinStatesType>(s);
            // States a component lacks keep their defaults, because loading doesn't set them and
            // the comparison after a round trip would fail.
            if (!SkinComponentHasState(component, state)) {
                continue;
            }
            TQvSkinOptionCategory& category = skin.Options(component, state);
            // Mixes plain numbers with clNone and, in the borders, a named system colour, so that
            // the different ways of writing a colour all take part.
            category.Body.Fill(c % 11, next, next + 1, clNone, next + 2);
            category.Borders.Fill(s % 3, clBtnShadow, next + 3);
            category.TextColor = next + 4;
            next += 0x100;
        }
    }
    // CompactMenu is left off on purpose of contrast: the round trip then carries both set and
    // unset switches.
    skin.SetSkinName("Every category");
    skin.SetSkinAuthor("Tests");
    skin.SetColorBtnFace(0x00336699);
    skin.SetIconShadow(true);
    skin.SetStatusSeparators(true);
}

bool SameCategory(const TQvSkinOptionCategory& a, const TQvSkinOptionCategory& b)
{
    return a.Body.IsEqual(b.Body) && a.Borders.IsEqual(b.Borders) && a.TextColor == b.TextColor;
}

} // namespace

TEST(SkinTextFormat, FreshSkinSavesDefaultsAndEveryKeyOfItsStates)
{
    const TQvSkinOptions skin;
    TStringList text;
    skin.SaveToStrings(text);

    // Compares the keys as a list, so their order in the section counts too; the loop below looks
    // up the values wherever they stand.
    EXPECT_EQ(KeysOf(text, "Skin"),
              (std::vector<std::string>{"Name", "Author", "ColorBtnFace", "FloatingWindowBorderSize",
                                        "IconShadow", "CompactMenu", "StatusSeparators"}));
    const std::vector<std::string> lines = LinesOf(text);
    for (const char* line :
         {"Name=Default", "Author=", "ColorBtnFace=clBtnFace", "FloatingWindowBorderSize=4", "IconShadow=0",
          "CompactMenu=0", "StatusSeparators=0"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // Each state writes three keys, Body, Borders and TextColor, so 18 keys mean six states and
    // the 9 of EditFrame mean three.
    EXPECT_EQ(KeysOf(text, "MenuItem").size(), 18u);
    EXPECT_EQ(KeysOf(text, "Dock"),
              (std::vector<std::string>{"Normal.Body", "Normal.Borders", "Normal.TextColor"}));
    EXPECT_EQ(KeysOf(text, "EditFrame").size(), 9u);
    EXPECT_EQ(KeysOf(text, "TrackBarButton"),
              (std::vector<std::string>{"Normal.Body", "Normal.Borders", "Normal.TextColor", "Pushed.Body",
                                        "Pushed.Borders", "Pushed.TextColor"}));
    // Many sections have this key; Values returns the first match in the text.
    EXPECT_EQ(text.Values("Normal.Body"), "0, clNone, clNone, clNone, clNone");
}

TEST(SkinTextFormat, EveryCategoryAndSkinWideValueSurvivesARoundTrip)
{
    TQvSkinOptions original;
    FillDistinctly(original);
    TStringList text;
    original.SaveToStrings(text);

    TQvSkinOptions loaded;
    loaded.LoadFromStrings(text);

    int compared = 0;
    for (int c = 0; c < SkinComponentCount; ++c) {
        for (int s = 0; s < SkinStateCount; ++s) {
            const auto component = static_cast<TQvSkinComponentsType>(c);
            const auto state = static_cast<TQvSkinStatesType>(s);
            // Also compares the states a component lacks: both skins still hold the defaults
            // there, so they must agree.
            EXPECT_TRUE(SameCategory(loaded.Options(component, state), original.Options(component, state)))
                << SkinComponentTable[c].Section << " " << SkinStateNames[s];
            ++compared;
        }
    }
    // The number of components times the number of states; it shows that the loops really ran over
    // the full table.
    EXPECT_EQ(compared, 198);
    EXPECT_EQ(loaded.SkinName(), "Every category");
    EXPECT_EQ(loaded.SkinAuthor(), "Tests");
    EXPECT_EQ(loaded.ColorBtnFace(), 0x00336699u);
    EXPECT_TRUE(loaded.StoredIconShadow());
    EXPECT_FALSE(loaded.StoredCompactMenu());
    EXPECT_TRUE(loaded.StoredStatusSeparators());

    TStringList again;
    loaded.SaveToStrings(again);
    // Saving the loaded skin must give the same lines again, so repeated loading and saving
    // doesn't make the text drift.
    EXPECT_EQ(LinesOf(again), LinesOf(text));
}

TEST(SkinTextFormat, SavingKeepsWhatTheSkinDoesNotUse)
{
    // The list already holds a note, a foreign section and a foreign key. Saving writes into it
    // instead of starting over: "Old" is replaced where it stands, and the rest stays.
    const auto text = Lines({"; a note", "[Extra]", "Kept=yes", "[Skin]", "Name=Old", "Unknown=1"});
    TQvSkinOptions skin;
    skin.SaveToStrings(*text);
    const std::vector<std::string> lines = LinesOf(*text);
    EXPECT_EQ(lines[0], "; a note");
    EXPECT_EQ(KeysOf(*text, "Extra"), std::vector<std::string>{"Kept"});
    EXPECT_EQ(KeysOf(*text, "Skin")[0], "Name");
    EXPECT_EQ(text->Values("Name"), "Default");
    EXPECT_EQ(text->Values("Unknown"), "1");
}

TEST(SkinTextFormat, EntriesReadUpToTheFirstItemThatIsNoColour)
{
    struct Case
    {
        const char* text;
        int style;
        TColor colors[4];
    };
    // Reading stops at the first item that is no colour, so "2, clRed, bluish, clBlue" yields
    // clRed alone and the blue is lost. An empty item stops it as well. A style that is no number,
    // or too large for an int, becomes 0 without stopping the colours, and a fifth colour is
    // ignored.
    const Case cases[] = {
        {"", 0, {clNone, clNone, clNone, clNone}},
        {"0, clNone, clNone, clNone, clNone", 0, {clNone, clNone, clNone, clNone}},
        {"3, clRed, $00FF8000", 3, {clRed, 0x00FF8000, clNone, clNone}},
        {"2, clRed, bluish, clBlue", 2, {clRed, clNone, clNone, clNone}},
        {"  7 ,clWhite,  $00000001 ,clBtnFace,0x10", 7, {clWhite, 1, clBtnFace, 0x10}},
        {"style, clRed", 0, {clRed, clNone, clNone, clNone}},
        {"1, \"clRed\", clBlue, clLime, clAqua, clYellow", 1, {clRed, clBlue, clLime, clAqua}},
        {"4,,clRed", 4, {clNone, clNone, clNone, clNone}},
        {"99999999999, clRed", 0, {clRed, clNone, clNone, clNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TQvSkinOptionEntry entry;
        // Filled with values that no case expects, so that a field the reading doesn't reset shows
        // up.
        entry.Fill(9, clBlack, clBlack, clBlack, clBlack);
        entry.ReadFromString(c.text);
        EXPECT_EQ(entry.SkinType, c.style);
        EXPECT_EQ((std::vector<TColor>{entry.Color1, entry.Color2, entry.Color3, entry.Color4}),
                  (std::vector<TColor>(std::begin(c.colors), std::end(c.colors))));

        TQvSkinOptionEntry again;
        // What the entry writes must read back as the same entry, also when it came from a faulty
        // text.
        again.ReadFromString(entry.WriteToString());
        EXPECT_TRUE(again.IsEqual(entry)) << entry.WriteToString();
    }
}

TEST(SkinTextFormat, FloatingBorderSizeIsClampedWhenLoadedAndWhenSet)
{
    const struct
    {
        const char* text;
        // Loading limits the size to 0 to 32, and a text that is no number leaves the default of
        // 4.
        int stored;
    } cases[] = {{"-5", 0}, {"9", 9}, {"1000000", 32}, {"32", 32}, {"wide", 4}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TQvSkinOptions skin;
        skin.LoadFromStrings(*Lines({"[Skin]", std::string("FloatingWindowBorderSize=") + c.text}));
        EXPECT_EQ(skin.StoredFloatingWindowBorderSize(), c.stored);
    }
    TQvSkinOptions skin;
    skin.SetFloatingWindowBorderSize(9);
    // The setter has a lower limit than loading: 9 is kept when read from a text but ends as 4
    // when set here.
    EXPECT_EQ(skin.StoredFloatingWindowBorderSize(), 4);
    skin.SetFloatingWindowBorderSize(-1);
    EXPECT_EQ(skin.StoredFloatingWindowBorderSize(), 0);
}

TEST(SkinTextFormat, TextWithABadColourRaisesAndLeavesTheSkinAsItWas)
{
    TQvSkinOptions skin;
    // Set before loading, so that a load that resets the skin first and then fails would be
    // noticed.
    skin.Options(skncMenuItem, sknsHotTrack).TextColor = clRed;
    // Good values come before the bad one, in the same text and in other sections. A load that
    // applied them as it went would leave the skin half changed.
    const auto text = Lines({"[Skin]", "Name=Broken", "ColorBtnFace=clWhite", "[Dock]",
                             "Normal.TextColor=clBlue", "[MenuItem]", "Pushed.TextColor=greenish"});
    try {
        skin.LoadFromStrings(*text);
        FAIL() << "no error";
    } catch (const ESkinError& error) {
        // The error carries the name read from the text, not that of the skin being loaded, which
        // is still "Default" afterwards.
        EXPECT_EQ(error.SkinName(), "Broken");
        EXPECT_EQ(error.Section(), "MenuItem");
        EXPECT_EQ(error.Key(), "Pushed.TextColor");
        EXPECT_EQ(error.Value(), "greenish");
        EXPECT_EQ(std::string(error.what()),
                  "Skin \"Broken\", section [MenuItem], key Pushed.TextColor: \"greenish\" is not a colour");
    }
    EXPECT_EQ(skin.SkinName(), "Default");
    EXPECT_EQ(skin.ColorBtnFace(), clBtnFace);
    EXPECT_EQ(skin.Options(skncDock).TextColor, clNone);
    EXPECT_EQ(skin.Options(skncMenuItem, sknsHotTrack).TextColor, clRed);
}

TEST(SkinTextFormat, LoadingLeavesStatesTheComponentLacksAlone)
{
    TQvSkinOptions skin;
    // EditFrame has Normal, Disabled and HotTrack; its Pushed category is kept as it was.
    skin.Options(skncEditFrame, sknsPushed).TextColor = clRed;
    skin.Options(skncEditFrame, sknsHotTrack).TextColor = clRed;
    skin.LoadFromStrings(*Lines({"[EditFrame]", "Pushed.TextColor=clBlue"}));
    EXPECT_EQ(skin.Options(skncEditFrame, sknsPushed).TextColor, clRed);
    // The text doesn't mention HotTrack, yet its red is gone: loading puts the states a component
    // has back to their defaults when no entry is given for them. Pushed is passed over even
    // though the text names it.
    EXPECT_EQ(skin.Options(skncEditFrame, sknsHotTrack).TextColor, clNone);
}
