/*
 * Keeps a text edit's value, margins, frame and validation in step. Dispatch is the hub: it hands
 * the frame messages to CalcFrame and PaintFrame, holds back a refused paste, and follows size and
 * text changes with new margins or a new preview. Typed reads and writes go through Text and
 * SetText, so the text is the one stored value. Change, KeyUp and DoExit lead to ValidateOn, whose
 * result colours the frame. Margin, frame and preview updates are skipped while there is no
 * window; CreateWnd sets the margins once there is one.
 */
#include "controls/grid/edits6/edit6.h"

#include "platform/gui/windows/window_functions.h"
#include "platform/system/boolean_text.h"
#include "platform/system/date_time_text.h"
#include "platform/system/float_text.h"
#include "support/number_conversion.h"
#include "support/utf8.h"

#include <algorithm>
#include <cctype>

TGxCustomEdit6::TGxCustomEdit6(TComponent* owner)
    : TCustomEdit(owner), canvas_(std::make_unique<TCanvas>()), padding_(std::make_unique<TPadding>())
{
    controlStyle_.Include(csAcceptsControls);
    // SetPadding only assigns into this object, so this handler is what carries a new padding to
    // the window. The edit owns padding_, so the captured pointer stays valid as long as the
    // handler.
    padding_->OnChange = [this](TObject*) { PaddingChanged(); };
}

TGxCustomEdit6::~TGxCustomEdit6() = default;

void TGxCustomEdit6::SetAlignment(TAlignment value)
{
    TCustomEdit::SetAlignment(value);
    RecreateWnd();
}

void TGxCustomEdit6::SetShowPreview(bool value)
{
    if (value == showPreview_)
        return;
    // The preview box takes 23 pixels from the client area in CalcFrame, so a repaint alone is not
    // enough: the frame has to be computed again.
    showPreview_ = value;
    UpdateFrame();
}

bool TGxCustomEdit6::CanStyle(TGxStyleOption option) const
{
    return CanStyleWith(styleOptions_, option);
}

void TGxCustomEdit6::SetStyleOptions(TGxStyleOptions value)
{
    if (value == styleOptions_)
        return;
    styleOptions_ = value;
    Invalidate();
    // The window has WS_CLIPCHILDREN, so painting the edit leaves its children out and each must
    // be invalidated itself.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

void TGxCustomEdit6::PaddingChanged()
{
    UpdateMargins();
    UpdateFrame();
}

// --- typed values ------------------------------------------------------------------------------------------

std::string TGxCustomEdit6::AsString() const
{
    return Text();
}

void TGxCustomEdit6::SetAsString(const std::string& value)
{
    SetText(value);
}

int TGxCustomEdit6::AsInteger() const
{
    int32_t value = 0;
    // The parse result decides, not what the parse left in value, so "abc" reads as 0.
    return TryStringToInt(Text(), value) ? value : 0;
}

void TGxCustomEdit6::SetAsInteger(int value)
{
    SetText(std::to_string(value));
}

double TGxCustomEdit6::AsFloat() const
{
    double value = 0;
    return TryStrToFloat(Text(), value) ? value : 0;
}

void TGxCustomEdit6::SetAsFloat(double value)
{
    SetText(FloatToStr(value));
}

TDateTime TGxCustomEdit6::AsDateTime() const
{
    TDateTime value = 0;
    return TryStrToDateTime(Text(), value) ? value : 0;
}

void TGxCustomEdit6::SetAsDateTime(TDateTime value)
{
    SetText(DateTimeToStr(value));
}

bool TGxCustomEdit6::AsBoolean() const
{
    std::string text = Text();
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII text can be as plain char. The whole text must match afterwards: "TRUE" reads
    // true, "yes" and "true " read false.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "1" || text == "true";
}

void TGxCustomEdit6::SetAsBoolean(bool value)
{
    SetText(BoolToStr(value));
}

void TGxCustomEdit6::AssignValue(const IGxBase& source)
{
    SetText(source.AsString());
}

void TGxCustomEdit6::Assign(const TPersistent* source)
{
    // A null source or another class gives nullptr here and is left to the base. Between two edits
    // of this family the base is not called, and the text, style options, tag string and validator
    // of the target stay as they are.
    const auto* edit = dynamic_cast<const TGxCustomEdit6*>(source);
    if (!edit) {
        TCustomEdit::Assign(source);
        return;
    }
    SetAlignment(edit->Alignment());
    SetEditOptions(edit->editOptions_);
    SetPadding(edit->padding_.get());
    SetShowPreview(edit->showPreview_);
    SetValidationResult(edit->validationResult_);
    SetValidationTriggers(edit->validationTriggers_);
    SetWantReturns(edit->wantReturns_);
    SetWantTabs(edit->wantTabs_);
}

// --- editing for a host ------------------------------------------------------------------------------------

bool TGxCustomEdit6::CanDispatchKey(uint16_t key, TShiftState shift) const
{
    switch (key) {
    case VK_BACK:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
        return false;
    case VK_UP:
    case VK_DOWN:
        return !shift.Contains(ssAlt);
    default:
        return true;
    }
}

void TGxCustomEdit6::PrepareInplace()
{
    SetAutoSelect(true);
    SetAutoSize(false);
    SetBorderStyle(bsNone);
    SetWantTabs(true);
}

void TGxCustomEdit6::StartInplace(char32_t key)
{
    SetText("");
    PrepareInplace();
    // Must follow PrepareInplace, which turns auto-select on. Left on, it could select the first
    // character when the edit gets the focus, and the second one typed would replace it.
    SetAutoSelect(false);
    // The character goes in as a WM_CHAR message, so it takes the same path as a typed key; the
    // caret is then put behind it, so 'x' gives the text "x" with the caret at 1.
    Perform(WM_CHAR, key, 0);
    SetSelStart(static_cast<int>(Utf8Length(Text())));
}

// --- validation --------------------------------------------------------------------------------------------

void TGxCustomEdit6::SetValidationResult(TGxValidationResult value)
{
    if (value == validationResult_)
        return;
    // Stored before the window test, so a result reached without a window still colours the frame
    // when it is first painted.
    validationResult_ = value;
    if (!HandleAllocated())
        return;
    TRect inner = ClientRect();
    InflateRect(inner, -1, -1);
    RedrawWindow(Handle(), &inner, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TGxValidationResult TGxCustomEdit6::Validate(const std::string& value)
{
    TGxValidationResult result = vrUnchecked;
    if (validator_)
        result = validator_->Validate(*this);
    // DoValidate gets the validator's result by reference, so OnValidate sees it and has the last
    // word. With neither a validator nor a handler the result stays vrUnchecked and the frame
    // takes the edit's own colour.
    DoValidate(value, result);
    SetValidationResult(result);
    return result;
}

void TGxCustomEdit6::DoValidate(const std::string& value, TGxValidationResult& result)
{
    if (OnValidate)
        OnValidate(this, value, result);
}

void TGxCustomEdit6::ValidateOn(TGxValidationTrigger trigger)
{
    // Triggers are independent of each other: with both vtTyping and vtTextChanged set, a typed
    // character is validated once from Change and again from KeyUp.
    if (validationTriggers_.Contains(trigger))
        Validate(Text());
}

// --- events ------------------------------------------------------------------------------------------------

void TGxCustomEdit6::Change()
{
    TCustomEdit::Change();
    RefreshPreview();
    ValidateOn(vtTextChanged);
}

void TGxCustomEdit6::DoExit()
{
    TCustomEdit::DoExit();
    ValidateOn(vtLeave);
}

// Without typing only the caret keys reach OnKeyDown; the key itself still goes to the window, so that its
// characters arrive.
void TGxCustomEdit6::KeyDown(uint16_t& key, TShiftState shift)
{
    const bool caretKey = key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_UP ||
                          key == VK_RIGHT || key == VK_DOWN;
    if (editOptions_.Contains(edTyping) || caretKey)
        TCustomEdit::KeyDown(key, shift);
}

void TGxCustomEdit6::KeyUp(uint16_t& key, TShiftState shift)
{
    TCustomEdit::KeyUp(key, shift);
    ValidateOn(vtTyping);
}

unsigned TGxCustomEdit6::DialogCode() const
{
    // The base's own wish for Tab is removed first, so that wantTabs_ alone decides about that
    // flag; without it Tab moves the focus on.
    unsigned code = TCustomEdit::DialogCode() & ~DLGC_WANTTAB;
    if (wantTabs_)
        code |= DLGC_WANTTAB;
    if (wantReturns_)
        code |= DLGC_WANTALLKEYS;
    return code;
}

// --- the window --------------------------------------------------------------------------------------------

void TGxCustomEdit6::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    // Clipping keeps the edit's painting off the buttons inside it, and the scroll styles let text
    // longer than the edit be typed.
    params.Style |= WS_CLIPCHILDREN | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
}

void TGxCustomEdit6::CreateWnd()
{
    TCustomEdit::CreateWnd();
    UpdateMargins();
}

void TGxCustomEdit6::AlignControls(TControl* control, TRect& rect)
{
    TCustomEdit::AlignControls(control, rect);
    UpdateMargins();
}

void TGxCustomEdit6::UpdateMargins()
{
    if (!HandleAllocated())
        return;
    // Only visible children aligned left or right take room. With host margins of 2 and 2 and a
    // 16-pixel button aligned right, the text margins become 2 and 18; hiding the button gives 2
    // and 2 at the next update.
    int left = editPadding_.Leading;
    int right = editPadding_.Trailing;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->Visible())
            continue;
        if (child->Align() == alLeft)
            left += child->Width();
        else if (child->Align() == alRight)
            right += child->Width();
    }
    Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

void TGxCustomEdit6::UpdateFrame()
{
    if (HandleAllocated())
        TCustomEdit::UpdateFrame();
}

void TGxCustomEdit6::RefreshPreview()
{
    if (!HandleAllocated() || !showPreview_)
        return;
    TRect box = PreviewRect();
    InflateRect(box, -1, -1);
    RedrawWindow(Handle(), &box, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TGxCustomEdit6::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        CalcFrame(message);
        return;
    case WM_NCPAINT:
        PaintFrame(message);
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
        PreviewPress(message);
        return;
    case WM_PASTE:
        // Without edPaste the message ends here and the text stays unchanged.
        if (editOptions_.Contains(edPaste))
            TCustomEdit::Dispatch(message);
        return;
    case WM_SIZE:
        // The base handles the new size first, so the margins are measured from the children as it
        // leaves them.
        TCustomEdit::Dispatch(message);
        UpdateMargins();
        return;
    case CM_TEXTCHANGED:
        TCustomEdit::Dispatch(message);
        RefreshPreview();
        return;
    default:
        TCustomEdit::Dispatch(message);
    }
}
