/*
 * Makes menu items and images for the tests, drives open popups with the mouse and turns them into
 * pictures. OpenPopups is the base of it: it lists the visible popup windows afresh at each call,
 * and the fixture's moves and clicks, the rendering and the picture coordinates all start from
 * that list. RenderPopups and PointInPicture shift screen positions by the same joint area and
 * margin, so a coordinate fits a picture only while the same popups are open and the same margin
 * is used. The fixture sets up the clock before the form and takes it down after.
 */
#include "menu_test_support.h"

#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "held_buttons.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/window_enumeration.h"
#include "platform/gui/windows/window_functions.h"

TBarCustomItem* AddCommand(TBarCustomItem* parent, const std::string& caption)
{
    // The item shares its parent's owner, and the parent then lists it after the entries added
    // before, so tests can find entries by index in the order of these calls.
    auto* item = new TBarCustomItem(parent->Owner());
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

TSubmenuItem* AddSubmenu(TBarCustomItem* parent, const std::string& caption, bool combo)
{
    auto* item = new TSubmenuItem(parent->Owner(), combo);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

TBarSeparatorItem* AddSeparator(TBarCustomItem* parent)
{
    auto* item = new TBarSeparatorItem(parent->Owner());
    parent->Add(item);
    return item;
}

TBarCustomImageList* MakeTestImages(TComponent* owner)
{
    auto* images = new TBarCustomImageList(owner);
    // Image n takes the columns from 16n to 16n + 15, so the disc, image 4, lies within 64 to 79.
    TBitmap strip(6 * 16, 16);
    TCanvas& c = *strip.Canvas();
    c.Brush()->SetColor(clFuchsia);
    c.FillRect({0, 0, 96, 16});
    c.Pen()->SetColor(0x004080);
    // Sets the fill only; the outline comes from whatever pen was set last, so the pen has to be
    // chosen before each shape.
    auto shape = [&c](TColor fill, auto draw) {
        c.Brush()->SetColor(fill);
        draw();
    };
    shape(FolderColor, [&] { c.Rectangle(1, 4, 15, 14); }); // folder
    shape(FolderColor, [&] { c.Rectangle(1, 2, 7, 5); });   // its tab
    c.Pen()->SetColor(clGray);
    shape(clWhite, [&] { c.Rectangle(19, 1, 29, 15); }); // page
    // Three lines of text, at y 4, 7 and 10.
    for (int y = 4; y < 13; y += 3) {
        c.MoveTo(21, y);
        c.LineTo(27, y);
    }
    c.Pen()->SetColor(CrossColor);
    c.Pen()->SetWidth(2);
    c.MoveTo(35, 3), c.LineTo(45, 13), c.MoveTo(45, 3), c.LineTo(35, 13); // cross
    c.Pen()->SetColor(PlusColor);
    c.MoveTo(56, 2), c.LineTo(56, 14), c.MoveTo(50, 8), c.LineTo(62, 8); // plus
    // Back to a thin pen after the two strokes of the cross and the plus, for the outlines that
    // follow.
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(0x803000);
    shape(DiscColor, [&] { c.Ellipse(66, 2, 78, 14); }); // disc
    shape(clWhite, [&] { c.Ellipse(70, 6, 74, 10); });
    c.Pen()->SetColor(clBlack);
    shape(0x404040, [&] { c.Rectangle(81, 2, 95, 14); }); // film strip
    c.Brush()->SetColor(clWhite);
    // Holes at x 83, 87 and 91, each 2 x 2, along the top and the bottom of the strip.
    for (int x = 83; x < 94; x += 4) {
        c.FillRect({x, 3, x + 2, 5});
        c.FillRect({x, 11, x + 2, 13});
    }
    images->SetImagesBitmap(&strip);
    return images;
}

namespace {

// The screen area the open popups cover together.
TRect PopupsArea()
{
    // Starts inside out, so the first popup sets all four edges. {420, 60, 560, 200} and {557, 97,
    // 650, 220} together give {420, 60, 650, 220}. With no popup it stays inside out and its width
    // means nothing.
    TRect area{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (TBarPopupWindow* popup : OpenPopups()) {
        const TRect r = popup->BoundsRect();
        area = {std::min(area.Left, r.Left), std::min(area.Top, r.Top), std::max(area.Right, r.Right),
                std::max(area.Bottom, r.Bottom)};
    }
    return area;
}

} // namespace

std::unique_ptr<TBitmap> RenderPopups(int margin)
{
    const std::vector<TBarPopupWindow*> popups = OpenPopups();
    const TRect area = PopupsArea();
    auto picture = std::make_unique<TBitmap>();
    // Leaves before the area is measured, as it has no valid size without popups. The caller gets
    // an empty bitmap, not null.
    if (popups.empty())
        return picture;
    picture->SetSize(area.Width() + 2 * margin, area.Height() + 2 * margin);
    picture->Canvas()->Brush()->SetColor(clWhite);
    picture->Canvas()->FillRect({0, 0, picture->Width(), picture->Height()});
    // Later popups are painted over earlier ones where they overlap. With the area starting at 420
    // and a margin of 8, a popup at 557 lands at 145.
    for (TBarPopupWindow* popup : popups)
        popup->PaintTo(*picture->Canvas(), popup->Left() - area.Left + margin,
                       popup->Top() - area.Top + margin);
    return picture;
}

int PixelCount(TBitmap& picture, const TRect& r, TColor color)
{
    return CountPixels(picture, r, ColorToRGB(color));
}

void ExpectMostly(TBitmap& picture, const TRect& r, TColor color, const std::string& what)
{
    // More than half, strictly: of 2000 pixels 1001 must match, and an empty rectangle fails.
    EXPECT_GT(PixelCount(picture, r, color), r.Width() * r.Height() / 2) << what;
}

TPoint PointInPicture(TBarPopupWindow* popup, TPoint clientPos, int margin)
{
    // Worked out anew from the popups open now, so closing or opening one after rendering shifts
    // the result away from the picture.
    const TRect area = PopupsArea();
    const TPoint screen = popup->ClientToScreen(clientPos);
    return {screen.X - area.Left + margin, screen.Y - area.Top + margin};
}

TRect EntryInPicture(TBarPopupWindow* popup, const TBarCustomItem* item, int margin)
{
    // The item must have a viewer in this popup, as the result of Find is used unchecked. The
    // rectangle is in client coordinates and is moved whole, keeping its size.
    TRect r = popup->View()->Find(item)->BoundsRect();
    const TPoint topLeft = PointInPicture(popup, r.TopLeft(), margin);
    OffsetRect(r, topLeft.X - r.Left, topLeft.Y - r.Top);
    return r;
}

std::vector<TBarPopupWindow*> OpenPopups()
{
    std::vector<TBarPopupWindow*> popups;
    EnumWindows(
        [&popups](HWND window, LPARAM) {
            // Other windows, and controls that are not popups, fail the cast; hidden popups are
            // left out too. Returning true keeps the enumeration going.
            if (auto* popup = dynamic_cast<TBarPopupWindow*>(FindControl(window));
                popup && IsWindowVisible(window))
                popups.push_back(popup);
            return true;
        },
        0);
    return popups;
}

TPoint EntryCentre(TBarPopupWindow* popup, const TBarCustomItem* item)
{
    const TRect r = popup->View()->Find(item)->BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void MenuFixture::SetUp()
{
    clock = std::make_unique<TManualClock>(1000);
    beeps = std::make_unique<TBeepCounter>();
    form = ShowTestForm(300, 200);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 24);
    edit->SetFocus();
    // The pointer starts on the form, away from where menus open: a menu only follows a pointer that moves.
    MouseMove(form, {200, 150});
    Pump();
}

void MenuFixture::TearDown()
{
    // Needs the form, so it comes before the form is freed.
    ReleaseHeldButtons(form);
    // The form goes while the manual clock and the beep counter still stand, along with what it
    // owns.
    form->Free();
    beeps.reset();
    clock.reset();
    Pump();
}

TBarPopupWindow* MenuFixture::Popup(size_t n)
{
    const std::vector<TBarPopupWindow*> popups = OpenPopups();
    if (n >= popups.size()) {
        // Records a failure without stopping the test, so callers must be ready for null, as
        // MoveTo and ClickOn are.
        ADD_FAILURE() << "popup " << n << " is not open";
        return nullptr;
    }
    return popups[n];
}

void MenuFixture::MoveTo(size_t popup, const TBarCustomItem* item)
{
    if (TBarPopupWindow* window = Popup(popup))
        MouseMove(window, EntryCentre(window, item));
}

void MenuFixture::ClickOn(size_t popup, const TBarCustomItem* item, TMouseButton button)
{
    if (TBarPopupWindow* window = Popup(popup)) {
        const TPoint p = EntryCentre(window, item);
        // The pointer arrives first, so the entry is already under it when the button goes down.
        MouseMove(window, p);
        Click(window, p, button);
    }
}
