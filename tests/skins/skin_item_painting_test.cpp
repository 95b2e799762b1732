/*
 * Paints item backgrounds, separators, gutters and images onto a 60 x 24 bitmap filled with
 * Marker, then reads single pixels back or compares the whole bitmap with one the platform theme
 * painted. A TQvMenuItemInfo drives the background painting: one test group derives it from a
 * viewer and a view put in a chosen mouse state, the others build it from a skin state with
 * MenuEntry or Button. Both ways take the skin type from the current skin, so Use has to come
 * before an info is built. The green brush and maroon pen set at the start are checked after
 * painting to show that the canvas came back unchanged.
 */
#include "controls/skins/paint/item_painting.h"

#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/items/items.h"
#include "controls/skins/paint/drawing.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/style_services.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

namespace {

// Just large enough for the split button tests: 40 pixels of button and 12 of arrow leave 8
// columns untouched, and an open button two pixels taller than 22 ends on the last row.
constexpr int Width = 60, Height = 24;

// The colours of the "Items" skin.
constexpr TColor HotBody = 0x0000FF, HotBorder = 0x000080, PushedBody = 0x00FF00, OpenBody = 0xFF0000,
                 OpenBorder = 0x800000, SeparatorDark = 0x404040, SeparatorLight = 0xF0F0F0,
                 GutterBody = 0xE0E0E0, GutterInner = 0x808000, GutterOuter = 0x008080;

// A view whose selection, open viewer and mouse state a test sets at will.
class TStateView : public TBarView
{
public:
    TStateView(TBarCustomItem* root, bool toolbar)
        : TBarView(nullptr, nullptr, root, nullptr, toolbar, false, false)
    {}
    // Lets go of the viewers before the base destructor runs. Viewers the tests declare after the
    // view are destroyed before it, so the fields would point at dead objects.
    ~TStateView() override { Set(nullptr, nullptr, false, false); }
    // Writes the fields directly, with no mouse input and no popup really opening. A held mouse
    // button takes both flags: the pointer over the selected viewer and the capture.
    void Set(TBarItemViewer* selected, TBarItemViewer* open, bool mouseOverSelected, bool capture)
    {
        FSelected = selected;
        FOpenViewer = open;
        FMouseOverSelected = mouseOverSelected;
        FCapture = capture;
    }
    void SetCustomizingFlag(bool value) { FCustomizing = value; }
};

// An item that takes no clicks of its own, as labels are.
class TTransparentItem : public TQvItem
{
public:
    explicit TTransparentItem(TComponent* owner) : TQvItem(owner)
    {
        // Set on the item's style, since this is what makes FillMenuItemInfo report the normal
        // state even for an item that is checked and held.
        FItemStyle.Include(tbisClicksTransparent);
    }
};

// A skinned viewer as FillMenuItemInfo sees one.
class TImageViewer : public TBarItemViewer, public IQvSkinnedItemViewer
{
public:
    using TBarItemViewer::TBarItemViewer;
    bool IsToolbarStyle() override { return ToolbarStyle; }
    bool GetImageShown() override { return Shown; }
    TSize GetImageSize() override { return Size; }
    TSize GetRightImageSize() override { return RightSize; }
    bool IsOnToolbox() override { return Toolbox; }

    // The defaults describe a menu entry with a 16 x 16 image; the test changes the fields between
    // calls to see each answer used.
    bool ToolbarStyle = false;
    bool Shown = true;
    TSize Size{16, 16};
    TSize RightSize;
    bool Toolbox = false;
};

class ItemPainting : public SkinManagerFixture
{
protected:
    // 24 bits per pixel keep every colour channel whole, so a colour read back equals the one
    // painted and can be compared exactly.
    ItemPainting() : bitmap(Width, Height, pf24bit), reference(Width, Height, pf24bit) {}
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        RegisterBuiltInSkins();
        // The first number of a Body is its fill style and of Borders its roundness, so hot
        // buttons get corners cut by 2 while open ones stay square. Pushed has a body but no
        // borders, which is why a pushed face shows its body colour right up to its edge.
        ASSERT_GE(AddTextSkin({"[Skin]", "Name = Items", "[ToolbarItem]", "HotTrack.Body = 0, $000000FF",
                               "HotTrack.Borders = 2, $00000080, $00000080", "Pushed.Body = 0, $0000FF00",
                               "[OpenToolbarItem]", "Normal.Body = 0, $00FF0000",
                               "Normal.Borders = 0, $00800000, $00800000", "[Separator]",
                               "Normal.Body = 0, $00404040, $00F0F0F0", "[Gutter]",
                               "Normal.Body = 0, $00E0E0E0", "Normal.Borders = 0, $00808000, $00008080"}),
                  0);
        Clear(bitmap);
        // Colours that the skin under test does not use, set once here; a painter that leaves its
        // own brush or pen behind fails ExpectToolsKept.
        canvas().Brush()->SetColor(clGreen);
        canvas().Pen()->SetColor(clMaroon);
    }
    void TearDown() override
    {
        // Use may have turned the theme painter off, and that setting would carry over into the
        // next test.
        SetThemesEnabled(true);
        SkinManagerFixture::TearDown();
    }
    // A skin name, or "" for the default skin with the theme painter on (themes) or off.
    void Use(const std::string& skin, bool themes = true)
    {
        // Ends with a fresh Marker background, so a test can paint right after it. Infos built
        // before this call still carry the former skin's type and margins.
        Manager().SetSkin(skin);
        SetThemesEnabled(themes);
        Clear(bitmap);
    }
    TQvSkinOptions& Skin() { return *Manager().CurrentSkin(); }
    TCanvas& canvas() { return *bitmap.Canvas(); }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
    static void Clear(TBitmap& b)
    {
        // Filling needs a Marker brush; the saved state puts the green one back on leaving, or
        // ExpectToolsKept would fail because of the clearing itself.
        TSavedCanvasState saved(*b.Canvas());
        b.Canvas()->Brush()->SetColor(Marker);
        b.Canvas()->FillRect({0, 0, Width, Height});
    }
    // Counts the pixels still in Marker. Width * Height, 1440, means that nothing was painted
    // anywhere, including outside the rectangle given to the painter.
    int Untouched()
    {
        int count = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                count += At(x, y) == Marker;
        return count;
    }
    void ExpectToolsKept()
    {
        EXPECT_EQ(canvas().Brush()->Color(), clGreen);
        EXPECT_EQ(canvas().Pen()->Color(), clMaroon);
        // A clip region narrowed for painting and not restored shows here as a box smaller than
        // the bitmap.
        TRect box;
        GetClipBox(canvas(), box);
        EXPECT_EQ(box, (TRect{0, 0, Width, Height}));
    }
    // The platform theme's element painted alone on the reference bitmap.
    void Reference(std::initializer_list<std::pair<TThemedElementDetails, TRect>> elements)
    {
        // Starts from the same Marker background as the tested bitmap, so parts an element leaves
        // transparent match as well. The elements are drawn in the order given, later ones on top.
        Clear(reference);
        for (const auto& [details, rect] : elements)
            ActiveStyleServices().DrawElement(*reference.Canvas(), details, rect);
    }
    // Compares all of the bitmap, not just the painted rectangle, so a stray pixel beside it
    // counts as a difference.
    bool SameAsReference()
    {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (At(x, y) != reference.Canvas()->Pixels(x, y))
                    return false;
        return true;
    }

    // A menu entry's info without going through a viewer. It holds the margins of the current
    // skin, whose GutterSize tells the tests where the gutter ends.
    TQvMenuItemInfo MenuEntry(TQvSkinStatesType state)
    {
        TQvMenuItemInfo info;
        GetStateFlags(state, info);
        // With no image in these entries, the check mark alone decides whether there is something
        // to show in the gutter.
        info.ImageOrCheckShown = info.Checked;
        info.SkinType = Manager().GetSkinType();
        Skin().GetMenuItemMargins(canvas(), 16, info.MenuMargins);
        return info;
    }
    // The toolbar counterpart of MenuEntry. It fills no menu margins, and tests of split buttons
    // add the arrow part's fields themselves.
    TQvMenuItemInfo Button(TQvSkinStatesType state)
    {
        TQvMenuItemInfo info;
        GetStateFlags(state, info);
        info.ToolbarStyle = true;
        info.SkinType = Manager().GetSkinType();
        return info;
    }
    static void GetStateFlags(TQvSkinStatesType state, TQvMenuItemInfo& info)
    {
        // Splits the state into its separate flags, written through the reference parameters. The
        // state itself is stored as well, because the painters are given both forms and the two
        // must agree.
        TQvSkinOptions::GetState(state, info.Enabled, info.Pushed, info.HotTrack, info.Checked);
        info.State = state;
    }

    TBitmap bitmap;
    TBitmap reference;
};

// Leaves 10 columns on the right and 4 rows below unpainted, so that painting beyond the entry can
// be seen at column 50.
const TRect EntryRect{0, 0, 50, 20};
// Leaves room on the right for an arrow part from column 40 to 52, and two rows below for the
// taller face of an open button.
const TRect ButtonRect{0, 0, 40, 22};

} // namespace

// Each case builds an item, a view and a viewer, forces the mouse state and compares what
// FillMenuItemInfo derives from them. Pushed and State are checked apart because they can differ:
// the disabled and the clicks-transparent case are both pushed, yet their states are disabled and
// normal.
TEST_F(ItemPainting, FillMenuItemInfoReadsTheViewersState)
{
    enum Kind
    {
        Command,
        Arrow,
        Split,
        Transparent
    };
    enum Mouse
    {
        Idle,
        Selected,
        Held,       // selected, pointer over it, mouse captured
        Open,       // selected with its popup open
        OpenAndHeld // the same while the button part is held
    };
    const struct
    {
        const char* name;
        bool toolbar;
        Kind kind;
        bool checked, enabled;
        Mouse mouse;
        const char* skin;
        bool themes;
        bool menuBar;
        // expected
        bool pushed;
        // A split button has one state per half. With its popup open the arrow is pushed and the
        // main part hot; when the main part is held too, the two change places. A check mark
        // belongs to the main part, so the arrow of a checked split is normal, or hot when
        // selected.
        TQvSkinStatesType state, comboState;
        // An arrow that belongs to the whole button gives cpCombo, a separate arrow half
        // cpSplitLeft, and no arrow cpNone.
        TQvComboPart part;
        // Expected for toolbar items that are pushed or checked under the default skin. The held
        // button in "Flat", the themed menu bar item and the menu entries keep their captions in
        // place.
        bool sunken;
    } cases[] = {
        {"hot button", true, Command, false, true, Selected, "", false, false, false, sknsHotTrack,
         sknsNormal, cpNone, false},
        {"held button, classic", true, Command, false, true, Held, "", false, false, true, sknsPushed,
         sknsNormal, cpNone, true},
        {"held button, theme", true, Command, false, true, Held, "", true, false, true, sknsPushed,
         sknsNormal, cpNone, true},
        {"held menu bar item, theme", true, Command, false, true, Held, "", true, true, true, sknsPushed,
         sknsNormal, cpNone, false},
        {"held button, skin", true, Command, false, true, Held, "Flat", true, false, true, sknsPushed,
         sknsNormal, cpNone, false},
        {"checked button, classic", true, Command, true, true, Idle, "", false, false, false, sknsChecked,
         sknsNormal, cpNone, true},
        {"held menu entry is only hot", false, Command, false, true, Held, "", false, false, false,
         sknsHotTrack, sknsNormal, cpNone, false},
        {"open menu entry is pushed", false, Command, false, true, Open, "", false, false, true, sknsPushed,
         sknsNormal, cpNone, false},
        {"open split: arrow pushed", true, Split, false, true, Open, "Flat", true, false, false, sknsHotTrack,
         sknsPushed, cpSplitLeft, false},
        {"held split: main pushed", true, Split, false, true, OpenAndHeld, "Flat", true, false, true,
         sknsPushed, sknsHotTrack, cpSplitLeft, false},
        {"checked split: arrow normal", true, Split, true, true, Idle, "Flat", true, false, false,
         sknsChecked, sknsNormal, cpSplitLeft, false},
        {"checked hot split: arrow hot", true, Split, true, true, Selected, "Flat", true, false, false,
         sknsCheckedAndHotTrack, sknsHotTrack, cpSplitLeft, false},
        {"drop-down arrow", true, Arrow, false, true, Idle, "", true, false, false, sknsNormal, sknsNormal,
         cpCombo, false},
        {"disabled hot", true, Command, true, false, Held, "", false, false, true, sknsDisabled, sknsNormal,
         cpNone, true},
        {"clicks-transparent", true, Transparent, true, true, Held, "", false, false, true, sknsNormal,
         sknsNormal, cpNone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.skin, c.themes);
        TQvRootItem root(nullptr);
        TQvSubmenuItem item(nullptr);
        item.SetDropdownCombo(c.kind == Split);
        // The other kinds replace the whole option set, with the arrow alone or with nothing; a
        // split keeps the options it has after the call above.
        if (c.kind != Split)
            item.SetOptions(c.kind == Arrow ? TBarItemOptions{tboDropdownArrow} : TBarItemOptions{});
        item.SetChecked(c.checked);
        item.SetEnabled(c.enabled);
        TTransparentItem label(nullptr);
        label.SetChecked(c.checked);
        // The two pointer types have no common one that the conditional operator could pick, so
        // one side is cast to the shared base.
        TBarCustomItem* shown = c.kind == Transparent ? static_cast<TBarCustomItem*>(&label) : &item;
        TStateView view(&root, c.toolbar);
        if (c.menuBar)
            view.SetStyle({vsMenuBar});
        // Built by hand, as the item was not added to the root and the view has no viewer for it.
        TBarItemViewer viewer(&view, shown, 0);
        // The five mouse values become three flags: Held gives selected and held, Open gives
        // selected and open, and OpenAndHeld gives all three.
        const bool selected = c.mouse != Idle;
        const bool open = c.mouse == Open || c.mouse == OpenAndHeld;
        const bool held = c.mouse == Held || c.mouse == OpenAndHeld;
        view.Set(selected ? &viewer : nullptr, open ? &viewer : nullptr, held, held);

        TQvMenuItemInfo info;
        info.ComboRect = {1, 2, 3, 4}; // cleared
        FillMenuItemInfo(canvas(), viewer, info);
        // HotTrack follows the selection alone, so it is also set for pushed and disabled items,
        // whose State says something else.
        EXPECT_EQ(info.HotTrack, selected);
        EXPECT_EQ(info.IsOpen, open);
        EXPECT_EQ(info.Pushed, c.pushed);
        EXPECT_EQ(info.State, c.state);
        EXPECT_EQ(info.ComboState, c.comboState);
        EXPECT_EQ(info.ComboPart, c.part);
        EXPECT_EQ(info.HasArrow, c.kind == Arrow || c.kind == Split);
        EXPECT_EQ(info.IsSplit, c.kind == Split);
        EXPECT_EQ(info.IsSunkenCaption, c.sunken);
        EXPECT_EQ(info.IsOnMenuBar, c.menuBar);
        EXPECT_EQ(info.ToolbarStyle, c.toolbar);
        EXPECT_EQ(info.SkinType, Manager().GetSkinType());
        EXPECT_EQ(info.ComboRect, (TRect{}));
        // A framework viewer shows no image; a checked menu entry shows its mark.
        EXPECT_FALSE(info.ImageShown);
        EXPECT_EQ(info.ImageOrCheckShown, !c.toolbar && c.checked);
        // The viewer is declared after the view and destroyed first; the view must not keep
        // pointing at it.
        view.Set(nullptr, nullptr, false, false);
    }
}

// One info goes through three calls with the viewer changed in between, so a value left over from
// an earlier call, such as the gutter size or the image size, would fail the later checks.
TEST_F(ItemPainting, FillMenuItemInfoAsksASkinnedViewerForItsImages)
{
    Use("Flat");
    TQvRootItem root(nullptr);
    TQvSubmenuItem item(nullptr);
    item.SetEnabled(false);
    TStateView view(&root, false);
    view.SetOrientation(tbvoVertical);
    TImageViewer viewer(&view, &item, 0);
    viewer.RightSize = {5, 7};
    viewer.Toolbox = true;

    TQvMenuItemInfo info;
    FillMenuItemInfo(canvas(), viewer, info);
    EXPECT_TRUE(info.ImageShown);
    EXPECT_TRUE(info.ImageOrCheckShown);
    EXPECT_EQ(info.ImageSize, (TSize{16, 16}));
    EXPECT_EQ(info.RightImageSize, (TSize{5, 7}));
    EXPECT_TRUE(info.IsOnToolbox);
    EXPECT_TRUE(info.IsVertical);
    EXPECT_FALSE(info.Enabled);
    TQvMenuItemMarginsInfo margins;
    Skin().GetMenuItemMargins(canvas(), 16, margins);
    EXPECT_EQ(info.MenuMargins.GutterSize, margins.GutterSize);

    // Customizing enables every entry; an image without height is not shown but keeps its size; the viewer's
    // own toolbar style counts, and a toolbar button has no menu margins.
    view.SetCustomizingFlag(true);
    viewer.Size = {16, 0};
    viewer.ToolbarStyle = true;
    // The item is still disabled here; Enabled turns true through the customizing flag. The view
    // is still no toolbar either, so ToolbarStyle can come only from the viewer.
    FillMenuItemInfo(canvas(), viewer, info);
    EXPECT_TRUE(info.Enabled);
    EXPECT_FALSE(info.ImageShown);
    EXPECT_EQ(info.ImageSize, (TSize{16, 0}));
    EXPECT_TRUE(info.ToolbarStyle);
    EXPECT_EQ(info.MenuMargins.GutterSize, 0);
    // Not shown at all: no size either.
    viewer.Shown = false;
    FillMenuItemInfo(canvas(), viewer, info);
    EXPECT_EQ(info.ImageSize, (TSize{0, 0}));
}

TEST_F(ItemPainting, MenuEntryInABuiltInSkin)
{
    Use("Flat");
    // Skin colours may be system colours, while pixels read back as plain RGB values, so they are
    // resolved before comparing.
    const TColor hot = ColorToRGB(Skin().Options(skncMenuItem, sknsHotTrack).Body.Color1);
    const TColor checked = ColorToRGB(Skin().Options(skncMenuItem, sknsChecked).Body.Color1);
    const TColor highlight = ColorToRGB(clHighlight);
    const int gutter = MenuEntry(sknsNormal).MenuMargins.GutterSize;
    // Keeps the sampled columns apart: with a gutter of 5, gutter / 2 is 2, inside the body, and
    // gutter - 1 is 4, on the right border.
    ASSERT_GT(gutter, 4);

    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsNormal));
    // As the normal entry paints nothing, the hot one can follow without clearing.
    EXPECT_EQ(Untouched(), Width * Height);

    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsHotTrack));
    EXPECT_EQ(At(0, 0), highlight);
    EXPECT_EQ(At(49, 19), highlight);
    EXPECT_EQ(At(25, 10), hot);
    EXPECT_EQ(At(50, 10), Marker);
    ExpectToolsKept();

    // Checked: the gutter alone, in the checked look.
    Clear(bitmap);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsChecked));
    EXPECT_EQ(At(gutter / 2, 10), checked);
    EXPECT_EQ(At(gutter - 1, 10), highlight);
    EXPECT_EQ(At(gutter, 10), Marker);

    // Checked and hot: the highlight keeps 3 pixels from the left for the gutter's border.
    Clear(bitmap);
    TQvMenuItemInfo checkedHot = MenuEntry(sknsCheckedAndHotTrack);
    checkedHot.MenuMargins.GutterSize = 0; // the highlight alone
    PaintItemBackground(canvas(), EntryRect, checkedHot);
    // The highlight starts at column 3, so columns 0 to 2 keep the background.
    EXPECT_EQ(At(2, 10), Marker);
    EXPECT_EQ(At(3, 10), highlight);

    // Disabled and hot: this skin's compact menus show no highlight for it.
    Clear(bitmap);
    TQvMenuItemInfo disabled = MenuEntry(sknsDisabled);
    // Added by hand on top of the disabled state, to give the combination of a disabled entry
    // under the pointer.
    disabled.HotTrack = true;
    PaintItemBackground(canvas(), EntryRect, disabled);
    EXPECT_EQ(Untouched(), Width * Height);

    // A split entry: its line 14 pixels from the right in the state's border colour.
    TQvMenuItemInfo split = MenuEntry(sknsHotTrack);
    split.IsSplit = true;
    PaintItemBackground(canvas(), EntryRect, split);
    // The entry is 50 wide, and 50 - 14 gives column 36. Column 35 still shows the hot body, so
    // the line is a single pixel on that side.
    EXPECT_EQ(At(36, 1), highlight);
    EXPECT_EQ(At(36, 10), highlight);
    EXPECT_EQ(At(35, 10), hot);
}

TEST_F(ItemPainting, ButtonInABuiltInSkin)
{
    Use("Flat");
    PaintItemBackground(canvas(), ButtonRect, Button(sknsNormal));
    EXPECT_EQ(Untouched(), Width * Height);

    PaintItemBackground(canvas(), ButtonRect, Button(sknsHotTrack));
    EXPECT_EQ(At(0, 0), ColorToRGB(clHighlight));
    EXPECT_EQ(At(20, 11), ColorToRGB(Skin().Options(skncToolbarItem, sknsHotTrack).Body.Color1));
    EXPECT_EQ(At(40, 11), Marker);

    // Painted over the hot face without clearing; the pushed border and body cover it.
    PaintItemBackground(canvas(), ButtonRect, Button(sknsPushed));
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(20, 11), ColorToRGB(clBtnFace));
    ExpectToolsKept();
}

// The painter gets the main part's rectangle and takes the arrow's from ComboRect, which starts at
// the column where the main part ends.
TEST_F(ItemPainting, SplitHalvesMeetWithSquareCorners)
{
    Use("Items");
    TQvMenuItemInfo info = Button(sknsHotTrack);
    info.IsSplit = info.HasArrow = true;
    info.ComboPart = cpSplitLeft;
    info.ComboState = sknsHotTrack;
    info.ComboRect = {40, 0, 52, 22};
    PaintItemBackground(canvas(), ButtonRect, info);
    // The outer corners are rounded; the main face runs 2 pixels under the arrow's, and where they meet
    // both are square.
    EXPECT_EQ(At(0, 0), Marker);
    EXPECT_EQ(At(51, 0), Marker);
    EXPECT_EQ(At(40, 0), HotBorder);
    EXPECT_EQ(At(39, 0), HotBorder);
    // The main face reaches 2 pixels past column 40, so its right border lies under the arrow's
    // face. Without that overlap column 39 would show a border, and the halves would be parted by
    // a double line.
    EXPECT_EQ(At(39, 11), HotBody);
    EXPECT_EQ(At(40, 11), HotBorder);
    EXPECT_EQ(At(45, 11), HotBody);

    // The arrow pushed, the main part hot.
    Clear(bitmap);
    info.ComboState = sknsPushed;
    PaintItemBackground(canvas(), ButtonRect, info);
    EXPECT_EQ(At(20, 11), HotBody);
    EXPECT_EQ(At(45, 11), PushedBody);
    // The pushed look has no borders in this skin, so the arrow's first column shows its body
    // colour.
    EXPECT_EQ(At(40, 11), PushedBody);
    ExpectToolsKept();
}

TEST_F(ItemPainting, OpenSplitButtonJoinsItsPopup)
{
    Use("Items");
    TQvMenuItemInfo info = Button(sknsHotTrack);
    info.IsSplit = info.HasArrow = info.IsOpen = true;
    info.ComboPart = cpSplitLeft;
    info.ComboState = sknsPushed;
    info.ComboRect = {40, 0, 52, 22};
    // The joined face depends on this skin option; without it the pixels below would be those of
    // two separate halves.
    ASSERT_TRUE(Skin().JoinedPopup());
    PaintItemBackground(canvas(), ButtonRect, info);
    // One face over both parts, two pixels taller than the button.
    EXPECT_EQ(At(0, 0), OpenBorder);
    EXPECT_EQ(At(51, 10), OpenBorder);
    EXPECT_EQ(At(45, 10), OpenBody);
    // The face covers 52 x 24: row 22, just below the 22 pixel button, is still body, and the
    // bottom border is on row 23. The colours are those of the open item, although the info's
    // state is hot.
    EXPECT_EQ(At(20, 22), OpenBody);
    EXPECT_EQ(At(20, 23), OpenBorder);
    EXPECT_EQ(At(52, 10), Marker);
}

TEST_F(ItemPainting, ClassicLook)
{
    Use("", false);
    ASSERT_EQ(Manager().GetSkinType(), sknNone);
    const TColor shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
    // True where a pixel is one of the two half-tone colours and differs from its right neighbour,
    // as in a pattern of alternating pixels. A plain face in either colour fails.
    const auto halftone = [&](int x, int y) {
        return At(x, y) != At(x + 1, y) && (At(x, y) == light || At(x, y) == ColorToRGB(clBtnFace));
    };

    // Buttons: nothing, a raised inner edge, a sunken outer one, and the half-tone face when checked.
    PaintItemBackground(canvas(), ButtonRect, Button(sknsNormal));
    EXPECT_EQ(Untouched(), Width * Height);
    PaintItemBackground(canvas(), ButtonRect, Button(sknsHotTrack));
    EXPECT_EQ(At(0, 0), light);
    EXPECT_EQ(At(39, 21), shadow);
    // The edge leaves the face alone, so the later states can be painted over this one and only
    // their edge pixels change.
    EXPECT_EQ(At(20, 11), Marker);
    PaintItemBackground(canvas(), ButtonRect, Button(sknsPushed));
    EXPECT_EQ(At(0, 0), shadow);
    EXPECT_EQ(At(39, 21), light);
    PaintItemBackground(canvas(), ButtonRect, Button(sknsChecked));
    EXPECT_TRUE(halftone(20, 11));
    // Checked and hot: the sunken edge alone.
    Clear(bitmap);
    // Needs the cleared bitmap: the half-tone face painted before would still fill the middle and
    // hide that this state paints none.
    PaintItemBackground(canvas(), ButtonRect, Button(sknsCheckedAndHotTrack));
    EXPECT_EQ(At(0, 0), shadow);
    EXPECT_EQ(At(20, 11), Marker);
    ExpectToolsKept();

    // Menu entries: a checked one has the half-tone gutter, a hot one the highlight beside it.
    const int gutter = MenuEntry(sknsNormal).MenuMargins.GutterSize;
    Clear(bitmap);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsNormal));
    // Both paint nothing, so one count after the two covers them.
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsDisabled));
    EXPECT_EQ(Untouched(), Width * Height);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsChecked));
    EXPECT_EQ(At(0, 0), shadow);
    EXPECT_TRUE(halftone(gutter / 2, 10));
    EXPECT_EQ(At(gutter + 2, 10), Marker);
    Clear(bitmap);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsCheckedAndHotTrack));
    // One column stays free between gutter and highlight, which begins at gutter + 1. Without a
    // check mark or an image the highlight starts at column 0 instead.
    EXPECT_EQ(At(gutter, 10), Marker);
    EXPECT_EQ(At(gutter + 1, 10), ColorToRGB(clHighlight));
    EXPECT_EQ(At(gutter / 2, 10), Marker); // the sunken edge alone
    EXPECT_EQ(At(0, 0), shadow);
    Clear(bitmap);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsHotTrack));
    EXPECT_EQ(At(0, 10), ColorToRGB(clHighlight));
    // An entry with an image gets a raised gutter while hot.
    TQvMenuItemInfo withImage = MenuEntry(sknsHotTrack);
    // Both flags are set, as FillMenuItemInfo sets them for a viewer with an image.
    withImage.ImageShown = withImage.ImageOrCheckShown = true;
    PaintItemBackground(canvas(), EntryRect, withImage);
    EXPECT_EQ(At(0, 0), light);
    EXPECT_EQ(At(gutter + 1, 10), ColorToRGB(clHighlight));
    ExpectToolsKept();
}

TEST_F(ItemPainting, PlatformThemeElements)
{
    Use("");
    ASSERT_EQ(Manager().GetSkinType(), sknWindows);
    // The infos are built after Use, so they carry the theme's skin type. An empty element list
    // means that the entry must leave the background as it is.
    const struct
    {
        const char* name;
        TQvMenuItemInfo info;
        TRect rect;
        std::vector<std::pair<TThemedElementDetails, TRect>> elements;
    } cases[] = {
        {"normal button", Button(sknsNormal), ButtonRect, {{GetElementDetails(ttbButtonNormal), ButtonRect}}},
        {"hot button", Button(sknsHotTrack), ButtonRect, {{GetElementDetails(ttbButtonHot), ButtonRect}}},
        {"pressed button",
         Button(sknsPushed),
         ButtonRect,
         {{GetElementDetails(ttbButtonPressed), ButtonRect}}},
        {"normal entry", MenuEntry(sknsNormal), EntryRect, {}},
        {"hot entry", MenuEntry(sknsHotTrack), EntryRect, {{GetElementDetails(tmPopupItemHot), EntryRect}}},
        {"disabled hot entry",
         [&] {
             TQvMenuItemInfo i = MenuEntry(sknsDisabled);
             i.HotTrack = true;
             return i;
         }(),
         EntryRect,
         {{GetElementDetails(tmPopupItemDisabledHot), EntryRect}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(bitmap);
        Clear(reference);
        PaintItemBackground(canvas(), c.rect, c.info);
        // Does by hand what Reference does, since that takes an initializer list and the case
        // holds a vector.
        for (const auto& [details, rect] : c.elements)
            ActiveStyleServices().DrawElement(*reference.Canvas(), details, rect);
        EXPECT_TRUE(SameAsReference());
    }

    // A checked entry: its gutter in the check background's part.
    const int gutter = MenuEntry(sknsNormal).MenuMargins.GutterSize;
    Clear(bitmap);
    PaintItemBackground(canvas(), EntryRect, MenuEntry(sknsChecked));
    Reference({{GetElementDetails(tmPopupCheckBackgroundNormal), {0, 0, gutter, 20}}});
    EXPECT_TRUE(SameAsReference());
    // Two blank bitmaps would be equal too; this makes sure that something was painted.
    EXPECT_NE(Untouched(), Width * Height);

    // A split button: each half in its own element, the arrow pushed.
    TQvMenuItemInfo split = Button(sknsHotTrack);
    split.IsSplit = split.HasArrow = true;
    split.ComboPart = cpSplitLeft;
    split.ComboState = sknsPushed;
    split.ComboRect = {40, 0, 52, 22};
    Clear(bitmap);
    PaintItemBackground(canvas(), ButtonRect, split);
    Reference({{GetElementDetails(ttbSplitButtonHot), ButtonRect},
               {GetElementDetails(ttbSplitButtonDropDownPressed), split.ComboRect}});
    EXPECT_TRUE(SameAsReference());
    ExpectToolsKept();
}

TEST_F(ItemPainting, SeparatorsAndGutter)
{
    Use("Items");
    PaintSeparator(canvas(), {0, 0, 10, 22}, false, true);
    EXPECT_EQ(At(4, 2), Marker);
    // In a rectangle 10 wide the line takes columns 4 and 5, dark then light. It stops 3 pixels
    // short of either end: rows 3 to 18 of 22.
    EXPECT_EQ(At(4, 3), SeparatorDark);
    EXPECT_EQ(At(5, 18), SeparatorLight);
    EXPECT_EQ(At(4, 19), Marker);
    PaintSeparator(canvas(), {10, 0, 60, 10}, true, false);
    // This one lies across, on rows 4 and 5, and runs the full width from column 10 to 59.
    EXPECT_EQ(At(10, 4), SeparatorDark);
    EXPECT_EQ(At(59, 4), SeparatorDark);
    EXPECT_EQ(At(10, 5), SeparatorLight);
    EXPECT_EQ(At(30, 3), Marker);
    ExpectToolsKept();

    Clear(bitmap);
    PaintMenuGutter(canvas(), {0, 0, 20, 24});
    EXPECT_EQ(At(10, 10), GutterBody);
    // The inner border takes the last column of the rectangle, 19, and the outer one the column
    // just beyond it, 20.
    EXPECT_EQ(At(19, 10), GutterInner);
    EXPECT_EQ(At(20, 10), GutterOuter);
    EXPECT_EQ(At(21, 10), Marker);

    // Classic: an etched line; no gutter.
    Use("", false);
    PaintSeparator(canvas(), {0, 0, 10, 22}, true, true);
    EXPECT_EQ(At(4, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(5, 10), ColorToRGB(clBtnHighlight));
    PaintSeparator(canvas(), {10, 0, 60, 10}, true, false);
    EXPECT_EQ(At(30, 4), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(30, 5), ColorToRGB(clBtnHighlight));
    Clear(bitmap);
    PaintMenuGutter(canvas(), {0, 0, 20, 24});
    EXPECT_EQ(Untouched(), Width * Height);
    // The hint keeps the canvas's brush.
    PaintHintBackground(canvas(), {0, 0, 20, 24});
    // The background is filled with whatever brush the canvas has, here the green one from the
    // set-up.
    EXPECT_EQ(At(10, 10), ColorToRGB(clGreen));
    ExpectToolsKept();
}

TEST_F(ItemPainting, ItemImages)
{
    // A black 16 x 16 image.
    TImageList images(nullptr);
    TBitmap image(16, 16, pf32bit);
    image.Canvas()->Brush()->SetColor(clBlack);
    image.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&image, nullptr);
    // As large as the image, so each corner pixel shows a shift of one: in place it covers columns
    // 10 to 25 and rows 4 to 19.
    const TRect place{10, 4, 26, 20};

    // Hot under a skin with icon shadows: the image a pixel up and left, its shadow a pixel down and right.
    Use("Flat");
    ASSERT_TRUE(Skin().IconShadow());
    PaintItemImage(canvas(), place, Button(sknsHotTrack), &images, 0);
    // Moved up and left, the image covers columns 9 to 24 and rows 3 to 18. The shadow covers 11
    // to 26 and 5 to 20, so (26, 20) is its last corner and (10, 20) lies just outside it.
    EXPECT_EQ(At(9, 3), clBlack);
    EXPECT_EQ(At(24, 18), clBlack);
    const TColor shadow = At(26, 20);
    // The shadow's exact colour is left open; it has to differ from both the background and the
    // image.
    EXPECT_NE(shadow, Marker);
    EXPECT_NE(shadow, clBlack);
    EXPECT_EQ(At(10, 20), Marker);
    ExpectToolsKept();
    // Pushed, or not hot: in place, without a shadow.
    for (TQvSkinStatesType state : {sknsPushed, sknsNormal}) {
        Clear(bitmap);
        PaintItemImage(canvas(), place, Button(state), &images, 0);
        EXPECT_EQ(At(9, 3), Marker);
        EXPECT_EQ(At(10, 4), clBlack);
        EXPECT_EQ(At(26, 20), Marker);
    }
    // A sunken caption moves the image a pixel down and right; an index outside the list draws nothing.
    Use("", false);
    TQvMenuItemInfo sunken = Button(sknsPushed);
    sunken.IsSunkenCaption = true;
    PaintItemImage(canvas(), place, sunken, &images, 0);
    EXPECT_EQ(At(10, 4), Marker);
    EXPECT_EQ(At(26, 20), clBlack);
    Clear(bitmap);
    // The list holds one image, so 1 is the first index past its end. A negative index and a null
    // list are accepted as well and draw nothing.
    PaintItemImage(canvas(), place, sunken, &images, 1);
    PaintItemImage(canvas(), place, sunken, &images, -1);
    PaintItemImage(canvas(), place, sunken, nullptr, 0);
    EXPECT_EQ(Untouched(), Width * Height);

    // A framework list draws its own state image: the hot one while hot.
    TBarCustomImageList stateful(nullptr);
    stateful.Add(&image, nullptr);
    TImageList hotImages(nullptr);
    TBitmap white(16, 16, pf32bit);
    white.Canvas()->Brush()->SetColor(clWhite);
    white.Canvas()->FillRect({0, 0, 16, 16});
    hotImages.Add(&white, nullptr);
    // The normal image is black and the hot one white, so a single pixel tells which list was
    // drawn from.
    stateful.SetHotImages(&hotImages);
    PaintItemImage(canvas(), place, Button(sknsHotTrack), &stateful, 0);
    EXPECT_EQ(At(10, 4), clWhite);
    PaintItemImage(canvas(), place, Button(sknsNormal), &stateful, 0);
    EXPECT_EQ(At(10, 4), clBlack);
    ExpectToolsKept();
}

TEST_F(ItemPainting, DrawEventsAroundTheBackground)
{
    // A hot menu entry painted by its skinned viewer: the item's draw event fires before and after the
    // background, and a handler that turns the default painting off in the first keeps it off.
    Use("Flat");
    TQvRootItem root(nullptr);
    auto* item = new TQvItem(nullptr);
    root.Add(item);
    TStateView view(&root, false);
    // The view makes the viewer for the added item itself, so this is the skinned viewer that
    // fires the draw event.
    TBarItemViewer* viewer = view.Find(item);
    view.Set(viewer, nullptr, false, false);
    const TColor hot = ColorToRGB(Skin().Options(skncMenuItem, sknsHotTrack).Body.Color1);

    std::vector<std::pair<TQvPaintStage, bool>> seen;
    bool suppress = false;
    TColor atPost = clNone;
    item->OnDrawItem = [&](TObject*, TCanvas& c, const TRect&, const TQvMenuItemInfo& info,
                           TQvPaintStage stage, bool& paintDefault) {
        EXPECT_TRUE(info.HotTrack);
        // Recorded before the handler changes it, so the list shows the value each stage was
        // called with.
        seen.emplace_back(stage, paintDefault);
        if (stage == pstPrePaint && suppress)
            paintDefault = false;
        // Sampled while the event runs: the hot colour here proves that the background was already
        // painted when the second stage fired.
        if (stage == pstPostPaint)
            atPost = c.Pixels(Width - 5, 10);
    };
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "suppressed" : "default");
        suppress = off;
        seen.clear();
        Clear(bitmap);
        viewer->Paint(canvas(), {0, 0, Width, 20}, true, false, false);
        // The same for both runs: suppressing the background does not drop the second event, and
        // that event starts with its flag true again.
        const std::vector<std::pair<TQvPaintStage, bool>> expected = {{pstPrePaint, true},
                                                                      {pstPostPaint, true}};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(atPost, off ? Marker : hot);
        EXPECT_EQ(At(Width - 5, 10), off ? Marker : hot);
    }
    view.Set(nullptr, nullptr, false, false);
}
