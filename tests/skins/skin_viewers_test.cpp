/*
 * Each test adds items to one root item, builds a bar view over that root, and compares what the
 * item's viewer measures, paints or reports with sums worked out from the view's own font. The
 * fixture's two lookup helpers replace the view on each call, so a viewer obtained earlier must
 * not be used after the next one. Painting tests need positions validated first, then draw into a
 * bitmap and read pixels back. The last test leaves the fixture's root aside and uses a form, a
 * dock and a toolbar with simulated mouse input.
 */
#include "controls/skins/items/items.h"
#include "controls/skins/items/label_items.h"
#include "controls/skins/items/viewers.h"
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/items/view.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/keys.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

// The skinned item viewers: how large entries and buttons are in the classic look, a button found and
// clicked with the mouse on a real toolbar, and the hints.

namespace {

// Members are destroyed in reverse order of declaration, so the view goes before the root it was
// built over, and the root before its owner. Keep that order when adding members.
class SkinnedViewers : public SkinManagerFixture
{
protected:
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        SetThemesEnabled(false); // the classic look, whose menu margins are 0, 2, 0, 2
        // The expected sizes hold only without a skin. A fatal failure here makes GoogleTest skip
        // the test body, so no misleading size mismatches follow.
        ASSERT_EQ(Manager().GetSkinType(), sknNone);
        images.SetWidth(16);
        images.SetHeight(16);
        // One blank picture is enough: it gives image index 0 something to refer to, and the tests
        // look at its size and place, not its content.
        TBitmap picture(16, 16);
        images.Add(&picture, nullptr);
    }
    void TearDown() override
    {
        // The view is dropped while the root and the classic look it was built with are still in
        // place.
        view.reset();
        SetThemesEnabled(true);
        SkinManagerFixture::TearDown();
    }
    // The item is created with the fixture's owner and appended to the root. A test that deletes
    // it early must take it out of the root first.
    template <typename T = TQvItem> T* Add(const std::string& caption)
    {
        auto* item = new T(&owner);
        item->SetCaption(caption);
        root.Add(item);
        return item;
    }
    // The cast to a reference throws std::bad_cast when the item has some other kind of viewer, so
    // each call also checks the viewer's class. The item must already be in the root, because the
    // result of Find is dereferenced unchecked.
    TQvItemViewer& ViewerOf(TBarCustomItem* item, bool toolbar)
    {
        view = std::make_unique<TBarView>(nullptr, nullptr, &root, nullptr, toolbar, false, false);
        return dynamic_cast<TQvItemViewer&>(*view->Find(item));
    }
    // A new view is built for every measurement, so changes to the item or to the theme since the
    // last call are taken into account. There is no cast here, which lets separators be measured
    // too.
    TSize SizeOf(TBarCustomItem* item, bool toolbar)
    {
        view = std::make_unique<TBarView>(nullptr, nullptr, &root, nullptr, toolbar, false, false);
        TSize size;
        view->Find(item)->CalcSize(canvas(), size.cx, size.cy);
        return size;
    }
    // The 1 by 1 bitmap is never drawn on; it only lends a canvas for measuring. The font comes
    // from a temporary view that lives until SetFont returns, so expected text sizes use the same
    // font as the viewers.
    TCanvas& canvas()
    {
        measuring.Canvas()->SetFont(
            TBarView(nullptr, nullptr, &root, nullptr, false, false, false).GetFont());
        return *measuring.Canvas();
    }
    TSize Text(const std::string& text) { return GetTextSize(canvas(), text, true); }

    TComponent owner{nullptr};
    TQvRootItem root{&owner};
    TImageList images{nullptr};
    TBitmap measuring{1, 1};
    std::unique_ptr<TBarView> view;
};

TEST_F(SkinnedViewers, EntriesAndButtonsMeasureAsTheirPartsAddUp)
{
    // With a 16-pixel image a menu entry is 2 + 16 + 2 = 20 high; a taller font would break that
    // sum without any fault in the viewer.
    ASSERT_LE(canvas().TextMetrics().tmHeight + canvas().TextMetrics().tmExternalLeading, 16)
        << "the sums below take the 16-pixel image as the tallest part";
    const int caption = Text("Convert").cx, captionHeight = Text("Convert").cy, ctrlS = Text("Ctrl+S").cx;
    struct Case
    {
        const char* what;
        // True measures the item as a toolbar button, false as a menu entry; the two follow
        // different sums.
        bool toolbar;
        std::function<void(TQvItem&)> setup;
        TSize expected;
    };
    // An entry without an image is as wide as one with it, because the gutter is kept either way.
    // A tab in the caption splits off the shortcut text, so the caption part still measures as
    // plain "Convert" and the shortcut adds its own 20 + ctrlS - 6.
    const Case cases[] = {
        // Height: image and margins 2 + 2; gutter 16 + 4; then image-text space 1, caption margins 2 and 2,
        // and a square for the submenu arrow.
        {"menu entry with an image",
         false,
         [&](TQvItem& i) { i.SetImageIndex(0); },
         {caption + 20 + 1 + 2 + 2 + 20, 20}},
        {"menu entry without one", false, [](TQvItem&) {}, {caption + 20 + 1 + 2 + 2 + 20, 20}},
        {"menu entry with a shortcut",
         false,
         [](TQvItem& i) { i.SetCaption("Convert\tCtrl+S"); },
         {caption + 20 + 1 + 2 + 2 + 20 + (20 + ctrlS - 6), 20}},
        // Image left of the caption: 6 + caption + 4 + image + 1, then the item's Margins.
        {"button with image and margins",
         true,
         [](TQvItem& i) {
             i.SetImageIndex(0);
             i.SetDisplayMode(nbdmImageAndText); // a button's caption shows beside its image
             // The margin is counted once and only in the width: 6 + caption + 4 + 16 + 1 + 5 is
             // caption + 32, while the height stays that of the image or the text.
             i.SetMargins(5);
         },
         {6 + caption + 4 + 16 + 1 + 5, std::max(6 + captionHeight, 16 + 6)}},
        {"button with a drop-down arrow",
         true,
         [](TQvItem& i) {
             i.SetImageIndex(0);
             i.SetOptions(tboDropdownArrow);
         },
         {6 + 16 + 1 + 8, 22}}, // the image alone, without its caption
        {"custom height below the minimum",
         true,
         [](TQvItem& i) {
             // The custom height replaces the natural one, and the minimum then acts as a floor:
             // the larger of 26 and 10 is 26. In the next case the larger of 26 and 30 is 30.
             i.SetCustomHeight(26);
             i.SetMinHeight(10);
         },
         {6 + caption + 4, 26}},
        {"minimum above the custom height",
         true,
         [](TQvItem& i) {
             i.SetCustomHeight(26);
             i.SetMinHeight(30);
         },
         {6 + caption + 4, 30}},
        {"custom width", true, [](TQvItem& i) { i.SetCustomWidth(50); }, {50, 6 + captionHeight}},
    };
    // The image list is set on the root, where both the menu entries and the buttons find the
    // picture for index 0.
    root.SetSubMenuImages(&images);
    for (const Case& c : cases) {
        auto* item = Add("Convert");
        c.setup(*item);
        EXPECT_EQ(SizeOf(item, c.toolbar), c.expected) << c.what;
        // The item leaves the root before it is deleted, so the next case's view is not built over
        // a dead item and holds nothing from earlier cases.
        root.Remove(item);
        delete item;
    }

    // A split button is wider by the split arrow: 12 in the classic look and in a skin, 13 with the theme.
    auto* split = Add<TQvSubmenuItem>("Convert");
    split->SetDropdownCombo(true);
    EXPECT_EQ(SizeOf(split, true).cx, 6 + caption + 4 + 12);
    // The caption width was measured in the classic look, so this also expects the theme to leave
    // the text width alone. TearDown enables themes anyway, so nothing has to be switched back
    // here.
    SetThemesEnabled(true);
    EXPECT_EQ(SizeOf(split, true).cx, 6 + caption + 4 + 13);
}

TEST_F(SkinnedViewers, AnEntrysImageAndCaptionSitBesideTheGutterAndHandlersMaySuppressTheBackground)
{
    root.SetSubMenuImages(&images);
    auto* item = Add("Convert");
    item->SetImageIndex(0);
    TRect imageRect, captionRect;
    item->OnDrawImage = [&](TObject*, TCanvas&, TQvSkinStatesType, TQvPaintStage stage, TCustomImageList*&,
                            int&, TRect& rect, bool&) {
        // The handler is told the paint stage, and only the pre-paint rectangle is kept, so a call
        // for another stage cannot overwrite it.
        if (stage == pstPrePaint)
            imageRect = rect;
    };
    item->OnDrawCaption = [&](TObject*, TCanvas&, const TRect&, TQvSkinStatesType, std::string&, TRect& rect,
                              uint32_t&, bool, TQvPaintStage stage, bool&) {
        if (stage == pstPrePaint)
            captionRect = rect;
    };
    // Captured by reference, so the same handler serves both paints below and changes its
    // behaviour when the flag is set.
    bool suppress = false;
    item->OnDrawItem = [&](TObject*, TCanvas&, const TRect&, const TQvMenuItemInfo&, TQvPaintStage stage,
                           bool& paintDefault) {
        if (stage == pstPrePaint && suppress)
            paintDefault = false;
    };
    // Called for its side effect of building the view; the returned viewer is not needed.
    ViewerOf(item, false);
    view->ValidatePositions();
    view->SetSelected(view->Find(item));
    // The ground is repainted white each time, so a highlight from an earlier paint cannot remain.
    // Pixel (40, 1) lies right of the 20-pixel gutter and above the image, which starts at row 2,
    // so it shows the entry's background.
    const auto paint = [&] {
        TBitmap picture(200, 20);
        picture.Canvas()->Brush()->SetColor(clWhite);
        picture.Canvas()->FillRect({0, 0, 200, 20});
        view->DrawSubitems(*picture.Canvas());
        return picture.Canvas()->Pixels(40, 1);
    };
    EXPECT_EQ(paint(), ColorToRGB(clHighlight)) << "the hot entry's highlight";
    // The margin of 2 puts the 16-pixel image at 2 to 18 in both directions.
    EXPECT_EQ(imageRect, (TRect{2, 2, 18, 18}));
    EXPECT_EQ(captionRect.Left, 20 + 1 + 2) << "gutter, image-text space, caption margin";
    suppress = true;
    EXPECT_EQ(paint(), ColorToRGB(clWhite)) << "a pre-paint handler turned the background off";
}

TEST_F(SkinnedViewers, ADisabledEntryIsEmbossedInTheClassicLookUnlessSelectedAndItsShortcutNever)
{
    auto* item = Add("Convert\tCtrl+S");
    item->SetEnabled(false);
    ViewerOf(item, false);
    view->ValidatePositions();
    const TRect bounds = view->Find(item)->BoundsRect();
    // The shortcut text ends where the square for the submenu arrow begins, and that square is as
    // wide as the entry is high. With a right edge of 150, a height of 20 and a text 40 wide, it
    // starts at 90.
    const int shortCutLeft = bounds.Right - bounds.Height() - Text("Ctrl+S").cx;
    // Highlight-coloured pixels over the caption and over the shortcut, on a face-coloured ground.
    const auto highlights = [&] {
        // The bitmap reaches from the view's origin to the entry's far corner, so the entry's
        // bounds can be used as bitmap coordinates unchanged.
        TBitmap picture(bounds.Right, bounds.Bottom);
        picture.Canvas()->Brush()->SetColor(clBtnFace);
        picture.Canvas()->FillRect({0, 0, bounds.Right, bounds.Bottom});
        view->DrawSubitems(*picture.Canvas());
        const TColor highlight = ColorToRGB(clBtnHighlight);
        return std::pair{CountPixels(picture, {0, 0, shortCutLeft, bounds.Bottom}, highlight),
                         CountPixels(picture, {shortCutLeft, 0, bounds.Right, bounds.Bottom}, highlight)};
    };
    const auto [caption, shortCut] = highlights();
    EXPECT_GT(caption, 0);
    EXPECT_EQ(shortCut, 0);
    view->SetSelected(view->Find(item));
    EXPECT_EQ(highlights().first, 0) << "the selected entry shows no embossed copy";
}

TEST_F(SkinnedViewers, LabelsAndSeparatorsTakeTheirOwnHeights)
{
    auto* label = Add<TQvCustomLabelItem>("Profiles");
    auto* separator = Add<TQvSeparatorItem>("");
    // In a menu the label is exactly one text line high, without the margins an ordinary entry
    // adds.
    EXPECT_EQ(SizeOf(label, false).cy, canvas().TextMetrics().tmHeight);
    label->SetCustomHeight(30);
    EXPECT_EQ(SizeOf(label, false).cy, 30);
    EXPECT_EQ(SizeOf(separator, false).cy, 10);
    EXPECT_EQ(SizeOf(separator, true), (TSize{6, 6}));
    // This looks in the view left behind by the SizeOf call just above, so the order of these
    // lines matters.
    EXPECT_TRUE(dynamic_cast<TQvSeparatorItemViewer*>(view->Find(separator)));
    // A label is never clicked.
    EXPECT_FALSE(ViewerOf(label, false).DoExecute());
}

TEST_F(SkinnedViewers, HintsComeFromTheHintTheCaptionAndTheShortcut)
{
    // The Ctrl+O case relies on this switch to get the shortcut in brackets after the hint.
    Application->SetHintShortCuts(true);
    struct Case
    {
        const char* caption;
        const char* hint;
        const char* shortCut;
        bool submenu;
        const char* expected;
    };
    // Only the part of a hint before the bar is shown. With no hint the caption stands in, without
    // its ampersand and without a closing "..." or colon.
    const Case cases[] = {
        {"&Open", "Open file|Opens a file", "", false, "Open file"},
        {"&Open", "Open file|Opens a file", "Ctrl+O", false, "Open file (Ctrl+O)"},
        {"Save &As...", "", "", false, "Save As"},
        {"&Filters:", "", "", false, "Filters"},
        {"&Recent", "", "", true, ""}, // a submenu whose caption shows needs no hint
    };
    for (const Case& c : cases) {
        TQvItem* item = c.submenu ? Add<TQvSubmenuItem>(c.caption) : Add(c.caption);
        item->SetHint(c.hint);
        // An empty string has the terminating zero as its first character, so it selects 0,
        // meaning no shortcut, and is never parsed.
        item->SetShortCut(*c.shortCut ? TextToShortCut(c.shortCut) : 0);
        EXPECT_EQ(ViewerOf(item, true).GetHintText(), c.expected) << c.caption;
    }
}

TEST_F(SkinnedViewers, TheHintBitmapFitsTheTextUnlessTheHandlerPaintsItItself)
{
    auto* item = Add("Convert");
    TQvItemViewer& viewer = ViewerOf(item, true);
    THintInfo info;
    viewer.CMHintShow(info);
    EXPECT_EQ(info.HintStr, "Convert");
    EXPECT_EQ(info.HideTimeout, 60000);
    // The hint data is an untyped pointer to the bitmap. The checks at the end read the second
    // hint through this same pointer, so they also rely on the viewer reusing its bitmap.
    auto* bitmap = static_cast<TBitmap*>(info.HintData);
    ASSERT_NE(bitmap, nullptr);
    bitmap->Canvas()->SetFont(Screen->HintFont());
    const TSize text = GetTextSize(*bitmap->Canvas(), "Convert", false);
    // The picture adds 8 to the width and 4 to the height of the text: a text of 40 by 13 gives 48
    // by 17.
    EXPECT_EQ(bitmap->Width(), text.cx + 8);
    EXPECT_EQ(bitmap->Height(), text.cy + 4);

    // A handler that turns the default off keeps its own picture and the first text.
    item->OnDrawHint = [](TObject*, TBitmap* hintBitmap, std::string& hint, bool& paintDefault) {
        hintBitmap->SetSize(40, 10);
        hint = "Other";
        paintDefault = false;
    };
    // A fresh structure, so the text checked next cannot be left over from the first call.
    THintInfo own;
    viewer.CMHintShow(own);
    EXPECT_EQ(own.HintStr, "Convert");
    EXPECT_EQ(bitmap->Width(), 40);
    EXPECT_EQ(bitmap->Height(), 10);
}

// A skinned button on a real toolbar is found under the pointer and runs when clicked.
TEST_F(SkinnedViewers, AButtonOnAToolbarIsHitByTheMouseAndRuns)
{
    TForm* form = ShowTestForm(360, 200);
    auto* dock = new TBarDock(form);
    dock->SetParent(form);
    auto* toolbar = new TBarCustomToolbar(form);
    toolbar->SetParent(dock);
    int runs = 0;
    // Two equal buttons, with the click aimed at the second: a lookup that ignored the position
    // could land on the first, which has no handler, and the count would stay 0.
    TQvItem* buttons[2];
    for (TQvItem*& button : buttons) {
        button = new TQvItem(form);
        button->SetCaption("Convert");
        toolbar->Items()->Add(button);
    }
    buttons[1]->OnClick = [&](TObject*) { ++runs; };
    Pump();
    toolbar->View()->ValidatePositions();
    TBarItemViewer* viewer = toolbar->View()->Find(buttons[1]);
    ASSERT_TRUE(dynamic_cast<TQvItemViewer*>(viewer));
    const TRect r = viewer->BoundsRect();
    EXPECT_EQ(r.Width(), 6 + GetTextSize(canvas(), "Convert", true).cx + 4);
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    {
        // The release is scripted before the press is sent, so it is ready if handling the press
        // runs a loop that waits for the button to come up.
        TLoopScript script({{[&] { MouseUp(toolbar, centre); }}});
        MouseDown(toolbar, centre);
        Pump();
    }
    EXPECT_EQ(runs, 1);
    // The form goes while the run counter, which the click handler holds by reference, is still in
    // scope.
    form->Free();
    Pump();
}

} // namespace
