/*
 * Opens the popups and the floating frame of a test toolbar and checks them by their state, their
 * paint counts and their pixels. The fixture docks a toolbar of six items in a form too narrow for
 * them, so that the chevron appears. Popups run inside the toolbar's menu loop, so WithPopupOf
 * scripts the release, the checks and the closing keys before it presses the button. Float takes
 * the toolbar out of its dock and hands back the frame, whose counter shows when a repaint really
 * happens. Tests that compare looks set the themes and the skin first and render afterwards.
 */
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/chevron.h"
#include "controls/skins/bars/skin_floating_frame.h"
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dock_types.h"
#include "controls/toolbars/items/view.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/window_functions.h"
#include "skin_menu_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// What a skinned toolbar opens: the chevron with its popup of the hidden items, a drop-down joined with its
// button, and the frame it floats in.

namespace {

// A frame that counts its frame paintings.
class TCountingFrame : public TQvFloatingWindowParent
{
public:
    using TQvFloatingWindowParent::TQvFloatingWindowParent;
    // Counts every call of DrawNCArea, including those that draw to a given DC. Tests therefore
    // compare it with a value taken just before the step they check.
    int Paintings = 0;

protected:
    void DrawNCArea(bool drawToDC, HDC dc, TBarFrameParts redrawWhat) override
    {
        ++Paintings;
        TQvFloatingWindowParent::DrawNCArea(drawToDC, dc, redrawWhat);
    }
};

// A toolbar with the skinned chevron and floating frame, standing in for the skinned toolbar.
class TSkinnedTestToolbar : public TBarCustomToolbar,
                            public IQvChevronToolbar,
                            public IQvSkinnedDockableWindow
{
public:
    // The call stands in this constructor because virtual calls made while the base class is being
    // constructed would not reach the overrides of ChevronItemClass and FloatingFrameClass below.
    explicit TSkinnedTestToolbar(TComponent* owner) : TBarCustomToolbar(owner) { UseClassChoices(); }

    // Reads the flag at each call, so a test can change the kind of popup between two openings.
    bool ChevronVertical() const override { return ChevronAsMenu; }
    int DefaultToolbarBorderSize() const override { return 2; }
    // Both background hooks are left empty, so neither paints a ground of its own behind the items
    // and the chevron glyph.
    void DrawBackground(TCanvas&, const TRect&, bool, bool) override {}
    void DoDrawBackground(TCanvas&, const TRect&, TQvPaintStage, bool&) override {}
    bool ChevronAsMenu = false;

protected:
    TBarChevronItemClass ChevronItemClass() override { return TBarChevronItemClass::Of<TQvChevronItem>(); }
    TBarFloatingWindowParentClass FloatingFrameClass() override
    {
        return TBarFloatingWindowParentClass::Of<TCountingFrame>();
    }
};

class SkinnedToolbarPopups : public SkinnedMenuFixture
{
protected:
    void SetUp() override
    {
        SkinnedMenuFixture::SetUp();
        // Six items with image and caption do not fit into 200 pixels, which is what brings up the
        // chevron.
        form->SetClientSize({200, 150});
        dock = new TBarDock(form);
        dock->SetParent(form);
        dock->SetAllowDrag(false);
        toolbar = new TSkinnedTestToolbar(form);
        toolbar->SetCaption("Tools");
        toolbar->SetImages(MakeTestImages(form));
        for (const char* caption : {"Open", "Add", "Remove", "Save", "Start", "Film"}) {
            auto* item = new TQvItem(form);
            item->SetCaption(caption);
            // The count is read before the item is added, so Open gets image 0 and Remove image 2.
            // Film, the sixth, gets 5 % 5 = 0, the same image as Open.
            item->SetImageIndex(toolbar->Items()->Count() % 5);
            item->SetDisplayMode(nbdmImageAndText);
            toolbar->Items()->Add(item);
        }
        toolbar->SetParent(dock);
        Pump();
        // CentreOf reads the viewers' bounds, so the layout must be up to date before a test asks
        // for a point.
        toolbar->View()->ValidatePositions();
    }
    TPoint CentreOf(TBarCustomItem* item)
    {
        const TRect r = toolbar->View()->Find(item)->BoundsRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Presses the item's button and runs check while its popup is open.
    void WithPopupOf(TBarCustomItem* item, const std::function<void()>& check)
    {
        // The point is taken before the menu loop starts and serves both the press and the
        // scripted release. The script has to exist before MouseDown, because its steps run while
        // the loop that the press starts is active.
        const TPoint p = CentreOf(item);
        // The first Escape closes the popup, the second leaves the toolbar's menu loop.
        TLoopScript script({{[&] { MouseUp(toolbar, p); }}, {[&] {
                                // A failed ASSERT inside check leaves only that function, so the
                                // two Escapes still follow and the menu loop ends.
                                check();
                                Key("Esc");
                                Key("Esc");
                            }}});
        MouseDown(toolbar, p);
        Pump();
    }
    // Returns null if the toolbar does not float in a TCountingFrame, so callers assert the result
    // before they use it.
    TCountingFrame* Float()
    {
        toolbar->SetFloatingPosition({60, 260});
        toolbar->SetFloating(true);
        Pump();
        return dynamic_cast<TCountingFrame*>(toolbar->FloatParent());
    }

    // The first pixel of the colour, row by row from the top; {-1, -1} without one.
    static TPoint FirstPixel(TBitmap& picture, TColor colour)
    {
        // The scan goes row by row, so of several matches the topmost wins, and within its row the
        // leftmost.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.Canvas()->Pixels(x, y) == colour)
                    return {x, y};
        return {-1, -1};
    }

    TBarDock* dock = nullptr;
    TSkinnedTestToolbar* toolbar = nullptr;
};

TEST_F(SkinnedToolbarPopups, TheChevronShowsTheHiddenItemsAsButtonsOrAsAMenu)
{
    auto* chevron = dynamic_cast<TQvChevronItemViewer*>(toolbar->View()->Find(toolbar->ChevronItem()));
    ASSERT_NE(chevron, nullptr);
    ASSERT_TRUE(chevron->Show()) << "the toolbar is too long for its row";
    for (const bool asMenu : {false, true}) {
        SCOPED_TRACE(asMenu ? "as a menu" : "as buttons");
        // Set before the button is pressed, so that the popup opens in the wanted form.
        toolbar->ChevronAsMenu = asMenu;
        WithPopupOf(toolbar->ChevronItem(), [&] {
            ASSERT_EQ(OpenPopups().size(), 1u);
            auto* popup = dynamic_cast<TQvChevronPopupWindow*>(Popup());
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->View()->IsToolbar(), !asMenu);
            EXPECT_EQ(popup->Color(), asMenu ? clMenu : clBtnFace);
            const auto picture = RenderPopups();
            SaveScreenshot(*picture, asMenu ? "skin_chevron_popup_menu" : "skin_chevron_popup_buttons");
            // The hidden Open and Remove by their images, the folder and the cross: side by side as buttons,
            // one under the other as a menu.
            const TPoint folder = FirstPixel(*picture, 0x40C0F0), cross = FirstPixel(*picture, 0x2020C0);
            // FirstPixel gives -1 for a missing colour. Both are ruled out here, or the distances
            // below could hold by accident.
            ASSERT_GE(folder.X, 0);
            ASSERT_GE(cross.X, 0);
            if (asMenu) {
                // Remove is two places after Open, so the gap spans two entries. Along the other
                // axis 4 pixels of play are left, since the two images need not start at the same
                // offset.
                EXPECT_GT(cross.Y, folder.Y + 20);
                EXPECT_NEAR(cross.X, folder.X, 4);
            } else {
                EXPECT_NEAR(cross.Y, folder.Y, 4);
                EXPECT_GT(cross.X, folder.X + 40);
            }
        });
    }
}

TEST_F(SkinnedToolbarPopups, TheChevronGlyphTakesTheToolbarItemsTextColour)
{
    const struct
    {
        const char* look;
        bool themes;
        TColor expected; // clNone: the skin's toolbar item colour
    } cases[] = {{"Default", false, clBtnText}, {"Graphite", true, clNone}};
    // Read once, before the looks change, so the glyph is looked for in the same place in both.
    const TRect r = toolbar->View()->Find(toolbar->ChevronItem())->BoundsRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        SetThemesEnabled(c.themes);
        Manager().SetSkin(c.look);
        // A system colour such as clBtnText is only a reference, so it is turned into its RGB
        // value before it is compared with pixels.
        const TColor colour = ColorToRGB(
            c.expected == clNone ? GetCurrentSkin()->GetTextColor(skncToolbarItem, sknsNormal) : c.expected);
        const auto picture = Render(toolbar);
        // The picture includes the toolbar's frame while r is relative to the client area. Half
        // the difference in width is the frame on one side, provided that both sides are equal: 2
        // pixels when the picture is 4 wider.
        const int frame = (picture->Width() - toolbar->ClientWidth()) / 2;
        // The lower bound is exclusive, so this covers the five rows from r.Top + 4 to r.Top + 8.
        const TRect glyph{frame + r.Left, frame + r.Top + 4, frame + r.Right, frame + r.Top + 9};
        // Two arrows of 5 rows, 4 pixels each.
        EXPECT_EQ(CountPixels(*picture, glyph, colour), 20);
        SaveScreenshot(*picture, "skin_chevron_" + PictureName(c.look), 2);
    }
}

TEST_F(SkinnedToolbarPopups, ADropDownJoinsItsButtonOnlyInASkinThatJoinsThem)
{
    auto* dropDown = new TQvSubmenuItem(form);
    dropDown->SetCaption("Go");
    // The long first entry makes the popup wider than its button, which leaves a stretch of top
    // border beyond the button to compare with.
    for (const char* caption : {"A much longer first entry", "Second"}) {
        auto* entry = new TQvItem(form);
        entry->SetCaption(caption);
        dropDown->Add(entry);
    }
    toolbar->Items()->Insert(0, dropDown);
    Pump();
    toolbar->View()->ValidatePositions();
    for (const char* skin : {"Aluminum", "Athen"}) {
        SCOPED_TRACE(skin);
        Manager().SetSkin(skin);
        // The expectation comes from the skin itself, so the check follows whatever each skin
        // answers.
        const bool joined = GetCurrentSkin()->JoinedPopup();
        WithPopupOf(dropDown, [&] {
            TBarPopupWindow* popup = Popup();
            ASSERT_NE(popup, nullptr);
            const auto picture = Render(popup);
            const TRect button = toolbar->View()->Find(dropDown)->BoundsRect();
            // Goes from toolbar to screen to popup coordinates. With the toolbar's client area and
            // the popup both at screen x = 100 and a button from 0 to 40, this gives 20, and
            // pastButton gives 40 + 10 = 50.
            const int underButton =
                toolbar->ClientToScreen({(button.Left + button.Right) / 2, 0}).X - popup->Left();
            const int pastButton = toolbar->ClientToScreen({button.Right, 0}).X - popup->Left() + 10;
            // The reference pixel must lie within the popup's picture.
            ASSERT_LT(pastButton, popup->Width());
            const TColor border = picture->Canvas()->Pixels(pastButton, 0);
            EXPECT_EQ(picture->Canvas()->Pixels(underButton, 0) != border, joined)
                << "the top border is open under the button";
            SaveScreenshot(*picture, std::string("skin_dropdown_") + PictureName(skin), 2);
        });
    }
}

TEST_F(SkinnedToolbarPopups, TheFloatingFramePaintsInTheSkinAndFollowsIt)
{
    TCountingFrame* frame = Float();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ScreenSnap());
    // No look here sizes the frame through the window system: the frame's own border does.
    Manager().SetSkin("Aluminum");
    EXPECT_EQ(GetWindowLong(frame->Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
    const struct
    {
        const char* look;
        bool themes;
        bool repaints;
    } cases[] = {{"Default", false, false}, {"Default", true, true}, {"Aluminum", true, true}};
    std::set<TColor> grounds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        SetThemesEnabled(c.themes);
        Manager().SetSkin(c.look);
        const int before = frame->Paintings;
        frame->RedrawFrame();
        // Compared before Render, so that a painting done for the picture cannot be counted.
        EXPECT_EQ(frame->Paintings - before, c.repaints ? 1 : 0) << "the classic frame is not painted again";
        const auto picture = Render(frame);
        SaveScreenshot(*picture, "skin_floating_" + PictureName(c.look) + (c.themes ? "_themed" : "_classic"),
                       2);
        // The caption's ground in this look, the toolbar's name on it and the items below.
        const TColor ground = picture->Canvas()->Pixels(picture->Width() / 2, 4);
        // The rectangle holds 36 * 14 = 504 pixels, so more than 20 of them must differ from the
        // ground to count as text.
        EXPECT_LT(CountPixels(*picture, {4, 2, 40, 16}, ground), 36 * 14 - 20) << "the caption Tools";
        // This is the colour of image 0, looked for only below the first 16 rows, where the items
        // are.
        EXPECT_GT(CountPixels(*picture, {0, 16, picture->Width(), picture->Height()}, 0x40C0F0), 20);
        grounds.insert(ground);
    }
    // The set drops duplicates, so its size reaches 3 only if all three grounds differ.
    EXPECT_EQ(grounds.size(), std::size(cases)) << "each look its own caption";
}

TEST_F(SkinnedToolbarPopups, TheCloseButtonLightsUnderThePointer)
{
    Manager().SetSkin("Aluminum");
    TCountingFrame* frame = Float();
    ASSERT_NE(frame, nullptr);
    // Hands the frame a ready hit code, so the outcome does not depend on where the pointer is;
    // the position sent is the frame's corner each time.
    const auto moveOver = [&](int hitCode) {
        frame->Perform(WM_NCMOUSEMOVE, static_cast<WPARAM>(hitCode), MAKELPARAM(frame->Left(), frame->Top()));
    };
    const auto cold = Render(frame);
    // Taken after the cold picture, and the hot one is rendered only after the count is checked,
    // so neither rendering enters the difference.
    const int before = frame->Paintings;
    moveOver(HTBARCLOSE);
    EXPECT_TRUE(frame->CloseButtonHover());
    moveOver(HTBARCLOSE);
    moveOver(HTBARCAPTION);
    EXPECT_FALSE(frame->CloseButtonHover());
    EXPECT_EQ(frame->Paintings - before, 2) << "a repaint for each change only";
    moveOver(HTBARCLOSE);
    const auto hot = Render(frame);
    SaveScreenshot(*hot, "skin_floating_close_hot", 2);
    // Only the close button at the caption's right end lights.
    EXPECT_GT(PixelsThatDiffer(*cold, *hot), 10);
    int elsewhere = 0;
    // Leaves out the last 20 columns, where the button lies; everything to their left must be the
    // same in both pictures.
    for (int y = 0; y < hot->Height(); ++y)
        for (int x = 0; x < hot->Width() - 20; ++x)
            elsewhere += cold->Canvas()->Pixels(x, y) != hot->Canvas()->Pixels(x, y) ? 1 : 0;
    EXPECT_EQ(elsewhere, 0);
    // Leaving the window must put the light out as well, without a move to another part of the
    // frame.
    frame->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(frame->CloseButtonHover());
}

TEST_F(SkinnedToolbarPopups, AltF4OnTheFrameClosesTheToolbarWhenAsked)
{
    TCountingFrame* frame = Float();
    ASSERT_NE(frame, nullptr);
    frame->SetCloseOnAltF4(true);
    // The test sends the close message directly instead of playing the keys. The toolbar is
    // expected to be hidden, not freed, since its Visible is read afterwards.
    frame->Perform(WM_CLOSE, 0, 0);
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_TRUE(form->Visible()) << "the form stays";
}

} // namespace
