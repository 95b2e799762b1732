/*
 * Shows a parameter hint made of three text parts, with the part chosen by Active in bold. The
 * size is worked out from LineHeight and TextWidths, which need no visible window, while painting
 * draws the parts one after another from left to right. Both use the form's own font, so text,
 * Active and Font must be set before measuring and stay the same until painting.
 */
#include "controls/memo/parts/hint_form.h"

#include "controls/memo/parts/popups.h"
#include "platform/gui/graphics/bitmap.h"

TVezHintForm::TVezHintForm(TComponent* owner) : TForm(owner), canvas_(std::make_unique<TCanvas>())
{
    SetName("_hf");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetVisible(false);
    // Closing frees the form, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}

TVezHintForm::~TVezHintForm() = default;

// Together with BoldText this covers each part exactly once. With parts "Foo(", "a: Integer" and
// "; b)" and Active 2, this gives "Foo(; b)" and BoldText gives "a: Integer". Any value outside 1
// to 3 makes everything normal.
std::string TVezHintForm::NormalText() const
{
    switch (Active) {
    case 1:
        return part2 + part3;
    case 2:
        return part1 + part3;
    case 3:
        return part1 + part2;
    default:
        return part1 + part2 + part3;
    }
}

std::string TVezHintForm::BoldText() const
{
    switch (Active) {
    case 1:
        return part1;
    case 2:
        return part2;
    case 3:
        return part3;
    default:
        return {};
    }
}

// Measures on a throwaway bitmap, so the form's own canvas need not be bound to a device context.
int TVezHintForm::LineHeight()
{
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    canvas.SetFont(Font());
    return canvas.TextHeight("h,g_`");
}

// Counts the text alone; Paint starts 2 pixels in, so whoever sizes the window must add room for
// the border.
int TVezHintForm::TextWidths()
{
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    canvas.SetFont(Font());
    const int normal = canvas.TextWidth(NormalText());
    canvas.Font()->SetStyle(Font()->Style() + TFontStyles{fsBold});
    const int bold = canvas.TextWidth(BoldText());
    canvas.Font()->SetStyle(Font()->Style());
    return normal + bold;
}

void TVezHintForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // A hint never takes the activation from the memo's window.
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.WindowClass.style |= CS_DROPSHADOW;
}

void TVezHintForm::Dispatch(TMessage& message)
{
    if (!RefuseMouseActivation(message))
        TForm::Dispatch(message);
}

void TVezHintForm::PaintWindow(HDC dc)
{
    // canvas_ draws on dc while this binding lives, so all painting must end before it goes out of
    // scope.
    TCanvasBinding binding(*canvas_, dc);
    Paint(*canvas_);
}

void TVezHintForm::Paint(TCanvas& canvas)
{
    canvas.Pen()->SetColor(clGray);
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Rectangle(ClientRect());
    canvas.SetFont(Font());
    // Cleared after the frame is filled, so the text does not paint its own background.
    canvas.Brush()->SetStyle(bsClear);
    int x = 2;
    x = DrawPart(canvas, x, part1, Active == 1);
    x = DrawPart(canvas, x, part2, Active == 2);
    DrawPart(canvas, x, part3, Active == 3);
}

// Sets the style for each part, since the part before may have left the font bold, and measures in
// that same style so the next part starts where this one ends.
int TVezHintForm::DrawPart(TCanvas& canvas, int x, const std::string& text, bool bold)
{
    canvas.Font()->SetStyle(bold ? Font()->Style() + TFontStyles{fsBold} : Font()->Style());
    canvas.TextOut(x, 2, text);
    return x + canvas.TextWidth(text);
}
