#include "controls/memo/control/vez_custom_memo.h"

#include "controls/memo/text/flag_holder.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/graphics/text_metrics.h"
#include "platform/gui/windows/caret.h"

#include <cmath>
#include <utility>

// The character cell: every column is as wide as "W" and every row as high as "W_" plus one pixel, so the
// memo needs a font of fixed pitch. A font that is not gives way to the fixed-pitch family of this system.
//
// Measuring loads the font's face, which a memo that nobody sees yet (one of a window made hidden at
// start-up) does not need. While the memo is not showing, a change of its font only marks the cell as due:
// the cell is measured when something first reads it, and the view (the rows wrapped to the width, the
// bars, the cursor kept in view), which would read it at every change of the lines, waits until the memo
// starts showing and is laid out then.

namespace {

// The family that stands in for a proportional font; the classic platform's "FixedSys" does not exist here.
std::string FixedPitchFamily()
{
    return ResolveFontFamily("FixedSys", true);
}

} // namespace

void TVezCustomMemo::SetFont(const TFont* value)
{
    // The caller's font stays as it is: the memo works on a copy.
    TFont font;
    font.Assign(value);
    if (!Showing()) {
        FPitchCheckFamily = font.Name();
        MarkCellDue();
    } else if (IsProportional(font.Name())) {
        font.SetName(FixedPitchFamily());
    }
    FFont->Assign(&font);
    Invalidate();
}

// Whether the family's "W" and "i" differ in width, measured in the canvas's font under that family.
bool TVezCustomMemo::IsProportional(const std::string& family) const
{
    TFont* canvasFont = Canvas()->Font();
    const std::string previous = canvasFont->Name();
    canvasFont->SetName(family);
    const bool proportional = Canvas()->TextWidth("W") != Canvas()->TextWidth("i");
    canvasFont->SetName(previous);
    return proportional;
}

TCellSize TVezCustomMemo::CellSize() const
{
    // Only the size is measured here; the view follows when the memo starts showing. Laying it out from here
    // could not be done safely: the reader may be in the middle of painting, printing or moving the view.
    if (FCellDue)
        MeasureCell();
    return FCellSize;
}

void TVezCustomMemo::MeasureCharCell(TObject*)
{
    if (FConstructing || ComponentState().Contains(csDestroying))
        return;
    if (!Showing()) {
        MarkCellDue();
        return;
    }
    const bool viewWaited = std::exchange(FViewDue, false);
    const TCellSize before = FCellSize;
    MeasureCell();
    RecreateCaret();
    const bool sizeChanged = before.W != FCellSize.W || before.H != FCellSize.H;
    if (sizeChanged || viewWaited)
        UpdateLayout();
    // A view that waited has its bars placed whatever the layout did: rows wrapped to the width leave them to
    // the wrap, which places them only when the rows changed.
    if (!sizeChanged || viewWaited)
        UpdateScrollBars(false);
    Invalidate();
}

void TVezCustomMemo::MarkCellDue()
{
    FCellDue = true;
    FViewDue = true;
    FBoldWidthMeasured = false;
}

void TVezCustomMemo::MeasureCell() const
{
    FCellDue = false;
    TCanvas& canvas = *Canvas();
    canvas.SetFont(FFont.get());
    const bool checkLetters = FPitchCheckFamily == FFont->Name();
    FPitchCheckFamily.reset();
    if ((checkLetters && IsProportional(FFont->Name())) || !canvas.TextMetrics().tmFixedPitch)
        GiveWayToFixedPitch();
    if (FDPIScale != 1.0f)
        canvas.Font()->SetSize(static_cast<int>(std::lround(FFont->Size() * FDPIScale)));
    FCellSize.W = canvas.TextWidth("W");
    FBoldWidthMeasured = false;
    FCellSize.H = canvas.TextHeight("W_") + 1;
}

const TFont& TVezCustomMemo::SettledFont() const
{
    CellSize();
    return *FFont;
}

void TVezCustomMemo::GiveWayToFixedPitch() const
{
    const std::string family = FixedPitchFamily();
    if (FFont->Name() == family)
        return;
    {
        // The font's change notification would measure again in the middle of this measuring.
        TFlagHolder<TNotifyEvent> quiet(FFont->OnChange, nullptr);
        FFont->SetName(family);
    }
    Canvas()->SetFont(FFont.get());
}

void TVezCustomMemo::RecreateCaret()
{
    if (!FCaretVisible || !HandleAllocated())
        return;
    HideCaret(Handle());
    DestroyCaret();
    CreateCaret(Handle(), 2, FCellSize.H - 2);
    FCaretVisible = false;
    UpdateCaret(true);
}

void TVezCustomMemo::CellShowingChanged()
{
    if (FViewDue && Showing())
        MeasureCharCell();
}

bool TVezCustomMemo::ViewWaits() const
{
    return FViewDue && !Showing();
}

bool TVezCustomMemo::BoldLeavesTheCell() const
{
    // Measured when a bold run is first painted: loading the bold face only to learn this cost every memo
    // of a window not yet shown a font at start-up.
    if (!FBoldWidthMeasured) {
        TFont font;
        font.Assign(FFont.get());
        if (FDPIScale != 1.0f)
            font.SetSize(static_cast<int>(std::lround(FFont->Size() * FDPIScale)));
        const int plain = TTextMetrics(font).CaretStops(U"W").back();
        font.SetStyle({fsBold});
        FNoRealFixedWidth = TTextMetrics(font).CaretStops(U"W").back() != plain;
        FBoldWidthMeasured = true;
    }
    return FNoRealFixedWidth;
}
