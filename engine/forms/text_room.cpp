#include "engine/forms/text_room.h"

#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace {

struct TLines
{
    int Top = INT_MAX;
    int Bottom = INT_MIN;
    bool Holds(const TControl& control) const
    {
        return control.Top() < Bottom && control.Top() + control.Height() > Top;
    }
};

bool IsStretched(const TControl& control)
{
    return control.Anchors().Contains(akLeft) && control.Anchors().Contains(akRight);
}

void MoveBy(TControl& control, int distance)
{
    control.SetBounds(control.Left() + distance, control.Top(),
                      IsStretched(control) ? control.Width() - distance : control.Width(), control.Height());
}

// Moves the controls of parent at or right of edge on the lines over by distance, and with them the rest of
// each column they begin (the controls of the same left edge above and below the lines).
void MoveOver(TWinControl& parent, const TLines& lines, int edge, int distance)
{
    std::vector<TControl*> movable;
    std::set<int> columns;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (control->Align() != alNone || control->Left() < edge)
            continue;
        movable.push_back(control);
        if (lines.Holds(*control))
            columns.insert(control->Left());
    }
    for (TControl* control : movable)
        if (columns.contains(control->Left()))
            MoveBy(*control, distance);
}

} // namespace

int ContentRight(TControl& control)
{
    if (auto* label = dynamic_cast<TCustomLabel*>(&control))
        return control.Left() + std::max(label->AutoSize() ? control.Width() : 0, label->OneLineTextWidth());
    if (auto* mark = dynamic_cast<TMarkButton*>(&control))
        return control.Left() + mark->OneLineWidth();
    return control.Left() + control.Width();
}

void FitCaptionWidth(TControl& control)
{
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    if (label && (label->AutoSize() || label->WordWrap()))
        return;
    if (!label && !dynamic_cast<TMarkButton*>(&control))
        return;
    const int width = ContentRight(control) - control.Left();
    if (width <= control.Width())
        return;
    // A control kept at its parent's right edge grows to the left.
    const bool atRight = control.Anchors().Contains(akRight) && !control.Anchors().Contains(akLeft);
    control.SetBounds(atRight ? control.Left() - (width - control.Width()) : control.Left(), control.Top(),
                      width, control.Height());
}

void FitButtonWidth(TControl& button, int padding)
{
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    canvas.SetFont(button.Font());
    const int width = canvas.TextWidth(StripHotkey(button.Caption())) + 2 * padding;
    if (width > button.Width())
        button.SetWidth(width);
}

int WidenColumn(const std::vector<TControl*>& before, int edge, int gap)
{
    int lacking = 0;
    std::map<TWinControl*, TLines> linesOfParent;
    for (TControl* control : before) {
        lacking = std::max(lacking, ContentRight(*control) + gap - edge);
        TLines& lines = linesOfParent[control->Parent()];
        lines.Top = std::min(lines.Top, control->Top());
        lines.Bottom = std::max(lines.Bottom, control->Top() + control->Height());
    }
    if (lacking > 0) {
        for (const auto& [parent, lines] : linesOfParent)
            MoveOver(*parent, lines, edge, lacking);
    }
    for (TControl* control : before)
        FitCaptionWidth(*control);
    return lacking;
}

int WidthLacking(TWinControl& parent, int margin)
{
    int right = 0;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& control = *parent.Controls(i);
        if (control.Align() == alNone && !control.Anchors().Contains(akRight))
            right = std::max(right, ContentRight(control));
    }
    return std::max(0, right + margin - parent.ClientWidth());
}

void WidenForm(TCustomForm& form, int distance)
{
    distance = std::min(distance, Screen->WorkAreaWidth() - form.Width());
    if (distance <= 0)
        return;
    TSizeConstraints& limits = *form.Constraints();
    if (limits.MaxWidth() > 0)
        limits.SetMaxWidth(limits.MaxWidth() + distance);
    if (limits.MinWidth() > 0)
        limits.SetMinWidth(limits.MinWidth() + distance);
    form.SetClientWidth(form.ClientWidth() + distance);
}
