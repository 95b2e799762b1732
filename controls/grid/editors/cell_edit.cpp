/*
 * Extends a text edit with a child box at its left for a glyph and a preview, and reads and writes
 * its text as typed values. The text margin and the width of the box both depend on the glyph and
 * showPreview_, so a change to either has to reach UpdateMargins and UpdateInfoBox. CreateWnd runs
 * both, which is why several setters only recreate the window. Typed values are not stored: each
 * getter parses Text() and each setter formats into it.
 */
#include "controls/grid/editors/cell_edit.h"

#include "controls/grid/editors/edit_info.h"
#include "controls/grid/editors/number_text.h"
#include "controls/grid/paint/grid_cursors.h"
#include "platform/system/boolean_text.h"
#include "platform/system/date_time_text.h"
#include "platform/system/float_text.h"

#include "support/errors.h"
#include "support/number_conversion.h"

// --- margins -----------------------------------------------------------------------------------------------

void TGxEditMargins::SetLeft(int value)
{
    // The new margin takes effect through the recreated window, whose CreateWnd calls
    // UpdateMargins.
    left_ = value;
    owner_.RecreateWnd();
}

void TGxEditMargins::SetRight(int value)
{
    right_ = value;
    owner_.RecreateWnd();
}

// --- the editor --------------------------------------------------------------------------------------------

TGxCustomEdit::TGxCustomEdit(TComponent* owner)
    : TCustomEdit(owner), canvas_(std::make_unique<TCanvas>()),
      editMargins_(std::make_unique<TGxEditMargins>(*this)), glyph_(std::make_unique<TBitmap>())
{
    editInfo_ = new TGxEditInfo(*this);
    editInfo_->SetParent(this);
    editInfo_->SetVisible(false);
    // The box is a control of its own and gets the presses on it, so they are handed on to the
    // edit.
    editInfo_->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        PreviewMouseDown(button, shift, x, y);
    };
    glyph_->OnChange = [this](TObject* sender) { GlyphChanged(sender); };
    SetAutoSize(true);
    SetBorderStyle(bsSingle);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 121, 20);
    SetTabStop(true);
    RegisterGridCursor(crReversedArrow, "REVERSEDARROW");
}

TGxCustomEdit::~TGxCustomEdit() = default;

void TGxCustomEdit::SetAlignment(TAlignment value)
{
    TCustomEdit::SetAlignment(value);
    RecreateWnd();
}

void TGxCustomEdit::SetGlyph(const TBitmap* value)
{
    // Null stands for no glyph: an empty bitmap is assigned, and glyph_ itself is never null.
    const TBitmap none;
    glyph_->Assign(value ? value : &none);
}

void TGxCustomEdit::GlyphChanged(TObject*)
{
    // Setting the transparency below changes the bitmap again; the flag stops such a change from
    // starting another round.
    if (glyphChanging_)
        return;
    glyphChanging_ = true;
    if (!glyph_->Empty()) {
        // The bottom left pixel gives the transparent colour, in a glyph 16 high the one at (0,
        // 15). An empty bitmap has no such pixel, hence the test.
        glyph_->SetTransparentColor(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1));
        glyph_->SetTransparent(true);
    }
    glyphChanging_ = false;
    UpdateMargins();
    RecreateWnd();
}

void TGxCustomEdit::SetPreviewBorder(bool value)
{
    previewBorder_ = value;
    RefreshPreview();
}

void TGxCustomEdit::SetShowPreview(bool value)
{
    // Margin and box are adjusted in place here, without recreating the window.
    showPreview_ = value;
    UpdateMargins();
    UpdateInfoBox();
    Invalidate();
}

void TGxCustomEdit::RefreshPreview()
{
    editInfo_->Invalidate();
}

// --- typed values ------------------------------------------------------------------------------------------

std::string TGxCustomEdit::AsString() const
{
    return Text();
}

void TGxCustomEdit::SetAsString(const std::string& value)
{
    SetText(value);
}

int TGxCustomEdit::AsInteger() const
{
    const std::string text = Text();
    // Empty text counts as 0 and never reaches the conversion; AsFloat and AsDateTime do the same.
    return text.empty() ? 0 : StringToInt(text);
}

void TGxCustomEdit::SetAsInteger(int value)
{
    SetText(std::to_string(value));
}

double TGxCustomEdit::AsFloat() const
{
    const std::string text = Text();
    return text.empty() ? 0 : StrToFloat(text);
}

void TGxCustomEdit::SetAsFloat(double value)
{
    SetText(FloatToStr(value));
}

TDateTime TGxCustomEdit::AsDateTime() const
{
    const std::string text = Text();
    return text.empty() ? 0 : StrToDateTime(text);
}

void TGxCustomEdit::SetAsDateTime(TDateTime value)
{
    SetText(DateTimeToStr(value));
}

bool TGxCustomEdit::AsBoolean() const
{
    return StrToBool(Text());
}

void TGxCustomEdit::SetAsBoolean(bool value)
{
    SetText(BoolToStr(value));
}

bool TGxCustomEdit::CanDispatchKey(uint16_t) const
{
    return true;
}

// --- geometry ----------------------------------------------------------------------------------------------

void TGxCustomEdit::AdjustMargins(int& left, int&)
{
    // With a left margin of 2, a preview and a glyph 16 wide, the text starts at 2 * 2 + 25 + 16 +
    // 4 = 49. The right margin stays as it is.
    if (showPreview_)
        left = 2 * left + 25;
    if (!glyph_->Empty())
        left += glyph_->Width() + 4;
}

void TGxCustomEdit::UpdateMargins()
{
    // Without a window there is nothing to send the message to; CreateWnd calls this again once
    // there is one.
    if (!HandleAllocated())
        return;
    int left = editMargins_->Left();
    int right = editMargins_->Right();
    AdjustMargins(left, right);
    Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

TRect TGxCustomEdit::GetPreviewRect() const
{
    TRect r = ClientRect();
    // The preview follows the glyph and its gap of 4: a glyph 16 wide puts it from 20 to 40.
    // UpdateInfoBox uses the same numbers for a box 40 wide, so the two must change together.
    if (!glyph_->Empty())
        r.Left += glyph_->Width() + 4;
    r.Right = r.Left + 20;
    return r;
}

void TGxCustomEdit::UpdateInfoBox()
{
    if (!editInfo_)
        return;
    const int width = (glyph_->Empty() ? 0 : glyph_->Width() + 4) + (showPreview_ ? 20 : 0);
    editInfo_->SetBounds(0, 0, width, ClientHeight());
    editInfo_->SetVisible(showPreview_ || !glyph_->Empty());
}

int TGxCustomEdit::InfoBoxRight() const
{
    // A hidden box takes no room, so the result is 0 then.
    return editInfo_ && editInfo_->Visible() ? editInfo_->Left() + editInfo_->Width() : 0;
}

void TGxCustomEdit::DrawPreview(TCanvas&, const TRect& rect)
{
    DoCustomPreviewDraw(rect);
}

void TGxCustomEdit::DoCustomPreviewDraw(const TRect& previewRect)
{
    if (OnCustomPreviewDraw)
        OnCustomPreviewDraw(this, previewRect);
}

void TGxCustomEdit::DoGlyphClick()
{
    if (OnGlyphClick)
        OnGlyphClick(this);
}

// --- the window --------------------------------------------------------------------------------------------

void TGxCustomEdit::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    // WS_CLIPCHILDREN keeps the edit from painting over the box, which is its child window.
    params.Style |= WS_CLIPCHILDREN | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
}

void TGxCustomEdit::CreateWnd()
{
    TCustomEdit::CreateWnd();
    UpdateMargins();
    UpdateInfoBox();
}

unsigned TGxCustomEdit::DialogCode() const
{
    // Asks for the arrow keys, which a dialog would otherwise use to move the focus, and for Tab
    // only when wantTabs_ is set.
    return TCustomEdit::DialogCode() | DLGC_WANTARROWS | (wantTabs_ ? DLGC_WANTTAB : 0);
}

void TGxCustomEdit::Dispatch(TMessage& message)
{
    // The inherited handling goes first, so the box is measured against the new client size.
    TCustomEdit::Dispatch(message);
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        // Components need not be controls, so the cast passes over those that cannot be repainted.
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* control = dynamic_cast<TControl*>(Components(i)))
                control->Invalidate();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (editInfo_ && editInfo_->Visible())
            editInfo_->Invalidate();
        break;
    case WM_SIZE:
        UpdateInfoBox();
        break;
    case WM_WINDOWPOSCHANGED:
        // Position changes can still arrive while the edit is being destroyed; the box is left
        // alone then.
        if (!ComponentState().Contains(csDestroying))
            UpdateInfoBox();
        break;
    }
}
