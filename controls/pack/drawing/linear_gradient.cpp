/*
 * Hands a two-colour fill to the platform's GradientFill; a direction other than gdHorizontal runs
 * top to bottom.
 */
#include "controls/pack/drawing/linear_gradient.h"

#include "platform/gui/graphics/gdi.h"

void FillLinearGradient(TCanvas& canvas, const TRect& rect, TColor from, TColor to,
                        TGradientDirection direction)
{
    GradientFill(canvas, rect, from, to,
                 direction == gdHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}
