#include "engine/forms/line_wrap.h"

#include "controls/pack/inputs/track_bar.h"
#include "engine/forms/text_room.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/group_box.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>
#include <string>

namespace {

constexpr int LineGap = 4;       // between a line and the line wrapped under it
constexpr int NarrowestBox = 40; // a memo, or a list drawn by its owner
constexpr int NarrowestTrack = 60;

int RightEdge(const TControl& control)
{
    return control.Left() + control.Width();
}

int BottomEdge(const TControl& control)
{
    return control.Top() + control.Height();
}

// A panel or group that holds controls laid out in it.
TWinControl* Container(TControl& control)
{
    auto* container = dynamic_cast<TWinControl*>(&control);
    const bool holds = dynamic_cast<TCustomPanel*>(&control) || dynamic_cast<TCustomGroupBox*>(&control);
    return holds && container->ControlCount() > 0 ? container : nullptr;
}

// Where the control's content ends: a caption's end, else its right edge.
int ContentEnd(TControl& control)
{
    return Container(control) ? RightEdge(control) : ContentRight(control);
}

int MeasuredTextWidth(const TFont& font, const std::string& text)
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(&font);
    return measure.Canvas()->TextWidth(text);
}

// Whether the control is a label that names the box.
bool Names(TControl& control, TControl& box)
{
    auto* label = dynamic_cast<TCustomLabel*>(&control);
    return label && label->FocusControl() == &box;
}

// The width of the label's longest word.
int LongestWordWidth(TCustomLabel& label)
{
    const std::string& text = label.Caption();
    int longest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        longest = std::max(longest, MeasuredTextWidth(*label.Font(), text.substr(start, end - start)));
        start = end + 1;
    }
    return longest;
}

// The narrowest the control may be; its width for one that does not narrow.
int NarrowestWidth(TControl& control)
{
    if (auto* list = dynamic_cast<TCustomComboBox*>(&control)) {
        if (list->Style() == csOwnerDrawFixed || list->Style() == csOwnerDrawVariable)
            return NarrowestBox;
        return list->WidthShowing(MeasuredTextWidth(*list->Font(), list->Text()));
    }
    if (dynamic_cast<TCustomMemo*>(&control))
        return NarrowestBox;
    if (dynamic_cast<TKVGxTrackBar6*>(&control))
        return NarrowestTrack;
    return control.Width();
}

// The controls that make up lines in parent (those aligned in it follow its size), each line from left to
// right, the lines from top to bottom.
std::vector<std::vector<TControl*>> LinesOf(TWinControl& parent)
{
    std::vector<TControl*> controls;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (parent.Controls(i)->Align() == alNone)
            controls.push_back(parent.Controls(i));
    std::sort(controls.begin(), controls.end(),
              [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
    std::vector<std::vector<TControl*>> lines;
    int lineBottom = 0;
    for (TControl* control : controls) {
        if (lines.empty() || control->Top() >= lineBottom) {
            lines.emplace_back();
            lineBottom = BottomEdge(*control);
        }
        lines.back().push_back(control);
        lineBottom = std::max(lineBottom, BottomEdge(*control));
    }
    for (std::vector<TControl*>& line : lines)
        std::sort(line.begin(), line.end(),
                  [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
    return lines;
}

} // namespace

void TLineWrap::GiveBack()
{
    for (auto change = FChanges.rbegin(); change != FChanges.rend(); ++change) {
        TControl& control = *change->Control;
        const TRect& bounds = change->Bounds;
        auto* label = dynamic_cast<TCustomLabel*>(&control);
        if (label)
            label->SetWordWrap(change->WordWrap);
        // A label that sizes itself takes the size of its text, which may have changed since.
        if (label && label->AutoSize())
            control.SetBounds(bounds.Left, bounds.Top, control.Width(), control.Height());
        else
            control.SetBoundsRect(bounds);
    }
    FChanges.clear();
}

TLineWrap::TResult TLineWrap::Wrap(TWinControl& parent, int width, int margin)
{
    TResult result;
    WrapLines(parent, width - margin, margin, result.Lacking);
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (parent.Controls(i)->Align() == alNone)
            result.Bottom = std::max(result.Bottom, BottomEdge(*parent.Controls(i)));
    return result;
}

int TLineWrap::WrapLines(TWinControl& parent, int limit, int margin, int& lacking)
{
    int shift = 0;
    for (const std::vector<TControl*>& line : LinesOf(parent)) {
        int lineBottom = 0;
        for (TControl* control : line) {
            if (shift != 0)
                Place(*control,
                      Bounds(control->Left(), control->Top() + shift, control->Width(), control->Height()));
            lineBottom = std::max(lineBottom, BottomEdge(*control));
        }
        const int designedBottom = lineBottom;
        // Each control from the first that passes the edge goes under what stands before it on its line.
        size_t lineStart = 0;
        int indent = line.front()->Left();
        for (size_t i = 0; i < line.size(); ++i) {
            TControl& control = *line[i];
            if (RightEdge(control) <= limit)
                continue;
            // A check box or radio button wider than its caption gives up the room it leaves.
            if (dynamic_cast<TMarkButton*>(&control) && ContentEnd(control) <= limit) {
                Place(control,
                      Bounds(control.Left(), control.Top(), limit - control.Left(), control.Height()));
                continue;
            }
            if (i == lineStart) {
                lacking = std::max(lacking, NarrowToEdge(control, limit, margin));
                lineBottom = std::max(lineBottom, BottomEdge(control));
                continue;
            }
            // A label goes with the box it names, whether it stands before the box or after it.
            if (i - 1 > lineStart && (Names(*line[i - 1], control) || Names(control, *line[i - 1])))
                --i;
            TControl& first = *line[i];
            int segmentTop = first.Top();
            for (size_t j = i; j < line.size(); ++j)
                segmentTop = std::min(segmentTop, line[j]->Top());
            const int dx = indent - first.Left();
            const int dy = lineBottom + LineGap - segmentTop;
            for (size_t j = i; j < line.size(); ++j) {
                TControl& moved = *line[j];
                Place(moved, Bounds(moved.Left() + dx, moved.Top() + dy, moved.Width(), moved.Height()));
                lineBottom = std::max(lineBottom, BottomEdge(moved));
            }
            lineStart = i;
            indent = first.Left();
            --i; // the control, first on its new line, may pass the edge there too
        }
        shift += lineBottom - designedBottom;
    }
    return shift;
}

int TLineWrap::NarrowToEdge(TControl& control, int limit, int margin)
{
    const int width = std::max(limit - control.Left(), 0);
    if (TWinControl* container = Container(control)) {
        const int inner = control.Width() - container->ClientWidth();
        Place(control, Bounds(control.Left(), control.Top(), width, control.Height()));
        int lacking = 0;
        const int added = WrapLines(*container, container->ClientWidth() - margin, margin, lacking);
        if (added != 0)
            Place(control, Bounds(control.Left(), control.Top(), control.Width(), control.Height() + added));
        return lacking + std::max(inner - width, 0);
    }
    if (auto* label = dynamic_cast<TCustomLabel*>(&control)) {
        // Its words wrap; the longest keeps its line.
        const int longestWord = LongestWordWidth(*label);
        Note(control);
        label->SetWidth(std::max(width, longestWord));
        label->SetWordWrap(true); // keeps the width, and takes the height of the lines
        return std::max(longestWord - width, 0);
    }
    const int narrowest = NarrowestWidth(control);
    if (narrowest < control.Width())
        Place(control, Bounds(control.Left(), control.Top(), std::max(width, narrowest), control.Height()));
    return std::max(ContentEnd(control) - limit, 0);
}

void TLineWrap::Narrow(TControl& control, int distance)
{
    Place(control, Bounds(control.Left(), control.Top(), control.Width() - distance, control.Height()));
}

void TLineWrap::Note(TControl& control)
{
    const auto* label = dynamic_cast<TCustomLabel*>(&control);
    FChanges.push_back({&control, control.BoundsRect(), label && label->WordWrap()});
}

void TLineWrap::Place(TControl& control, const TRect& bounds)
{
    if (bounds == control.BoundsRect())
        return;
    Note(control);
    control.SetBoundsRect(bounds);
}
