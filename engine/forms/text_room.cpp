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
#include <utility>

namespace {

bool IsStretched(const TControl& control)
{
    return control.Anchors().Contains(akLeft) && control.Anchors().Contains(akRight);
}

// A control anchored at its parent's right edge only: it stands where that edge puts it.
bool IsKeptAtTheRight(const TControl& control)
{
    return control.Anchors().Contains(akRight) && !control.Anchors().Contains(akLeft);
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

void TTextRoom::GiveBack()
{
    for (auto change = FChanges.rbegin(); change != FChanges.rend(); ++change) {
        TControl& control = *change->Control;
        control.SetBounds(control.Left() - change->Moved, control.Top(), control.Width() - change->Widened,
                          control.Height());
    }
    FChanges.clear();
}

void TTextRoom::Change(TControl& control, int moved, int widened)
{
    control.SetBounds(control.Left() + moved, control.Top(), control.Width() + widened, control.Height());
    FChanges.push_back({&control, moved, widened});
}

void TTextRoom::FitCaptionWidth(TControl& control)
{
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    if (label && (label->AutoSize() || label->WordWrap()))
        return;
    if (!label && !dynamic_cast<TMarkButton*>(&control))
        return;
    const int lacking = ContentRight(control) - control.Left() - control.Width();
    if (lacking <= 0)
        return;
    Change(control, IsKeptAtTheRight(control) ? -lacking : 0, lacking);
}

void TTextRoom::FitButtonWidth(TControl& button, int padding)
{
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    canvas.SetFont(button.Font());
    const int lacking = canvas.TextWidth(StripHotkey(button.Caption())) + 2 * padding - button.Width();
    if (lacking > 0)
        Change(button, 0, lacking);
}

int TTextRoom::WidenColumn(const std::vector<TControl*>& before, int edge, int gap)
{
    int lacking = 0;
    std::map<TWinControl*, std::pair<int, int>> linesOfParent; // top, bottom
    for (TControl* control : before) {
        lacking = std::max(lacking, ContentRight(*control) + gap - edge);
        auto [lines, added] = linesOfParent.try_emplace(control->Parent(), INT_MAX, INT_MIN);
        lines->second.first = std::min(lines->second.first, control->Top());
        lines->second.second = std::max(lines->second.second, control->Top() + control->Height());
    }
    if (lacking > 0) {
        for (const auto& [parent, lines] : linesOfParent)
            MoveOver(*parent, lines.first, lines.second, edge, lacking);
    }
    for (TControl* control : before)
        FitCaptionWidth(*control);
    return std::max(lacking, 0);
}

void TTextRoom::Widen(TControl& control, int distance)
{
    if (distance != 0)
        Change(control, 0, distance);
}

void TTextRoom::MoveOver(TWinControl& parent, int top, int bottom, int edge, int distance)
{
    std::vector<TControl*> movable;
    std::set<int> columns;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        // One kept at the right edge stays: moved over, it would run past that edge, as the window grows
        // only by what the others lack.
        if (control->Align() != alNone || control->Left() < edge || IsKeptAtTheRight(*control))
            continue;
        movable.push_back(control);
        if (control->Top() < bottom && control->Top() + control->Height() > top)
            columns.insert(control->Left());
    }
    for (TControl* control : movable)
        if (columns.contains(control->Left()))
            Change(*control, distance, IsStretched(*control) ? -distance : 0);
}
