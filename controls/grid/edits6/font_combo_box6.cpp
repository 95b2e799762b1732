/*
 * Fills a combo box with the screen's font names and draws both the list items and the preview
 * sample in the fonts they name.
 */
#include "controls/grid/edits6/font_combo_box6.h"

#include "controls/grid/paint/text_drawing.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/gdi.h"

TGxFontComboBox6::TGxFontComboBox6(TComponent* owner) : TGxComboBox6(owner)
{
    Items()->Assign(Screen->Fonts());
}

void TGxFontComboBox6::DrawItemContent(int index, const TRect& rect, TOwnerDrawState state)
{
    if (!paintInFont_) {
        TGxComboBox6::DrawItemContent(index, rect, state);
        return;
    }
    TCanvas& canvas = *ListCanvas();
    TRect text = rect;
    text.Left += 2;
    // Only the name changes, so the size and colour already set on the list's canvas stay.
    canvas.Font()->SetName(Items()->Strings(index));
    DrawTextInRect(canvas, text, taLeftJustify, taVerticalCenter, Items()->Strings(index), TextWrap::twNone,
                   false);
}

// A sample "ab" of the chosen font on the highlight colour.
void TGxFontComboBox6::DoPreviewDraw(const TRect& rect)
{
    TGxComboBox6::DoPreviewDraw(rect);
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetSize(8);
    canvas.Font()->SetColor(clHighlightText);
    canvas.Font()->SetName(Text());
    // ETO_OPAQUE fills the whole box and ETO_CLIPPED cuts wide glyphs at its edge; inside its
    // frame the 20-pixel box leaves 18 pixels.
    ExtTextOut(canvas, rect.Left, rect.Top, ETO_OPAQUE | ETO_CLIPPED, &rect, "ab");
}
