#include "engine/forms/text_room.h"

#include "controls/pack/buttons/png_button.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/scroll_box.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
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

bool SharesLines(const TControl& a, const TControl& b)
{
    return a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

int RightOf(const TControl& control)
{
    return control.Left() + control.Width();
}

// A push button that writes a caption.
TKvpPngButton* CaptionedButton(TControl& control)
{
    auto* button = dynamic_cast<TKvpPngButton*>(&control);
    return button && !button->Caption().empty() ? button : nullptr;
}

// A check box, radio button or push button, whose caption is its content.
bool IsCaptioned(TControl& control)
{
    return dynamic_cast<TMarkButton*>(&control) || CaptionedButton(control);
}

// A label, check box, radio button or push button with a caption.
bool HasText(TControl& control)
{
    return (dynamic_cast<TCustomLabel*>(&control) && !control.Caption().empty()) || IsCaptioned(control);
}

// A list whose items the box can measure (not drawn by its owner).
TCustomComboBox* MeasurableList(TControl& control)
{
    auto* list = dynamic_cast<TCustomComboBox*>(&control);
    return list && list->Style() != csOwnerDrawFixed && list->Style() != csOwnerDrawVariable ? list : nullptr;
}

int TextWidth(const TFont& font, const std::string& text)
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(&font);
    return measure.Canvas()->TextWidth(text);
}

// The width the control's content takes: ContentRight's, counted from the control's left edge.
int ContentWidth(TControl& control)
{
    if (auto* label = dynamic_cast<TCustomLabel*>(&control))
        return std::max(label->AutoSize() ? control.Width() : 0, label->OneLineTextWidth());
    if (auto* mark = dynamic_cast<TMarkButton*>(&control))
        return mark->OneLineWidth();
    if (TKvpPngButton* button = CaptionedButton(control))
        return button->ContentWidth() + 2 * ButtonPadding;
    return control.Width();
}

// The width the control needs to show its content whole: a fixed-width label's text, a caption, a list's
// widest item; 0 for a control that does not widen to its content.
int WidthNeeded(TControl& control)
{
    if (auto* label = dynamic_cast<TCustomLabel*>(&control))
        return label->AutoSize() || label->WordWrap() ? 0 : ContentWidth(control);
    if (IsCaptioned(control))
        return ContentWidth(control);
    if (TCustomComboBox* list = MeasurableList(control))
        return list->WidthShowing(list->WidestItemWidth());
    return 0;
}

// A panel or group that holds controls of its own, laid out with its width; a scrolled area scrolls
// instead.
TWinControl* StretchedContainer(TControl& control)
{
    auto* container = dynamic_cast<TWinControl*>(&control);
    if (!container || !container->ControlStyle().Contains(csAcceptsControls) ||
        dynamic_cast<TScrollingWinControl*>(container))
        return nullptr;
    const bool followsWidth = control.Align() == alTop || control.Align() == alBottom ||
                              control.Align() == alClient ||
                              (control.Align() == alNone && IsStretched(control));
    return followsWidth ? container : nullptr;
}

// The client width a control kept at the right edge needs: its room from that edge, and right of what
// stands before it on its lines, margin apart.
int WidthNeededRightOf(TWinControl& parent, TControl& kept, int margin)
{
    const int fromRight = parent.ClientWidth() - kept.Left();
    int need = margin + fromRight;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& before = *parent.Controls(i);
        if (&before != &kept && before.Visible() && before.Align() == alNone &&
            !before.Anchors().Contains(akRight) && before.Left() < kept.Left() && SharesLines(before, kept))
            need = std::max(need, ContentRight(before) + margin + fromRight);
    }
    return need;
}

// The monitor's work area the form lies on.
TRect WorkAreaOf(const TCustomForm& form)
{
    const TMonitor* monitor = Screen->MonitorFromRect(form.BoundsRect(), mdNearest);
    return monitor ? monitor->WorkareaRect() : Screen->WorkAreaRect();
}

} // namespace

int ContentRight(TControl& control)
{
    return control.Left() + ContentWidth(control);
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

int ClientWidthNeeded(TWinControl& parent, int margin)
{
    const int width = parent.ClientWidth();
    int need = 0;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& control = *parent.Controls(i);
        if (!control.Visible())
            continue;
        if (TWinControl* container = StretchedContainer(control)) {
            need = std::max(need, ClientWidthNeeded(*container, margin) + width - container->ClientWidth());
        } else if (control.Align() != alNone) {
            continue;
        } else if (IsKeptAtTheRight(control)) {
            need = std::max(need, WidthNeededRightOf(parent, control, margin));
        } else if (IsStretched(control)) {
            // Its right edge keeps its distance to the parent's; a caption keeps its width.
            const int content = IsCaptioned(control) ? ContentWidth(control) : 0;
            need = std::max(need, control.Left() + content + width - RightOf(control));
        } else if (HasText(control)) {
            need = std::max(need, ContentRight(control) + margin);
        } else {
            need = std::max(need, RightOf(control));
        }
    }
    return need;
}

void WidenForm(TCustomForm& form, int distance)
{
    const TRect workArea = WorkAreaOf(form);
    distance = std::min(distance, workArea.Width() - form.Width());
    if (distance <= 0)
        return;
    TSizeConstraints& limits = *form.Constraints();
    const int before = form.Width();
    if (limits.MaxWidth() > 0)
        limits.SetMaxWidth(limits.MaxWidth() + distance);
    form.SetClientWidth(form.ClientWidth() + distance);
    // A shown window is kept on the work area frame included: as wide as the work area, it would reach past
    // it by its frame. A hidden one is fitted as it shows.
    if (form.Showing())
        form.MakeFullyVisible();
    else if (RightOf(form) > workArea.Right)
        form.SetLeft(std::max(workArea.Left, workArea.Right - form.Width()));
    // The size limits follow what the window grew.
    const int grown = form.Width() - before;
    if (limits.MaxWidth() > 0)
        limits.SetMaxWidth(limits.MaxWidth() - distance + grown);
    if (limits.MinWidth() > 0)
        limits.SetMinWidth(limits.MinWidth() + grown);
}

void FitFormToTexts(TCustomForm& form, int margin)
{
    const int need = ClientWidthNeeded(form, margin);
    WidenForm(form, need - form.ClientWidth());
    const int smallest = std::min(need + form.Width() - form.ClientWidth(), WorkAreaOf(form).Width());
    TSizeConstraints& limits = *form.Constraints();
    if (smallest > limits.MinWidth())
        limits.SetMinWidth(smallest);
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
    WidenTo(control, WidthNeeded(control));
}

void TTextRoom::WidenTo(TControl& control, int width)
{
    const int lacking = width - control.Width();
    if (lacking > 0)
        Change(control, IsKeptAtTheRight(control) ? -lacking : 0, lacking);
}

int TTextRoom::FitWidth(const std::vector<TControl*>& controls)
{
    std::vector<TNeed> needs;
    for (TControl* control : controls)
        needs.push_back({control, ContentWidth(*control), WidthNeeded(*control)});
    return FitNeeds(needs);
}

int TTextRoom::FitListWidth(const std::vector<TControl*>& lists, const std::vector<std::string>& texts)
{
    std::vector<TNeed> needs;
    for (TControl* control : lists) {
        auto* list = dynamic_cast<TCustomComboBox*>(control);
        int widest = 0;
        for (const std::string& text : texts)
            widest = std::max(widest, TextWidth(*control->Font(), text));
        const int width = list ? list->WidthShowing(widest) : 0;
        needs.push_back({control, std::max(width, control->Width()), width});
    }
    return FitNeeds(needs);
}

int TTextRoom::FitNeeds(const std::vector<TNeed>& needs)
{
    int widened = 0;
    std::vector<TNeed> column;
    for (const TNeed& need : needs) {
        TControl& control = *need.Control;
        if (!IsKeptAtTheRight(control)) {
            column.push_back(need);
            continue;
        }
        const int lacking = need.Widen - control.Width();
        if (lacking <= 0)
            continue;
        const int left = control.Left();
        Change(control, -lacking, lacking);
        MoveOverToTheLeft(control, left, lacking);
        widened = std::max(widened, lacking);
    }
    if (column.empty())
        return widened;
    int edge = 0;
    for (const TNeed& need : column)
        edge = std::max(edge, RightOf(*need.Control));
    return std::max(widened, WidenColumnTo(column, edge, 0));
}

void TTextRoom::FitButtons(TWinControl& parent)
{
    std::vector<TControl*> buttons;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (CaptionedButton(*parent.Controls(i)))
            buttons.push_back(parent.Controls(i));
    // Each by itself: buttons side by side are no column.
    for (TControl* button : buttons)
        FitWidth({button});
}

int TTextRoom::WidenColumn(const std::vector<TControl*>& before, int edge, int gap)
{
    std::vector<TNeed> needs;
    for (TControl* control : before)
        needs.push_back({control, ContentWidth(*control), WidthNeeded(*control)});
    return WidenColumnTo(needs, edge, gap);
}

int TTextRoom::WidenColumnTo(const std::vector<TNeed>& before, int edge, int gap)
{
    int lacking = 0;
    std::map<TWinControl*, std::pair<int, int>> linesOfParent; // top, bottom
    for (const TNeed& need : before) {
        TControl& control = *need.Control;
        lacking = std::max(lacking, control.Left() + std::max(need.Content, need.Widen) + gap - edge);
        auto [lines, added] = linesOfParent.try_emplace(control.Parent(), INT_MAX, INT_MIN);
        lines->second.first = std::min(lines->second.first, control.Top());
        lines->second.second = std::max(lines->second.second, control.Top() + control.Height());
    }
    if (lacking > 0) {
        for (const auto& [parent, lines] : linesOfParent)
            MoveOver(*parent, lines.first, lines.second, edge, lacking);
    }
    for (const TNeed& need : before)
        WidenTo(*need.Control, need.Widen);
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

void TTextRoom::MoveOverToTheLeft(TControl& control, int edge, int distance)
{
    TWinControl& parent = *control.Parent();
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& other = *parent.Controls(i);
        if (&other == &control || other.Align() != alNone || RightOf(other) > edge ||
            !SharesLines(other, control))
            continue;
        if (IsKeptAtTheRight(other))
            Change(other, -distance, 0);
        else if (IsStretched(other))
            Change(other, 0, -std::min(distance, other.Width()));
    }
}
