/*
 * Lets a container show its parent through itself while its alpha is not 255. The alpha value
 * decides the window style, the painting and the repaint on moves.
 */
#include "controls/grid/edits6/collection_control6.h"

#include "controls/grid/paint/clipping.h"

TGxCollectionControl6::TGxCollectionControl6(TComponent* owner) : TGxStyledControl6(owner) {}

void TGxCollectionControl6::SetAlpha(uint8_t value)
{
    if (value == alpha_)
        return;
    const bool wasOpaque = !SeeThrough();
    alpha_ = value;
    // CreateParams reads alpha_, so the new value must be stored before the window is created
    // again. Going from 255 to 128 re-creates it; from 128 to 64 only repaints.
    if (wasOpaque)
        RecreateWnd();
    Invalidate();
}

void TGxCollectionControl6::Assign(const TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TGxCollectionControl6*>(source)) {
        SetAlpha(other->alpha_);
        return;
    }
    TGxStyledControl6::Assign(source);
}

void TGxCollectionControl6::CreateParams(TCreateParams& params)
{
    TGxStyledControl6::CreateParams(params);
    if (SeeThrough())
        params.ExStyle |= WS_EX_TRANSPARENT;
}

void TGxCollectionControl6::Paint()
{
    TGxStyledControl6::Paint();
    if (SeeThrough())
        PaintParentImage(*this, *Canvas());
}

void TGxCollectionControl6::Dispatch(TMessage& message)
{
    TGxStyledControl6::Dispatch(message);
    // The parent's picture depends on the control's position, so a move makes the painted one out
    // of date.
    if ((message.Msg == WM_WINDOWPOSCHANGING || message.Msg == WM_WINDOWPOSCHANGED) && SeeThrough())
        Invalidate();
}
