/*
 * Exercises the flip panel through its setters, simulated clicks and keys, and pictures of what it
 * paints. Collapsing shrinks a panel to its header and top margin, remembers the height to return
 * to, and takes the same amount off the panels around it. The header is 18 pixels high unless
 * scaled, and many expected heights and click points follow from that number.
 */
#include "controls/pack/panels/flip_panel.h"

#include "form_fixture.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/stdctrls_buttons.h"

using namespace FlipPanel;

namespace {

class FlipPanels : public FormFixture
{
protected:
    TKVGxFlipPanel* PlacePanel(TWinControl* parent, TRect bounds)
    {
        // The form owns every panel placed here, even one nested in another, so freeing the form
        // frees them all.
        auto* panel = new TKVGxFlipPanel(form);
        panel->SetParent(parent);
        panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return panel;
    }
    std::unique_ptr<TBitmap> Picture(TKVGxFlipPanel* panel)
    {
        Pump();
        return Render(panel);
    }
};

} // namespace

TEST_F(FlipPanels, NestedPanelsShrinkAndGrowWithTheirChild)
{
    TKVGxFlipPanel* outer = PlacePanel(form, Bounds(0, 0, 300, 290));
    TKVGxFlipPanel* middle = PlacePanel(outer, Bounds(0, 20, 280, 200));
    TKVGxFlipPanel* inner = PlacePanel(middle, Bounds(0, 20, 260, 100));
    std::vector<std::string> log;
    inner->OnChange = [&](TObject*) { log.push_back("change at " + std::to_string(inner->Height())); };
    outer->OnResize = [&](TObject*) { log.push_back("outer " + std::to_string(inner->Height())); };

    inner->SetExpanded(false);
    // Folding takes 100 - 18 = 82 pixels off the inner panel, and each panel around it loses the
    // same 82: 200 to 118 and 290 to 208.
    EXPECT_EQ(inner->Height(), 18);
    EXPECT_EQ(inner->FullHeight(), 100);
    EXPECT_EQ(middle->Height(), 118);
    EXPECT_EQ(outer->Height(), 208);
    // Both entries show the inner height at that moment: folding shrinks the child before the
    // outer panel resizes, and the change event comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"outer 18", "change at 18"}));

    log.clear();
    inner->SetExpanded(true);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 18", "change at 100"})) << "the parents grow first";
    EXPECT_EQ(middle->Height(), 200);
    EXPECT_EQ(outer->Height(), 290);

    log.clear();
    inner->SetExpanded(true);
    inner->SetAllowFlip(false);
    inner->SetExpanded(false);
    EXPECT_TRUE(log.empty()) << "no change for the same value or while flipping is not allowed";
    EXPECT_TRUE(inner->Expanded());
}

TEST_F(FlipPanels, CollapsingRecordsTheFullHeight)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(0, 0, 200, 10));
    panel->InnerMargins()->SetTop(3);
    // The placed height of 10 is below the smallest allowed, 18 for the header plus 3 for the
    // margin, so 21 is recorded instead.
    panel->SetExpanded(false);
    EXPECT_EQ(panel->FullHeight(), 21) << "never less than the header and the top margin";
    EXPECT_EQ(panel->Height(), 21);

    auto* loaded = new TKVGxFlipPanel(form);
    loaded->BeginLoading();
    loaded->SetParent(form);
    loaded->SetBounds(0, 30, 200, 150);
    // Between BeginLoading and EndLoading the state may be set, but the bounds keep their 150
    // pixels and the full height stays with them.
    loaded->SetExpanded(false);
    loaded->EndLoading();
    EXPECT_EQ(loaded->Height(), 150) << "loading never shrinks";
    EXPECT_EQ(loaded->FullHeight(), 150);
}

TEST_F(FlipPanels, ScalingTakesTheHeightsAlong)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(0, 0, 200, 101));
    panel->InnerMargins()->SetTop(3);
    panel->SetExpanded(false);
    // Each measure is scaled by 3/2 and rounded down: header 18 to 27, full height 101 to 151,
    // margin 3 to 4. The folded height is then 27 + 4 = 31.
    panel->ChangeScale(3, 2);
    EXPECT_EQ(panel->HeaderHeight(), 27);
    EXPECT_EQ(panel->FullHeight(), 151);
    EXPECT_EQ(panel->Height(), 31);
    EXPECT_EQ(panel->InnerMargins()->Top(), 4);
}

TEST_F(FlipPanels, ButtonAndBorderWithAndWithoutVisualStyles)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 60));
    panel->SetToggleTriangle(false);
    panel->SetAdaptiveColors(false);
    panel->SetBorderColor(0x0000FF);
    panel->SetBorderWidth(2);
    EXPECT_EQ(panel->ButtonRect(), Bounds(4, 9 - 4 - 1, 9, 9)) << "the glyph's box";
    const std::unique_ptr<TBitmap> themed = Picture(panel);
    SaveScreenshot(*themed, "flip_panel_glyph_button", 2);
    EXPECT_EQ(themed->Canvas()->Pixels(0, 0), 0x0000FFu) << "the border in the frame";
    EXPECT_EQ(themed->Canvas()->Pixels(1, 30), 0x0000FFu);

    // The theme switch is global, so the old value is kept and put back at the end. A failed
    // EXPECT does not leave the test, so it cannot skip that.
    const bool themes = ThemesEnabled();
    SetThemesEnabled(false);
    EXPECT_EQ(panel->ButtonRect(), (TRect{4, 4, 13, 13})) << "the classic box";
    const std::unique_ptr<TBitmap> classic = Picture(panel);
    SaveScreenshot(*classic, "flip_panel_classic_button", 2);
    const TPoint plusCentre{2 + 4 + 4, 2 + 4 + 4}; // inside the border, the 9 x 9 box's middle
    EXPECT_EQ(classic->Canvas()->Pixels(plusCentre.X, plusCentre.Y), 0x000000u)
        << "the minus of an open panel";
    SetThemesEnabled(themes);
}

TEST_F(FlipPanels, OpeningOneSiblingFoldsTheOthers)
{
    TKVGxFlipPanel* a = PlacePanel(form, Bounds(0, 0, 120, 100));
    TKVGxFlipPanel* b = PlacePanel(form, Bounds(130, 0, 120, 100));
    TKVGxFlipPanel* c = PlacePanel(form, Bounds(260, 0, 120, 100));
    for (TKVGxFlipPanel* panel : {a, b, c}) {
        panel->SetAutoCollapse(true);
        panel->SetExpanded(false);
    }
    b->SetExpanded(true);
    EXPECT_FALSE(a->Expanded());
    EXPECT_TRUE(b->Expanded());
    // b is the only panel open at this point, so its folding must come from opening a.
    a->SetExpanded(true);
    EXPECT_FALSE(b->Expanded());
    EXPECT_FALSE(c->Expanded());
    a->SetExpanded(false);
    EXPECT_FALSE(b->Expanded()) << "folding one leaves the others alone";
    EXPECT_EQ(a->Height(), 18);
}

TEST_F(FlipPanels, ClicksFlipByTheirKind)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 120));
    ParkMouse();
    Click(panel, {100, 9});
    EXPECT_FALSE(panel->Expanded()) << "a click on the header";
    Click(panel, {100, 9});
    EXPECT_TRUE(panel->Expanded());
    Click(panel, {100, 60});
    EXPECT_TRUE(panel->Expanded()) << "the body does not flip";

    panel->SetFlipKind(fkButton);
    Click(panel, {100, 9});
    EXPECT_TRUE(panel->Expanded());
    // The button's place is read while it is shown, so that the later click hits the same spot
    // once the button is hidden.
    const TRect button = panel->ButtonRect();
    Click(panel, {button.Left + 2, button.Top + 2});
    EXPECT_FALSE(panel->Expanded());
    panel->SetShowButtons(false);
    Click(panel, {button.Left + 2, button.Top + 2});
    EXPECT_FALSE(panel->Expanded());
    // Flip works from code even when the button is hidden and header clicks do nothing.
    panel->Flip();
    EXPECT_TRUE(panel->Expanded());
}

TEST_F(FlipPanels, TheCaptionsAcceleratorFlipsAndOtherLettersGoToTheChildren)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 120));
    panel->SetCaption("Conversion &settings");
    auto* button = new TButton(form);
    button->SetParent(panel);
    button->SetBounds(10, 30, 80, 24);
    button->SetCaption("&Go");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    // The key is pressed in the child button: the panel must answer to its own accelerator from
    // there, whether open or folded.
    Press(button, "A-s");
    EXPECT_FALSE(panel->Expanded());
    Press(button, "A-s");
    EXPECT_TRUE(panel->Expanded());
    Press(button, "A-g");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panel->Expanded());
}

// A panel in the Tab order: Tab reaches its header, which shows a dotted frame, and Space or Enter flip it.
TEST_F(FlipPanels, TabReachesTheHeaderAndSpaceOrEnterFlipIt)
{
    // Placed before the panel, so that Tab goes from this button to the panel.
    auto* before = new TButton(form);
    before->SetParent(form);
    before->SetBounds(220, 10, 80, 24);
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 120));
    panel->SetTabStop(true);
    const auto [unfocused, focused] = TabInto(before, panel, "flip_panel_focused");
    // ASSERT ends the test when Tab missed the panel, since focused is then empty and the lines
    // below read through it.
    ASSERT_TRUE(focused) << "Tab reaches the header";
    const TRect header{0, 0, panel->ClientWidth(), panel->HeaderHeight()};
    const TRect body{0, panel->HeaderHeight(), panel->ClientWidth(), panel->ClientHeight()};
    EXPECT_GT(PixelsThatDiffer(*unfocused, *focused), header.Width()) << "the mark shows";
    // The colour at (10, 28), ten pixels inside the body, is counted in both pictures; the focus
    // mark must not change how often it occurs there.
    EXPECT_EQ(CountPixels(*focused, body, unfocused->Canvas()->Pixels(body.Left + 10, body.Top + 10)),
              CountPixels(*unfocused, body, unfocused->Canvas()->Pixels(body.Left + 10, body.Top + 10)))
        << "on the header alone";

    Press(panel, "Space");
    EXPECT_FALSE(panel->Expanded());
    Press(panel, "Enter");
    EXPECT_TRUE(panel->Expanded());
    EXPECT_TRUE(panel->Focused());
}

TEST_F(FlipPanels, EachHeaderStylePaintsTheHeader)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 60));
    panel->SetCaption("Settings");
    panel->SetRightCaption("AVI");
    panel->SetAdaptiveColors(false);
    panel->SetHeaderColor(0x3060C0);
    panel->SetHeaderColorTo(0xC06030);
    const TColor c1 = 0x3060C0, c2 = 0xC06030;
    const struct
    {
        THeaderStyle style;
        TPoint at;
        TColor color; // clNone: only not the panel's own colour
    } cases[] = {
        {hsSolid, {150, 2}, c1},           {hsGradient, {150, 0}, c1},    {hsInverseGradient, {150, 0}, c2},
        {hsFadeAway, {0, 9}, c2},          {hsTopGradient, {150, 0}, c1}, {hsTopGradient, {150, 12}, c2},
        {hsVista, {150, 17}, clBlack},     {hsWindowsLive, {150, 0}, c1}, {hsWindowsLive, {150, 1}, clWindow},
        {hsOffice2007, {150, 12}, clNone}, {hsAuto, {150, 12}, clNone},
    };
    // A style may appear twice to pin two rows: hsTopGradient shows the first colour at row 0 and
    // has reached the second by row 12. Row 17 is the header's last.
    for (const auto& c : cases) {
        panel->SetHeaderStyle(c.style);
        const std::unique_ptr<TBitmap> picture = Picture(panel);
        const TColor shown = picture->Canvas()->Pixels(c.at.X, c.at.Y);
        if (c.color == clNone)
            EXPECT_NE(shown, ColorToRGB(clWindow)) << "style " << c.style;
        else
            EXPECT_EQ(shown, ColorToRGB(c.color)) << "style " << c.style;
        SaveScreenshot(*picture, "flip_panel_style_" + std::to_string(c.style), 2);
    }
    // hsAuto is still set here; row 40 lies below the 18 pixel header, where a header style must
    // not paint.
    EXPECT_EQ(Picture(panel)->Canvas()->Pixels(100, 40), ColorToRGB(clWindow)) << "the body";
}

TEST_F(FlipPanels, TheTriangleTurnsHotWithoutHotTracking)
{
    TKVGxFlipPanel* panel = PlacePanel(form, Bounds(10, 10, 200, 60));
    panel->SetCaption("Conversion settings");
    panel->SetRightCaption("expanded");
    panel->SetHeaderExpandedBottomLineColor(0x808080);
    ParkMouse();
    // The expanded triangle's right angle sits at the bottom right of its 9 x 9 box.
    const int x = panel->Indent() + 8, y = 18 / 2 - 5 + 8 - 1;
    // Renders afresh on each call, so the same pixel can be compared before and after the pointer
    // moves.
    auto triangle = [&] { return Picture(panel)->Canvas()->Pixels(x, y); };
    EXPECT_EQ(triangle(), 0x444444u);
    SaveScreenshot(*Picture(panel), "flip_panel_expanded", 2);
    // The pointer enters the header well away from the triangle, which turns hot all the same.
    MouseMove(panel, {100, 9});
    MouseMove(panel, {101, 9});
    EXPECT_EQ(triangle(), 0xC67200u);
    EXPECT_EQ(Picture(panel)->Canvas()->Pixels(150, 2), ColorToRGB(0xC0C0C0)) << "the header itself stays";

    panel->SetExpanded(false);
    panel->SetCaptionCollapsed("Conversion settings (collapsed)");
    // The pointer has to leave the header first, or the triangle would be painted in its hot
    // colour and not in 0x444444.
    ParkMouse();
    const std::unique_ptr<TBitmap> collapsed = Picture(panel);
    SaveScreenshot(*collapsed, "flip_panel_collapsed", 2);
    EXPECT_EQ(collapsed->Height(), 18) << "the header alone";
    EXPECT_NE(collapsed->Canvas()->Pixels(x, y), 0x444444u) << "the triangle turned";
    EXPECT_GT(CountPixels(*collapsed, Bounds(panel->Indent(), 4, 9, 9), 0x444444), 10) << "pointing right";
}
