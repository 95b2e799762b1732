/*
 * Runs the shared paint sequence of the panels and raises events for visibility changes, after the
 * inherited handling, and for files dropped on the window.
 */
#include "controls/pack/panels/panel_base.h"

TKvpEventPanel::TKvpEventPanel(TComponent* owner) : TCustomPanel(owner)
{
    SetBevelOuter(bvNone);
}

void TKvpEventPanel::Paint()
{
    const TRect r = ClientRect();
    DrawBackground(r);
    if (OnAfterDrawBackground)
        OnAfterDrawBackground(this);
    if (!Caption().empty() && ShowCaption())
        DrawCaption(r);
    if (OnPaint)
        OnPaint(this);
}

void TKvpEventPanel::VisibleChanging()
{
    TCustomPanel::VisibleChanging();
    if (OnVisibleChanging)
        OnVisibleChanging(this);
}

void TKvpEventPanel::Dispatch(TMessage& message)
{
    // With a handler set the message ends here and the inherited dispatch does not see it; without
    // one it takes the normal route.
    if (message.Msg == WM_DROPFILES && OnDragDropFiles) {
        OnDragDropFiles(this, message);
        return;
    }
    TCustomPanel::Dispatch(message);
}

void TKvpCustomBasePanel::SetLayout(TTextLayout value)
{
    FLayout = value;
    Invalidate();
}
