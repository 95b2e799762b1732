// How the typed edit looks: the colours of its states, the flat look, the text rectangle and alignment,
// focus-time changes, hot tracking, the URL look, transparency and the large-text hint.

#include "controls/edits/base/property_store.h"
#include "controls/edits/typed_edit/typed_edit.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/services/link_opener.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/gui/windows/window_theme.h"
#include "support/utf8.h"

#include <optional>

namespace {

// The address a clicked URL value opens: web and mail addresses as they are, "www." ones as web addresses,
// an address with "@" and no scheme as mail; nothing for any other value.
std::optional<std::string> AddressToOpen(const std::string& value)
{
    if (IsWebOrMailAddress(value))
        return value;
    if (AsciiLowerCase(value).starts_with("www."))
        return "http://" + value;
    // A colon rules out mail, because the value may already name a scheme that the first test did
    // not accept. Such a value opens nothing.
    if (value.find('@') != std::string::npos && value.find(':') == std::string::npos)
        return "mailto:" + value;
    return std::nullopt;
}

} // namespace

// --- colours -----------------------------------------------------------------------------------------------

void TVezEdit::SetColor(TColor value)
{
    // The colour set from outside is remembered as the one to return to. The state methods call
    // TCustomEdit::SetColor directly instead; if they came through here, a focus, error or
    // disabled colour would be stored as the normal one.
    TCustomEdit::SetColor(value);
    normalColor_ = value;
}

// Error, then focus, then the normal colours.
void TVezEdit::ApplyStateColors()
{
    if (error_) {
        TCustomEdit::SetColor(errorColor_);
        Font()->SetColor(errorFontColor_);
    } else if (Focused()) {
        TCustomEdit::SetColor(focusColor_ != clNone ? focusColor_ : normalColor_);
        if (focusFontColor_ != clNone)
            Font()->SetColor(focusFontColor_);
    } else {
        TCustomEdit::SetColor(normalColor_);
        Font()->SetColor(fontColor_);
    }
}

// Remembers the current colour, font colour and border as the ones to go back to. This has to come
// before ApplyFlat, which can set the border to bsNone. The disabled colour goes on last and past
// SetColor, so normalColor_ still holds the colour for the enabled edit.
void TVezEdit::Init()
{
    normalColor_ = Color();
    fontColor_ = Font()->Color();
    oldBorder_ = BorderStyle();
    ApplyFlat();
    UpdateLabel();
    if (!Enabled())
        TCustomEdit::SetColor(disabledColor_ == clNone ? clWindow : disabledColor_);
}

void TVezEdit::SetEnabled(bool value)
{
    // An unchanged value must not reach the colour code below: disabling twice would read the
    // disabled colour back from Color() and store it as the normal one.
    if (value == Enabled()) {
        TCustomEdit::SetEnabled(value);
        return;
    }
    TCustomEdit::SetEnabled(value);
    if (ComponentState().Contains(csLoading))
        return;
    if (value) {
        TCustomEdit::SetColor(normalColor_);
        if (error_ && showError_)
            ApplyStateColors();
    } else {
        // Read before the next line replaces Color(). The colour shown so far becomes the one that
        // enabling puts back, except in the error state, where Color() may be the error colour and
        // the stored normal colour is kept.
        const TColor restore = error_ ? normalColor_ : Color();
        TCustomEdit::SetColor(disabledColor_ == clNone ? clWindow : disabledColor_);
        normalColor_ = restore;
    }
    if (label_ && !labelAlwaysEnabled_)
        label_->SetEnabled(value);
    NudgeWidth(1, -1);
}

// Changing the width back and forth makes the window lay itself out and paint again.
void TVezEdit::NudgeWidth(int first, int second)
{
    // Callers pass opposite amounts, so the width ends where it began: with 1 and -1, a width of
    // 100 goes to 101 and back to 100. Width() is read again for the second step.
    SetWidth(Width() + first);
    SetWidth(Width() + second);
}

void TVezEdit::SetHeight(int value)
{
    if (ComponentState().Contains(csLoading))
        loadedHeight_ = value;
    TCustomEdit::SetHeight(value);
}

// --- the flat look and the text rectangle ------------------------------------------------------------------

void TVezEdit::SetFlat(bool value)
{
    // The store comes before the loading test, so a value read while loading is kept and only its
    // effect waits; Init calls ApplyFlat too.
    if (!StoreChanged(flat_, value) || ComponentState().Contains(csLoading))
        return;
    ApplyFlat();
}

void TVezEdit::ApplyFlat()
{
    if (flat_) {
        // The colour shown before the switch is kept in normalColor_, so that leaving the flat
        // look can paint it again even when the parent's colour covers it meanwhile.
        const TColor remembered = Color();
        if (flatParentColor_ && Parent()) {
            TCustomEdit::SetColor(Parent()->Color());
            // The focus colour follows the parent as well; otherwise the edit would stop blending
            // in as soon as it got the focus.
            focusColor_ = Parent()->Color();
        } else {
            TCustomEdit::SetColor(normalColor_);
        }
        normalColor_ = remembered;
        SetBorderStyle(bsNone);
    } else {
        TCustomEdit::SetColor(normalColor_);
        SetBorderStyle(oldBorder_);
    }
    // Comes after the border change, because the rectangle depends on BorderStyle() and on the
    // client size.
    SetEditRect();
    Invalidate();
}

// Computes the area the text may use and hands it to the edit window. It depends on the flat look,
// the border, the font size and the client size, so it has to run again after a change to one of
// these.
void TVezEdit::SetEditRect()
{
    // SetBounds can come here before the window is made, and then there is nothing to send the
    // message to.
    if (!HandleAllocated())
        return;
    const TCustomForm* form = GetParentForm(this);
    const bool threeD = Ctl3D() && (!form || form->Ctl3D());
    // Without 3D and without a border, a third of the font size (whole division) is added at each
    // side. For a flat edit with font size 9 and a client area of 100 by 20, e is 3 and the
    // rectangle is 7, 3, 93, 16; the step for no 3D then makes it 9, 3, 91, 16.
    const int e = !threeD && BorderStyle() == bsNone ? Font()->Size() / 3 : 0;
    const int width = ClientWidth();
    const int height = ClientHeight();
    TRect rect = flat_ ? TRect{e + 4, 3, width - e - 4, height - 4} : TRect{e, 0, width - e, height};
    if (!threeD) {
        rect.Left += 2;
        rect.Right -= 2;
    }
    // The NP form of the message does not repaint, so callers that need the change shown at once
    // call Invalidate themselves, as ApplyFlat does.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

void TVezEdit::SetBounds(int left, int top, int width, int height)
{
    TRect bounds = Bounds(left, top, width, height);
    // The requested bounds are first adjusted for the label's size, place and margin, and the edit
    // gets what results.
    if (label_)
        bounds = BoundsWithRoomForLabel(bounds, Align(), labelPosition_, {label_->Width(), label_->Height()},
                                        labelMargin_, true);
    TCustomEdit::SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // The label is placed after the edit has its new bounds, and the text rectangle is worked out
    // last from the new client size.
    if (label_ && label_->Parent())
        UpdateLabel();
    SetEditRect();
}

// --- alignment ---------------------------------------------------------------------------------------------

namespace {

// An alignment other than right or center counts as left, eaDefault among them.
TAlignment AlignmentOf(TEditAlign align)
{
    return align == eaRight ? taRightJustify : align == eaCenter ? taCenter : taLeftJustify;
}

} // namespace

// Before Vista the alignment comes with the window's creation parameters; later it is added to the made
// window.
void TVezEdit::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    // Alignment bits from the inherited call are cleared first, so that they cannot combine with
    // the ones chosen here.
    params.Style &= ~(ES_CENTER | ES_RIGHT);
    if (!PlatformAnswers().VistaOrLater())
        params.Style |= editAlign_ == eaRight ? ES_RIGHT : editAlign_ == eaCenter ? ES_CENTER : ES_LEFT;
}

void TVezEdit::ApplyAlignmentStyle()
{
    if (PlatformAnswers().VistaOrLater())
        SetAlignment(AlignmentOf(editAlign_));
}

void TVezEdit::SetEditAlign(TEditAlign value)
{
    editAlign_ = value;
    if (!PlatformAnswers().VistaOrLater())
        SetAlignment(taLeftJustify); // the creation parameters bring it back
    // Making the window again can take the focus away and bring it back. FocusGained and FocusLost
    // therefore set alignChanging_ around their calls to this method.
    RecreateWnd();
    NudgeWidth(1, -1);
}

// --- focus -------------------------------------------------------------------------------------------------

void TVezEdit::FocusGained()
{
    // A value that does not validate keeps the colour it has, so the focus colour does not cover
    // an error colour.
    if (focusColor_ != clNone && ValidateValue(Text())) {
        TCustomEdit::SetColor(focusColor_);
        if (isWinXP_)
            NudgeWidth(-1, 1);
    }
    // The font's colour is recorded just before the focus colour replaces it, and FocusLost puts
    // it back. While an error is shown or showModified_ is on, the font may carry a state's
    // colour, which must not be recorded as the normal one.
    if (!(error_ && showError_) && !showModified_) {
        if (Font()->Color() != fontColor_)
            fontColor_ = Font()->Color();
        if (!UrlShown() && focusFontColor_ != clNone)
            Font()->SetColor(focusFontColor_);
    }
    if (AutoSelect())
        SelectAll();
    SetLabelBold(true);
    if (focusWidthInc_ > 0 && !alignChanging_)
        SetWidth(Width() + focusWidthInc_);
    // Without this guard, a focus message caused by making the window again would record
    // focusAlign_ as the old alignment, and FocusLost could no longer return to the real one. The
    // widening above is guarded for the same reason: it must happen once.
    if (!alignChanging_) {
        oldEditAlign_ = editAlign_;
        if (focusAlign_ != eaDefault && focusAlign_ != editAlign_) {
            alignChanging_ = true;
            SetEditAlign(focusAlign_);
            alignChanging_ = false;
        }
    }
    // The prompt and the focus borders look different with focus, so the edit is painted again.
    if ((Text().empty() && !emptyText_.empty()) || focusBorder_ || focusBorderColor_ != clNone) {
        if (BorderStyle() == bsNone)
            SetEditRect();
        Invalidate();
    }
}

void TVezEdit::FocusLost(TMessage& message)
{
    const HWND gaining = TFocusView(message).OtherWindow;
    // Focus that moves into the lookup list leaves it open for a choice; focus that goes elsewhere
    // hides it.
    if (!lookupList_ || !lookupList_->HandleAllocated() || gaining != lookupList_->Handle())
        HideLookup();
    if (!error_ && Color() != normalColor_) {
        TCustomEdit::SetColor(normalColor_);
        if (isWinXP_)
            NudgeWidth(-1, 1);
    }
    if (!(error_ && showError_) && !showModified_ && !UrlShown())
        Font()->SetColor(fontColor_);
    SetLabelBold(false);
    // Comes before AddToHistory, which so records the text as SettleOnExit leaves it.
    if (!ComponentState().Contains(csLoading))
        SettleOnExit();
    TCustomEdit::Dispatch(message);
    if (focusBorder_)
        NudgeWidth(-1, 1);
    // This loss of focus is only part of making the window again. Undoing the width and alignment
    // now would work against the change under way, and the value is not being left, so it does not
    // join the history either.
    if (alignChanging_)
        return;
    if (focusWidthInc_ > 0)
        SetWidth(Width() - focusWidthInc_);
    if (focusAlign_ != eaDefault && oldEditAlign_ != editAlign_) {
        alignChanging_ = true;
        SetEditAlign(oldEditAlign_);
        alignChanging_ = false;
    }
    if (Text().empty() && !emptyText_.empty())
        Invalidate();
    AddToHistory();
    // The border lies outside the client area, which Invalidate alone does not reach; RDW_FRAME
    // includes it.
    if ((borderColor_ != clNone || focusBorderColor_ != clNone) && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    // The error marker is painted only without focus, so it has to appear now.
    if (errorMarkerLen_ > 0)
        Invalidate();
}

// --- hot tracking ------------------------------------------------------------------------------------------

void TVezEdit::MouseEntered()
{
    if (autoFocus_) {
        TCustomForm* form = GetParentForm(this);
        // On a form, focus follows the pointer only while that form is the active window, so
        // moving over a window in the background does not pull the focus there.
        if ((!form || (form->HandleAllocated() && GetActiveWindow() == form->Handle())) && CanFocus())
            SetFocus();
    }
    if (Enabled() && !mouseInControl_) {
        mouseInControl_ = true;
        if (focusBorder_)
            Invalidate();
    }
}

void TVezEdit::MouseLeft()
{
    if (Enabled() && mouseInControl_) {
        mouseInControl_ = false;
        if (focusBorder_)
            Invalidate();
    }
}

bool TVezEdit::IsHot() const
{
    // focusBorder_ needs the pointer or the focus to make the edit hot; border3D_ makes it hot by
    // itself. PaintBorder draws the sunken edge when this is true.
    const bool active = mouseInControl_ || Focused();
    return (active && focusBorder_) || border3D_;
}

// --- the URL look ------------------------------------------------------------------------------------------

bool TVezEdit::TextIsURL() const
{
    const std::string value = Text();
    // The "@" needs a character before it: "a@b" counts and "@b" does not. This test decides only
    // the look; what a click opens is up to AddressToOpen, which can find nothing for a value
    // accepted here.
    const size_t at = value.find('@');
    return value.find("://") != std::string::npos || (at != std::string::npos && at >= 1) ||
           AsciiLowerCase(value).starts_with("www.");
}

void TVezEdit::SetURLLook(bool on)
{
    TFontStyles style = Font()->Style();
    if (on) {
        parentFnt_ = false;
        // Only the underline is added or taken away, so bold or italic stays as it was.
        style.Include(fsUnderline);
        Font()->SetStyle(style);
        Font()->SetColor(urlColor_);
        SetCursor(crHandPoint);
    } else {
        style.Exclude(fsUnderline);
        Font()->SetStyle(style);
        Font()->SetColor(fontColor_);
        SetCursor(crIBeam);
    }
    isUrl_ = on;
    Invalidate();
}

// A click on a URL value while focused: OnURLClick may keep the address from being opened; only web and
// mail addresses open, never a program or a file.
void TVezEdit::UrlClick()
{
    bool show = true;
    // Taken before the handler runs, so a handler that changes the text does not change which
    // address opens.
    const std::string value = Text();
    if (OnURLClick)
        OnURLClick(this, value, show);
    if (!show)
        return;
    if (const std::optional<std::string> address = AddressToOpen(value))
        OpenLink(*address, TLinkSource::ShownText);
}

// --- transparency and the hint -----------------------------------------------------------------------------

void TVezEdit::SetTransparent(bool value)
{
    if (StoreChanged(transparent_, value))
        Invalidate();
}

void TVezEdit::TransparentBackground(TMessage& message)
{
    if (!transparent_) {
        TCustomEdit::Dispatch(message);
        return;
    }
    // Static because the result carries its address, which is used after this method has returned;
    // a local brush would be gone by then.
    static TBrush clear;
    clear.SetStyle(bsClear);
    message.Result = reinterpret_cast<LRESULT>(&clear);
}

void TVezEdit::EraseBackground(TMessage& message)
{
    if (!transparent_ || !TPaintView(message).DC) {
        TCustomEdit::Dispatch(message);
        return;
    }
    DrawThemeParentBackground(Handle(), TPaintView(message).DC, nullptr);
    // A nonzero result tells Windows that the background is done, so it is not filled again over
    // what the parent drew.
    message.Result = 1;
}

void TVezEdit::HintShow(TMessage& message)
{
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    // The hint is changed only when the text is wider than the whole edit; an equal width counts
    // as fitting.
    if (!info || !hintShowLargeText_ || Width() >= GetTextSize())
        return;
    info->HintStr = Text();
    TRect window;
    GetWindowRect(Handle(), window);
    // GetWindowRect gives screen coordinates, so the hint opens right over the edit and its text
    // covers the cut-off one.
    info->HintPos = {window.Left, window.Top};
}

int TVezEdit::GetTextSize() const
{
    // A one-pixel bitmap is enough, since only its canvas is needed to measure the text, in
    // pixels, with the edit's font.
    TBitmap scratch(1, 1);
    scratch.Canvas()->SetFont(Font());
    return scratch.Canvas()->TextWidth(Text());
}
