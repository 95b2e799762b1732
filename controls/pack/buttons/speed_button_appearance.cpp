/*
 * Sets up and copies the colour sets behind a speed button's look and passes on their changes. The
 * constructor fills the four state sets with system colours or shades derived from them, then
 * hooks each one so that a change in a set reaches the appearance's own OnChange. Copying goes
 * through the notifying setters, so one assignment can raise many events.
 */
#include "controls/pack/buttons/speed_button_appearance.h"

#include "support/color_routines.h"

void TKvpBasicSpeedButtonStateParams::Assign(const TPersistent* source)
{
    const auto* state = dynamic_cast<const TKvpBasicSpeedButtonStateParams*>(source);
    // A source of another type, or null, is left to the inherited Assign. A matching source raises
    // OnChange six times, once per setter.
    if (!state) {
        TPersistent::Assign(source);
        return;
    }
    SetBorderColor(state->FBorderColor);
    SetBorderWidth(state->FBorderWidth);
    SetColor(state->FColor);
    SetFontColor(state->FFontColor);
    SetTransparentBackground(state->FTransparentBackground);
    SetTransparentBorder(state->FTransparentBorder);
}

namespace {

void Give(TKvpBasicSpeedButtonStateParams& state, TColor color, TColor fontColor, TColor borderColor)
{
    state.SetColor(color);
    state.SetFontColor(fontColor);
    state.SetBorderColor(borderColor);
    state.SetBorderWidth(1);
}

} // namespace

TKvpBasicSpeedButtonAppearance::TKvpBasicSpeedButtonAppearance()
    : FNormal(std::make_unique<TKvpBasicSpeedButtonStateParams>()),
      FHot(std::make_unique<TKvpBasicSpeedButtonStateParams>()),
      FDown(std::make_unique<TKvpBasicSpeedButtonStateParams>()),
      FDisabled(std::make_unique<TKvpBasicSpeedButtonStateParams>())
{
    Give(*FNormal, clBtnFace, clWindowText, clWindowFrame);
    Give(*FHot, clHighlight, clHighlightText, clHighlight);
    // Down is derived from the hot colour, so the hot set must be filled before this line. Using
    // one colour for fill and border makes the border blend in.
    const TColor down = LightenDarkenColor(FHot->Color(), 30, false);
    Give(*FDown, down, FHot->FontColor(), down);
    const TColor disabled = LightenDarkenColor(clBtnFace, 3, true);
    Give(*FDisabled, disabled, clBtnShadow, clBtnShadow);
    // Hooked after the defaults are in place. The handlers capture this, which is sound because
    // the appearance owns the sets.
    for (TKvpBasicSpeedButtonStateParams* state : {FNormal.get(), FHot.get(), FDown.get(), FDisabled.get()})
        state->OnChange = [this](TObject*) { Changed(); };
}

TKvpBasicSpeedButtonAppearance::~TKvpBasicSpeedButtonAppearance() = default;

void TKvpBasicSpeedButtonAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TKvpBasicSpeedButtonAppearance::CopyState(TKvpBasicSpeedButtonStateParams& state,
                                               const TKvpBasicSpeedButtonStateParams* value)
{
    // With a source of the same type, the six setters already report through the hooked handler,
    // and Changed() then adds a seventh event.
    state.Assign(value);
    Changed();
}

void TKvpBasicSpeedButtonAppearance::SetGlyphDisabledBlendIntensity(TKvpBlendIntensity value)
{
    if (value != FGlyphDisabledBlendIntensity)
        Store(FGlyphDisabledBlendIntensity, value);
}

void TKvpBasicSpeedButtonAppearance::SetGlyphDisabledGrayscaleIntensity(TKvpGrayscaleIntensity value)
{
    if (value != FGlyphDisabledGrayscaleIntensity)
        Store(FGlyphDisabledGrayscaleIntensity, value);
}

// source must not be null. The four sets raise 24 events and the two setters 2 more, so OnChange
// runs 26 times, or 27 when ShowCaption is copied too. A handler can therefore run while the copy
// is still partly done.
void TKvpBasicSpeedButtonAppearance::Assign(const TKvpBasicSpeedButtonAppearance* source,
                                            bool ignoreShowCaption)
{
    FNormal->Assign(source->FNormal.get());
    FHot->Assign(source->FHot.get());
    FDown->Assign(source->FDown.get());
    FDisabled->Assign(source->FDisabled.get());
    SetMoveWhenDown(source->FMoveWhenDown);
    SetGlyphHotGammaFactor(source->FGlyphHotGammaFactor);
    FGlyphDisabledBlendIntensity = source->FGlyphDisabledBlendIntensity;
    FGlyphDisabledGrayscaleIntensity = source->FGlyphDisabledGrayscaleIntensity;
    if (!ignoreShowCaption)
        SetShowCaption(source->FShowCaption);
}
