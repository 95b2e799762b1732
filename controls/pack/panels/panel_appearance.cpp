/*
 * Holds the look of a panel, two gradients, a background and four border sides, and reports
 * changes to whoever listens. A change to a pen climbs from the pen to its side, to the set of
 * sides and to the appearance, each level passing itself as the sender. Setters store first and
 * notify afterwards, without comparing old and new values. Copying leaves the target's own
 * handlers in place, so a panel stays connected to its appearance after taking another's values.
 */
#include "controls/pack/panels/panel_appearance.h"

#include "support/color_routines.h"

// --- TKvpBasicPanelBorder ----------------------------------------------------------------------------------

TKvpBasicPanelBorder::TKvpBasicPanelBorder() : FPen(std::make_unique<TPen>())
{
    // Lets a colour or width set directly through Pen() count as a change of the border.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

void TKvpBasicPanelBorder::Changed()
{
    // No handler is attached while the owning set is still giving its sides their first colours,
    // so those changes go no further.
    if (OnChange)
        OnChange(this);
}

void TKvpBasicPanelBorder::SetPen(const TPen* value)
{
    // Makes no call to Changed, because the pen's own OnChange already leads there.
    FPen->Assign(value);
}

void TKvpBasicPanelBorder::SetVisible(bool value)
{
    FVisible = value;
    Changed();
}

void TKvpBasicPanelBorder::SetBorder3D(bool value)
{
    FBorder3D = value;
    Changed();
}

void TKvpBasicPanelBorder::Assign(const TPersistent* source)
{
    // The cast also gives null for a null source; that case and foreign types are left to the base
    // class.
    const auto* border = dynamic_cast<const TKvpBasicPanelBorder*>(source);
    if (!border) {
        TPersistent::Assign(source);
        return;
    }
    FPen->Assign(border->FPen.get());
    // Goes through the setters, so listeners hear of the copy even when the pens were equal. One
    // Assign can notify several times, and the first calls come while the 3D flag is still the old
    // one.
    SetVisible(border->FVisible);
    SetBorder3D(border->FBorder3D);
}

// --- TKvpBasicPanelBorders ---------------------------------------------------------------------------------

TKvpBasicPanelBorders::TKvpBasicPanelBorders()
    : FLeft(std::make_unique<TKvpBasicPanelBorder>()), FRight(std::make_unique<TKvpBasicPanelBorder>()),
      FTop(std::make_unique<TKvpBasicPanelBorder>()), FBottom(std::make_unique<TKvpBasicPanelBorder>())
{
    // Light on the left and top with shadow on the right and bottom makes the panel look raised.
    FLeft->Pen()->SetColor(clBtnHighlight);
    FRight->Pen()->SetColor(clBtnShadow);
    FTop->Pen()->SetColor(clBtnHighlight);
    FBottom->Pen()->SetColor(clBtnShadow);
    // Attached after the default colours are set. The sender passed on is the whole set, so a
    // listener can't tell from it which side changed.
    for (TKvpBasicPanelBorder* side : {FLeft.get(), FRight.get(), FTop.get(), FBottom.get()})
        side->OnChange = [this](TObject*) {
            if (OnChange)
                OnChange(this);
        };
}

void TKvpBasicPanelBorders::SetSide(TKvpBasicPanelBorder& side, const TKvpBasicPanelBorder* value)
{
    side.Assign(value);
    if (OnChange)
        OnChange(this);
}

void TKvpBasicPanelBorders::Assign(const TPersistent* source)
{
    const auto* borders = dynamic_cast<const TKvpBasicPanelBorders*>(source);
    if (!borders) {
        TPersistent::Assign(source);
        return;
    }
    // Needs no notification of its own, since each side reports its copy through the handler
    // attached in the constructor.
    FLeft->Assign(borders->FLeft.get());
    FRight->Assign(borders->FRight.get());
    FTop->Assign(borders->FTop.get());
    FBottom->Assign(borders->FBottom.get());
}

// --- TKvpBasicPanelAppearance ------------------------------------------------------------------------------

TKvpBasicPanelAppearance::TKvpBasicPanelAppearance(TComponent* owner)
    : FOwner(owner), FUpperGradient(std::make_unique<TKvpGradientEx>()),
      FBottomGradient(std::make_unique<TKvpGradientEx>()), FBorders(std::make_unique<TKvpBasicPanelBorders>())
{
    // clBtnFace is a system colour index, not an RGB value, so it has to be resolved before its
    // shade can be computed.
    const TColor face = ColorToRGB(clBtnFace);
    FUpperGradient->SetColorFrom(LightenDarkenColor(face, 5, true));
    FUpperGradient->SetColorTo(LightenDarkenColor(face, 5, false));
    // The bottom gradient starts with the colour the upper one ends with, so the two halves meet
    // without a visible step.
    FBottomGradient->SetColorFrom(FUpperGradient->ColorTo());
    FBottomGradient->SetColorTo(LightenDarkenColor(face, 10, false));
    // Only the borders are connected here. A gradient edited in place reports to its own OnChange,
    // while replacing one through the setters calls Changed.
    FBorders->OnChange = [this](TObject*) { Changed(); };
}

TKvpBasicPanelAppearance::~TKvpBasicPanelAppearance() = default;

void TKvpBasicPanelAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TKvpBasicPanelAppearance::SetUpperGradient(const TKvpGradientEx* value)
{
    FUpperGradient->Assign(value);
    Changed();
}

void TKvpBasicPanelAppearance::SetBottomGradient(const TKvpGradientEx* value)
{
    FBottomGradient->Assign(value);
    Changed();
}

void TKvpBasicPanelAppearance::SetUpperGradientPercent(uint8_t value)
{
    // Stored before the handlers run, so that they read the new share. The gradients' own values
    // stay the same, which is why their handlers are called by hand below.
    FUpperGradientPercent = value;
    // Both gradients change their share of the panel.
    if (FBottomGradient->OnChange)
        FBottomGradient->OnChange(FBottomGradient.get());
    if (FUpperGradient->OnChange)
        FUpperGradient->OnChange(FUpperGradient.get());
    Changed();
}

void TKvpBasicPanelAppearance::SetBorders(const TKvpBasicPanelBorders* value)
{
    FBorders->Assign(value);
    Changed();
}

void TKvpBasicPanelAppearance::SetBorderToGradientMargin(int value)
{
    FBorderToGradientMargin = value;
    Changed();
}

void TKvpBasicPanelAppearance::SetBackgroundColor(TColor value)
{
    FBackgroundColor = value;
    Changed();
}

void TKvpBasicPanelAppearance::SetDrawGradient(bool value)
{
    FDrawGradient = value;
    Changed();
}

void TKvpBasicPanelAppearance::SetDrawBorder(bool value)
{
    FDrawBorder = value;
    Changed();
}

// The flags choose the groups to copy; margin and background colour are copied whatever they say.
// With gradients true and borders false, the target takes the gradients and their percentage but
// keeps its sides and FDrawBorder.
void TKvpBasicPanelAppearance::CopyValues(const TKvpBasicPanelAppearance& source, bool gradients,
                                          bool borders)
{
    if (gradients) {
        // Written to the fields rather than through the setters, which would notify for each
        // value; the closing Changed covers them together.
        FDrawGradient = source.FDrawGradient;
        FUpperGradient->Assign(source.FUpperGradient.get());
        FBottomGradient->Assign(source.FBottomGradient.get());
        FUpperGradientPercent = source.FUpperGradientPercent;
    }
    FBorderToGradientMargin = source.FBorderToGradientMargin;
    FBackgroundColor = source.FBackgroundColor;
    if (borders) {
        // The sides notify during this copy, before FDrawBorder is taken over, so the final
        // Changed is the one that sees the complete state.
        FBorders->Assign(source.FBorders.get());
        FDrawBorder = source.FDrawBorder;
    }
    Changed();
}

void TKvpBasicPanelAppearance::Assign(const TPersistent* source)
{
    const auto* appearance = dynamic_cast<const TKvpBasicPanelAppearance*>(source);
    if (!appearance) {
        TPersistent::Assign(source);
        return;
    }
    CopyValues(*appearance, true, true);
}

// The source is dereferenced at once and must not be null, unlike in the one-argument Assign,
// which hands a null on to the base class.
void TKvpPanelAppearance::Assign(const TKvpBasicPanelAppearance* source, bool applyGradientParams,
                                 bool applyBordersParams)
{
    CopyValues(*source, applyGradientParams, applyBordersParams);
}
