/*
 * Holds margin distances in assignable objects that raise OnChange after each stored value, and
 * gives collection controls a base that takes gestures. Assign copies through the setters, so one
 * copy raises several events.
 */
#include "controls/grid/header/collection_control.h"

void TGxIndent::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGxIndent::SetLeft(int value)
{
    left_ = value;
    Changed();
}

void TGxIndent::SetTop(int value)
{
    top_ = value;
    Changed();
}

void TGxIndent::Assign(const TPersistent* source)
{
    const auto* indent = dynamic_cast<const TGxIndent*>(source);
    // A null source fails the cast as well and goes to the platform's Assign.
    if (!indent) {
        TPersistent::Assign(source);
        return;
    }
    SetLeft(indent->Left());
    SetTop(indent->Top());
}

void TGxMargins::SetBottom(int value)
{
    bottom_ = value;
    Changed();
}

void TGxMargins::SetRight(int value)
{
    right_ = value;
    Changed();
}

void TGxMargins::Assign(const TPersistent* source)
{
    TGxIndent::Assign(source);
    // A plain indent as source leaves bottom and right as they were.
    if (const auto* margins = dynamic_cast<const TGxMargins*>(source)) {
        SetBottom(margins->Bottom());
        SetRight(margins->Right());
    }
}

TGxCollectionControl::TGxCollectionControl(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_.Include(csGestures);
}
