/*
 * Keeps a caption control's properties, measures its text and image, and paints them. Property
 * setters store a value and ask for a repaint; those that call AdjustBounds also let the control
 * resize itself. Measuring runs from AdjustBounds or CanAutoSize through CalcAutoSize and GetSize
 * to CalcCaptionLayout, and painting runs from Paint through DrawCaption and DrawCaptionText to
 * the same layout function. Both routes share the flags, the adjusted font and the glyph size, so
 * they must stay in step or the control gets a size its drawing does not fit. FUpdating stops a
 * resize from starting another one.
 */
#include "controls/skins/controls/text_object.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/services/link_opener.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/ui_state.h"

#include <algorithm>

// Construction, properties, layout and painting of the skinned caption control; its input and messages are
// in text_object_input.cpp, its hint in text_object_hint.cpp.

TQvTextObject::TQvTextObject(TComponent* owner)
    : TQvCustomControl(owner), FImageChangeLink(std::make_unique<TChangeLink>())
{
    TControlStyle style = ControlStyle();
    style.Include(csClickEvents);
    style.Include(csSetCaption);
    style.Include(csDoubleClicks);
    style.Exclude(csAcceptsControls);
    // Not opaque, because with the colour clNone set below the parent's background shows through
    // the control.
    style.Exclude(csOpaque);
    SetControlStyle(style);
    // The handler captures this, so the link must not outlive the control; the destructor drops it
    // first.
    FImageChangeLink->OnChange = [this](TObject* sender) { ImagesChanged(sender); };
    SetAutoSize(true);
    SetColor(clNone);
    SetParentColor(false);
    SetTabStop(true);
    SetWidth(100);
    // Paired with RemoveSkinNotification in the destructor, so that the manager does not keep a
    // pointer to a control that is gone.
    GetSkinManager().AddSkinNotification(this);
}

TQvTextObject::~TQvTextObject()
{
    FImageChangeLink.reset();
    GetSkinManager().RemoveSkinNotification(this);
}

// --- properties --------------------------------------------------------------------------------------------

namespace {

// Stores value and repaints the control when it changes.
template <typename T> void SetAndInvalidate(TControl& control, T& field, T value)
{
    // An equal value ends here, so setting a property to what it already holds costs no repaint.
    if (field == value)
        return;
    field = value;
    control.Invalidate();
}

// Sets a flag while it lives and clears it on every way out.
class TFlagSetter
{
public:
    // The destructor writes false rather than the earlier value, so two setters on one flag must
    // not be nested: the inner one would clear it too early. AutoSizeAllowed keeps to this by
    // refusing while FUpdating is set.
    explicit TFlagSetter(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagSetter() { flag_ = false; }
    TFlagSetter(const TFlagSetter&) = delete;
    TFlagSetter& operator=(const TFlagSetter&) = delete;

private:
    bool& flag_;
};

// The smallest rectangle holding both; an empty one does not count.
TRect UnionOf(const TRect& a, const TRect& b)
{
    // An empty rectangle must not stretch the union towards its own position, so the other one is
    // returned alone. With both filled, {0, 0, 16, 16} and {20, 2, 60, 15} give {0, 0, 60, 16}.
    if (a.IsEmpty())
        return b.IsEmpty() ? TRect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

void TQvTextObject::SetAlignment(TAlignment value)
{
    SetAndInvalidate(*this, FAlignment, value);
}

void TQvTextObject::SetCaptionGlow(TQvGlowDirection value)
{
    SetAndInvalidate(*this, FCaptionGlow, value);
}

void TQvTextObject::SetCaptionGlowColor(TColor value)
{
    SetAndInvalidate(*this, FCaptionGlowColor, value);
}

void TQvTextObject::SetChecked(bool value)
{
    SetAndInvalidate(*this, FChecked, value);
}

void TQvTextObject::SetDisabledIconCorrection(bool value)
{
    SetAndInvalidate(*this, FDisabledIconCorrection, value);
}

void TQvTextObject::SetDrawPushedCaption(bool value)
{
    SetAndInvalidate(*this, FDrawPushedCaption, value);
}

void TQvTextObject::SetGlyphLayout(TQvGlyphLayout value)
{
    SetAndInvalidate(*this, FGlyphLayout, value);
}

void TQvTextObject::SetShowAccelChar(bool value)
{
    if (FShowAccelChar == value)
        return;
    FShowAccelChar = value;
    // The marks change the measured text: "A&B" takes two characters while "&" is a mark and three
    // once DT_NOPREFIX shows it as text.
    AdjustBounds();
    Invalidate();
}

void TQvTextObject::SetWrapping(TTextWrapping value)
{
    if (FWrapping == value)
        return;
    FWrapping = value;
    AdjustBounds();
    Invalidate();
}

void TQvTextObject::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    if (FImages)
        Invalidate();
    AdjustBounds();
}

void TQvTextObject::SetImages(TCustomImageList* value)
{
    // The old list has to release the link before FImages is overwritten, as the pointer to that
    // list is lost afterwards.
    if (FImages)
        FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages = value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink.get());
        // Asks to be told when the list is destroyed; Notification then clears FImages, which
        // would otherwise be left dangling.
        FImages->FreeNotification(this);
    }
    Invalidate();
    AdjustBounds();
}

void TQvTextObject::ImagesChanged(TObject* sender)
{
    // Reports from a sender other than the current list are ignored.
    if (sender == FImages) {
        Invalidate();
        AdjustBounds();
    }
}

void TQvTextObject::Notification(TComponent* component, TOperation operation)
{
    TQvCustomControl::Notification(component, operation);
    // The list is being destroyed and has let go of the change link itself: it is not asked anything more.
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        Invalidate();
        AdjustBounds();
    }
}

void TQvTextObject::ActionChange(TBasicAction* sender, bool checkDefaults)
{
    TQvCustomControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    // With checkDefaults the action only fills in what still has its default: a control already
    // checked stays checked, and an image index other than -1 is kept. Without it the action's
    // values always win.
    if (!checkDefaults || !Checked())
        SetChecked(action->Checked());
    if (!checkDefaults || ImageIndex() == -1)
        SetImageIndex(action->ImageIndex());
}

// --- layout ------------------------------------------------------------------------------------------------

TAlignment TQvTextObject::RealAlignment() const
{
    // Only left and right are swapped for right-to-left reading; centred text stays centred.
    if (!UseRightToLeftAlignment() || FAlignment == taCenter)
        return FAlignment;
    return FAlignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

// Builds the DrawText flags for both GetSize and Paint, so that measuring and drawing agree. For
// example, twEndEllipsis with centred alignment and accelerators shown starts as DT_EXPANDTABS |
// DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER, before the reading order is applied.
unsigned TQvTextObject::GetTextFlags()
{
    unsigned flags = DT_EXPANDTABS;
    switch (FWrapping) {
    case twNone:
        flags |= DT_SINGLELINE;
        break;
    case twEndEllipsis:
        flags |= DT_SINGLELINE | DT_END_ELLIPSIS;
        break;
    case twPathEllipsis:
        flags |= DT_SINGLELINE | DT_PATH_ELLIPSIS;
        break;
    case twWrap:
        flags |= DT_WORDBREAK;
        break;
    }
    const TAlignment alignment = RealAlignment();
    if (alignment == taRightJustify)
        flags |= DT_RIGHT;
    else if (alignment == taCenter)
        flags |= DT_CENTER;
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    // DT_HIDEPREFIX drops only the underline, and "&" is still read as a mark, unlike with
    // DT_NOPREFIX. The state is asked only when the window exists.
    if (HandleAllocated() && (Perform(WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL))
        flags |= DT_HIDEPREFIX;
    return DrawTextBiDiModeFlags(flags);
}

// Callers pass local copies of FImages and FImageIndex, so a handler's choice holds for that call
// and leaves the properties alone. The event fires for measuring as well as for drawing, so a
// handler should give the same answer to both.
void TQvTextObject::DoGetImageIndex(TCustomImageList*& imageList, int& imageIndex)
{
    if (OnGetImageIndex)
        OnGetImageIndex(this, imageList, imageIndex);
}

bool TQvTextObject::HasImage()
{
    TCustomImageList* list = FImages;
    int index = FImageIndex;
    DoGetImageIndex(list, index);
    return list && index >= 0 && index < list->Count();
}

TPoint TQvTextObject::GetGlyphSize()
{
    TCustomImageList* list = FImages;
    int index = FImageIndex;
    DoGetImageIndex(list, index);
    // The index is checked after the handler has run, since the handler may have changed both the
    // list and the index.
    if (list && index >= 0 && index < list->Count())
        return {list->Width(), list->Height()};
    return {0, 0};
}

void TQvTextObject::GetSize(TRect& totalR, TRect& textR, TRect& glyphR)
{
    const TRect margins = GetTextMargins();
    const TRect client = ClientRect();
    const TRect r{client.Left + margins.Left, client.Top + margins.Top, client.Right - margins.Right,
                  client.Bottom - margins.Bottom};
    TCanvas& canvas = *Canvas();
    canvas.SetFont(Font());
    // Adjusted before measuring, as Paint does before drawing, because the hot link font may take
    // a different room.
    AdjustFont(*canvas.Font());
    const TPoint glyph = GetGlyphSize();
    TRect rightGlyphR;
    CalcCaptionLayout(canvas, r, Caption(), RealAlignment(), GetTextFlags(), {glyph.X, glyph.Y}, {0, 0},
                      FGlyphLayout, FDrawPushedCaption && Pushed(), textR, glyphR, rightGlyphR, false);
    totalR = UnionOf(textR, glyphR);
    if (AutoSize()) {
        // Only the right and bottom edges move, so the union keeps its origin and grows by both
        // margins: 40 pixels wide with margins of 3 and 3 becomes 46.
        totalR.Right += Margins()->Left() + Margins()->Right();
        totalR.Bottom += Margins()->Top() + Margins()->Bottom();
    }
}

void TQvTextObject::CalcAutoSize(int& newWidth, int& newHeight)
{
    TRect totalR, textR, glyphR;
    GetSize(totalR, textR, glyphR);
    newHeight = totalR.Height();
    // Only unwrapped text decides the width. The other modes need a given width to break or
    // shorten the text in, so newWidth keeps the value the caller passed and just the height
    // follows the caption.
    if (FWrapping == twNone)
        newWidth = totalR.Width();
}

bool TQvTextObject::AutoSizeAllowed() const
{
    const TComponentState state = ComponentState();
    return HandleAllocated() && !FUpdating && !state.Contains(csLoading) && !state.Contains(csReading) &&
           AutoSize();
}

// Does nothing while the control loads, has no window or is already being resized. SetBounds runs
// with FUpdating still set, so a CanAutoSize call it causes answers false instead of measuring
// again.
void TQvTextObject::AdjustBounds()
{
    if (!AutoSizeAllowed())
        return;
    const TFlagSetter updating(FUpdating);
    // The current width goes in because CalcAutoSize leaves it alone unless wrapping is twNone.
    int width = Width();
    int height = 0;
    CalcAutoSize(width, height);
    SetBounds(Left(), Top(), width, height);
}

bool TQvTextObject::CanAutoSize(int& newWidth, int& newHeight)
{
    if (!AutoSizeAllowed())
        return false;
    newHeight = 0;
    const TFlagSetter updating(FUpdating);
    CalcAutoSize(newWidth, newHeight);
    return true;
}

void TQvTextObject::Loaded()
{
    // The inherited call has to come first: it ends the loading state, and AdjustBounds refuses to
    // work as long as csLoading is set.
    TQvCustomControl::Loaded();
    AdjustBounds();
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvTextObject::AdjustFont(TFont& font)
{
    if (FLinkText.empty() || !FMouseInControl)
        return;
    // Colours hold blue in the high byte, then green and red, so this is pure blue.
    font.SetColor(0x00FF0000);
    TFontStyles style = font.Style();
    style.Include(fsUnderline);
    font.SetStyle(style);
}

bool TQvTextObject::DrawBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage)
{
    bool paintDefault = true;
    if (OnDraw)
        OnDraw(this, canvas, rect, stage, paintDefault);
    return paintDefault;
}

void TQvTextObject::DrawGlyph(TCanvas& canvas, const TRect& rect)
{
    TCustomImageList* list = FImages;
    int index = FImageIndex;
    DoGetImageIndex(list, index);
    if (list && index >= 0 && index < list->Count())
        DrawImageListImage(canvas, rect, list, index, Enabled(), FDisabledIconCorrection);
}

void TQvTextObject::GetFocusRect(TRect& focusR, const TRect&, const TRect& textR, const TRect&)
{
    // Without a caption there is nothing to frame. Otherwise the frame lies one pixel outside the
    // text: {10, 4, 50, 17} gives {9, 3, 51, 18}.
    if (Caption().empty())
        focusR = TRect{};
    else
        focusR = TRect{textR.Left - 1, textR.Top - 1, textR.Right + 1, textR.Bottom + 1};
}

void TQvTextObject::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect r = ClientRect();
    canvas.SetFont(Font());
    AdjustFont(*canvas.Font());
    DrawBackground(canvas, r, pstPrePaint);
    const TRect margins = GetTextMargins();
    TRect textR{r.Left + margins.Left, r.Top + margins.Top, r.Right - margins.Right,
                r.Bottom - margins.Bottom};
    DrawCaption(canvas, textR, GetTextFlags());
    DrawBackground(canvas, r, pstPostPaint);
}

// The default caption: laid out with the image, greyed with a light shadow when disabled in the classic
// look, then the image.
void TQvTextObject::DrawCaptionText(TCanvas& canvas, const std::string& text, unsigned captionFormat,
                                    TRect& textR, TRect& glyphR)
{
    const TPoint glyph = GetGlyphSize();
    // textR comes in as the room available and goes out as the place of the text, so the room is
    // kept apart before the layout writes to textR.
    const TRect room = textR;
    TRect rightGlyphR;
    CalcCaptionLayout(canvas, room, text, RealAlignment(), captionFormat, {glyph.X, glyph.Y}, {0, 0},
                      FGlyphLayout, FDrawPushedCaption && Pushed(), textR, glyphR, rightGlyphR,
                      FCaptionRoatationAngle != tra0);
    if (!Enabled() && GetSkinManager().GetSkinType() == sknNone) {
        // The light copy goes one pixel down and right, and textR is moved back before the grey
        // text is drawn over it. In the other order the highlight would cover the text.
        OffsetRect(textR, 1, 1);
        canvas.Font()->SetColor(clBtnHighlight);
        DrawSkinText(canvas, text, textR, captionFormat, FCaptionGlow, FCaptionGlowColor,
                     FCaptionRoatationAngle);
        OffsetRect(textR, -1, -1);
        canvas.Font()->SetColor(clGrayText);
    }
    // Drawing gets a copy, so textR stays as laid out for DrawCaption, which takes the focus frame
    // and the returned height from it.
    TRect drawn = textR;
    DrawSkinText(canvas, text, drawn, captionFormat, FCaptionGlow, FCaptionGlowColor, FCaptionRoatationAngle);
    DrawGlyph(canvas, glyphR);
}

int TQvTextObject::DrawCaption(TCanvas& canvas, TRect& rect, unsigned captionFormat)
{
    std::string text = Caption();
    // A request to measure only adjusts rect and returns: no event is fired and nothing is
    // painted.
    if (captionFormat & DT_CALCRECT)
        return DrawSkinText(canvas, text, rect, captionFormat, gldNone, 0xFFFF, tra0);
    canvas.Brush()->SetStyle(bsClear);
    const TQvSkinStatesType state =
        TQvSkinOptions::GetState(Enabled(), Pushed(), MouseInControl(), Checked());
    uint32_t format = captionFormat;
    bool paintDefault = true;
    // The handler gets text, rect and format by reference, so it can change what the default
    // drawing below uses, or clear paintDefault and draw the caption itself.
    if (OnDrawCaption)
        OnDrawCaption(this, canvas, ClientRect(), state, text, rect, format, false, pstPrePaint,
                      paintDefault);
    TRect textR = rect;
    TRect glyphR;
    if (paintDefault)
        DrawCaptionText(canvas, text, format, textR, glyphR);
    // Set again, so a handler that replaced the caption still gets the focus frame unless it also
    // refuses the second stage. If the default caption was skipped, textR is still the whole of
    // rect and the frame goes around that.
    paintDefault = true;
    if (OnDrawCaption)
        OnDrawCaption(this, canvas, ClientRect(), state, text, rect, format, false, pstPostPaint,
                      paintDefault);
    if (paintDefault && ShowsFocus()) {
        TRect focusR;
        GetFocusRect(focusR, ClientRect(), textR, glyphR);
        DrawFocusRectBW(canvas, focusR);
    }
    return textR.Height();
}

// --- clicks ------------------------------------------------------------------------------------------------

void TQvTextObject::Click()
{
    if (ComponentState().Contains(csLoading))
        return;
    Invalidate();
    // The inherited click runs before the link opens, so a LinkText changed during it is the one
    // that counts.
    TQvCustomControl::Click();
    ExecuteLink();
}

void TQvTextObject::ExecuteLink()
{
    // Only web and mail addresses open; a file name or a program in LinkText never runs.
    if (!FLinkText.empty() && IsWebOrMailAddress(FLinkText))
        OpenLink(FLinkText, TLinkSource::ShownText);
}
