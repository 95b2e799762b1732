/*
 * Draws a group box whose caption can hold a check box, an image and text, and lets the check box
 * enable or tick the controls inside. The caption's geometry is not stored: CaptionLayout works it
 * out from the current properties, and the painting, the client area and the check box redraw all
 * start from it, so they agree. Setters that can move the client area realign the children as well
 * as repaint. The check box's action is applied to the children after loading and at each window
 * creation.
 */
#include "controls/edits/boxes/group_box.h"

#include "controls/edits/base/component_version.h"
#include "controls/edits/base/property_store.h"
#include "controls/edits/base/theme_binding.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/gui/windows/window_theme.h"
#include "support/utf8.h"

#include <algorithm>

TVezCustomGroupBox::TVezCustomGroupBox(TComponent* owner)
    : TCustomGroupBox(owner), checkBox_(std::make_unique<TGroupBoxCheck>(this))
{
    // An opaque control claims to cover its whole area, which does not hold when the parent's
    // background shows through.
    controlStyle_.Exclude(csOpaque);
    checkBox_->OnChange = [this](TObject*) { Invalidate(); };
    // The parent's setting is no longer followed, so Ctl3D stays off until set here. That gives
    // frame widths of 1 and 2 instead of 2 and 4 and rules out the etched look.
    SetParentCtl3D(false);
    SetCtl3D(false);
}

TVezCustomGroupBox::~TVezCustomGroupBox() = default;

std::string TVezCustomGroupBox::Version() const
{
    return VersionText(GetVersionNr());
}

// --- properties
// ----------------------------------------------------------------------------------------------

void TVezCustomGroupBox::SetLayoutProperty(bool changed)
{
    // Callers pass in whether the stored value changed; setting the same value again neither
    // repaints nor moves the children.
    if (!changed)
        return;
    Invalidate();
    Realign();
}

void TVezCustomGroupBox::SetBorderColor(TColor value)
{
    if (StoreChanged(borderColor_, value))
        Invalidate();
}

void TVezCustomGroupBox::SetBorderStyle(TBorderStyle value)
{
    SetLayoutProperty(StoreChanged(borderStyle_, value));
}

void TVezCustomGroupBox::SetCaptionPosition(TCaptionPosition value)
{
    SetLayoutProperty(StoreChanged(captionPosition_, value));
}

void TVezCustomGroupBox::SetImages(TCustomImageList* value)
{
    if (value == images_)
        return;
    // FreeNotification makes the list report its own destruction to Notification, so images_ does
    // not keep pointing at a freed list. Taking the list away also resets the index, so a list
    // assigned later shows no image until an index is set.
    images_ = value;
    if (value)
        value->FreeNotification(this);
    else
        imageIndex_ = -1;
    SetLayoutProperty(true);
}

void TVezCustomGroupBox::SetImageIndex(int value)
{
    SetLayoutProperty(StoreChanged(imageIndex_, value));
}

void TVezCustomGroupBox::SetTransparent(bool value)
{
    if (StoreChanged(transparent_, value))
        Invalidate();
}

void TVezCustomGroupBox::SetRoundEdges(bool value)
{
    if (StoreChanged(roundEdges_, value))
        Invalidate();
}

void TVezCustomGroupBox::SetDisabledFontColor(TColor value)
{
    if (!StoreChanged(disabledFontColor_, value))
        return;
    Invalidate();
    DisabledFontColorChanged();
}

void TVezCustomGroupBox::Notification(TComponent* component, TOperation operation)
{
    TCustomGroupBox::Notification(component, operation);
    // SetImages repaints and realigns, which a control that is itself being destroyed must not
    // start.
    if (operation == opRemove && component == images_ && !ComponentState().Contains(csDestroying))
        SetImages(nullptr);
}

// --- layout ------------------------------------------------------------------------------------------------

int TVezCustomGroupBox::FrameWidth() const
{
    // bsNone also counts as one pixel, so the children keep the same margin as with a flat single
    // frame.
    switch (borderStyle_) {
    case bsSingle:
        return Ctl3D() ? 2 : 1;
    case bsDouble:
        return Ctl3D() ? 4 : 2;
    default:
        return 1;
    }
}

bool TVezCustomGroupBox::HasCaption() const
{
    return !Caption().empty() || checkBox_->Visible() || (images_ && imageIndex_ >= 0);
}

// Any position not named here is laid out along the bottom.
bool TVezCustomGroupBox::TopCaption() const
{
    return captionPosition_ == cpTopLeft || captionPosition_ == cpTopRight || captionPosition_ == cpTopCenter;
}

TVezCustomGroupBox::TCaptionLayout TVezCustomGroupBox::CaptionLayout() const
{
    TSize text;
    if (!Caption().empty()) {
        // Measuring on a scratch bitmap needs no window handle, so the layout can be worked out
        // before the window exists. DT_CALCRECT only sets the rectangle and draws nothing.
        TBitmap scratch(1, 1);
        scratch.Canvas()->SetFont(Font());
        TRect measured{0, 0, 1000, 100};
        DrawText(*scratch.Canvas(), Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
        text = {measured.Width(), measured.Height()};
    }
    const bool image = images_ && imageIndex_ >= 0;
    const TSize imageSize = image ? TSize{images_->Width(), images_->Height()} : TSize{};
    const int imageGap = text.cx > 0 && imageSize.cx > 0 ? 3 : 0;
    const bool check = checkBox_->Visible();
    const int checkSize = check ? (checkBox_->Themed() ? 16 : 14) : 0;
    const int checkGap = check && (text.cx > 0 || imageSize.cx > 0) ? 3 : 0;
    // The gaps of 3 count only between parts that are there. A check box of 16, an image of 16 by
    // 16 and a text of 50 by 13 give a width of 16 + 3 + 16 + 3 + 50 = 88 and a height of 16 + 2 =
    // 18.
    const int width = checkSize + checkGap + imageSize.cx + imageGap + text.cx;
    const int height = std::max({text.cy, imageSize.cy, checkSize}) + 2;

    TCaptionLayout layout;
    const int top = TopCaption() ? 0 : Height() - height;
    int left = 8;
    // For a caption 88 wide in a box of 200, left is 104 at the right, 56 in the centre and 8
    // otherwise.
    if (captionPosition_ == cpTopRight || captionPosition_ == cpBottomRight)
        left = Width() - 8 - width;
    else if (captionPosition_ == cpTopCenter || captionPosition_ == cpBottomCenter)
        left = (Width() - width) / 2;
    layout.Area = Bounds(left, top, width, height);
    // Text starts as the whole caption and loses only the check box and its gap. It still includes
    // the image, which PaintCaption steps over.
    layout.Text = layout.Area;
    if (check) {
        const int boxTop = top + (height - checkSize) / 2;
        if (checkBox_->Position() == TGroupBoxCheck::cpLeft) {
            layout.Box = Bounds(left, boxTop, checkSize, checkSize);
            layout.Text.Left = layout.Box.Right + checkGap;
        } else {
            layout.Box = Bounds(layout.Area.Right - checkSize, boxTop, checkSize, checkSize);
            layout.Text.Right = layout.Box.Left - checkGap;
        }
    }
    return layout;
}

int TVezCustomGroupBox::CaptionHeight(const TCaptionLayout& layout) const
{
    return std::max(layout.Area.Height(), FrameWidth());
}

// Takes the caption's height off the side it stands on and the frame width off the others, then
// one more pixel all round. A flat single frame with a caption 18 high at the top leaves 19 pixels
// there and 2 on each other side.
void TVezCustomGroupBox::AdjustClientRect(TRect& rect) const
{
    const int bw = FrameWidth();
    const int room = std::max(bw, CaptionHeight(CaptionLayout()));
    if (TopCaption())
        rect = {rect.Left + bw, rect.Top + room, rect.Right - bw, rect.Bottom - bw};
    else
        rect = {rect.Left + bw, rect.Top + bw, rect.Right - bw, rect.Bottom - room};
    InflateRect(rect, -1, -1);
}

TRect TVezCustomGroupBox::FrameRect(const TCaptionLayout& layout) const
{
    TRect frame = ClientRect();
    if (!HasCaption())
        return frame;
    // The frame's line runs through the middle of the caption: one 18 high at the top moves the
    // frame's top down by 9.
    const int half = CaptionHeight(layout) / 2;
    if (TopCaption()) {
        frame.Top += half;
    } else {
        frame.Bottom -= half;
        if (borderStyle_ == bsDouble)
            frame.Bottom += 1;
    }
    return frame;
}

// --- painting ----------------------------------------------------------------------------------------------

void TVezCustomGroupBox::PaintParentBackground()
{
    // A null rectangle asks for the whole window's area.
    DrawThemeParentBackground(Handle(), Canvas(), nullptr);
}

void TVezCustomGroupBox::Paint()
{
    TCanvas& canvas = *Canvas();
    if (transparent_) {
        PaintParentBackground();
    } else {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    const TCaptionLayout layout = CaptionLayout();
    PaintCaption(layout);
    // The frame leaves out the caption and one pixel on each side of it.
    const int saved = SaveDC(canvas);
    // Without the clip the frame's line would cross the caption it is centred on. The saved state
    // is restored afterwards, so later drawing is not clipped.
    if (HasCaption())
        ExcludeClipRect(canvas, layout.Area.Left - 1, layout.Area.Top, layout.Area.Right + 1,
                        layout.Area.Bottom);
    PaintFrame(FrameRect(layout));
    RestoreDC(canvas, saved);
}

void TVezCustomGroupBox::PaintCaption(const TCaptionLayout& layout)
{
    TCanvas& canvas = *Canvas();
    DrawCheckBox(layout.Box);
    int x = layout.Text.Left;
    if (images_ && imageIndex_ >= 0) {
        images_->Draw(canvas, layout.Text.Left, layout.Text.Top, imageIndex_, EffectiveEnabled());
        // The 3 has to match the image gap in CaptionLayout, or the text no longer fits the width
        // measured there.
        x = layout.Text.Left + images_->Width() + 3;
    }
    canvas.Brush()->SetStyle(bsClear);
    if (Caption().empty())
        return;
    canvas.SetFont(Font());
    if (!EffectiveEnabled())
        canvas.Font()->SetColor(disabledFontColor_);
    TRect text{x, layout.Text.Top, layout.Text.Right, layout.Text.Bottom};
    DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER);
}

void TVezCustomGroupBox::DrawShape(const TRect& rect)
{
    TCanvas& canvas = *Canvas();
    // The clear brush keeps the background and the caption; only the outline is drawn, in the pen
    // colour the caller has set.
    canvas.Brush()->SetStyle(bsClear);
    if (roundEdges_)
        canvas.RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, 6, 6);
    else
        canvas.Rectangle(rect);
}

void TVezCustomGroupBox::PaintFrame(const TRect& frame)
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsClear);
    // The etched look of older platforms, for the default colour only.
    const bool etched = Ctl3D() && PlatformAnswers().Version61OrOlder() && borderColor_ == clSilver;
    TRect f = frame;
    switch (borderStyle_) {
    case bsNone:
        return;
    case bsSingle:
        canvas.Pen()->SetColor(borderColor_);
        if (etched) {
            // The white outline goes first and the darker one over it, one pixel higher, so white
            // remains as a highlight inside the left, top and right edges and below the bottom
            // one.
            canvas.Pen()->SetColor(clWhite);
            canvas.RoundRect(f.Left + 1, f.Top + 1, f.Right - 1, f.Bottom, 6, 6);
            f.Bottom -= 1;
            canvas.Pen()->SetColor(0xE5DFD5);
        }
        DrawShape(f);
        return;
    case bsDouble:
        if (etched) {
            // Two pairs of white and gray, the second two pixels further in, fill the 4 pixels
            // FrameWidth gives this style. Each gray ring follows its white one and so wins where
            // they cross.
            const struct
            {
                TColor color;
                TRect rect;
            } rings[] = {{clWhite, {f.Left + 1, f.Top + 1, f.Right, f.Bottom}},
                         {clGray, {f.Left, f.Top, f.Right - 1, f.Bottom - 1}},
                         {clWhite, {f.Left + 3, f.Top + 3, f.Right - 2, f.Bottom - 2}},
                         {clGray, {f.Left + 2, f.Top + 2, f.Right - 3, f.Bottom - 3}}};
            for (const auto& ring : rings) {
                canvas.Pen()->SetColor(ring.color);
                DrawShape(ring.rect);
            }
            return;
        }
        canvas.Pen()->SetColor(borderColor_);
        DrawShape(f);
        // Two lines and the gap between them take three pixels, which is the flat frame width of 2
        // plus the extra pixel in AdjustClientRect.
        DrawShape({f.Left + 2, f.Top + 2, f.Right - 2, f.Bottom - 2});
        return;
    }
}

// Returns false when no theme can be used, and DrawCheckBox then falls back to a bitmap.
bool TVezCustomGroupBox::DrawThemedCheckBox(const TRect& box)
{
    const TThemeBinding& themes = GroupBoxThemeBinding();
    const TPlatformAnswers& platform = PlatformAnswers();
    if (!checkBox_->Themed() || !platform.VistaOrLater() || platform.CommonControlsVersion <= 5 ||
        !themes.IsThemeActive())
        return false;
    HTHEME theme = themes.OpenThemeData("button");
    if (!theme)
        return false;
    // Theme states come in groups of four per check state: normal, hot, pressed, disabled. Checked
    // and hot is 5 + 1 = 6; disabled wins over pressed, and pressed over hot.
    const int base = checkBox_->State() == cbChecked ? 5 : checkBox_->State() == cbGrayed ? 9 : 1;
    const int look = !EffectiveEnabled() ? 3 : checkBox_->Down() ? 2 : checkBox_->Hot() ? 1 : 0;
    themes.DrawThemeBackground(theme, *Canvas(), BP_CHECKBOX, base + look, box);
    themes.CloseThemeData(theme);
    return true;
}

void TVezCustomGroupBox::DrawCheckBox(const TRect& box)
{
    if (!checkBox_->Visible() || DrawThemedCheckBox(box))
        return;
    // The resource name is built from the state and the mouse look: checked and hot gives
    // "KRNGRPCH", unchecked at rest "KRNGRPU".
    const char state = checkBox_->State() == cbChecked ? 'C' : checkBox_->State() == cbGrayed ? 'G' : 'U';
    const std::string variant = checkBox_->Down() ? "D" : checkBox_->Hot() ? "H" : "";
    TBitmap bitmap;
    bitmap.LoadFromResourceName(std::string("KRNGRP") + state + variant);
    bitmap.SetTransparentMode(tmAuto);
    bitmap.SetTransparent(true);
    Canvas()->Draw(box.Left, box.Top, &bitmap);
}

void TVezCustomGroupBox::RedrawCheckBox()
{
    // Asking for the handle would create the window, so a box without one is left alone; its first
    // paint shows the current state anyway.
    if (!checkBox_->Visible() || !HandleAllocated())
        return;
    const TRect box = CaptionLayout().Box;
    InvalidateRect(Handle(), &box, true);
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow(Handle());
}

// --- the check box's effects
// ---------------------------------------------------------------------------------

void TVezCustomGroupBox::ApplyCheckBoxAction()
{
    // A grayed check box gives the children no definite state, so they stay as they are, as they
    // do while the group box itself is disabled.
    const TGroupBoxCheck::TCheckBoxAction action = checkBox_->Action();
    if (!Enabled() || !checkBox_->Visible() || checkBox_->State() == cbGrayed ||
        action == TGroupBoxCheck::caNone)
        return;
    const bool checked = checkBox_->State() == cbChecked;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // Both disabling actions work alike here: every direct child is enabled when the box is
        // checked and disabled when it is not. The remaining actions only tick check boxes.
        if (action == TGroupBoxCheck::caDisable || action == TGroupBoxCheck::caControlsDisable) {
            child->SetEnabled(checked);
        } else if (auto* checkBox = dynamic_cast<TCheckBox*>(child)) {
            checkBox->SetChecked(checked);
        } else if (auto* windowed = dynamic_cast<TWinControl*>(child);
                   windowed && AsciiUpperCase(windowed->ClassName()) == "TVEZOFFICECHECKBOX") {
            // These are recognised by class name alone, so a descendant with another name is
            // passed over. Only checked or unchecked arrives here, since grayed has returned
            // above.
            windowed->Perform(BM_SETCHECK, static_cast<WPARAM>(checkBox_->State()), 0);
        }
    }
}

void TVezCustomGroupBox::DoCheckBoxClick()
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this);
}

void TVezCustomGroupBox::Loaded()
{
    TCustomGroupBox::Loaded();
    // Runs after the inherited call, once the stored properties have been read in.
    if (checkBox_->Visible() && checkBox_->Action() != TGroupBoxCheck::caNone)
        ApplyCheckBoxAction();
}

void TVezCustomGroupBox::CreateWnd()
{
    TCustomGroupBox::CreateWnd();
    // A window that is created again comes through here again, so a child changed on its own in
    // the meantime is set back to match the check box.
    if (checkBox_->Visible() && checkBox_->Action() != TGroupBoxCheck::caNone)
        ApplyCheckBoxAction();
}
