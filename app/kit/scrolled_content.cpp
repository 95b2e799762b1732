#include "app/kit/scrolled_content.h"

#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/scroll_box.h"
#include "platform/gui/windows/messages.h"
#include "platform/gui/windows/system_metrics.h"

#include <algorithm>

namespace {

// The box brings a control into view as the focus moves to it inside the window, but not as the window first
// takes the keyboard: the window opens at its top, whichever control the keyboard starts in.
class TContentBox : public TScrollBox
{
public:
    using TScrollBox::TScrollBox;

    void Dispatch(TMessage& message) override
    {
        TScrollBox::Dispatch(message);
        if (message.Msg == CM_FOCUSCHANGED)
            FWindowHadFocus = true;
    }

protected:
    void AutoScrollInView(TControl* control) override
    {
        if (FWindowHadFocus)
            TScrollBox::AutoScrollInView(control);
    }

private:
    bool FWindowHadFocus = false; // a control of the window has had the focus before
};

// The content's size in a box of that size: each scroll bar the content needs takes its room from the
// other direction, and a bar shown for one direction can make the other one needed.
TSize ContentSize(TSize box, TSize minimum)
{
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = box.cx - (vertical ? barWidth : 0) < minimum.cx;
        vertical = box.cy - (horizontal ? barHeight : 0) < minimum.cy;
    }
    return {std::max(minimum.cx, box.cx - (vertical ? barWidth : 0)),
            std::max(minimum.cy, box.cy - (horizontal ? barHeight : 0))};
}

void FitContent(TScrollBox& box, TSize minimum)
{
    if (box.ControlCount() == 0)
        return;
    TControl& content = *box.Controls(0);
    const TSize size = ContentSize({box.Width(), box.Height()}, minimum);
    content.SetBounds(content.Left(), content.Top(), size.cx, size.cy);
}

} // namespace

TPanel* AddScrolledContent(TComponent* owner, TWinControl* parent, int spareWidth)
{
    auto* box = new TContentBox(owner);
    box->SetBorderStyle(bsNone);
    box->SetParentColor(true);
    box->SetAlign(alClient);
    box->SetParent(parent);
    const TSize designed{box->Width() - spareWidth, box->Height()};
    auto* content = new TPanel(owner);
    content->SetCaption("");
    content->SetBevelOuter(bvNone);
    content->SetParentColor(true);
    content->SetParent(box);
    // The content is found through the box, so that the handler never reaches a freed panel.
    box->OnResize = [designed](TObject* sender) { FitContent(*static_cast<TScrollBox*>(sender), designed); };
    FitContent(*box, designed);
    return content;
}

void RefitScrolledContent(TPanel& content)
{
    if (auto* box = dynamic_cast<TScrollBox*>(content.Parent()); box && box->OnResize)
        box->OnResize(box);
}

bool ScrollsSideways(const TPanel& content)
{
    const auto* box = dynamic_cast<const TScrollBox*>(content.Parent());
    return box && box->HorzScrollBar()->IsScrollBarVisible();
}

void ScrollToTop(TPanel& content)
{
    if (auto* box = dynamic_cast<TScrollBox*>(content.Parent())) {
        box->VertScrollBar()->SetPosition(0);
        box->HorzScrollBar()->SetPosition(0);
    }
}
