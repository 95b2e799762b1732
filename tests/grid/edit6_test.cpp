/*
 * Drives a TGxEdit6 on a real form and checks its rectangles, validation, typed values, switches
 * and behaviour as a cell editor. The fixture gives each test a focused edit of 100 by 22 pixels
 * and a second one that takes the focus away or serves as the source for Assign. Input goes in
 * through the driver's key and mouse calls; results are read from properties, handler calls and
 * rendered pixels.
 */
#include "controls/grid/edits6/edit6.h"
#include "gui_driver.h"
#include "paint_test_support.h"

#include "platform/gui/services/clipboard.h"
#include "platform/gui/windows/window_functions.h"
#include "support/format_settings.h"

#include <gtest/gtest.h>

namespace {

class Edit6 : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(300, 120);
        edit = new TGxEdit6(form);
        edit->SetParent(form);
        // Auto sizing goes off before the bounds are set, so the height stays at the 22 pixels
        // from which the rectangles and pixel positions below are worked out.
        edit->SetAutoSize(false);
        edit->SetBounds(10, 10, 100, 22);
        other = new TGxEdit6(form);
        other->SetParent(form);
        other->SetBounds(10, 60, 100, 22);
        edit->SetFocus();
        Pump();
    }
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TGxEdit6* edit = nullptr;
    TGxEdit6* other = nullptr;
};

// Answers one result for every edit.
class FixedValidator : public IGxValidator
{
public:
    explicit FixedValidator(TGxValidationResult result) : result_(result) {}
    TGxValidationResult Validate(TGxCustomEdit6& edit) override
    {
        seen = edit.Text();
        return result_;
    }
    std::string seen;

private:
    TGxValidationResult result_;
};

// Both coordinates are on the screen, so their difference is the width of everything left of the
// client area: border, preview box and padding.
int ClientLeftInWindow(TGxCustomEdit6* edit)
{
    TRect window;
    GetWindowRect(edit->Handle(), window);
    return edit->ClientOrigin().X - window.Left;
}

} // namespace

TEST_F(Edit6, PreviewAndTextAreaRectangles)
{
    // The box is answered even before the preview is shown: 3 pixels in from the left, top and
    // bottom edges (22 - 3 = 19) and 20 wide.
    EXPECT_EQ(edit->PreviewRect(), (TRect{3, 3, 23, 19}));
    const int defaultLeft = ClientLeftInWindow(edit);
    EXPECT_EQ(defaultLeft, 2);
    edit->SetShowPreview(true);
    edit->Padding()->SetLeft(4);
    // Of the 27 added pixels, 4 are the left padding; the other 23 equal the right edge of the
    // preview box.
    EXPECT_EQ(ClientLeftInWindow(edit), defaultLeft + 27);
    EXPECT_EQ(edit->EditRect().Left, 25);

    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(edit->PreviewRect(), (TRect{1, 1, 21, 21}));
}

TEST_F(Edit6, ValidatorThenHandlerDecideTheFrame)
{
    edit->SetColor(clWhite);
    edit->SetValidationTriggers(vtTyping);
    EXPECT_EQ(edit->ClientWidth(), 100 - 2 * 2);
    edit->SetBounds(10, 10, 110, 22); // the next frame computation leaves the frame's pixel
    EXPECT_EQ(edit->ClientWidth(), 110 - 2 * 2 - 2);
    auto picture = Render(edit);
    EXPECT_EQ(PixelAt(*picture, 1, 10), ColorToRGB(clWhite)); // unchecked: the edit's colour

    auto validator = std::make_shared<FixedValidator>(vrInvalid);
    edit->SetValidator(validator);
    std::vector<std::string> order;
    edit->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { order.push_back("key up"); };
    // The result arrives by reference, already holding the validator's vrInvalid, and what the
    // handler writes there becomes the edit's final result.
    edit->OnValidate = [&](TObject*, const std::string& value, TGxValidationResult& result) {
        order.push_back("validate " + value + (result == vrInvalid ? " invalid" : ""));
        result = vrValid;
    };
    Press(edit, "x");
    EXPECT_EQ(order, (std::vector<std::string>{"key up", "validate x invalid"}));
    EXPECT_EQ(validator->seen, "x");
    EXPECT_EQ(edit->ValidationResult(), vrValid);
    picture = Render(edit);
    SaveScreenshot(*picture, "edit6_valid_frame", 3);
    EXPECT_EQ(PixelAt(*picture, 1, 10), TColor(0x50B000));
    EXPECT_EQ(PixelAt(*picture, 50, edit->Height() - 2), TColor(0x50B000));

    edit->OnValidate = nullptr;
    Press(edit, "y");
    EXPECT_EQ(edit->ValidationResult(), vrInvalid);
    EXPECT_EQ(PixelAt(*Render(edit), 1, 10), TColor(0x0000FF));
}

TEST_F(Edit6, LeavingAndTextChangesValidateWhenAsked)
{
    int checks = 0;
    edit->OnValidate = [&](TObject*, const std::string&, TGxValidationResult&) { ++checks; };
    edit->SetText("a");
    other->SetFocus();
    EXPECT_EQ(checks, 0); // no trigger, no check
    edit->SetValidationTriggers({vtLeave, vtTextChanged});
    edit->SetText("b");
    EXPECT_EQ(checks, 1);
    // The focus went to the other edit earlier, so this one must get it back before it can be
    // left.
    edit->SetFocus();
    other->SetFocus();
    EXPECT_EQ(checks, 2);
}

TEST_F(Edit6, TypedValues)
{
    // Text that does not convert as a whole reads as 0: "12a" gives no 12 and "2.5" no integer 2.
    // Here "1" and "true" in either case read as true, while "12" does not.
    const struct
    {
        std::string text;
        int integer;
        double number;
        bool boolean;
    } cases[] = {
        {"12", 12, 12, false}, {"12a", 0, 0, false}, {"", 0, 0, false},      {"1", 1, 1, true},
        {"TRUE", 0, 0, true},  {"true", 0, 0, true}, {"2.5", 0, 2.5, false}, {"-7", -7, -7, false},
    };
    for (const auto& c : cases) {
        edit->SetText(c.text);
        EXPECT_EQ(edit->AsInteger(), c.integer) << c.text;
        EXPECT_EQ(edit->AsFloat(), c.number) << c.text;
        EXPECT_EQ(edit->AsBoolean(), c.boolean) << c.text;
    }
    edit->SetAsBoolean(true);
    EXPECT_EQ(edit->Text(), "True");
    EXPECT_TRUE(edit->AsBoolean()); // a Boolean written reads back
    edit->SetAsBoolean(false);
    EXPECT_FALSE(edit->AsBoolean());
    {
        TFormatSettings comma;
        comma.DecimalSeparator = ",";
        TFormatSettingsGuard locale(comma);
        edit->SetAsFloat(0.5);
        EXPECT_EQ(edit->Text(), "0,5");
        EXPECT_EQ(edit->AsFloat(), 0.5);
    }
    edit->SetAsDateTime(45000.5);
    EXPECT_EQ(edit->AsDateTime(), 45000.5);
    edit->SetText("no date");
    EXPECT_EQ(edit->AsDateTime(), 0);
}

TEST_F(Edit6, TypingAndPastingSwitches)
{
    int keyDowns = 0;
    edit->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++keyDowns; };
    edit->SetEditOptions(edPaste);
    // edTyping is absent, so the two letters skip OnKeyDown. Home leaves the caret at 0, which is
    // why the later paste lands before "ab".
    PressAll(edit, {"a", "b", "Left", "Home"});
    EXPECT_EQ(edit->Text(), "ab"); // characters still arrive
    EXPECT_EQ(keyDowns, 2);        // only the caret keys reach OnKeyDown

    Clipboard()->SetAsText("pasted");
    edit->SetEditOptions({});
    Press(edit, "C-v");
    EXPECT_EQ(edit->Text(), "ab");
    edit->SetEditOptions(edPaste);
    Press(edit, "C-v");
    EXPECT_EQ(edit->Text(), "pastedab");
}

TEST_F(Edit6, HostKeysAndInplaceStart)
{
    // True means the host may take the key: Delete and Alt+Down stay with the edit, while plain
    // Down, Tab and Return may go to the grid.
    EXPECT_FALSE(edit->CanDispatchKey(VK_DELETE, {}));
    EXPECT_FALSE(edit->CanDispatchKey(VK_DOWN, ssAlt));
    EXPECT_TRUE(edit->CanDispatchKey(VK_DOWN, {}));
    EXPECT_TRUE(edit->CanDispatchKey(VK_TAB, {}));
    EXPECT_TRUE(edit->CanDispatchKey(VK_RETURN, {}));

    edit->SetText("123");
    // The starting character replaces the old text, and the caret stands behind it with nothing
    // selected, so the next character typed appends.
    edit->StartInplace(U'7');
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(edit->BorderStyle(), bsNone);
    EXPECT_TRUE(edit->WantTabs());
}

TEST_F(Edit6, ChildrenKeepTheTextClear)
{
    auto* child = new TCustomControl(edit);
    child->SetParent(edit);
    child->SetWidth(18);
    child->SetAlign(alRight);
    edit->SetEditMargins(0, 5);
    edit->Realign();
    const auto margins = [this] { return edit->Perform(EM_GETMARGINS, 0, 0); };
    // EM_GETMARGINS packs the left margin in the low word and the right one in the high word; the
    // visible child adds its 18 pixels to the 5 set.
    EXPECT_EQ(HIWORD(margins()), 18 + 5);
    child->Hide();
    edit->Realign();
    EXPECT_EQ(HIWORD(margins()), 5);
}

TEST_F(Edit6, PreviewBoxDrawsAndClicks)
{
    edit->SetShowPreview(true);
    TRect drawn;
    edit->OnPreviewDraw = [&](TObject* sender, const TRect& rect) {
        drawn = rect;
        auto* self = static_cast<TGxCustomEdit6*>(sender);
        self->Canvas()->Brush()->SetColor(clRed);
        self->Canvas()->FillRect(rect);
    };
    int clicks = 0;
    edit->OnPreviewClick = [&](TObject*) { ++clicks; };
    edit->SetText("abc");
    auto picture = Render(edit);
    SaveScreenshot(*picture, "edit6_preview", 3);
    // The handler gets the box {3, 3, 23, 19} less its 1-pixel outline, to which the grey pixel at
    // x = 3 belongs.
    EXPECT_EQ(drawn, (TRect{4, 4, 22, 18}));
    EXPECT_EQ(PixelAt(*picture, 10, 10), clRed);
    EXPECT_EQ(PixelAt(*picture, 3, 10), TColor(0x808080));

    // The mouse calls take client coordinates, but the box lies left of the client area;
    // subtracting the client's offset turns x = 10 in the window into a negative client x.
    const int left = -ClientLeftInWindow(edit);
    Click(edit, {left + 10, 5});
    EXPECT_EQ(clicks, 1);
    MouseDown(edit, {left + 10, 5});
    MouseUp(edit, {left + 40, 5}); // released elsewhere: no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(Edit6, AssignCopiesTheEditSettings)
{
    other->SetShowPreview(true);
    other->SetWantReturns(true);
    other->SetEditOptions(edTyping);
    other->Padding()->SetTop(3);
    edit->Assign(other);
    EXPECT_TRUE(edit->ShowPreview());
    EXPECT_TRUE(edit->WantReturns());
    EXPECT_EQ(edit->EditOptions(), TGxEditOptions(edTyping));
    EXPECT_EQ(edit->Padding()->Top(), 3);
    TBitmap notAnEdit;
    // A source of an unrelated class is refused with an exception rather than ignored.
    EXPECT_THROW(edit->Assign(&notAnEdit), std::exception);
}
