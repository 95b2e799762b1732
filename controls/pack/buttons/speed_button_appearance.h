/*
 * Holds the look of a speed button as two linked levels: a set of colours and border values for
 * one state, and an appearance that owns four such sets together with the glyph and caption
 * options. Setters write the field first and then notify. A change in a set runs its OnChange,
 * which the appearance connects to its own Changed(), so a listener on the appearance hears about
 * both levels.
 */
#pragma once

#include "controls/pack/images/png_routines.h"
#include "platform/gui/graphics/graphics.h"

#include <memory>

// The colours of the speed button in its four states, and its glyph effects.

// One state: every setter notifies, without comparing. A new set is all black with no border width.
class TKvpBasicSpeedButtonStateParams : public TPersistent
{
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { Store(FColor, value); }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor value) { Store(FFontColor, value); }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { Store(FBorderColor, value); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value) { Store(FBorderWidth, value); }
    bool TransparentBorder() const { return FTransparentBorder; }
    void SetTransparentBorder(bool value) { Store(FTransparentBorder, value); }
    bool TransparentBackground() const { return FTransparentBackground; }
    void SetTransparentBackground(bool value) { Store(FTransparentBackground, value); }
    // Copies the six values through the setters.
    void Assign(const TPersistent* source) override;

    // Holds one handler. In a set owned by an appearance that slot is taken by the appearance's
    // constructor, and replacing it would cut the set off from the appearance's OnChange.
    TNotifyEvent OnChange;

private:
    // The field is written before the event, so a handler that reads the set back sees the new
    // value.
    template <typename T> void Store(T& field, T value)
    {
        field = value;
        if (OnChange)
            OnChange(this);
    }
    TColor FFontColor = clBlack;
    TColor FBorderColor = clBlack;
    // The appearance's constructor raises this to 1 for the sets it owns.
    int FBorderWidth = 0;
    bool FTransparentBorder = false;
    bool FTransparentBackground = false;
    TColor FColor = clBlack;
};

// Owns its four state sets for its whole life. The pointers handed out by the getters are
// borrowed: callers may change a set through them but must not delete it or use it after the
// appearance is gone.
class TKvpBasicSpeedButtonAppearance : public TPersistent
{
public:
    TKvpBasicSpeedButtonAppearance();
    ~TKvpBasicSpeedButtonAppearance() override;

    TKvpBasicSpeedButtonStateParams* Normal() const { return FNormal.get(); }
    TKvpBasicSpeedButtonStateParams* Hot() const { return FHot.get(); }
    TKvpBasicSpeedButtonStateParams* Down() const { return FDown.get(); }
    TKvpBasicSpeedButtonStateParams* Disabled() const { return FDisabled.get(); }
    // The four state setters copy values into the existing set. The caller keeps ownership of
    // value, and pointers obtained earlier from the getters stay valid.
    void SetNormal(const TKvpBasicSpeedButtonStateParams* value) { CopyState(*FNormal, value); }
    void SetHot(const TKvpBasicSpeedButtonStateParams* value) { CopyState(*FHot, value); }
    void SetDown(const TKvpBasicSpeedButtonStateParams* value) { CopyState(*FDown, value); }
    void SetDisabled(const TKvpBasicSpeedButtonStateParams* value) { CopyState(*FDisabled, value); }
    uint8_t GlyphHotGammaFactor() const { return FGlyphHotGammaFactor; }
    void SetGlyphHotGammaFactor(uint8_t value) { Store(FGlyphHotGammaFactor, value); }
    bool MoveWhenDown() const { return FMoveWhenDown; }
    void SetMoveWhenDown(bool value) { Store(FMoveWhenDown, value); }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value) { Store(FShowCaption, value); }
    // These two notify only when the value changes.
    TKvpBlendIntensity GlyphDisabledBlendIntensity() const { return FGlyphDisabledBlendIntensity; }
    void SetGlyphDisabledBlendIntensity(TKvpBlendIntensity value);
    TKvpGrayscaleIntensity GlyphDisabledGrayscaleIntensity() const
    {
        return FGlyphDisabledGrayscaleIntensity;
    }
    void SetGlyphDisabledGrayscaleIntensity(TKvpGrayscaleIntensity value);

    // Copies the four states, MoveWhenDown, GlyphHotGammaFactor, the intensities and, unless
    // ignoreShowCaption, ShowCaption.
    void Assign(const TKvpBasicSpeedButtonAppearance* source, bool ignoreShowCaption);
    using TPersistent::Assign;

    // Raised with the appearance as sender, also when the change was made in one of its state
    // sets.
    TNotifyEvent OnChange;

private:
    // Notifies even for an equal value; the two intensity setters do their own comparison before
    // they call it.
    template <typename T> void Store(T& field, T value)
    {
        field = value;
        Changed();
    }
    // The single way out for events: Store, CopyState and the handlers of the four sets all end
    // here.
    void Changed();
    void CopyState(TKvpBasicSpeedButtonStateParams& state, const TKvpBasicSpeedButtonStateParams* value);

    TKvpBlendIntensity FGlyphDisabledBlendIntensity = biNormal;
    TKvpGrayscaleIntensity FGlyphDisabledGrayscaleIntensity = gi90Percent;
    // Created in the constructor and never replaced, which is why the code dereferences them
    // without a check.
    std::unique_ptr<TKvpBasicSpeedButtonStateParams> FNormal, FHot, FDown, FDisabled;
    uint8_t FGlyphHotGammaFactor = 130;
    bool FMoveWhenDown = false;
    bool FShowCaption = true;
};
