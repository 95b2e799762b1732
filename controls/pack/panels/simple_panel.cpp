/*
 * Paints a panel with a flat or gradient background, optional borders and a one-line caption, all
 * driven by an appearance object that the panel owns. A change to the appearance fires OnChange,
 * which the panel's constructor ties to AppearanceChanged; that asks for a repaint and copies the
 * background colour into the panel's own Color. DrawBackground has to run before DrawCaption,
 * because the caption is written with the brush that the background and border steps leave on the
 * canvas.
 */
#include "controls/pack/panels/simple_panel.h"

#include "controls/pack/drawing/border_drawing.h"
#include "controls/pack/drawing/gradient_fill.h"

// --- TKvpSimplePanelAppearance -----------------------------------------------------------------------------

void TKvpSimplePanelAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TKvpSimplePanelAppearance::SetBackgroundColor(TColor value)
{
    FBackgroundColor = value;
    Changed();
}

// Copies through the setters, so a single Assign can fire OnChange up to eight times. It fires at
// least once, because SetBackgroundColor doesn't compare values. A source of another class, or
// nullptr, fails the cast and goes to the base class.
void TKvpSimplePanelAppearance::Assign(const TPersistent* source)
{
    const auto* appearance = dynamic_cast<const TKvpSimplePanelAppearance*>(source);
    if (!appearance) {
        TPersistent::Assign(source);
        return;
    }
    SetBackgroundColor(appearance->FBackgroundColor);
    SetBackroundColorTo(appearance->FBackroundColorTo);
    SetBorderColor(appearance->FBorderColor);
    SetDrawTopBorder(appearance->FDrawTopBorder);
    SetDrawBottomBorder(appearance->FDrawBottomBorder);
    SetDrawLeftBorder(appearance->FDrawLeftBorder);
    SetDrawRightBorder(appearance->FDrawRightBorder);
    SetBorderStyle(appearance->FBorderStyle);
}

// --- TKvpCustomBaseSimplePanel -----------------------------------------------------------------------------

TKvpCustomBaseSimplePanel::TKvpCustomBaseSimplePanel(TComponent* owner) : TKvpEventPanel(owner) {}

void TKvpCustomBaseSimplePanel::SetCaptionMargin(int value)
{
    if (value == FCaptionMargin)
        return;
    FCaptionMargin = value;
    Invalidate();
}

void TKvpCustomBaseSimplePanel::DrawCaption(const TRect& r)
{
    if (!ShowCaption() || Caption().empty())
        return;
    TCanvas& canvas = *Canvas();
    // The font is set before measuring, since TextWidth and TextHeight depend on it.
    canvas.SetFont(Font());
    const int w = canvas.TextWidth(Caption()), h = canvas.TextHeight(Caption());
    // Positions come from r's size alone, not from its Left and Top. With a width of 200, a text
    // 50 wide and a margin of 6, x is 75 centred, 6 at the left and 144 at the right.
    int x = r.Width() / 2 - w / 2;
    if (Alignment() == taLeftJustify)
        x = FCaptionMargin;
    else if (Alignment() == taRightJustify)
        x = r.Width() - w - FCaptionMargin;
    // The brush stays as the border step left it: clear over borders, else solid in the background.
    canvas.TextOut(x, r.Height() / 2 - h / 2, Caption());
}

// --- TKvpCustomSimplePanel ---------------------------------------------------------------------------------

TKvpCustomSimplePanel::TKvpCustomSimplePanel(TComponent* owner)
    : TKvpCustomBaseSimplePanel(owner), TKvpControlParts(this),
      FAppearance(std::make_unique<TKvpSimplePanelAppearance>(this))
{
    // DrawBackground skips its fill while the parent's background shows through, so this makes the
    // appearance's colours visible from the start.
    SetParentBackground(false);
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
}

TKvpCustomSimplePanel::~TKvpCustomSimplePanel() = default;

// During loading only the repaint is skipped; the colour is still passed on.
void TKvpCustomSimplePanel::AppearanceChanged()
{
    if (!IsLoading(*this))
        Invalidate();
    // Children that take their parent's colour see the background colour.
    SetColor(FAppearance->BackgroundColor());
}

void TKvpCustomSimplePanel::SetAppearance(const TKvpSimplePanelAppearance* value)
{
    // The values are copied into the panel's own object, so the OnChange link stays in place and
    // the caller keeps its object.
    FAppearance->Assign(value);
    Invalidate();
}

void TKvpCustomSimplePanel::SetBounds(int left, int top, int width, int height)
{
    // The base class takes the new bounds first, and AnchorsFollow runs after that.
    TKvpCustomBaseSimplePanel::SetBounds(left, top, width, height);
    AnchorsFollow();
}

void TKvpCustomSimplePanel::Notification(TComponent* component, TOperation operation)
{
    TKvpCustomBaseSimplePanel::Notification(component, operation);
    AnchorsNotification(component, operation);
}

void TKvpCustomSimplePanel::DrawBackground(const TRect& r)
{
    const TKvpSimplePanelAppearance& a = *FAppearance;
    SetColor(a.BackgroundColor());
    TCanvas& canvas = *Canvas();
    if (!ParentBackground()) {
        if (a.BackroundColorTo() == clNone) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(a.BackgroundColor());
            canvas.FillRect(r);
        } else {
            GradientFillRectByKind(canvas, r, a.BackgroundColor(), a.BackroundColorTo(), 0, 255);
        }
    }
    if (a.BorderColor() == clNone)
        return;
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetStyle(a.BorderStyle());
    canvas.Pen()->SetColor(a.BorderColor());
    // The canvas's own pen: as many lines as it is wide (one, unless a paint handler widened it).
    const TPen& pen = *canvas.Pen();
    if (a.DrawLeftBorder())
        DrawLeftBorder(canvas, r, pen, false);
    if (a.DrawRightBorder())
        DrawRightBorder(canvas, r, pen, false);
    if (a.DrawTopBorder())
        DrawTopBorder(canvas, r, pen, false);
    if (a.DrawBottomBorder())
        DrawBottomBorder(canvas, r, pen, false);
}
