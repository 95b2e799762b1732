/*
 * Stores the look and content settings of a column's header and footer and turns each change into
 * either a repaint of one grid area or an OnChange report. Setters write the field first and then
 * go through RefreshColumn or Changed, both of which stay silent while quiet_ is above 0. The
 * glyph and the header's font are objects that can be changed from outside, so their own OnChange
 * events are routed back into the part. Assign copies inside CopyQuietly, which leaves the single
 * report to the column.
 */
#include "controls/grid/columns/column_parts.h"

#include "controls/grid/columns/column.h"
#include "platform/gui/graphics/bitmap.h"
#include "support/system_colors.h"

// --- TColumnPart --------------------------------------------------------------------------------------

TColumnPart::TColumnPart(TGxCustomColumn* column, TColor color)
    : FColor(color), FColumn(column), FGlyph(std::make_unique<TBitmap>())
{
    // SetGlyph has no report of its own and relies on this handler, which also catches changes
    // made directly through Glyph().
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
}

TColumnPart::~TColumnPart() = default;

void TColumnPart::Changed()
{
    if (quiet_ == 0 && OnChange)
        OnChange(this);
}

void TColumnPart::RefreshColumn(TGridArea area)
{
    if (quiet_ == 0 && FColumn)
        FColumn->Refresh(area);
}

void TColumnPart::SetCaption(const std::string& value)
{
    SetAndRefresh(FCaption, value, gaNone);
}

void TColumnPart::SetColor(TColor value)
{
    SetAndRefresh(FColor, value, gaNone);
}

void TColumnPart::SetDisplayMode(TDisplayMode value)
{
    SetAndChange(FDisplayMode, value);
}

void TColumnPart::SetDrawingOptions(TDrawingOptions value)
{
    SetAndChange(FDrawingOptions, value);
}

void TColumnPart::SetGlyph(const TBitmap* value)
{
    FGlyph->Assign(value);
}

void TColumnPart::GlyphChanged()
{
    // Setting the transparent colour below can change the bitmap and bring control back here. The
    // flag ends that inner call, so one glyph change gives one report and no endless recursion.
    if (glyphUpdating_)
        return;
    if (!FGlyph->Empty()) {
        glyphUpdating_ = true;
        // Canvas rows count from 0, so a glyph 16 pixels high is read at (0, 15). The Empty test
        // above keeps the row from becoming -1.
        FGlyph->SetTransparentColor(FGlyph->Canvas()->Pixels(0, FGlyph->Height() - 1));
        FGlyph->SetTransparent(true);
        glyphUpdating_ = false;
    }
    Changed();
}

// Must run inside CopyQuietly: the fields are written directly, but assigning the glyph still runs
// GlyphChanged, which ends in Changed. Hint and drawing options are not copied here; the header
// adds the first and the footer the second.
void TColumnPart::CopyPart(const TColumnPart& source)
{
    FCaption = source.FCaption;
    FColor = source.FColor;
    FDisplayMode = source.FDisplayMode;
    FGlyph->Assign(source.FGlyph.get());
}

void TColumnPart::Assign(const TPersistent* source)
{
    if (const auto* part = dynamic_cast<const TColumnPart*>(source)) {
        CopyQuietly([&] { CopyPart(*part); });
        return;
    }
    TPersistent::Assign(source);
}

// --- TColumnHeader ------------------------------------------------------------------------------------

TColumnHeader::TColumnHeader(TGxCustomColumn* column)
    : TColumnPart(column, clBtnFace), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TColumnHeader::~TColumnHeader() = default;

void TColumnHeader::SetOrientation(THeaderOrientation value)
{
    SetAndRefresh(FOrientation, value, gaHeader);
}

void TColumnHeader::SetAlignment(TAlignment value)
{
    SetAndRefresh(FAlignment, value, gaHeader);
}

void TColumnHeader::SetMultiLine(bool value)
{
    SetAndRefresh(FMultiLine, value, gaHeader);
}

void TColumnHeader::SetHideArrow(bool value)
{
    SetAndRefresh(FHideArrow, value, gaHeader);
}

void TColumnHeader::SetFont(const TFont* value)
{
    // Copying can fire the font's OnChange, which FontChanged ignores while this flag is set. The
    // explicit Changed afterwards then gives one report, whether or not ParentFont is on.
    fontAssigning_ = true;
    FFont->Assign(value);
    fontAssigning_ = false;
    Changed();
}

void TColumnHeader::FontChanged()
{
    if (!FParentFont && !fontAssigning_)
        Changed();
}

void TColumnHeader::SetParentFont(bool value)
{
    // Unlike the setters built on SetAndChange, which report even an equal value, this one stays
    // silent when nothing changes.
    if (value == FParentFont)
        return;
    FParentFont = value;
    Changed();
}

void TColumnHeader::Assign(const TPersistent* source)
{
    const auto* header = dynamic_cast<const TColumnHeader*>(source);
    if (!header) {
        // A source that is a part but not a header, such as a footer, still hands over the
        // settings common to both through the base class.
        TColumnPart::Assign(source);
        return;
    }
    // The quiet counter also mutes the reports that the glyph and font assignments would cause
    // through their handlers.
    CopyQuietly([&] {
        CopyPart(*header);
        FAlignment = header->FAlignment;
        FFont->Assign(header->FFont.get());
        SetHint(header->Hint());
        FMultiLine = header->FMultiLine;
        FOrientation = header->FOrientation;
        FParentFont = header->FParentFont;
    });
}

// --- TColumnFooter ------------------------------------------------------------------------------------

TColumnFooter::TColumnFooter(TGxCustomColumn* column) : TColumnPart(column, clWindow) {}

void TColumnFooter::SetAlignment(TAlignment value)
{
    SetAndRefresh(FAlignment, value, gaFooter);
}

void TColumnFooter::SetFormatMask(const std::string& value)
{
    SetAndChange(FFormatMask, value);
}

void TColumnFooter::SetFormatMaskKind(TFormatMaskKind value)
{
    SetAndChange(FFormatMaskKind, value);
}

void TColumnFooter::SetFormulaKind(TFormulaKind value)
{
    SetAndChange(FFormulaKind, value);
}

void TColumnFooter::SetFormulaValue(double value)
{
    SetAndChange(FFormulaValue, value);
}

void TColumnFooter::SetTextAfter(const std::string& value)
{
    SetAndChange(FTextAfter, value);
}

void TColumnFooter::SetTextBefore(const std::string& value)
{
    SetAndChange(FTextBefore, value);
}

void TColumnFooter::Assign(const TPersistent* source)
{
    const auto* footer = dynamic_cast<const TColumnFooter*>(source);
    if (!footer) {
        TColumnPart::Assign(source);
        return;
    }
    CopyQuietly([&] {
        FAlignment = footer->FAlignment;
        // This setter calls Changed, but quiet_ is above 0 here, so no report leaves the part.
        SetDrawingOptions(footer->DrawingOptions());
        FFormulaKind = footer->FFormulaKind;
        FFormatMask = footer->FFormatMask;
        FTextAfter = footer->FTextAfter;
        FTextBefore = footer->FTextBefore;
    });
}
