/*
 * Recolours a button by writing a colour map, predefined or supplied by the caller, into its
 * appearance; fonts' names and sizes, gradient heights and flags stay as they are.
 */
#include "controls/pack/buttons/button_color_maps.h"

#include "controls/pack/buttons/png_button.h"

void TKvpPngButton::SetColorMapType(TKvpPngButtonColorMapType value)
{
    FColorMapType = value;
    // Keeps the current colours. FillPredefinedColorMap would leave the local map unfilled for
    // this type, and ApplyColorMap would then write indeterminate values.
    if (value == cmtCustom)
        return;
    TKvpPngButtonColorMap map;
    FillPredefinedColorMap(value, map);
    ApplyColorMap(map);
}

namespace {

// Copies by name because the two structs order their colours differently: this one lists the
// bottom gradient before the upper.
void ApplyStateColors(TKvpItemStateParams& state, const TKvpPngButtonStateColors& colors)
{
    state.Border()->SetColor(colors.BorderColor);
    state.Font()->SetColor(colors.FontColor);
    state.SetColor(colors.Color);
    state.UpperGradient()->SetColorFrom(colors.UpperGradientColorFrom);
    state.UpperGradient()->SetColorTo(colors.UpperGradientColorTo);
    state.BottomGradient()->SetColorFrom(colors.BottomGradientColorFrom);
    state.BottomGradient()->SetColorTo(colors.BottomGradientColorTo);
}

} // namespace

void TKvpPngButton::ApplyColorMap(const TKvpPngButtonColorMap& colorMap)
{
    TKvpButtonAppearance& a = *FAppearance;
    a.BorderWhenDefault()->SetColor(colorMap.BorderWhenDefaultColor);
    a.FocusRect()->Pen()->SetColor(colorMap.FocusRectColor);
    ApplyStateColors(*a.Normal(), colorMap.Normal);
    ApplyStateColors(*a.Hot(), colorMap.Hot);
    ApplyStateColors(*a.Down(), colorMap.Down);
    ApplyStateColors(*a.Focused(), colorMap.Focused);
    ApplyStateColors(*a.Disabled(), colorMap.Disabled);
}
