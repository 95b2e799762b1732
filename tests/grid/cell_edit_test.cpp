/*
 * Drives a grid's text editor through simulated mouse and keyboard input and checks what it shows,
 * returns and passes on. Most tests use the standalone edit of the fixture, while the arrow key
 * test takes a column's own editor and opens it inside an editing host. Expected positions are in
 * pixels and depend on the preview and the glyph, which share one strip, EditInfo, at the left of
 * the text. Rendered pictures are sampled at single points and also saved as screenshots.
 */
#include "controls/grid/editors/edit_info.h"
#include "controls/grid/paint/grid_cursors.h"
#include "editing_host.h"
#include "gui_driver.h"
#include "platform/gui/forms/screen.h"
#include "theme_switch.h"

#include "support/errors.h"
#include "support/system_colors.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a shown form with one edit of 150 x 24 at (10, 10). The form owns the edit, so
// freeing the form is the whole clean-up.
class CellEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(300, 120);
        edit = new TGxEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 24);
        Pump();
    }
    void TearDown() override { form->Free(); }

    // EM_GETMARGINS packs both margins into its result: the left one in the low word, the right
    // one in the high word.
    int LeftMargin() { return LOWORD(static_cast<uintptr_t>(edit->Perform(EM_GETMARGINS, 0, 0))); }

    // A 16 x 16 glyph, green with a magenta bottom-left pixel (its transparent colour).
    static std::unique_ptr<TBitmap> Glyph()
    {
        auto glyph = std::make_unique<TBitmap>(16, 16, pf24bit);
        glyph->Canvas()->Brush()->SetColor(clGreen);
        glyph->Canvas()->FillRect({0, 0, 16, 16});
        glyph->Canvas()->SetPixels(0, 15, clFuchsia);
        return glyph;
    }

    TForm* form = nullptr;
    TGxEdit* edit = nullptr;
};

} // namespace

TEST_F(CellEdit, NewEditorLooksLikeAnEdit)
{
    // Without an owner and on the stack, so it shows the constructor's defaults, not the size and
    // parent SetUp gives.
    TGxEdit fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 121);
    EXPECT_EQ(fresh.Height(), 20);
    EXPECT_EQ(fresh.BorderStyle(), bsSingle);
    EXPECT_EQ(fresh.Color(), clWindow);
    EXPECT_FALSE(fresh.ParentColor());
    EXPECT_TRUE(fresh.TabStop());
    EXPECT_TRUE(fresh.PreviewBorder());
    EXPECT_FALSE(fresh.ShowPreview());
    EXPECT_FALSE(fresh.Editing());
    EXPECT_TRUE(fresh.CanDispatchKey(VK_DOWN));
    EXPECT_NE(Screen->Cursors(crReversedArrow), Screen->Cursors(crArrow)); // registered
}

TEST_F(CellEdit, MarginsMakeRoomForPreviewAndGlyphAndRecreateTheWindow)
{
    const HWND before = edit->Handle();
    edit->EditMargins()->SetLeft(1);
    EXPECT_NE(edit->Handle(), before); // a new window took the margins
    EXPECT_EQ(LeftMargin(), 1);
    edit->SetShowPreview(true);
    // The preview adds 26 to the margin of 1, giving 27. The 16 pixel glyph adds 20 more, giving
    // 47, and stays when the preview goes: 1 + 20 = 21.
    EXPECT_EQ(LeftMargin(), 27);
    auto glyph = Glyph();
    edit->SetGlyph(glyph.get());
    EXPECT_EQ(LeftMargin(), 47);
    EXPECT_EQ(edit->EditInfo()->Width(), 40);
    EXPECT_EQ(edit->EditInfo()->Height(), edit->ClientHeight());
    EXPECT_TRUE(edit->EditInfo()->Visible());
    EXPECT_EQ(edit->Glyph()->TransparentColor(), clFuchsia);
    edit->SetShowPreview(false);
    EXPECT_EQ(LeftMargin(), 21);
    EXPECT_EQ(edit->EditInfo()->Width(), 20);
    edit->SetGlyph(nullptr);
    EXPECT_FALSE(edit->EditInfo()->Visible());
}

TEST_F(CellEdit, GlyphClickButNotPreviewClick)
{
    auto glyph = Glyph();
    edit->SetGlyph(glyph.get());
    edit->SetShowPreview(true);
    std::vector<TRect> previews;
    edit->OnCustomPreviewDraw = [&](TObject* sender, const TRect& r) {
        EXPECT_EQ(sender, edit);
        previews.push_back(r);
        edit->EditInfo()->Canvas()->Brush()->SetColor(clRed);
        edit->EditInfo()->Canvas()->FillRect(r);
    };
    int glyphClicks = 0;
    edit->OnGlyphClick = [&](TObject*) { ++glyphClicks; };
    // The glyph takes the left 20 pixels of the strip and the preview follows it, so x = 5 hits
    // the glyph and x = 25 the preview, which must leave the count at 1.
    Click(edit->EditInfo(), {5, 5});
    EXPECT_EQ(glyphClicks, 1);
    Click(edit->EditInfo(), {25, 5});
    EXPECT_EQ(glyphClicks, 1);

    edit->SetText("preview");
    auto picture = Render(edit);
    // Stops the test before back(), which is undefined on an empty vector.
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back(), (TRect{19, 1, 37, edit->ClientHeight() - 1}));
    // The point is relative to the strip, but the picture starts at the edit's corner. It is
    // therefore taken to the form first and the edit's position subtracted. (25, 5) lies within
    // the preview's 19 to 37, so it must have the red of the handler.
    const TPoint inBox = edit->EditInfo()->ClientToParent({25, 5}, form);
    EXPECT_EQ(picture->Canvas()->Pixels(inBox.X - edit->Left(), inBox.Y - edit->Top()), clRed);
    SaveScreenshot(*picture, "cell_edit_glyph_and_preview");
}

TEST_F(CellEdit, TypedValuesAndTheirErrors)
{
    const struct
    {
        std::string text;
        bool integer, floating, boolean;
    } cases[] = {
        {"", true, true, false},      {"12", true, true, true},     {"1.5", false, true, true},
        {"abc", false, false, false}, {"true", false, false, true}, {"-7", true, true, true},
    };
    // An empty text is a valid number but not a valid Boolean, while any of the numbers listed,
    // even -7 and 1.5, reads as a Boolean without an error.
    for (const auto& c : cases) {
        edit->SetText(c.text);
        if (c.integer)
            EXPECT_NO_THROW(edit->AsInteger()) << c.text;
        else
            EXPECT_THROW(edit->AsInteger(), EConvertError) << c.text;
        if (c.floating)
            EXPECT_NO_THROW(edit->AsFloat()) << c.text;
        else
            EXPECT_THROW(edit->AsFloat(), EConvertError) << c.text;
        if (c.boolean)
            EXPECT_NO_THROW(edit->AsBoolean()) << c.text;
        else
            EXPECT_THROW(edit->AsBoolean(), EConvertError) << c.text;
    }
    edit->SetText("");
    EXPECT_EQ(edit->AsInteger(), 0);
    EXPECT_EQ(edit->AsDateTime(), 0);
    edit->SetAsBoolean(true);
    EXPECT_EQ(edit->Text(), "True");
    EXPECT_TRUE(edit->AsBoolean());
    edit->SetAsFloat(2.5);
    EXPECT_EQ(edit->AsFloat(), 2.5);
    edit->SetAsInteger(-12);
    EXPECT_EQ(edit->AsString(), "-12");
    edit->SetAsDateTime(45000.5);
    EXPECT_DOUBLE_EQ(edit->AsDateTime(), 45000.5);
}

TEST_F(CellEdit, ArrowKeysGoToTheGridOnlyWhenItTakesThem)
{
    auto* host = new TEditingHost(form);
    host->SetParent(form);
    host->SetBounds(0, 40, 300, 60);
    auto* column = new TGxTextColumn(form);
    TGxCustomEdit* cellEditor = column->Editor();
    ASSERT_NE(dynamic_cast<TGxEdit*>(cellEditor), nullptr);
    EXPECT_EQ(cellEditor->Owner(), column);
    EXPECT_FALSE(cellEditor->Visible());
    host->StartEditing(*column, "cell", {10, 10, 110, 30});
    Pump();
    EXPECT_TRUE(cellEditor->Focused());
    EXPECT_EQ(cellEditor->BorderStyle(), bsNone);
    EXPECT_EQ(cellEditor->SelStart(), 4); // the caret after the text

    Press(cellEditor, "Down");
    // The host hears of the key even while its option is off; the option decides only whether the
    // editor closes.
    EXPECT_EQ(host->childKeys, std::vector<uint16_t>{VK_DOWN});
    EXPECT_TRUE(cellEditor->Visible()); // without the grid's option the key stays in the editor

    host->arrowKeyExitEditing = true;
    // The x is typed at the caret behind "cell" before Down leaves, so "cellx" at the end proves
    // that closing the editor keeps the typed text.
    PressAll(cellEditor, {"=x", "Down"});
    EXPECT_FALSE(cellEditor->Visible());
    EXPECT_TRUE(host->Focused());
    EXPECT_EQ(cellEditor->Text(), "cellx");
}

TEST_F(CellEdit, ReversedArrowOverTheLeftEndSelectsAll)
{
    edit->SetText("some text");
    edit->SetFocus();
    MouseMove(edit, {1, 5});
    EXPECT_EQ(edit->Cursor(), crReversedArrow);
    MouseMove(edit, {40, 5});
    EXPECT_EQ(edit->Cursor(), crIBeam);
    edit->SetShowPreview(true);
    MouseMove(edit, {22, 5});
    EXPECT_EQ(edit->Cursor(), crReversedArrow);
    // A click in the text first clears any selection, so the 9 characters selected afterwards come
    // from the click at the left end alone.
    Click(edit, {60, 5});
    EXPECT_EQ(edit->SelLength(), 0);
    Click(edit, {22, 5});
    EXPECT_EQ(edit->SelLength(), 9);
}

TEST_F(CellEdit, BorderRingsAndThemedBorder)
{
    edit->SetBorderStyle(bsNone);
    edit->SetColor(clYellow);
    edit->SetBorderWidth(2);
    auto rings = Render(edit);
    // With a size of 150 x 24 the last column is 149 and the last row 23. The points cover the
    // outer ring and, at (1, 1) and (148, 12), the second ring of the border width of 2.
    for (const TPoint p : {TPoint{0, 0}, TPoint{1, 1}, TPoint{149, 12}, TPoint{148, 12}, TPoint{70, 23}})
        EXPECT_EQ(rings->Canvas()->Pixels(p.X, p.Y), clYellow) << p.X << "," << p.Y;
    SaveScreenshot(*rings, "cell_edit_border_rings");

    // The rings go first, so that the corner pixel compared below belongs to the single border.
    edit->SetBorderWidth(0);
    edit->SetColor(clWindow);
    edit->SetBorderStyle(bsSingle);
    edit->SetText("themed");
    // Declared outside the blocks because both pictures are compared after the theme switches have
    // gone out of scope.
    std::unique_ptr<TBitmap> themed, classic;
    {
        TThemeSwitch on(true);
        edit->Perform(WM_THEMECHANGED, 0, 0);
        themed = Render(edit);
    }
    {
        TThemeSwitch off(false);
        classic = Render(edit);
    }
    EXPECT_NE(themed->Canvas()->Pixels(0, 0), classic->Canvas()->Pixels(0, 0));
    SaveScreenshot(*themed, "cell_edit_themed");
    SaveScreenshot(*classic, "cell_edit_classic");
}
