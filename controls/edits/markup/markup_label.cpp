/*
 * Measures, paints and hit-tests a label whose text is markup, with DrawMarkup as the gate to the
 * renderer for all three. A change of markup, font or frame goes to SizeToText, which lays the
 * text out on a spare canvas and sets the bounds, and then to a repaint. Each layout leaves its
 * size in layoutSize_, so that field must be read before the next layout runs. Mouse and hint
 * handling keep no map of links: AnchorAt lays the markup out again for the point asked about and
 * records the link number in hoverLink_, which the next paint uses for decoration.
 */
#include "controls/edits/markup/markup_label.h"

#include "controls/edits/base/banded_gradient.h"
#include "controls/edits/base/component_version.h"
#include "controls/edits/base/property_store.h"
#include "controls/edits/markup/markup_text.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/services/link_opener.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// The value the renderer gives LinkRect when no link was hit. InvalidateArea reads the same value
// as the whole label, so it can be passed on unchecked.
constexpr TRect NoRect{-1, -1, -1, -1};

// A frame of width pixels drawn inward from rect: topLeft on the top and left sides, bottomRight on the
// others; rect shrinks by the width.
void DrawFrame(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width)
{
    // Stops early when the rectangle is used up: a width of 3 on a 4 x 4 rectangle draws two
    // rings, as each ring takes 2 pixels from both dimensions.
    for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
        canvas.Pen()->SetColor(topLeft);
        canvas.Polyline({{rect.Left, rect.Bottom - 1}, {rect.Left, rect.Top}, {rect.Right - 1, rect.Top}});
        canvas.Pen()->SetColor(bottomRight);
        // GDI leaves out the last point of a polyline, so the bottom side runs on to Left - 1 to
        // colour the pixel at Left.
        canvas.Polyline({{rect.Right - 1, rect.Top},
                         {rect.Right - 1, rect.Bottom - 1},
                         {rect.Left - 1, rect.Bottom - 1}});
        InflateRect(rect, -1, -1);
    }
}

void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width)
{
    // An absent bevel leaves rect as it is, so the next frame starts at the same edge.
    if (cut == bvNone)
        return;
    const bool lowered = cut == bvLowered;
    DrawFrame(canvas, rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
              width);
}

} // namespace

TMarkupLabel::TMarkupLabel(TComponent* owner)
    : TCustomLabel(owner), htmlText_(std::make_unique<TStringList>()),
      imageCache_(std::make_unique<THTMLPictureCache>()), imagesLink_(std::make_unique<TChangeLink>()),
      measureBitmap_(std::make_unique<TBitmap>(1, 1))
{
    SetTransparent(true);
    // The base label's own sizing is off because SizeToText sets the bounds from the markup; the
    // two would compete.
    TCustomLabel::SetAutoSize(false);
    SetCaption("");
    htmlText_->OnChange = [this](TObject* sender) { HTMLTextChanged(sender); };
    imagesLink_->OnChange = [this](TObject*) { Invalidate(); };
    SetWidth(120);
}

TMarkupLabel::~TMarkupLabel()
{
    imageCache_->ClearPictures();
}

std::string TMarkupLabel::Version() const
{
    return VersionText(GetVersionNr());
}

// --- markup ------------------------------------------------------------------------------------------------

void TMarkupLabel::HTMLTextChanged(TObject*)
{
    // The pictures go before MarkupChanged, because that call may lay out the new markup, and the
    // layout is handed this cache.
    imageCache_->ClearPictures();
    MarkupChanged();
}

void TMarkupLabel::SetHTMLText(const TStrings* lines)
{
    // The text is copied before Clear, so a caller may pass the label's own HTMLText. Null gives
    // one empty line. Breaks vanish without a blank: "a\r\nb" becomes "ab", while JoinedMarkup
    // turns two separate lines "a" and "b" into "a b".
    std::string text = lines ? lines->Text() : std::string();
    std::erase(text, '\r');
    std::erase(text, '\n');
    // Holds back the change event until EndUpdate; without it the label would lay itself out once
    // for the cleared list and again for the new line.
    htmlText_->BeginUpdate();
    htmlText_->Clear();
    htmlText_->Add(text);
    htmlText_->EndUpdate();
}

std::string TMarkupLabel::JoinedMarkup() const
{
    std::string joined;
    for (int i = 0; i < htmlText_->Count(); ++i) {
        const std::string line = htmlText_->Get(i);
        // An empty line still adds its blank, so the lines "a", "" and "b" give "a", two blanks
        // and "b".
        if (i > 0 && !(joined.ends_with('>') && line.starts_with('<')))
            joined += ' ';
        joined += line;
    }
    return joined;
}

std::string TMarkupLabel::PlainText() const
{
    return StripMarkup(JoinedMarkup());
}

void TMarkupLabel::MarkupChanged()
{
    SizeToText();
    Invalidate();
}

void TMarkupLabel::Changed(bool resize)
{
    if (resize)
        SizeToText();
    Invalidate();
}

// --- properties
// ----------------------------------------------------------------------------------------------

void TMarkupLabel::SetAutoSizing(bool value)
{
    autoSizing_ = value;
    // During loading the flag is only stored, since other properties may still be unread. Loaded
    // calls this again with the stored value.
    if (ComponentState().Contains(csLoading))
        return;
    const bool vertical = autoSizeType_ == asVertical && vAlignment_ != tvaTop;
    if (value && !vertical) {
        if (Align() == alLeft || Align() == alRight)
            SetWidth(6);
        else if (Align() == alTop || Align() == alBottom)
            SetHeight(6);
    }
    Changed(true);
}

void TMarkupLabel::SetAutoSizeType(TAutoSizeType value)
{
    autoSizeType_ = value;
    // Passing the unchanged flag back in applies the new type by the same route, including the
    // loading check.
    SetAutoSizing(autoSizing_);
}

void TMarkupLabel::SetBevelInner(TBevelCut value)
{
    // Bevels and borders take room in TextArea, so their setters ask for a new size; the colour
    // setters only repaint.
    bevelInner_ = value;
    Changed(true);
}

void TMarkupLabel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    Changed(true);
}

void TMarkupLabel::SetBevelWidth(int value)
{
    bevelWidth_ = value;
    Changed(true);
}

void TMarkupLabel::SetBorderWidth(int value)
{
    borderWidth_ = value;
    Changed(true);
}

void TMarkupLabel::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    Changed(true);
}

void TMarkupLabel::SetBorderColor(TColor value)
{
    if (StoreChanged(borderColor_, value))
        Changed();
}

void TMarkupLabel::SetColorTo(TColor value)
{
    if (StoreChanged(colorTo_, value))
        Changed();
}

void TMarkupLabel::SetEllipsis(bool value)
{
    if (StoreChanged(ellipsis_, value))
        Changed(true);
}

void TMarkupLabel::SetGradientType(TGradientType value)
{
    if (StoreChanged(gradientType_, value))
        Changed();
}

void TMarkupLabel::SetImages(TCustomImageList* value)
{
    if (value == images_)
        return;
    // The old list must drop the link before images_ is replaced, or its changes would go on
    // repainting this label. The label does not own the list: FreeNotification makes Notification
    // run when the list is destroyed, which clears the pointer.
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
    images_ = value;
    if (images_) {
        images_->RegisterChanges(imagesLink_.get());
        images_->FreeNotification(this);
    }
    Changed(true);
}

void TMarkupLabel::SetLineWidth(int value)
{
    if (StoreChanged(lineWidth_, value))
        Changed();
}

void TMarkupLabel::SetLineSpacing(int value)
{
    if (StoreChanged(lineSpacing_, value))
        Changed(true);
}

void TMarkupLabel::SetPictureContainer(TPictureContainer* value)
{
    pictureContainer_ = value;
    if (value)
        value->FreeNotification(this);
}

void TMarkupLabel::SetShadowColor(TColor value)
{
    if (StoreChanged(shadowColor_, value))
        Changed();
}

void TMarkupLabel::SetShadowOffset(int value)
{
    if (StoreChanged(shadowOffset_, value))
        Changed();
}

void TMarkupLabel::SetURLColor(TColor value)
{
    if (StoreChanged(urlColor_, value))
        Changed();
}

void TMarkupLabel::SetVAlignment(TVAlignment value)
{
    if (StoreChanged(vAlignment_, value))
        Changed();
}

void TMarkupLabel::Loaded()
{
    // The base call comes first because it ends the loading state; before that SetAutoSizing would
    // return without sizing.
    TCustomLabel::Loaded();
    SetCaption("");
    SetAutoSizing(autoSizing_);
}

void TMarkupLabel::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        // The link outlives the list here, so its sender is cleared too and does not point at a
        // destroyed object.
        imagesLink_->SetSender(nullptr);
    }
    if (operation == opRemove && component == pictureContainer_)
        pictureContainer_ = nullptr;
    TCustomLabel::Notification(component, operation);
}

// --- layout ------------------------------------------------------------------------------------------------

TCanvas& TMarkupLabel::MeasureCanvas()
{
    // A layout needs a canvas for its font metrics even when no paint is under way. Font and brush
    // are set on each call, so the result follows the label's present font.
    TCanvas& canvas = *measureBitmap_->Canvas();
    canvas.SetFont(Font());
    canvas.Brush()->SetColor(Color());
    return canvas;
}

TMarkupRenderResult TMarkupLabel::DrawMarkup(TCanvas& canvas, const std::string& markup, const TRect& rect,
                                             TPoint mouse, bool hitTest)
{
    TMarkupRenderInput input;
    input.Text = markup;
    input.Area = rect;
    input.Images = images_;
    input.Mouse = mouse;
    input.HoverLink = hoverLink_;
    input.ShadowOffset = shadowOffset_;
    input.HitTestOnly = hitTest;
    input.HoverStyle = hover_;
    input.WordWrap = !ellipsis_;
    input.URLColor = urlColor_;
    input.HoverColor = hoverColor_;
    input.HoverFontColor = hoverFontColor_;
    input.ShadowColor = shadowColor_;
    input.Cache = imageCache_.get();
    input.Container = pictureContainer_;
    input.LineSpacing = lineSpacing_;
    input.BiDiMode = BiDiMode();
    const TMarkupRenderResult result = RenderMarkup(canvas, input);
    // The size is kept as a side effect for SizeToText, HTMLSize and the alignment code. The field
    // is private, so an override has to call this version to keep it current.
    layoutSize_ = {result.Width, result.Height};
    return result;
}

TSize TMarkupLabel::HTMLSize()
{
    DrawMarkup(MeasureCanvas(), JoinedMarkup(), {0, 0, 4096, 4096}, {-1, -1}, true);
    return layoutSize_;
}

TRect TMarkupLabel::TextArea() const
{
    TRect rect = ClientRect();
    const bool bevel = bevelOuter_ != bvNone || bevelInner_ != bvNone;
    // The inset of each side. With both bevels, bevel width 2, border width 3 and a single border
    // it is 2 + 3 + 2 + 2 + 2 = 11, so a 200 x 100 client leaves 178 x 78. The extra bevel width,
    // added once if there is a bevel at all, is a gap between frame and text.
    const int frames = (bevelOuter_ != bvNone ? bevelWidth_ : 0) + borderWidth_ +
                       (bevelInner_ != bvNone ? bevelWidth_ : 0) + (bevel ? bevelWidth_ : 0) +
                       (borderStyle_ == bsSingle ? (borderWidth_ + 1) / 2 : 0);
    InflateRect(rect, -frames, -frames);
    return rect;
}

bool TMarkupLabel::SizesVertically() const
{
    // Docking to the top or bottom leaves only the height free, and to the left or right only the
    // width. With other alignments the parent's layout decides both, so neither test passes.
    return autoSizing_ && (autoSizeType_ == asVertical || autoSizeType_ == asBoth) &&
           (Align() == alNone || Align() == alTop || Align() == alBottom);
}

bool TMarkupLabel::SizesHorizontally() const
{
    return autoSizing_ && (autoSizeType_ == asHorizontal || autoSizeType_ == asBoth) &&
           (Align() == alNone || Align() == alLeft || Align() == alRight);
}

// The size is set before painting, so that a paint never changes it and paints only once.
void TMarkupLabel::SizeToText()
{
    const TComponentState state = ComponentState();
    if (sizing_ || !autoSizing_ || state.Contains(csLoading) || state.Contains(csDestroying))
        return;
    TRect area = TextArea();
    // A direction that follows the text gets practically endless room, so the area does not limit
    // the measurement there; the other direction keeps its real limit, at which lines wrap.
    if (SizesHorizontally())
        area.Right += 65535;
    if (SizesVertically())
        area.Bottom += 65535;
    DrawMarkup(MeasureCanvas(), JoinedMarkup(), area, {-1, -1}, true);
    const int border = borderStyle_ == bsSingle ? 2 * borderWidth_ : 0;
    // A layout of 80 x 16 with a single border of 1, sized both ways, gives 80 + 2 + 6 = 88 by 16
    // + 2 + 6 = 24.
    const int width = SizesHorizontally() ? layoutSize_.cx + border + 6 : Width();
    const int height = SizesVertically() ? layoutSize_.cy + border + 6 : Height();
    if (width == Width() && height == Height())
        return;
    // SetBounds can come back here through Resize; the flag ends that inner call at the top.
    sizing_ = true;
    SetBounds(Left(), Top(), width, height);
    sizing_ = false;
    if (OnNewSize)
        OnNewSize(this, Width(), Height());
}

void TMarkupLabel::Resize()
{
    TCustomLabel::Resize();
    SizeToText();
}

int TMarkupLabel::AlignedTop(const TRect& area, int textHeight) const
{
    // When the height follows the text there is no spare room to share out, so the text starts at
    // the top. Otherwise, with Top 4, height 100 and text 20 high, the centre gives 44 and the
    // bottom 84. Text taller than the area starts above it when centred.
    const TVAlignment alignment = SizesVertically() ? tvaTop : vAlignment_;
    if (alignment == tvaCenter)
        return area.Top + (area.Height() - textHeight) / 2;
    if (alignment == tvaBottom)
        return area.Bottom - textHeight;
    return area.Top;
}

// --- painting ----------------------------------------------------------------------------------------------

void TMarkupLabel::PaintBackground(TCanvas& canvas, const TRect& client)
{
    // One band for four pixels of width, 30 for a label 120 wide; the count comes from the width
    // for a vertical gradient as well.
    const int bands = client.Width() / 4;
    if (!Transparent()) {
        if (colorTo_ != clNone && (gradientType_ == gtFullHorizontal || gradientType_ == gtFullVertical)) {
            MarkupGradientFill(canvas, Color(), colorTo_, clNone, bands, client,
                               gradientType_ == gtFullHorizontal);
        } else {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(Color());
            canvas.Pen()->SetColor(Color());
            canvas.Rectangle(client);
        }
    }
    // Without an end colour a gradient line fades to white, whereas a full background falls back
    // to the solid colour above. The line is drawn on transparent labels too.
    const TColor to = colorTo_ == clNone ? clWhite : colorTo_;
    TRect line = client;
    switch (gradientType_) {
    case gtBottomLine:
        line.Top = client.Bottom - lineWidth_;
        break;
    case gtCenterLine:
        line.Top = client.Top + (client.Height() - lineWidth_) / 2;
        line.Bottom = line.Top + lineWidth_;
        break;
    case gtTopLine:
        line.Bottom = client.Top + lineWidth_;
        break;
    default:
        return;
    }
    DrawBandedGradient(canvas, line, Color(), to, bands, true);
}

void TMarkupLabel::PaintFrames(TCanvas& canvas, const TRect& client)
{
    TRect rect = client;
    DrawBevel(canvas, rect, bevelOuter_, bevelWidth_);
    DrawFrame(canvas, rect, Color(), Color(), borderWidth_);
    DrawBevel(canvas, rect, bevelInner_, bevelWidth_);
    if (borderStyle_ != bsSingle || borderWidth_ == 0 || borderColor_ == clNone)
        return;
    // The rectangle has already shrunk past the border, so the line is drawn outside it. With
    // width 3, a is 2 and b is 1: the pen, centred on its path, covers Left - 3 to Left - 1 and
    // Right to Right + 2.
    const int a = (borderWidth_ + 1) / 2;
    const int b = borderWidth_ / 2;
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(borderColor_);
    canvas.Pen()->SetWidth(borderWidth_);
    canvas.Polyline({{rect.Left - a, rect.Top - a},
                     {rect.Right + b, rect.Top - a},
                     {rect.Right + b, rect.Bottom + b},
                     {rect.Left - a, rect.Bottom + b},
                     {rect.Left - a, rect.Top - a}});
    // DrawFrame sets only the pen's colour and counts on a pen one pixel wide.
    canvas.Pen()->SetWidth(1);
}

void TMarkupLabel::Paint()
{
    const TRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    SetCaption("");
    // An opaque label is composed in a bitmap and copied in one go, which avoids flicker. A
    // transparent one draws straight on its canvas, because a bitmap would cover what lies behind
    // it.
    std::unique_ptr<TBitmap> buffer;
    if (!Transparent())
        buffer = std::make_unique<TBitmap>(client.Right, client.Bottom);
    TCanvas& canvas = buffer ? *buffer->Canvas() : *Canvas();
    PaintBackground(canvas, client);
    canvas.SetFont(Font());
    PaintFrames(canvas, client);
    const std::string markup = JoinedMarkup();
    TRect area = TextArea();
    canvas.Brush()->SetColor(Color());
    if (SizesVertically() || SizesHorizontally()) {
        // SizeToText adds 6 pixels to a height it sets; centring puts half of them above the text,
        // bottom alignment all of them.
        if (vAlignment_ == tvaCenter)
            area.Top += 3;
        else if (vAlignment_ == tvaBottom)
            area.Top += 6;
    }
    if (!SizesVertically() && vAlignment_ != tvaTop) {
        // The text height is known only after a layout, so this pass draws nothing and the next
        // one draws at the aligned top.
        DrawMarkup(canvas, markup, area, {-1, -1}, true);
        canvas.SetFont(Font());
        canvas.Brush()->SetColor(Color());
        area.Top = AlignedTop(area, layoutSize_.cy);
    }
    TPoint mouse;
    GetCursorPos(mouse);
    DrawMarkup(canvas, markup, area, ScreenToClient(mouse), false);
    if (buffer)
        Canvas()->Draw(0, 0, buffer.get());
}

void TMarkupLabel::InvalidateArea(const TRect& rect)
{
    if (!Parent() || !Parent()->HandleAllocated())
        return;
    TRect area = rect == NoRect ? ClientRect() : rect;
    // The label has no window of its own, so the area is moved into the parent's coordinates: (10,
    // 5, 60, 18) in a label at (50, 30) becomes (60, 35, 110, 48).
    OffsetRect(area, Left(), Top());
    InvalidateRect(Parent()->Handle(), &area, true);
}

// --- mouse and hints
// -----------------------------------------------------------------------------------------

std::string TMarkupLabel::AnchorAt(int x, int y, bool wantTitle, TRect* linkRect)
{
    TRect area = TextArea();
    const std::string markup = JoinedMarkup();
    TCanvas& canvas = MeasureCanvas();
    if (!SizesVertically() && vAlignment_ != tvaTop) {
        DrawMarkup(canvas, markup, area, {-1, -1}, true);
        area.Top = AlignedTop(area, layoutSize_.cy);
        canvas.SetFont(Font());
    }
    const TMarkupRenderResult found = DrawMarkup(canvas, markup, area, {x, y}, true);
    // Becomes -1 when no link is hit. This overwrites the former number, which is why MouseMove
    // keeps its own copy in previousHoverLink_.
    hoverLink_ = found.HoverLink;
    if (linkRect)
        *linkRect = found.LinkRect;
    if (!found.OverLink)
        return {};
    return wantTitle && !found.Title.empty() ? found.Title : found.Anchor;
}

void TMarkupLabel::MouseMove(TShiftState shift, int x, int y)
{
    TCustomLabel::MouseMove(shift, x, y);
    TRect rect;
    const std::string anchor = AnchorAt(x, y, false, &rect);
    if (anchor.empty()) {
        // The hand cursor doubles as the mark that the mouse was over a link, so the exit event
        // fires once and not on every move over plain text.
        if (Cursor() != crHandPoint)
            return;
        SetCursor(crDefault);
        if (OnAnchorExit)
            OnAnchorExit(this, "");
        if (hover_)
            InvalidateArea(hoverRect_);
        hoverRect_ = rect;
        if (hover_)
            InvalidateArea(hoverRect_);
        return;
    }
    if ((anchor != lastAnchor_ || rect != hoverRect_ || previousHoverLink_ == -1) && hover_ && rect != NoRect)
        InvalidateArea(hoverRect_);
    // The link number is compared as well as the target, so moving between two links with the same
    // target still counts as entering a new one.
    if (Cursor() == crDefault || anchor != lastAnchor_ || hoverLink_ != previousHoverLink_) {
        if (anchorHint_)
            Application->CancelHint();
        SetCursor(crHandPoint);
        if (OnAnchorEnter)
            OnAnchorEnter(this, anchor);
        if (hover_)
            InvalidateArea(hoverRect_);
    }
    // Stored last, as the tests above compare this move with the one before.
    lastAnchor_ = anchor;
    previousHoverLink_ = hoverLink_;
    hoverRect_ = rect;
    if (hover_)
        InvalidateArea(hoverRect_);
}

void TMarkupLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomLabel::MouseDown(button, shift, x, y);
    const std::string anchor = AnchorAt(x, y);
    if (button != mbLeft || anchor.empty())
        return;
    AnchorClick(anchor);
    // Only web and mail addresses open: the markup may hold names the program was given.
    OpenLink(anchor, TLinkSource::ShownText);
}

void TMarkupLabel::AnchorClick(const std::string& anchor)
{
    if (OnAnchorClick)
        OnAnchorClick(this, anchor);
}

void TMarkupLabel::MouseLeft()
{
    // Invalidating only marks the area; the paint comes later and by then finds hoverLink_ at -1.
    if (hover_ && hoverLink_ != -1)
        InvalidateArea(hoverRect_);
    hoverLink_ = -1;
}

void TMarkupLabel::HintShow(TMessage& message)
{
    auto& info = *reinterpret_cast<THintInfo*>(message.LParam);
    std::string text;
    if (anchorHint_) {
        text = AnchorAt(info.CursorPos.X, info.CursorPos.Y, true);
        if (!text.empty()) {
            // The handler gets the text by reference and may rewrite it. If it empties it, the
            // full-text hint below takes over when that is switched on.
            if (OnAnchorHint)
                OnAnchorHint(this, text);
            const TPoint screen = ClientToScreen(info.CursorPos);
            info.HintPos = {screen.X + 10, screen.Y - 10};
            info.HintStr = text;
        }
    }
    if (hintShowFull_ && (text.empty() || !anchorHint_))
        info.HintStr = htmlHint_ ? JoinedMarkup() : PlainText();
    message.Result = 0;
}

void TMarkupLabel::DialogChar(TMessage& message)
{
    TWinControl* focus = FocusControl();
    // CanFocus is asked last and must hold, since focusing a control that cannot take the focus
    // raises an error.
    if (focus && Enabled() && ShowAccelChar() && IsAccel(TCharView(message).Char(), htmlText_->Text()) &&
        focus->CanFocus()) {
        focus->SetFocus();
        message.Result = 1;
    }
}

void TMarkupLabel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSELEAVE:
        MouseLeft();
        break;
    case CM_HINTSHOW:
        HintShow(message);
        return;
    case CM_DIALOGCHAR:
        DialogChar(message);
        return;
    // The visible text comes from htmlText_, not the caption, so a caption change needs no new
    // size. A font change does, as every measurement depends on it.
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_FONTCHANGED:
        Changed(true);
        return;
    }
    TCustomLabel::Dispatch(message);
}
