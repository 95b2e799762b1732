/*
 * Runs an edit box whose window text is a typed value between a prefix and a suffix. Text takes
 * the two off again, SetText brings a value into the form of its type and writes it, and the
 * setters for type, precision, prefix and suffix read the value and write it back in the new form.
 * Edits arrive in Dispatch as EN_CHANGE and go through ChangeNotice, which drops the quiet writes;
 * Change validates the value and sets the error state. What hangs on the window handle is set up
 * in CreateWnd and given up in WindowGoing.
 */
#include "controls/edits/typed_edit/typed_edit.h"

#include "controls/edits/base/component_version.h"
#include "controls/edits/typed_edit/typed_number_text.h"
#include "platform/gui/forms/drop_down_lists.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/services/drop_targets.h"
#include "platform/gui/windows/message_views.h"
#include "support/format_settings.h"
#include "support/math_routines.h"
#include "support/text_routines.h"
#include "support/utf8.h"

TVezEdit::TVezEdit(TComponent* owner)
    : TCustomEdit(owner), isWinXP_(PlatformAnswers().XPOrLater()),
      isThemed_(PlatformAnswers().CommonControlsVersion >= 6), lookup_(std::make_unique<TLookupSettings>()),
      persistence_(std::make_unique<TPersistence>()), labelFont_(std::make_unique<TFont>())
{
    // The colour SetModified goes back to when the value no longer counts as modified.
    fontColor_ = Font()->Color();
    labelFont_->OnChange = [this](TObject*) { LabelFontChanged(); };
    CreateLookupWindow();
}

TVezEdit::~TVezEdit()
{
    // Saving the value comes first, while the settings objects released below still exist.
    if (HandleAllocated())
        WindowGoing();
    if (label_) {
        label_->SetParent(nullptr);
        FreeAndNil(label_);
    }
    labelFont_.reset();
    persistence_.reset();
    lookup_.reset();
}

std::string TVezEdit::Version() const
{
    return VersionText(GetVersionNr());
}

int TVezEdit::PrefixLength() const
{
    // Characters are counted, not bytes: a euro sign takes three bytes in UTF-8 but counts as 1.
    return static_cast<int>(Utf8Length(prefix_));
}

int TVezEdit::SuffixLength() const
{
    return static_cast<int>(Utf8Length(suffix_));
}

void TVezEdit::SetWindowText(const std::string& text)
{
    TCustomEdit::SetText(text);
}

void TVezEdit::SetWindowTextQuietly(const std::string& text)
{
    // The flag makes ChangeNotice swallow the notice this write causes. It is cleared again below
    // in case no notice came, or the next real change would be lost.
    blockChange_ = true;
    SetWindowText(text);
    blockChange_ = false;
}

// --- the value ---------------------------------------------------------------------------------------------

// The window text without the prefix (when it is there, in any ASCII case) and without as many characters
// at the end as the suffix has (without looking at them).
std::string TVezEdit::Text() const
{
    // Worked on as UTF-32 so that the lengths cut off are characters. With prefix "$" and suffix "
    // kg", "$12 kg" loses one character in front and three at the end and gives "12".
    std::u32string text = Utf8ToUtf32(WindowText());
    if (!prefix_.empty() && AsciiUpperCase(Utf32ToUtf8(text)).starts_with(AsciiUpperCase(prefix_)))
        text.erase(0, static_cast<size_t>(PrefixLength()));
    const auto suffix = static_cast<size_t>(SuffixLength());
    // A text shorter than the suffix is left as it is.
    if (suffix > 0 && text.size() >= suffix)
        text.erase(text.size() - suffix);
    return Utf32ToUtf8(text);
}

// The value as the type shows it: tested, formatted, hexadecimal digits in upper case.
std::string TVezEdit::Normalised(std::string value) const
{
    // An allowed empty value stays empty and is not turned into "0" below.
    if (value.empty() && allowNumericNullValue_)
        return value;
    if (editType_ == etFloat || editType_ == etMoney)
        value = Trim(value);
    const TNumberClass kind = ClassifyNumber(value);
    // Types that are neither numbers nor hexadecimal accept everything. A whole number also passes
    // as float, money or hexadecimal, but "1.5" in an etNumeric edit is refused and becomes "0".
    const bool accepted =
        (editType_ == etNumeric && kind == TNumberClass::Integer) ||
        ((editType_ == etFloat || editType_ == etMoney) &&
         (kind == TNumberClass::Integer || kind == TNumberClass::Float)) ||
        (editType_ == etHex && (kind == TNumberClass::Integer || kind == TNumberClass::Hexadecimal)) ||
        !(IsNumberType() || editType_ == etHex);
    if (!accepted)
        value = "0";
    if (precisionDisplay_ == pdShortest && (editType_ == etFloat || editType_ == etMoney))
        value = FormatGeneral(TextToFloat(value));
    else if (precisionDisplay_ == pdNormal && !value.empty() && (precision_ > 0 || editType_ == etMoney)) {
        // Money is grouped from precision 0 upwards, while a float is given fixed decimals only
        // from precision 1: the condition above keeps a float with precision 0 out, so its text
        // stays as it is. A negative precision leaves money unformatted too.
        if (editType_ == etMoney && precision_ >= 0)
            value = FormatGrouped(TextToFloat(value), precision_);
        else if (editType_ == etFloat)
            value = FormatFixed(TextToFloat(value), precision_);
    }
    if (editType_ == etHex)
        value = Utf8UpperCase(value);
    return value;
}

void TVezEdit::SetText(const std::string& value)
{
    SetWindowText(Shown(Normalised(value)));
    // A value set by the program does not count as an edit by the user.
    SetModified(false);
    if (showURL_)
        SetURLLook(TextIsURL());
}

void TVezEdit::SetPrefix(const std::string& value)
{
    // The value is read while the old prefix is still set; afterwards Text would look for the new
    // one and leave the old one in the value.
    const std::string current = Text();
    prefix_ = value;
    SetWindowText(Shown(current));
    SetText(current);
}

void TVezEdit::SetSuffix(const std::string& value)
{
    // Read before the suffix changes, because Text cuts by length alone. If "10 kg" were read
    // after " kg" had become " lbs", four characters would go and only "1" would remain.
    const std::string current = Text();
    suffix_ = value;
    SetWindowText(Shown(current));
    SetText(current);
}

void TVezEdit::SelectAll()
{
    const std::string value = Text();
    int start = PrefixLength();
    int length = static_cast<int>(Utf8Length(value));
    if (showURL_) {
        for (const std::string mark : {"://", "mailto:"}) {
            if (const size_t at = value.find(mark); at != std::string::npos) {
                const int skip = static_cast<int>(Utf8Length(value.substr(0, at + mark.size())));
                start = PrefixLength() + skip;
                length -= skip;
                length = std::max(length, 0);
            }
        }
    }
    SetSelStart(start);
    SetSelLength(length);
}

void TVezEdit::SelectAfterDecimal()
{
    const std::string value = Text();
    const size_t at = value.find(GlobalFormatSettings().DecimalSeparator);
    // The caret lands just behind the decimal separator: in "12.50" without a prefix, at 2 + 1 =
    // 3. Without a separator it goes to the start of the value, behind the prefix.
    const int caret = at == std::string::npos
                          ? PrefixLength()
                          : PrefixLength() + static_cast<int>(Utf8Length(value.substr(0, at))) + 1;
    SetSelStart(caret);
}

// --- re-rendering ------------------------------------------------------------------------------------------

void TVezEdit::SetPrecision(int16_t value)
{
    if (value == precision_ || !(editType_ == etString || editType_ == etFloat || editType_ == etMoney))
        return;
    precision_ = value;
    // An allowed empty value has nothing to format; the new precision counts from the next value
    // on.
    if (Text().empty() && allowNumericNullValue_)
        return;
    const TNumberClass kind = ClassifyNumber(Text());
    SetFloatValue(kind == TNumberClass::Integer || kind == TNumberClass::Float ? FloatValue() : 0);
}

void TVezEdit::SetPrecisionDisplay(TPrecisionDisplay value)
{
    if (value == precisionDisplay_)
        return;
    precisionDisplay_ = value;
    // Writing the number back shows it in the new form.
    SetFloatValue(FloatValue());
}

void TVezEdit::SetEditType(TVezEditType value)
{
    if (value == editType_)
        return;
    editType_ = value;
    if (value == etPassword) {
        SetPasswordChar(U'*');
        canUndo_ = false;
        RecreateWnd();
    } else {
        SetPasswordChar(0);
    }
    // Only a value that does not fit the new type is replaced, and by 0, not by a converted value:
    // "1.5" becomes 0 in an etNumeric edit, while "12" stays.
    const std::string current = Text();
    if (current.empty() && allowNumericNullValue_)
        return;
    const TNumberClass kind = ClassifyNumber(current);
    if (value == etNumeric && kind != TNumberClass::Integer)
        SetIntValue(0);
    else if ((value == etFloat || value == etMoney) && kind != TNumberClass::Integer &&
             kind != TNumberClass::Float)
        SetFloatValue(0);
    else if (value == etHex && kind != TNumberClass::Integer && kind != TNumberClass::Hexadecimal)
        SetIntValue(0);
}

void TVezEdit::SetAutoThousandSeparator(bool value)
{
    autoThousandSeparator_ = value;
    if (editType_ == etFloat || editType_ == etMoney)
        ApplyThousandSeparators();
}

// The integer part written again with or without thousand separators; the fraction as typed. The caret
// keeps its place in the digits.
void TVezEdit::ApplyThousandSeparators()
{
    std::string value = Text();
    if (value.empty())
        return;
    // Measured with the sign still on, as the rewritten text is measured with its sign, so the
    // difference of the two is right for the caret.
    const int lengthBefore = static_cast<int>(Utf8Length(value));
    const int caret = HandleAllocated() ? SelStart() : 0;
    const std::string sign = value.starts_with('-') ? "-" : "";
    if (!sign.empty())
        value.erase(0, 1);
    const size_t decimal = value.find(GlobalFormatSettings().DecimalSeparator);
    // The fraction starts with the separator itself and is copied as text, so zeros typed at its
    // end survive.
    const std::string fraction =
        decimal == std::string::npos ? "" : Utf8Substr(value.substr(decimal), 0, 255);
    const std::string rewritten = sign + IntegerPartText(FloatValue(), autoThousandSeparator_) + fraction;
    // Written quietly, so that regrouping is not announced as a change of its own.
    SetWindowTextQuietly(Shown(rewritten));
    if (HandleAllocated()) {
        // The caret moves by the change in length: "1234567" with the caret at 7 becomes
        // "1,234,567", and 7 + 9 - 7 puts it at 9, again at the end.
        SetSelStart(caret + static_cast<int>(Utf8Length(rewritten)) - lengthBefore);
        SetSelLength(0);
    }
}

// --- modified, validation and the error state --------------------------------------------------------------

void TVezEdit::SetModified(bool value)
{
    // While loading, or when read-only, neither the flag nor the font colour changes.
    if (ComponentState().Contains(csLoading) || ReadOnly())
        return;
    if (showModified_)
        Font()->SetColor(value ? modifiedColor_ : fontColor_);
    TCustomEdit::SetModified(value);
    isModified_ = value;
}

bool TVezEdit::ValidateValue(const std::string& value)
{
    // A handler that changes the text can come back here through Change. The nested call answers
    // true at once and does not call the handler again.
    if (isValidating_)
        return true;
    isValidating_ = true;
    bool valid = true;
    // Two zero limits mean no range. If just one is set, the other counts as a real 0: a maximum
    // of 10 alone allows 0 to 10.
    if (editType_ == etNumeric && !(value.empty() && allowNumericNullValue_) &&
        (minValue_ != 0 || maxValue_ != 0)) {
        const int32_t number = StrictWholeNumber(value);
        valid = minValue_ <= number && number <= maxValue_;
    } else if ((editType_ == etFloat || editType_ == etMoney) &&
               (minFloatValue_ != 0 || maxFloatValue_ != 0)) {
        const double number = TextToFloat(value);
        valid = minFloatValue_ <= number && number <= maxFloatValue_;
    }
    // The handler gets the result by reference after the range test and so has the last word on
    // it.
    DoValueValidate(value, valid);
    isValidating_ = false;
    return valid;
}

void TVezEdit::DoValueValidate(const std::string& value, bool& isValid)
{
    if (OnValueValidate && HandleAllocated())
        OnValueValidate(this, value, isValid);
}

void TVezEdit::SetIsError(bool value)
{
    if (ComponentState().Contains(csLoading) || value == error_)
        return;
    error_ = value;
    if (showError_)
        ApplyStateColors();
}

void TVezEdit::Change()
{
    TCustomEdit::Change();
    // Validation on each change runs only when errors are shown; otherwise typing leaves the error
    // state alone.
    if (!ComponentState().Contains(csLoading) && showError_)
        SetIsError(!ValidateValue(Text()));
}

// A change of the window text: one announced as not counting is swallowed.
void TVezEdit::ChangeNotice(TMessage& message)
{
    // Returning here skips the repaint, the link look and the base's handling. The flag covers a
    // single notice; the next one counts again.
    if (blockChange_) {
        blockChange_ = false;
        return;
    }
    if (transparent_)
        Invalidate();
    // The look is set only when the answer changes, not on every keystroke.
    if (showURL_ && TextIsURL() != isUrl_)
        SetURLLook(TextIsURL());
    TCustomEdit::Dispatch(message);
}

// On losing the focus the value takes its type's form: decimals, a zero for an empty number, the range.
void TVezEdit::SettleOnExit()
{
    const bool empty = Text().empty();
    if (precision_ > 0 && (editType_ == etFloat || editType_ == etMoney) &&
        (!empty || !allowNumericNullValue_)) {
        // Giving the value its decimals is not an edit, and SetText clears the modified flag, so
        // the flag is put back afterwards.
        const bool modified = isModified_;
        SetFloatValue(FloatValue());
        SetModified(modified);
    }
    // This comes before the range test, so an empty number becomes 0 first and is then raised to
    // the minimum if that is higher.
    if (editType_ == etNumeric && Text().empty() && !allowNumericNullValue_)
        SetText("0");
    if ((editType_ == etFloat || editType_ == etMoney) && Text().empty() && !allowNumericNullValue_)
        SetFloatValue(0);
    if (editType_ == etNumeric && (minValue_ != 0 || maxValue_ != 0)) {
        const std::string value = Text();
        // An allowed empty value is tested as 0: with a range of 5 to 10 it becomes "5", with -5
        // to 5 it stays empty. Only whole numbers are moved into their range; floats and money are
        // just validated below.
        const int32_t number = value.empty() && allowNumericNullValue_ ? 0 : StrictWholeNumber(value);
        if (number < minValue_)
            SetText(std::to_string(minValue_));
        else if (number > maxValue_)
            SetText(std::to_string(maxValue_));
    }
    ValidateValue(Text());
}

// --- loading and the window --------------------------------------------------------------------------------

void TVezEdit::Loaded()
{
    TCustomEdit::Loaded();
    Init();
    // The height is scaled to the screen's resolution, and halves go to the even number: 26 at a
    // factor of 1.25 is 32.5 and gives 32.
    if (loadedHeight_ > 0)
        TCustomEdit::SetBounds(Left(), Top(), Width(),
                               static_cast<int>(RoundHalfEven(loadedHeight_ * DpiScaleFactor())));
    LoadPersist();
    if (label_ && !labelAlwaysEnabled_) {
        label_->SetEnabled(Enabled());
        label_->SetAlwaysEnable(false);
    }
    lblFntHeight_ = labelFont_->Height();
    if (label_ && ParentFont() && !showError_)
        label_->SetFont(Font());
    parentFnt_ = ParentFont();
    UpdateLabel();
    // The size is scaled in place, so this must run just once: the default 8 at a factor of 1.5
    // becomes 12, and a second run would make it 18.
    lookup_->Font()->SetSize(static_cast<int>(RoundHalfEven(lookup_->Font()->Size() * DpiScaleFactor())));
}

void TVezEdit::CreateWnd()
{
    // The steps below work on the window, so the base has to create it first.
    TCustomEdit::CreateWnd();
    ApplyAlignmentStyle();
    SetEditRect();
    SetIsError(!ValidateValue(Text()));
    if (error_ && Enabled() && showError_)
        ApplyStateColors();
    ScaleLabelFont();
    // Registration belongs to one window handle, so each new window needs its own; the assigned
    // flag keeps it from being registered twice.
    if (oleDropTarget_ && !oleDropTargetAssigned_)
        SetOleDropTarget(true);
}

void TVezEdit::DestroyWnd()
{
    // Runs before the base, because revoking the drop target needs the handle that the base is
    // about to destroy.
    WindowGoing();
    TCustomEdit::DestroyWnd();
}

// The window goes: the value is kept and the window takes no more drops. A window made again at once (a
// changed style) keeps nothing: the value may not even be loaded yet.
void TVezEdit::WindowGoing()
{
    if (!ComponentState().Contains(csLoading) && !ControlState().Contains(csRecreating))
        SavePersist();
    // Only the registration is given up. oleDropTarget_ keeps the wish, and CreateWnd registers
    // again from it.
    if (oleDropTargetAssigned_) {
        RevokeDragDrop(Handle());
        oleDropTargetAssigned_ = false;
    }
}

// --- messages ----------------------------------------------------------------------------------------------

void TVezEdit::Dispatch(TMessage& message)
{
    // The cases differ in when the base runs: it goes first where the code needs the state it
    // leaves, such as the new font or enabled state, and last where something must happen before
    // it. Handlers called without a base call here take over the message.
    switch (message.Msg) {
    case WM_CHAR:
        CharMessage(message);
        return;
    case WM_KEYDOWN:
        KeyDownMessage(message);
        return;
    case WM_KEYUP:
        TCustomEdit::Dispatch(message);
        gotReturn_ = false;
        return;
    case CN_KEYDOWN:
        // Esc with the lookup list shown only hides the list: neither the undo nor the form hears it.
        if (CloseListOnEscape(message, LookupVisible(), [this] { HideLookup(); }))
            return;
        TCustomEdit::Dispatch(message);
        return;
    case WM_SYSKEYDOWN:
        // Alt reaches a window as WM_SYSKEYDOWN, not WM_KEYDOWN, so it is caught here to put the
        // list away.
        if (TKeyView(message).Key() == VK_MENU)
            FocusAndHideLookup();
        TCustomEdit::Dispatch(message);
        return;
    case CM_WANTSPECIALKEY:
        WantSpecialKey(message);
        return;
    case WM_LBUTTONDOWN:
        MouseDownMessage(message);
        return;
    case WM_MOUSEMOVE:
        MouseMoveMessage(message);
        return;
    case WM_LBUTTONUP:
        MouseUpMessage(message);
        return;
    case WM_COPY:
        CopyMessage(message);
        return;
    case WM_CUT:
        CutMessage(message);
        return;
    case WM_PASTE:
        PasteMessage(message);
        return;
    case CN_COMMAND:
        // Only a change of text goes through ChangeNotice, which may drop it; other notifications
        // go straight to the base.
        if (TCommandView(message).NotifyCode == EN_CHANGE)
            ChangeNotice(message);
        else
            TCustomEdit::Dispatch(message);
        return;
    case WM_SETFOCUS:
        TCustomEdit::Dispatch(message);
        // Taken before FocusGained runs, so it holds the value as it was on entry.
        if (!ComponentState().Contains(csLoading))
            oldString_ = Text();
        FocusGained();
        return;
    case WM_KILLFOCUS:
        FocusLost(message);
        return;
    case WM_CANCELMODE:
        // Windows sends this when something else, such as a dialog, takes over the input, so the
        // list must not stay open.
        HideLookup();
        TCustomEdit::Dispatch(message);
        return;
    case CM_ENABLEDCHANGED:
        TCustomEdit::Dispatch(message);
        // The error colours are applied again once the edit is enabled, if the error still stands.
        if (error_ && showError_ && Enabled())
            ApplyStateColors();
        return;
    case CM_VISIBLECHANGED:
    case CM_SHOWINGCHANGED:
        TCustomEdit::Dispatch(message);
        if (label_)
            label_->SetVisible(Visible());
        return;
    case CM_FONTCHANGED:
        TCustomEdit::Dispatch(message);
        SetEditRect();
        // This applies only while loading; later the label follows the font through
        // CM_PARENTFONTCHANGED.
        if (label_ && ParentFont() && !showError_ && ComponentState().Contains(csLoading))
            label_->SetFont(Font());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomEdit::Dispatch(message);
        if (label_ && ParentFont() && !showError_) {
            label_->SetFont(Font());
            UpdateLabel();
        }
        return;
    case CM_MOUSEENTER:
        MouseEntered();
        TCustomEdit::Dispatch(message);
        return;
    case CM_MOUSELEAVE:
        MouseLeft();
        TCustomEdit::Dispatch(message);
        return;
    case CM_HINTSHOW:
        // The base handles the hint first, and HintShow then works on its result.
        TCustomEdit::Dispatch(message);
        HintShow(message);
        return;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(message);
        return;
    case WM_NCPAINT:
        PaintFrame(message);
        return;
    case WM_ERASEBKGND:
        EraseBackground(message);
        return;
    case CN_CTLCOLOREDIT:
        TransparentBackground(message);
        return;
    default:
        TCustomEdit::Dispatch(message);
    }
}
