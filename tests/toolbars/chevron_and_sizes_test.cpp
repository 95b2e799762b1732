/*
 * Checks what a toolbar does when its buttons do not fit in one line, docked and floating. In a
 * dock, the items off the edge must appear in the chevron's menu and nowhere on the bar, which is
 * checked by captions and by the colours in a composed picture. Floating, the frame is dragged by
 * its right edge and its width must follow the toolbar's own list of sizes. Mouse presses start
 * loops of their own, so each script is built before the press and its steps run inside.
 */
#include "controls/toolbars/bars/chevron_item.h"
#include "controls/toolbars/docks/floating_frame.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "dock_test_support.h"
#include "main_window_like.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

// The chevron of a toolbar too long for its row, and the sizes a floating toolbar snaps between.

namespace {

// A toolbar that floats and can be sized, with its list of sizes in view.
class TSizableToolbar : public TBarCustomToolbar
{
public:
    using TBarCustomToolbar::TBarCustomToolbar;
    // Each call starts from an empty list, so sizes from an earlier call never mix in.
    std::vector<TPoint> Sizes()
    {
        std::vector<TPoint> sizes;
        ListFloatingSizes(sizes);
        return sizes;
    }
};

class ChevronAndSizes : public DockFixture
{
protected:
    // The form owns the toolbar, and the type parameter lets a test ask for the class that shows
    // its sizes.
    template <typename T> T* AddToolbar(TWinControl* parent, int buttons)
    {
        auto* toolbar = new T(form);
        toolbar->SetCaption("Tools");
        toolbar->SetImages(MakeTestImages(form));
        const char* captions[] = {"Open", "Add", "Remove", "Save", "Start", "Film"};
        // At most six buttons, the length of captions. The index also picks the image, so caption
        // and image must stay in the same order.
        for (int i = 0; i < buttons; ++i) {
            TBarCustomItem* item = AddCommand(toolbar->Items(), captions[i]);
            item->SetImageIndex(i);
            item->SetDisplayMode(nbdmImageAndText);
        }
        // The parent comes last, so the dock receives a toolbar that already has all its items.
        toolbar->SetParent(parent);
        return toolbar;
    }
};

// In a picture of a bar and its chevron's menu, each button's image shows once: on the bar when the button
// fits, else in the menu. The images painted in colours of their own stand for all.
void ExpectEachImageOnBarOrInMenu(TBitmap& picture, const TRect& bar, const TRect& menu,
                                  const std::vector<std::string>& hidden)
{
    const std::pair<std::string, TColor> images[] = {
        {"Open", FolderColor}, {"Remove", CrossColor}, {"Save", PlusColor}, {"Start", DiscColor}};
    for (const auto& [caption, color] : images) {
        const bool inMenu = std::ranges::find(hidden, caption) != hidden.end();
        // Both places are checked for each colour, so an image shown twice fails just as one that
        // is missing.
        EXPECT_EQ(CountPixels(picture, menu, color) > 0, inMenu) << caption << " in the menu";
        EXPECT_EQ(CountPixels(picture, bar, color) > 0, !inMenu) << caption << " on the bar";
    }
}

TEST_F(ChevronAndSizes, TheChevronOffersTheItemsThatDoNotFit)
{
    form->SetClientSize({200, 150});
    top->SetAllowDrag(false);
    auto* toolbar = AddToolbar<TBarCustomToolbar>(top, 6);
    TBarItemViewer* chevron = toolbar->View()->Find(toolbar->ChevronItem());
    ASSERT_TRUE(chevron->Show()) << "the toolbar is too long for its row";
    std::vector<std::string> hidden;
    // Collected in the order of the view, which matters because the menu's captions are later
    // compared in order as well.
    for (int i = 0; i < toolbar->View()->ViewerCount(); ++i)
        if (TBarItemViewer* viewer = toolbar->View()->Viewers(i); viewer->OffEdge())
            hidden.push_back(viewer->Item()->Caption());
    ASSERT_FALSE(hidden.empty());
    EXPECT_LE(toolbar->Width(), top->ClientWidth());

    const TRect r = chevron->BoundsRect();
    const TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    std::vector<std::string> offered;
    // The press further down starts the loop, and this step releases the button on the chevron.
    // The next step finds the menu still open.
    TLoopScript script({{[&] { MouseUp(toolbar, p); }},
                        {[&] {
                            for (TBarPopupWindow* popup : OpenPopups())
                                for (int i = 0; i < popup->View()->ViewerCount(); ++i)
                                    if (popup->View()->Viewers(i)->Show())
                                        offered.push_back(popup->View()->Viewers(i)->Item()->Caption());
                            // The toolbar with its chevron's menu open, as the user sees them.
                            std::unique_ptr<TBitmap> picture = Render(form);
                            // The popup is a window of its own and is missing from the form's
                            // picture. Its picture is copied in at its screen position less the
                            // form's window origin.
                            TRect window;
                            GetWindowRect(form->Handle(), window);
                            for (TBarPopupWindow* popup : OpenPopups()) {
                                std::unique_ptr<TBitmap> menu = Render(popup);
                                BitBlt(*picture->Canvas(), popup->Left() - window.Left,
                                       popup->Top() - window.Top, menu->Width(), menu->Height(),
                                       *menu->Canvas(), 0, 0, SRCCOPY);
                            }
                            SaveScreenshot(*picture, "chevron_popup", 2);
                            // A failed assertion leaves only this step; the Esc steps after it
                            // still run and close the menu.
                            ASSERT_EQ(OpenPopups().size(), 1u);
                            TRect bar, menu;
                            GetWindowRect(toolbar->Handle(), bar);
                            GetWindowRect(OpenPopups()[0]->Handle(), menu);
                            // Both rectangles come in screen coordinates and are moved to those of
                            // the picture, whose origin is the form window's corner.
                            OffsetRect(bar, -window.Left, -window.Top);
                            OffsetRect(menu, -window.Left, -window.Top);
                            ExpectEachImageOnBarOrInMenu(*picture, bar, menu, hidden);
                        }},
                        {[&] { Press(toolbar, "Esc"); }},
                        {[&] { Press(toolbar, "Esc"); }}});
    MouseMove(toolbar, p);
    MouseDown(toolbar, p);
    Pump();
    EXPECT_EQ(offered, hidden) << "the chevron's menu holds exactly the hidden items";
}

TEST_F(ChevronAndSizes, TheChevronGlyphPointsAlongTheToolbarAndIsEmbossedWhenDisabled)
{
    TBarDock* left = AddDock(dpLeft, "LeftDock");
    const TColor text = ColorToRGB(clBtnText);
    const TColor shadow = ColorToRGB(clBtnShadow);
    const TColor highlight = ColorToRGB(clBtnHighlight);
    // A toolbar in the top dock runs across and one in the left dock runs down, so the glyph is
    // checked in both directions.
    for (TBarDock* dock : {top, left}) {
        auto* toolbar = AddToolbar<TBarCustomToolbar>(dock, 1);
        TBarItemViewer* chevron = toolbar->View()->Find(toolbar->ChevronItem());
        TBitmap picture(22, 22);
        // The background is filled anew each time, as pixels left from the enabled glyph would be
        // counted with the disabled one.
        const auto paint = [&] {
            picture.Canvas()->Brush()->SetColor(clBtnFace);
            picture.Canvas()->FillRect({0, 0, 22, 22});
            chevron->Paint(*picture.Canvas(), {0, 0, 22, 22}, false, false, false);
        };
        paint();
        // Two arrows of 20 pixels: pointing right from (2, 4), or down at the right edge from (13, 2).
        EXPECT_EQ(CountPixels(picture, {0, 0, 22, 22}, text), 20);
        // The whole picture has 20 text pixels and so has this small rectangle, so none lie
        // outside it. It is 8 by 5 pixels for the arrows pointing right and 5 by 8 for those
        // pointing down.
        if (dock == top)
            EXPECT_EQ(CountPixels(picture, {2, 4, 10, 9}, text), 20);
        else
            EXPECT_EQ(CountPixels(picture, {13, 2, 18, 10}, text), 20);
        toolbar->ChevronItem()->SetEnabled(false);
        paint();
        EXPECT_EQ(CountPixels(picture, {0, 0, 22, 22}, text), 0);
        EXPECT_EQ(CountPixels(picture, {0, 0, 22, 22}, shadow), 20) << "drawn twice: the shadow over";
        // The shadow covers part of the highlight, so no exact count is asked for.
        EXPECT_GT(CountPixels(picture, {0, 0, 22, 22}, highlight), 0) << "the highlight a pixel lower";
        toolbar->Free();
    }
}

TEST_F(ChevronAndSizes, AFloatingToolbarSnapsBetweenItsSizes)
{
    auto* toolbar = AddToolbar<TSizableToolbar>(top, 4);
    toolbar->SetFloatingPosition({40, 60});
    toolbar->SetFloating(true);
    Pump();
    TBarFloatingWindowParent* frame = toolbar->FloatParent();
    std::unique_ptr<TBitmap> picture = Render(frame);
    SaveScreenshot(*picture, "floating_toolbar", 2);
    // The caption band in the caption's colour, the close button's cross in it, the buttons below.
    const TRect caption = frame->GetCaptionRect(true, true);
    // The band's colour depends on whether the toolbar reports an inactive caption, so the
    // expected colour is asked for and not assumed.
    const TColor captionColor = toolbar->InactiveCaption() ? clInactiveCaption : clActiveCaption;
    ExpectMostly(*picture, caption, captionColor, "the caption band");
    EXPECT_GT(PixelCount(*picture, frame->GetCloseButtonRect(true), clBtnText), 0) << "close button";
    const TRect client{caption.Left, caption.Bottom, caption.Right, frame->Height()};
    // The disc colour is left out because it belongs to the fifth button, and this toolbar has
    // four.
    for (TColor image : {FolderColor, CrossColor, PlusColor})
        EXPECT_GT(CountPixels(*picture, client, image), 0) << "a button's image";
    const std::vector<TPoint> sizes = toolbar->Sizes();
    // Four buttons can stand in one, two, three or four lines.
    ASSERT_EQ(sizes.size(), 4u) << "one size for each count of lines";
    // The list must run from widest to narrowest, each size also taller than the last. The check
    // against sizes.back() below relies on that order.
    for (size_t i = 1; i < sizes.size(); ++i) {
        EXPECT_LT(sizes[i].X, sizes[i - 1].X);
        EXPECT_GT(sizes[i].Y, sizes[i - 1].Y);
    }
    const int width = frame->Width();
    // Two pixels inside the right border at half height, where a press takes hold of the edge for
    // sizing. The start point is the same place on the screen.
    const TPoint edge{width - 2, frame->Height() / 2};
    const TPoint start{frame->Left() + edge.X, frame->Top() + edge.Y};
    // Distances count from the start of the drag, not from the last move, so moveTo(0) returns to
    // the beginning. Screen coordinates keep the points steady while the frame changes its width.
    auto moveTo = [&](int dx) {
        return TLoopStep{[=, this] {
            MouseMove(form, form->ScreenToClient({start.X + dx, start.Y}), ssLeft);
        }};
    };
    std::vector<int> widths;
    // Noted in a step after each move, so the loop has handled the move before the width is read.
    auto note = [&] { widths.push_back(frame->Width()); };
    TLoopScript script(
        {moveTo(-5), {note}, moveTo(-40), {note}, moveTo(-400), {note}, moveTo(0), {note}, {[&] {
             MouseUp(form, form->ScreenToClient({start.X, start.Y}));
         }}});
    FrameMouseDown(frame, edge);
    Pump();
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_EQ(widths[0], width) << "inside the dead zone nothing changes";
    // The frame's border adds 4 pixels on each side to a toolbar's size.
    EXPECT_LT(widths[1], width) << "further, a narrower size of the list";
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&](TPoint s) { return s.X + 8 == widths[1]; }));
    // A pull of 400 pixels goes far past the list, and the frame stops at its last size.
    EXPECT_EQ(widths[2], sizes.back().X + 8) << "never below the narrowest";
    EXPECT_EQ(widths[3], width) << "back at the start, the widest";
    EXPECT_EQ(toolbar->FloatingWidth(), 0) << "the widest size wraps nowhere";
    EXPECT_EQ(frame->Width(), width);
}

TEST_F(ChevronAndSizes, AToolbarOfOneItemHasOneSize)
{
    // A single button cannot be spread over more lines, so the list must neither be empty nor
    // repeat a size.
    auto* toolbar = AddToolbar<TSizableToolbar>(top, 1);
    toolbar->SetFloating(true);
    EXPECT_EQ(toolbar->Sizes().size(), 1u);
}

} // namespace
