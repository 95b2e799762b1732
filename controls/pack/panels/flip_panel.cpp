/*
 * A panel that folds down to its header and opens again. Mouse, keyboard and the caption's
 * accelerator all lead to Flip, while SetExpanded does the folding: it changes the panel's height
 * and that of the flip panels around it, reports the change and may collapse the siblings.
 * FFullHeight remembers the open height while the panel is folded. FExpanding marks a fold in
 * progress, and FMouseInHeader is compared with FHotPainted to decide when the header needs
 * repainting.
 */
#include "controls/pack/panels/flip_panel.h"

#include "controls/grid/paint/ux_themes.h"
#include "controls/grid/paint/window_canvas.h"
#include "controls/pack/base/common_types.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

using FlipPanel::THeaderStyle;
using enum FlipPanel::THeaderStyle;
using enum FlipPanel::TFlipKind;

namespace {

std::unique_ptr<TBitmap> ResourceGlyph(const char* name)
{
    auto glyph = std::make_unique<TBitmap>();
    glyph->LoadFromResourceName(name);
    return glyph;
}

} // namespace

TKVGxFlipPanel::TKVGxFlipPanel(TComponent* owner)
    : TGxCollectionControl(owner), FHeaderFont(std::make_unique<TFont>()),
      FRightCaptionFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()),
      FExpandGlyph(ResourceGlyph("KVFLIPPLUS")), FCollapseGlyph(ResourceGlyph("KVCOLLAPSE")),
      FInnerMargins(std::make_unique<TGxMargins>())
{
    controlStyle_.Include(csAcceptsControls);
    controlStyle_.Include(csCaptureMouse);
    controlStyle_.Include(csClickEvents);
    controlStyle_.Include(csDoubleClicks);
    FHeaderFont->OnChange = [this](TObject*) { HeaderFontChanged(); };
    FRightCaptionFont->OnChange = [this](TObject*) { HeaderFontChanged(); };
    // The handlers are already connected, but the copy runs under FHeaderFontUpdating and so
    // doesn't count as a font of the header's own.
    CopyFontToHeaderFont();
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
    FExpandGlyph->OnChange = [this](TObject*) { Invalidate(); };
    FCollapseGlyph->OnChange = [this](TObject*) { Invalidate(); };
    // The margins decide where child controls go, so they are laid out again as well.
    FInnerMargins->OnChange = [this](TObject*) {
        Invalidate();
        Realign();
    };
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 200, 200);
    RegisterSchemeControl(this);
}

TKVGxFlipPanel::~TKVGxFlipPanel()
{
    // Undoes the registration made at the end of the constructor.
    UnregisterSchemeControl(this);
}

// --- folding -----------------------------------------------------------------------------------------------

void TKVGxFlipPanel::SetExpanded(bool value)
{
    if (value == FExpanded || !FAllowFlip)
        return;
    // Holds back the full repaint on WM_WINDOWPOSCHANGED while the height changes below.
    FExpanding = true;
    // The header and the margin under it stay visible: a header of 24 with a top margin of 2 folds
    // to 26.
    const int collapsedHeight = FHeaderHeight + FInnerMargins->Top();
    if (value) {
        // The panels around grow first, so that there is room for this one.
        UpdateParentHeight(FFullHeight - Height());
        SetHeight(FFullHeight);
    } else {
        // Never less than the folded height, so a panel squeezed smaller than its header still
        // opens to show it. While loading, the height is only remembered and the layout left
        // alone.
        FFullHeight = std::max(Height(), collapsedHeight);
        if (!IsLoading(*this)) {
            SetHeight(collapsedHeight);
            // Needs the height after folding: from 200 to 26 the panels around shrink by 174.
            // Opening takes its difference before SetHeight for the same reason, as afterwards it
            // would be 0.
            UpdateParentHeight(Height() - FFullHeight);
        }
    }
    // Set before the notifications, so that their receivers already see the new state.
    FExpanded = value;
    NotifyAccessibleChange(EVENT_OBJECT_STATECHANGE);
    DoChange();
    if (HandleAllocated()) {
        const TRect button = ButtonRect();
        InvalidateRect(Handle(), &button, false);
    }
    if (value) {
        CollapseSiblings();
        Realign();
    }
    FExpanding = false;
}

// Walks outwards and stops at the first parent that isn't a flip panel, so another container in
// between keeps the panels beyond it from resizing.
void TKVGxFlipPanel::UpdateParentHeight(int delta)
{
    for (auto* parent = dynamic_cast<TKVGxFlipPanel*>(Parent()); parent;
         parent = dynamic_cast<TKVGxFlipPanel*>(parent->Parent()))
        parent->SetHeight(parent->Height() + delta);
}

// Runs only after an expansion, so the collapses it causes don't set off further ones. A sibling
// that doesn't allow flipping stays open.
void TKVGxFlipPanel::CollapseSiblings()
{
    if (!FAutoCollapse || !Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<TKVGxFlipPanel*>(Parent()->Controls(i)); sibling && sibling != this)
            sibling->SetExpanded(false);
}

void TKVGxFlipPanel::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TKVGxFlipPanel::ChangeScale(int multiplier, int divider)
{
    if (divider == 0)
        return;
    // Whole-number arithmetic that drops the fraction: a header of 25 scaled by 3/2 becomes 37.
    auto scale = [=](int value) { return value * multiplier / divider; };
    // Scaled along with the current height, so a folded panel opens at the new scale.
    FFullHeight = scale(FFullHeight);
    FHeaderHeight = scale(FHeaderHeight);
    SetHeight(scale(Height()));
    FInnerMargins->SetTop(scale(FInnerMargins->Top()));
}

// --- properties --------------------------------------------------------------------------------------------

void TKVGxFlipPanel::SetCaptionCollapsed(const std::string& value)
{
    if (value == FCaptionCollapsed)
        return;
    FCaptionCollapsed = value;
    if (!FExpanded)
        Invalidate();
}

void TKVGxFlipPanel::SetHeaderHeight(int value)
{
    if (value == FHeaderHeight)
        return;
    FHeaderHeight = value;
    // AdjustClientRect starts the child area below the header, so the children must move with it.
    Realign();
    Invalidate();
}

void TKVGxFlipPanel::SetHeaderFont(const TFont* value)
{
    // Assigning goes through HeaderFontChanged, which ends the following of the panel's font. Null
    // keeps the font and only repaints.
    if (value)
        FHeaderFont->Assign(value);
    Invalidate();
}

void TKVGxFlipPanel::SetRightCaptionFont(const TFont* value)
{
    if (value)
        FRightCaptionFont->Assign(value);
    RepaintHeader();
}

// A change made from outside gives the header its own font; one made by CopyFontToHeaderFont is
// ignored through the flag, or following the panel's font would switch itself off at the first
// copy.
void TKVGxFlipPanel::HeaderFontChanged()
{
    if (FHeaderFontUpdating)
        return;
    FParentHeaderFont = false;
    Invalidate();
}

void TKVGxFlipPanel::CopyFontToHeaderFont()
{
    FHeaderFontUpdating = true;
    FHeaderFont->Assign(Font());
    FHeaderFontUpdating = false;
}

void TKVGxFlipPanel::SetParentHeaderFont(bool value)
{
    if (value == FParentHeaderFont)
        return;
    FParentHeaderFont = value;
    if (value)
        CopyFontToHeaderFont();
    Invalidate();
}

void TKVGxFlipPanel::SetExpandGlyph(const TBitmap* value)
{
    FExpandGlyph->Assign(value);
    RepaintHeader();
}

void TKVGxFlipPanel::SetCollapseGlyph(const TBitmap* value)
{
    // The repaint comes from the glyph's OnChange handler set in the constructor.
    FCollapseGlyph->Assign(value);
}

void TKVGxFlipPanel::SetGlyph(const TBitmap* value)
{
    FGlyph->Assign(value);
    Invalidate();
}

void TKVGxFlipPanel::SetTransparentGlyph(bool value)
{
    FTransparentGlyph = value;
    FGlyph->SetTransparent(value);
    if (value)
        FGlyph->SetTransparentMode(tmAuto);
    Invalidate();
}

void TKVGxFlipPanel::SetBorderColor(TColor value)
{
    if (value == FBorderColor)
        return;
    FBorderColor = value;
    // The border lies in the window's frame, which Invalidate doesn't reach; RDW_FRAME together
    // with RDW_INVALIDATE makes Windows send WM_NCPAINT.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TKVGxFlipPanel::SetInnerMargins(const TGxMargins* value)
{
    // The margins' OnChange handler repaints and realigns.
    if (value)
        FInnerMargins->Assign(value);
}

// --- geometry ----------------------------------------------------------------------------------------------

bool TKVGxFlipPanel::Themed() const
{
    return UxThemesActive();
}

// From the left the button starts at FIndent; otherwise it ends 4 pixels before the right edge: a
// client width of 200 and a 9 pixel glyph give 187.
int TKVGxFlipPanel::ButtonX() const
{
    return FDrawDirection == diLeftToRight ? FIndent : ClientWidth() - FExpandGlyph->Width() - 4;
}

// Serves both hit testing and repainting. Without themes it is a 9 by 9 box, from 7 to 16 in a
// header of 24; with themes it has the size of the expand glyph, and a 9 pixel glyph lands on the
// same rows.
TRect TKVGxFlipPanel::ButtonRect() const
{
    const int x = ButtonX();
    if (!Themed())
        return {x, FHeaderHeight / 2 - 5, x + 9, FHeaderHeight / 2 + 4};
    return Bounds(x, FHeaderHeight / 2 - FExpandGlyph->Height() / 2 - 1, FExpandGlyph->Width(),
                  FExpandGlyph->Height());
}

void TKVGxFlipPanel::AdjustClientRect(TRect& rect) const
{
    TGxCollectionControl::AdjustClientRect(rect);
    rect.Left += FInnerMargins->Left();
    // The same sum as the folded height in SetExpanded, so a folded panel has no room left for its
    // children.
    rect.Top += FHeaderHeight + FInnerMargins->Top();
    rect.Right -= FInnerMargins->Right();
    rect.Bottom -= FInnerMargins->Bottom();
}

// Asks for the cursor's present position, so it also serves the mouse enter message, where no
// coordinates are at hand.
bool TKVGxFlipPanel::IsMouseInHeader() const
{
    TPoint pos;
    GetCursorPos(pos);
    return PtInRect(HeaderRect(), ScreenToClient(pos));
}

void TKVGxFlipPanel::RefreshBody()
{
    if (!HandleAllocated())
        return;
    const TRect body = BodyRect();
    InvalidateRect(Handle(), &body, false);
}

void TKVGxFlipPanel::RepaintHeader()
{
    if (!HandleAllocated())
        return;
    const TRect header = HeaderRect();
    InvalidateRect(Handle(), &header, false);
}

// --- input -------------------------------------------------------------------------------------------------

void TKVGxFlipPanel::MouseMove(TShiftState shift, int x, int y)
{
    TGxCollectionControl::MouseMove(shift, x, y);
    FMouseInHeader = IsMouseInHeader();
    // Without hot tracking the header is never painted hot, so every move in it repaints the triangle.
    if (FMouseInHeader != FHotPainted)
        RepaintHeader();
}

void TKVGxFlipPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxCollectionControl::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    const TPoint p{x, y};
    // With fkHeaderAndButton the whole header reacts, even when the buttons are hidden; with
    // fkButton only a shown button does.
    if ((FFlipKind == fkButton && FShowButtons && PtInRect(ButtonRect(), p)) ||
        (FFlipKind == fkHeaderAndButton && PtInRect(HeaderRect(), p)))
        Flip();
}

void TKVGxFlipPanel::KeyDown(uint16_t& key, TShiftState shift)
{
    TGxCollectionControl::KeyDown(key, shift);
    // Only without Shift, Ctrl or Alt. The base goes first and gets the key by reference, so a key
    // it clears doesn't flip the panel.
    if ((key == VK_SPACE || key == VK_RETURN) && shift.Empty())
        Flip();
}

void TKVGxFlipPanel::DialogChar(TMessage& message)
{
    // A caption of "&Files" flips on its accelerator F; the result 1 tells the sender that the
    // character has been used.
    if (IsAccel(TCharView(message).Char(), Caption())) {
        Flip();
        message.Result = 1;
        return;
    }
    // Calls the base's Dispatch by name, because this class's own would come straight back here.
    TGxCollectionControl::Dispatch(message);
}

void TKVGxFlipPanel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        DialogChar(message);
        return;
    case CM_FONTCHANGED:
        // The base goes first so that the font copied to the header is the updated one.
        TGxCollectionControl::Dispatch(message);
        if (FParentHeaderFont)
            CopyFontToHeaderFont();
        return;
    case CM_MOUSEENTER:
        TGxCollectionControl::Dispatch(message);
        FMouseInControl = true;
        FMouseInHeader = IsMouseInHeader();
        return;
    case CM_MOUSELEAVE:
        TGxCollectionControl::Dispatch(message);
        FMouseInControl = false;
        FMouseInHeader = false;
        // A header that wasn't painted hot looks the same without the pointer and needs no
        // repaint.
        if (FHotPainted)
            RepaintHeader();
        return;
    case CM_TEXTCHANGED:
        TGxCollectionControl::Dispatch(message);
        Invalidate();
        return;
    // Other special keys, such as Tab and the arrows, get 0 and keep their meaning in the dialog;
    // the base isn't asked.
    case CM_WANTSPECIALKEY:
        // Enter on the focused header flips it rather than pressing a default button.
        message.Result = TKeyView(message).Key() == VK_RETURN;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TGxCollectionControl::Dispatch(message);
        RepaintHeader(); // the focus mark
        return;
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker but leaves it to the painting to
        // cover the whole client area.
        message.Result = 1;
        return;
    case WM_NCPAINT:
        // The base paints the frame first, and the border goes over it.
        TGxCollectionControl::Dispatch(message);
        if (HDC frame = message.WParam > 1 ? TPaintView(message).DC : nullptr) {
            PaintBorder(*frame);
        } else if (const TWindowCanvas window(Handle()); window.Canvas()) {
            PaintBorder(*window.Canvas());
        }
        return;
    case WM_SIZE:
        TGxCollectionControl::Dispatch(message);
        // A gradient is spread over the body, so a new size changes all of it and not just the
        // uncovered strip.
        if (!IsLoading(*this) && FBackgroundStyle == FlipPanel::bsVertGradient)
            RefreshBody();
        return;
    case WM_WINDOWPOSCHANGED:
        TGxCollectionControl::Dispatch(message);
        // This message follows moves as well as size changes, so panels with these header styles
        // repaint after either, except during their own folding.
        if ((FHeaderStyle == hsTransparent || FHeaderStyle == hsVista) && !FExpanding)
            Invalidate();
        return;
    default:
        TGxCollectionControl::Dispatch(message);
    }
}
