/*
 * Holds the state of a panel with a header bar and folds it sideways in answer to mouse clicks,
 * code and window resizing. Setters store a value and ask for repainting, for a new layout of the
 * children, or both. Clicks go through MouseUp to SetExpanded, and WM_SIZE goes through Dispatch
 * to Resized, which calls SetExpanded too. The two share fullWidth_, lastWidth_ and expanding_,
 * and the last of these keeps a width change made by SetExpanded from being taken for one made
 * from outside.
 */
#include "controls/grid/header/header_panel.h"

#include "controls/grid/paint/flag_scope.h"

#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// A panel narrower than this folds.
constexpr int NarrowestExpanded = 34;
// The message that only makes the panel paint again.
constexpr uint32_t WM_HEADERPANEL_REPAINT = WM_USER + 100;

} // namespace

// FollowFont and the first settings run before the OnChange handlers are in place, so setting up
// raises none of them. The registration at the end is undone by the destructor.
TGxHeaderPanel::TGxHeaderPanel(TComponent* owner)
    : TGxCollectionControl(owner), glyph_(std::make_unique<TBitmap>()),
      headerFont_(std::make_unique<TFont>()), innerMargins_(std::make_unique<TGxMargins>()),
      picture_(std::make_unique<TPicture>())
{
    controlStyle_ +=
        {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
    SetBorderWidth(1);
    SetColor(clWindow);
    SetParentColor(false);
    SetParentFont(true);
    SetTabStop(false);
    SetBounds(Left(), Top(), 245, 245);
    FollowFont();
    glyph_->OnChange = [this](TObject*) { GlyphChanged(); };
    headerFont_->OnChange = [this](TObject*) {
        // A change that does not come from FollowFont is a font chosen for the header itself, so
        // it ends the following of Font.
        if (!headerFontFollowing_)
            parentHeaderFont_ = false;
        Invalidate();
    };
    // The margins shape the area AdjustClientRect leaves to the children, so these must be laid
    // out again as well.
    innerMargins_->OnChange = [this](TObject*) {
        Invalidate();
        Realign();
    };
    picture_->OnChange = [this](TObject*) { Invalidate(); };
    RegisterSchemeControl(this);
}

TGxHeaderPanel::~TGxHeaderPanel()
{
    UnregisterSchemeControl(this);
}

// --- looks -------------------------------------------------------------------------------------------------

void TGxHeaderPanel::SetLook(auto& field, auto value)
{
    if (field == value)
        return;
    field = value;
    Invalidate();
}

void TGxHeaderPanel::SetAdaptiveColors(bool value)
{
    SetLook(adaptiveColors_, value);
}

void TGxHeaderPanel::SetColorScheme(TColorScheme value)
{
    SetLook(colorScheme_, value);
}

void TGxHeaderPanel::SetDrawDirection(TDirection value)
{
    SetLook(drawDirection_, value);
}

void TGxHeaderPanel::SetHeaderColor(TColor value)
{
    SetLook(headerColor_, value);
}

void TGxHeaderPanel::SetHeaderColorTo(TColor value)
{
    SetLook(headerColorTo_, value);
}

void TGxHeaderPanel::SetHeaderLineColor(TColor value)
{
    SetLook(headerLineColor_, value);
}

void TGxHeaderPanel::SetHeaderStyle(TGxHeaderStyle value)
{
    SetLook(headerStyle_, value);
}

void TGxHeaderPanel::SetIndent(int value)
{
    SetLook(indent_, value);
}

void TGxHeaderPanel::SetOptions(THeaderOptions value)
{
    SetLook(options_, value);
}

void TGxHeaderPanel::SetPanelStyle(TGxPanelStyle value)
{
    SetLook(panelStyle_, value);
}

// The border lies in the window's frame, outside the client area that Paint covers, so it is drawn
// at once.
void TGxHeaderPanel::SetBorderColor(TColor value)
{
    borderColor_ = value;
    DrawBorder();
}

void TGxHeaderPanel::SetHeaderSize(int value)
{
    headerSize_ = value;
    Realign();
    Invalidate();
}

void TGxHeaderPanel::SetDisplayStyle(TDisplayStyle value)
{
    displayStyle_ = value;
    ApplyHeightRule();
    Invalidate();
    Realign();
}

// Null clears the glyph by copying an empty bitmap into it.
void TGxHeaderPanel::SetGlyph(const TBitmap* value)
{
    const TBitmap none;
    glyph_->Assign(value ? value : &none);
}

// The glyph's bottom-left colour shows through it.
void TGxHeaderPanel::GlyphChanged()
{
    // Setting the transparency below can raise the glyph's OnChange again; the flag makes that
    // inner call return here.
    if (glyphChanging_)
        return;
    const TFlagScope changing(glyphChanging_);
    if (!glyph_->Empty()) {
        glyph_->SetTransparentColor(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1));
        glyph_->SetTransparent(true);
    }
    Invalidate();
}

void TGxHeaderPanel::SetParentHeaderFont(bool value)
{
    parentHeaderFont_ = value;
    if (value)
        FollowFont();
}

// The header font takes a copy of Font without losing its following of it.
void TGxHeaderPanel::FollowFont()
{
    // The header font's OnChange handler reads this flag and leaves parentHeaderFont_ alone while
    // it is set.
    headerFontFollowing_ = true;
    headerFont_->Assign(Font());
    headerFontFollowing_ = false;
}

// --- geometry ----------------------------------------------------------------------------------------------

TRect TGxHeaderPanel::GetButtonRect() const
{
    // With a client width of 243 and a header of 27 the button spans 222 to 240 across and 4 to 22
    // down.
    const int left = !expanded_ && drawDirection_ == diRightToLeft ? 4 : ClientWidth() - 21;
    return Bounds(left, headerSize_ / 2 - 9, 18, 18);
}

// Centred on the header's height: a glyph 16 high in a header of 27 starts at 13 - 8 = 5.
TRect TGxHeaderPanel::GlyphRect() const
{
    return Bounds(5, headerSize_ / 2 - glyph_->Height() / 2, glyph_->Width(), glyph_->Height());
}

// The header's height comes off first and the inner margins apply to what is left, so a top margin
// counts from the header's lower edge.
void TGxHeaderPanel::AdjustClientRect(TRect& rect) const
{
    TGxCollectionControl::AdjustClientRect(rect);
    if (displayStyle_ != PanelDisplay::dsPanelOnly)
        rect.Top += headerSize_;
    rect = {rect.Left + innerMargins_->Left(), rect.Top + innerMargins_->Top(),
            rect.Right - innerMargins_->Right(), rect.Bottom - innerMargins_->Bottom()};
}

// --- folding -----------------------------------------------------------------------------------------------

void TGxHeaderPanel::SetExpanded(bool value)
{
    if (!value && Width() < 33)
        SetWidth(33);
    if (value == expanded_)
        return;
    // SetWidth brings WM_SIZE while expanded_ still has its old value. Without this flag Resized
    // would take the collapse width for a new size and overwrite fullWidth_ with it.
    expanding_ = true;
    if (value) {
        SetWidth(fullWidth_);
    } else {
        // Must be read before the width shrinks: a panel of 245 folds to 33 and opens to 245
        // again.
        fullWidth_ = Width();
        SetWidth(collapseWidth_);
    }
    expanded_ = value;
    lastWidth_ = Width();
    // The handler sees the new state, and as expanding_ is still set, a width it gives the panel
    // neither folds nor opens it.
    if (OnChange)
        OnChange(this);
    if (expanded_)
        Realign();
    expanding_ = false;
}

// The comparison ends the recursion, as a new client height comes back here through WM_SIZE and
// Resized.
void TGxHeaderPanel::ApplyHeightRule()
{
    if (displayStyle_ == PanelDisplay::dsHeaderOnly && ClientHeight() != headerSize_)
        SetClientHeight(headerSize_);
}

// Only a new width folds or opens the panel: a narrow one folds, the collapse width of a folded one keeps
// it folded, any other becomes the full width. A change of height alone leaves the widths as they are.
void TGxHeaderPanel::Resized()
{
    ApplyHeightRule();
    if (ComponentState().Contains(csReading) || expanding_ || Width() == lastWidth_)
        return;
    lastWidth_ = Width();
    if (Width() < NarrowestExpanded) {
        SetExpanded(false);
        return;
    }
    // Matters for collapse widths of 34 and more, since narrower ones were dealt with above.
    if (!expanded_ && Width() == collapseWidth_)
        return;
    // Stored first because SetExpanded(true) sets the width to fullWidth_: a folded panel dragged
    // from 33 to 180 opens at 180. For an expanded panel only fullWidth_ changes.
    fullWidth_ = Width();
    SetExpanded(true);
}

// --- mouse -------------------------------------------------------------------------------------------------

void TGxHeaderPanel::SetButtonState(THeaderButtonState value)
{
    if (value == buttonState_)
        return;
    buttonState_ = value;
    if (HandleAllocated()) {
        const TRect button = GetButtonRect();
        InvalidateRect(Handle(), &button, false);
    }
}

void TGxHeaderPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxCollectionControl::MouseDown(button, shift, x, y);
    if (PtInRect(HeaderRect(), {x, y}))
        headerMouseDown_ = true;
    if (PtInRect(GetButtonRect(), {x, y}))
        SetButtonState(buttonState_ + hbPressed);
}

void TGxHeaderPanel::MouseMove(TShiftState shift, int x, int y)
{
    TGxCollectionControl::MouseMove(shift, x, y);
    // Only the hover flag changes, so a pressed look survives moves, and moves that change nothing
    // repaint nothing.
    SetButtonState(PtInRect(GetButtonRect(), {x, y}) ? buttonState_ + hbHover : buttonState_ - hbHover);
}

// A click raises the header event first, then the glyph event, and only then folds or opens the
// panel. A header click needs its press in the header too.
void TGxHeaderPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxCollectionControl::MouseUp(button, shift, x, y);
    const TPoint p{x, y};
    if (PtInRect(HeaderRect(), p) && headerMouseDown_) {
        DoHeaderClick();
        if (PtInRect(GlyphRect(), p))
            DoGlyphClick();
    }
    if (options_.Contains(hoCollapseButton) && PtInRect(GetButtonRect(), p)) {
        // Stays true when no handler is set. Only this path asks; SetExpanded called from code or
        // by Resized does not.
        bool accept = true;
        if (expanded_)
            DoCollapse(accept);
        else
            DoExpand(accept);
        if (accept)
            SetExpanded(!expanded_);
        if (CanFocus())
            SetFocus();
    } else if (options_.Contains(hoClickOnBodyExpand) && PtInRect(BodyRect(), p)) {
        SetExpanded(true);
    }
    // Clears hover along with pressed; the next move over the button brings hover back.
    SetButtonState({});
    headerMouseDown_ = false;
}

void TGxHeaderPanel::DoCollapse(bool& accept)
{
    if (OnCollapse)
        OnCollapse(this, accept);
}

void TGxHeaderPanel::DoExpand(bool& accept)
{
    if (OnExpand)
        OnExpand(this, accept);
}

void TGxHeaderPanel::DoGlyphClick()
{
    if (OnGlyphClick)
        OnGlyphClick(this);
}

void TGxHeaderPanel::DoHeaderClick()
{
    if (OnHeaderClick)
        OnHeaderClick(this);
}

// --- messages ----------------------------------------------------------------------------------------------

void TGxHeaderPanel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // Tells Windows that the background is dealt with, which avoids flicker before Paint.
        message.Result = 1;
        return;
    case WM_NCPAINT:
        DrawBorder();
        return;
    case WM_SIZE:
        // The base takes in the new size before Resized reads it and perhaps changes it again.
        TGxCollectionControl::Dispatch(message);
        Resized();
        return;
    case CM_TEXTCHANGED:
        TGxCollectionControl::Dispatch(message);
        if (HandleAllocated()) {
            const TRect header = HeaderRect();
            InvalidateRect(Handle(), &header, false);
        }
        return;
    case CM_PARENTFONTCHANGED:
        TGxCollectionControl::Dispatch(message);
        // Font reaches the header only while both links hold: the panel follows its parent and the
        // header font follows the panel.
        if (ParentFont() && parentHeaderFont_)
            FollowFont();
        return;
    case CM_MOUSELEAVE:
        TGxCollectionControl::Dispatch(message);
        if (message.LParam == 0) // the panel's own leaving, not a child's
            SetButtonState(buttonState_ - hbHover);
        return;
    case WM_HEADERPANEL_REPAINT:
        DefaultHandler(message);
        Repaint();
        return;
    default:
        TGxCollectionControl::Dispatch(message);
    }
}
