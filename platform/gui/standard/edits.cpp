/*
 * Gives a window the behaviour of an edit box by translating messages into calls on a text editor
 * object, which holds the text, selection, undo and scroll position. Many setters and commands
 * send the window itself the matching message, so calls from code and messages from outside end in
 * the same handlers. The editor reports back through its host calls: a text change returns as a
 * CN_COMMAND notification that fires the change event, and a scroll refreshes the scroll bars.
 * Several settings live twice, in the editor or a field and as window style bits; CreateParams
 * writes the bits and ApplyWindowStyle reads them back once the window exists. Font, size and
 * margin changes must reach the formatting rectangle, since the editor lays out and paints inside
 * it.
 */
#include "platform/gui/standard/edits.h"

#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/services/clipboard.h"
#include "platform/gui/windows/caret.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/window_functions.h"

#include "support/system_colors.h"
#include "support/utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Each half has only 16 bits, so larger positions are held at the top of the range: 70000 comes
// back as 65535, where plain truncation would give 4464.
LRESULT PackPair(int low, int high)
{
    return MAKELPARAM(std::clamp(low, 0, 0xFFFF), std::clamp(high, 0, 0xFFFF));
}

} // namespace

// The size counts the terminating zero, while the answer is the number of bytes copied without it.
// A null buffer or a size of 0 writes nothing, not even the terminator.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer)
{
    auto* bytes = reinterpret_cast<char*>(buffer);
    if (!bytes || size == 0)
        return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    // A cut in the middle of a UTF-8 sequence moves back to the start of that character. With the
    // two-byte text C3 A9 and a size of 2, n starts at 1, text[1] is a continuation byte, and n
    // drops to 0, so an empty string is written. Text that fits whole skips the loop.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(bytes, text.data(), n);
    bytes[n] = '\0';
    return static_cast<LRESULT>(n);
}

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomEdit(owner, false) {}

// The editor is handed this object as its host, so it can call back for as long as it lives. The
// font measurer goes in before AdjustHeight, which asks the editor for its line height.
TCustomEdit::TCustomEdit(TComponent* owner, bool multiLine)
    : TWinControl(owner),
      editor_(std::make_unique<TTextEditor>(static_cast<TTextEditorHost&>(*this), multiLine)),
      canvas_(std::make_unique<TCanvas>())
{
    controlStyle_ = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csPannable};
    SetBounds(0, 0, 121, 25);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
    editor_->SetMeasurer(MakeFontMeasurer(*Font()));
    AdjustHeight();
}

TCustomEdit::~TCustomEdit()
{
    // The caret belongs to the window, so it is given up here while the handle can still be used.
    if (Focused())
        editor_->DestroyCaretOf(Handle());
}

// --- properties --------------------------------------------------------------------------------------------

void TCustomEdit::SetAutoSize(bool value)
{
    // Turning automatic sizing off leaves the present height alone, because AdjustHeight does
    // nothing then.
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustHeight();
}

// The border is among the creation parameters, so a change needs a new window. The height is
// settled first, and only a single border has an automatic one.
void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    AdjustHeight();
    RecreateWnd();
}

// Both bits are written on every call, so going from upper to lower case also clears the old bit;
// ApplyWindowStyle would otherwise still find ES_UPPERCASE first.
void TCustomEdit::SetCharCase(TEditCharCase value)
{
    editor_->SetCharCase(value);
    SetStyleBit(ES_UPPERCASE, value == ecUpperCase);
    SetStyleBit(ES_LOWERCASE, value == ecLowerCase);
}

void TCustomEdit::SetHideSelection(bool value)
{
    editor_->SetHideSelection(value);
    SetStyleBit(ES_NOHIDESEL, !value);
}

// Negative values become 0, which EM_GETLIMITTEXT treats as having no limit.
void TCustomEdit::SetMaxLength(int value)
{
    Perform(EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, value)), 0);
}

void TCustomEdit::SetModified(bool value)
{
    Perform(EM_SETMODIFY, value, 0);
}

void TCustomEdit::SetNumbersOnly(bool value)
{
    numbersOnly_ = value;
    SetStyleBit(ES_NUMBER, value);
}

void TCustomEdit::SetPasswordChar(char32_t value)
{
    Perform(EM_SETPASSWORDCHAR, value, 0);
}

void TCustomEdit::SetReadOnly(bool value)
{
    Perform(EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetAlignment(TAlignment value)
{
    editor_->SetAlignment(value);
    SetStyleBit(ES_CENTER, value == taCenter);
    SetStyleBit(ES_RIGHT, value == taRightJustify);
}

void TCustomEdit::SetTextHint(const std::string& value)
{
    textHint_ = value;
    Invalidate();
}

// Start and end are the same position, so setting the start also collapses the selection.
void TCustomEdit::SetSelStart(int value)
{
    Perform(EM_SETSEL, static_cast<WPARAM>(value), value);
}

// The selection grows from its current start: with a start of 3 and a value of 4 the message
// selects 3 to 7.
void TCustomEdit::SetSelLength(int value)
{
    const int start = SelStart();
    Perform(EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

// The zero WParam tells EM_REPLACESEL not to keep this replacement for undo, unlike the clipboard
// commands, which pass true.
void TCustomEdit::SetSelText(const std::string& value)
{
    Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(value.c_str()));
}

void TCustomEdit::SelectAll()
{
    Perform(EM_SETSEL, 0, -1);
}

// Only a single-line edit goes back to its left end; a multi-line one keeps its horizontal offset.
void TCustomEdit::ShowTextStart()
{
    if (!editor_->MultiLine())
        editor_->SetHorizontalOffset(0);
}

void TCustomEdit::ClearSelection()
{
    Perform(WM_CLEAR, 0, 0);
}

void TCustomEdit::Clear()
{
    SetText("");
}

void TCustomEdit::CopyToClipboard()
{
    Perform(WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard()
{
    Perform(WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard()
{
    Perform(WM_PASTE, 0, 0);
}

void TCustomEdit::Undo()
{
    Perform(WM_UNDO, 0, 0);
}

void TCustomEdit::ClearUndo()
{
    Perform(EM_EMPTYUNDOBUFFER, 0, 0);
}

// X is the column within the laid-out row and Y the row, both from 0. A caret at index 12 in a row
// that starts at 10 gives X = 2.
TPoint TCustomEdit::CaretPos() const
{
    const int caret = editor_->CaretIndex();
    const int row = editor_->RowOfIndex(caret);
    return {caret - editor_->RowStart(row), row};
}

// Reached through the EN_CHANGE notification in Dispatch, so a handler or subclass that intercepts
// CN_COMMAND comes before it.
void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

// --- the window --------------------------------------------------------------------------------------------

void TCustomEdit::SetStyleBit(uint32_t bit, bool on)
{
    // Without a window there are no bits to change. The setters for alignment, case, read-only and
    // numbers keep their value elsewhere, and CreateParams picks it up from there.
    if (!HandleAllocated())
        return;
    const intptr_t style = GetWindowLong(Handle(), GWL_STYLE);
    // The bit is widened before it is inverted. Inverting the 32-bit value and widening afterwards
    // would put zeros in the upper half of a 64-bit style and clear whatever was there.
    SetWindowLong(Handle(), GWL_STYLE, on ? (style | bit) : (style & ~intptr_t{bit}));
}

// These bits have to agree with the editor's state, because ApplyWindowStyle copies them back into
// the editor right after creation; a setting left out here could be lost on RecreateWnd.
void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (borderStyle_ == bsSingle)
        AddSingleBorder(params, *this);
    if (editor_->Alignment() == taCenter)
        params.Style |= ES_CENTER;
    else if (editor_->Alignment() == taRightJustify)
        params.Style |= ES_RIGHT;
    if (editor_->CharCase() == ecUpperCase)
        params.Style |= ES_UPPERCASE;
    else if (editor_->CharCase() == ecLowerCase)
        params.Style |= ES_LOWERCASE;
    if (editor_->ReadOnly())
        params.Style |= ES_READONLY;
    if (!editor_->HideSelection())
        params.Style |= ES_NOHIDESEL;
    if (numbersOnly_)
        params.Style |= ES_NUMBER;
    if (editor_->MultiLine())
        params.Style |= ES_MULTILINE;
    params.WinClassName = "EDIT";
}

// The window's styles decide how it edits, including those a subclass added in CreateParams.
void TCustomEdit::ApplyWindowStyle()
{
    const intptr_t style = GetWindowLong(Handle(), GWL_STYLE);
    editor_->SetAlignment((style & ES_RIGHT)    ? taRightJustify
                          : (style & ES_CENTER) ? taCenter
                                                : taLeftJustify);
    // With neither bit set the editor keeps the case it has.
    if (style & ES_UPPERCASE)
        editor_->SetCharCase(ecUpperCase);
    else if (style & ES_LOWERCASE)
        editor_->SetCharCase(ecLowerCase);
    editor_->SetReadOnly((style & ES_READONLY) != 0);
    editor_->SetHideSelection((style & ES_NOHIDESEL) == 0);
    numbersOnly_ = (style & ES_NUMBER) != 0;
    // A password character that was already chosen is kept; the asterisk is only the default for a
    // window whose style asks for a password edit.
    if ((style & ES_PASSWORD) && editor_->PasswordChar() == 0)
        editor_->SetPasswordChar(U'*');
}

// The order matters: the styles can be read only once the window exists, the height depends on the
// editor's settings, and the formatting rectangle and scroll bars depend on the resulting client
// area.
void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    ApplyWindowStyle();
    AdjustHeight();
    UpdateFormatRect();
    UpdateScrollBars();
}

void TCustomEdit::DoEnter()
{
    // MouseMessage sets csLButtonDown around its SetFocus call, so focus gained by a click does
    // not select everything; the click goes on to place the caret itself.
    if (autoSelect_ && !editor_->MultiLine() && !controlState_.Contains(csLButtonDown))
        SelectAll();
    TWinControl::DoEnter();
}

// The new measurer must be in place before the height and the rectangle are worked out from it. A
// focused edit also gets a new caret, as the old one was made for the previous font.
void TCustomEdit::FontChanged()
{
    editor_->SetMeasurer(MakeFontMeasurer(*Font()));
    AdjustHeight();
    UpdateFormatRect();
    if (Focused())
        editor_->CreateCaretFor(Handle());
}

void TCustomEdit::AdjustHeight()
{
    if (!autoSize_ || borderStyle_ != bsSingle || editor_->MultiLine())
        return;
    // The 8 extra pixels surround one line, so a line height of 17 gives a box of 25. SetHeight is
    // skipped when nothing changes, which spares a needless resize.
    const int height = editor_->LineHeight() + 8;
    if (height != Height())
        SetHeight(height);
}

// Single-line text gets a one-pixel top inset only where there is room: with a line height of 17,
// a client height of 19 has it and 18 does not. The right edge is never left of the left one: a
// client width of 5 with margins 3 and 4 gives an empty rectangle at 3.
TRect TCustomEdit::DefaultFormatRect() const
{
    const TRect client = ClientRect();
    const int top = editor_->MultiLine() || client.Height() >= editor_->LineHeight() + 2 ? 1 : 0;
    return {client.Left + leftMargin_, client.Top + top,
            std::max(client.Left + leftMargin_, client.Right - rightMargin_), client.Bottom};
}

// A rectangle given by EM_SETRECT survives resizing, font and margin changes until an EM_SETRECT
// with a null pointer brings the default back.
void TCustomEdit::UpdateFormatRect()
{
    if (!formatRectSet_)
        editor_->SetFormatRect(DefaultFormatRect());
}

void TCustomEdit::UpdateScrollBars()
{
    if (!HandleAllocated() || updatingBars_)
        return;
    // Setting a scroll bar can change the client area and send WM_SIZE, whose handler calls this
    // method again; the flag ends that recursion.
    updatingBars_ = true;
    const intptr_t style = GetWindowLong(Handle(), GWL_STYLE);
    if (style & WS_VSCROLL) {
        TScrollInfo info;
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        // The range includes its last value, so 10 rows run from 0 to 9; with a page of 4 the
        // furthest scroll position is 6. SIF_DISABLENOSCROLL greys the bar out rather than hiding
        // it when all rows fit.
        info.nMax = editor_->RowCount() - 1;
        info.nPage = static_cast<unsigned>(editor_->VisibleRows());
        info.nPos = editor_->TopRow();
        SetScrollInfo(Handle(), SB_VERT, info, true);
    }
    if (style & WS_HSCROLL) {
        TScrollInfo info;
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        // Wrapped text has nothing to scroll to sideways, so its range is empty.
        info.nMax = editor_->WordWrap() ? 0 : editor_->ContentWidth();
        info.nPage = static_cast<unsigned>(std::max(1, editor_->FormatRect().Width()));
        info.nPos = editor_->HorizontalOffset();
        SetScrollInfo(Handle(), SB_HORZ, info, true);
    }
    updatingBars_ = false;
}

// --- the editor's notifications ----------------------------------------------------------------------------

void TCustomEdit::EditorTextChanged()
{
    NotifyAccessibleChange(EVENT_OBJECT_VALUECHANGE);
    Perform(CN_COMMAND, MAKEWPARAM(0, EN_CHANGE),
            reinterpret_cast<LPARAM>(HandleAllocated() ? Handle() : nullptr));
    UpdateScrollBars();
}

// What made the repaint necessary may also have moved the caret, so it is placed anew each time.
void TCustomEdit::EditorInvalidate()
{
    Invalidate();
    if (HandleAllocated())
        editor_->PlaceCaret(Handle());
}

// The editor's own commands come back as messages, so they meet the same checks and overrides as
// those sent from outside.
void TCustomEdit::EditorCommand(uint32_t msg)
{
    Perform(msg, 0, 0);
}

void TCustomEdit::EditorScrolled()
{
    UpdateScrollBars();
}

// --- messages ----------------------------------------------------------------------------------------------

void TCustomEdit::WndProc(TMessage& message)
{
    TWinControl::WndProc(message);
}

// Only a multi-line edit claims all keys. A single-line one leaves keys such as Enter and Tab to
// the dialog handling.
unsigned TCustomEdit::DialogCode() const
{
    unsigned code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (editor_->MultiLine())
        code |= DLGC_WANTALLKEYS;
    return code;
}

void TCustomEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
        // The editor is told first, so whatever the inherited handling triggers finds it focused
        // and with a caret.
        editor_->SetFocused(true);
        editor_->CreateCaretFor(Handle());
        TWinControl::Dispatch(message);
        return;
    case WM_KILLFOCUS:
        editor_->SetFocused(false);
        // A drag selection cannot go on without the focus, so it ends here as if the button had
        // been released.
        editor_->MouseUp();
        editor_->DestroyCaretOf(Handle());
        TWinControl::Dispatch(message);
        return;
    case WM_SIZE:
        UpdateFormatRect();
        UpdateScrollBars();
        TWinControl::Dispatch(message);
        return;
    case CM_FONTCHANGED:
        FontChanged();
        TWinControl::Dispatch(message);
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        TWinControl::Dispatch(message);
        Invalidate();
        return;
    case CN_COMMAND:
        // This is the notification sent by EditorTextChanged. Other codes are dropped and not
        // passed to the inherited handler.
        if (TCommandView(message).NotifyCode == EN_CHANGE)
            Change();
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

// The edit's built-in behaviour sits at the end of the chain, so WndProc and Dispatch overrides
// can see, change or stop a message before it takes effect.
void TCustomEdit::DefaultHandler(TMessage& message)
{
    if (!EditMessage(message))
        TWinControl::DefaultHandler(message);
}

// The edit's own handling of a message; false for those it leaves to the window.
bool TCustomEdit::EditMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        if (HDC dc = TPaintView(message).DC)
            Paint(dc);
        return true;
    case WM_GETDLGCODE:
        message.Result = DialogCode();
        return true;
    case CM_WANTEDITINGKEY:
        message.Result = IsTextEditingKey(static_cast<TShortCut>(message.WParam), ReadOnly());
        return true;
    case WM_KEYDOWN:
    case WM_CHAR:
        // A key the edit has no use for (F1, Shift+F10, ...) goes on to the window's default handling.
        return KeyMessage(message);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CAPTURECHANGED:
        MouseMessage(message);
        // The mouse messages stay unhandled on purpose: the inherited handler gets them as well
        // after the editor has used them.
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollMessage(message, message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT);
        return true;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        ClipboardMessage(message);
        return true;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        TextMessage(message);
        return true;
    default:
        // Each group answers false for messages that are not its own, so the first to recognise
        // the message ends the search.
        return SelectionMessage(message) || RowMessage(message) || LayoutMessage(message) ||
               OptionMessage(message);
    }
}

// The selection, and text put in its place; false for other messages.
bool TCustomEdit::SelectionMessage(TMessage& message)
{
    TTextEditor& e = *editor_;
    switch (message.Msg) {
    case EM_GETSEL:
        // Either pointer may be null. The pointers receive full positions, while the packed result
        // is limited to 65535 for each end.
        if (auto* start = reinterpret_cast<int*>(message.WParam))
            *start = e.SelStart();
        if (auto* end = reinterpret_cast<int*>(message.LParam))
            *end = e.SelStart() + e.SelLength();
        message.Result = PackPair(e.SelStart(), e.SelStart() + e.SelLength());
        return true;
    case EM_SETSEL: {
        const int start = WParamInt(message);
        const int end = LParamInt(message);
        // A negative start drops the selection at the caret, and a negative end stands for the end
        // of the text. In a text of 10 characters, 2 and -1 select 2 to 10, and 0 and -1 select it
        // all.
        if (start < 0)
            e.SetSelection(e.CaretIndex(), e.CaretIndex());
        else
            e.SetSelection(start, end < 0 ? e.Length() : end);
        e.ScrollCaret();
        return true;
    }
    case EM_REPLACESEL:
        e.ReplaceSelection(TSetTextView(message).Text, message.WParam != 0);
        return true;
    default:
        return false;
    }
}

// Rows as laid out, positions of characters, and scrolling by rows; false for other messages.
bool TCustomEdit::RowMessage(TMessage& message)
{
    TTextEditor& e = *editor_;
    switch (message.Msg) {
    case EM_LINESCROLL:
        message.Result = e.MultiLine();
        // LParam counts rows and WParam columns; a column is turned into pixels by the width of an
        // "x". A single-line edit does not scroll and answers 0.
        if (e.MultiLine())
            e.ScrollBy(LParamInt(message), WParamInt(message) * std::max(1, CharWidth()));
        return true;
    case EM_SCROLLCARET:
        e.ScrollCaret();
        message.Result = 1;
        return true;
    case EM_GETLINECOUNT:
        message.Result = e.RowCount();
        return true;
    case EM_LINEINDEX: {
        const int row = WParamInt(message);
        // A negative row means the one with the caret. A row past the last answers -1.
        const int target = row < 0 ? e.RowOfIndex(e.CaretIndex()) : row;
        message.Result = target < e.RowCount() ? e.RowStart(target) : -1;
        return true;
    }
    case EM_LINELENGTH:
        message.Result = LineLength(WParamInt(message));
        return true;
    case EM_LINEFROMCHAR: {
        const int index = WParamInt(message);
        message.Result = e.RowOfIndex(index < 0 ? e.CaretIndex() : std::min(index, e.Length()));
        return true;
    }
    case EM_GETFIRSTVISIBLELINE:
        // A multi-line edit answers a row, a single-line one the index of the first character in
        // view.
        message.Result =
            e.MultiLine() ? e.TopRow() : e.CharFromPos({e.FormatRect().Left, e.FormatRect().Top});
        return true;
    case EM_POSFROMCHAR: {
        const int index = WParamInt(message);
        // The index equal to the length is valid, being the caret position after the last
        // character.
        message.Result = index < 0 || index > e.Length() ? -1 : PointToLParam(e.PosFromChar(index));
        return true;
    }
    case EM_CHARFROMPOS: {
        const int index = e.CharFromPos(PointFromLParam(message.LParam));
        message.Result = PackPair(index, e.RowOfIndex(index));
        return true;
    }
    default:
        return false;
    }
}

// EM_LINELENGTH: the length of the row holding index, or for -1 the characters of the selection's rows that
// are not selected.
int TCustomEdit::LineLength(int index) const
{
    const TTextEditor& e = *editor_;
    if (index >= 0)
        return e.RowLength(e.RowOfIndex(std::min(index, e.Length())));
    // With a selection of 3 to 8 in a single row of 10 characters, 3 lie before it and 2 after it,
    // so the answer is 5. Over several rows, only the head of the first and the tail of the last
    // are counted.
    const int first = e.RowOfIndex(e.SelStart());
    const int last = e.RowOfIndex(e.SelStart() + e.SelLength());
    return (e.SelStart() - e.RowStart(first)) +
           (e.RowStart(last) + e.RowLength(last) - (e.SelStart() + e.SelLength()));
}

// The formatting rectangle and the margins; false for other messages.
bool TCustomEdit::LayoutMessage(TMessage& message)
{
    switch (message.Msg) {
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<TRect*>(message.LParam))
            *rect = editor_->FormatRect();
        return true;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (auto* rect = reinterpret_cast<const TRect*>(message.LParam)) {
            // The flag keeps later calls of UpdateFormatRect from overwriting the given rectangle.
            formatRectSet_ = true;
            editor_->SetFormatRect(*rect);
        } else {
            formatRectSet_ = false;
            UpdateFormatRect();
        }
        UpdateScrollBars();
        return true;
    case EM_SETMARGINS: {
        const unsigned flags = static_cast<unsigned>(message.WParam);
        if (flags == EC_USEFONTINFO) {
            // LParam is ignored here and both margins follow the font: an "x" 7 pixels wide gives
            // 3 each, and at least 1 remains for a very narrow one.
            leftMargin_ = rightMargin_ = std::max(1, CharWidth() / 2);
        } else {
            // The flags choose which margins change, with the left in the low word and the right
            // in the high word; the other keeps its value.
            if (flags & EC_LEFTMARGIN)
                leftMargin_ = LOWORD(static_cast<uintptr_t>(message.LParam));
            if (flags & EC_RIGHTMARGIN)
                rightMargin_ = HIWORD(static_cast<uintptr_t>(message.LParam));
        }
        UpdateFormatRect();
        return true;
    }
    case EM_GETMARGINS:
        message.Result = PackPair(leftMargin_, rightMargin_);
        return true;
    default:
        return false;
    }
}

// The modified flag, the limit, undo, the password character and read-only; false for other messages.
bool TCustomEdit::OptionMessage(TMessage& message)
{
    TTextEditor& e = *editor_;
    switch (message.Msg) {
    case EM_GETMODIFY:
        message.Result = e.Modified();
        return true;
    case EM_SETMODIFY:
        e.SetModified(message.WParam != 0);
        return true;
    case EM_LIMITTEXT:
        e.SetMaxLength(static_cast<int>(message.WParam));
        return true;
    case EM_GETLIMITTEXT:
        // A stored limit of 0 means none, and is reported as a very large number so that callers
        // can compare lengths with it.
        message.Result = e.MaxLength() > 0 ? e.MaxLength() : 0x7FFFFFFE;
        return true;
    case EM_CANUNDO:
        message.Result = e.CanUndo();
        return true;
    case EM_EMPTYUNDOBUFFER:
        e.ClearUndo();
        return true;
    case EM_SETPASSWORDCHAR:
        // A zero character turns password display off, and the style bit follows it.
        e.SetPasswordChar(static_cast<char32_t>(message.WParam));
        SetStyleBit(ES_PASSWORD, message.WParam != 0);
        return true;
    case EM_GETPASSWORDCHAR:
        message.Result = static_cast<LRESULT>(e.PasswordChar());
        return true;
    case EM_SETREADONLY:
        e.SetReadOnly(message.WParam != 0);
        SetStyleBit(ES_READONLY, message.WParam != 0);
        message.Result = 1;
        return true;
    default:
        return false;
    }
}

// The width of an "x" in the edit's font: a column for EM_LINESCROLL and, halved, the font's margin.
int TCustomEdit::CharWidth() const
{
    // The last caret stop lies behind the final character, which for a single "x" is its width.
    return MakeFontMeasurer(*Font())->CaretStops(U"x").back();
}

bool TCustomEdit::KeyMessage(TMessage& message)
{
    if (message.Msg == WM_KEYDOWN) {
        const TKeyView key(message);
        return editor_->KeyDown(key.Key(), key.Shift());
    }
    const char32_t ch = TCharView(message).Char();
    // Codes below 32 pass the digit filter because they are control characters such as Backspace
    // (8). A rejected character counts as handled, so nothing further is done with it.
    if (numbersOnly_ && ch >= 32 && !(ch >= U'0' && ch <= U'9'))
        return true;
    editor_->Char(ch);
    return true;
}

void TCustomEdit::MouseMessage(TMessage& message)
{
    const TMouseView mouse(message);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The flag tells DoEnter that the focus comes from a click. It covers just the SetFocus
        // call and is cleared before the editor sees the press.
        controlState_.Include(csLButtonDown);
        if (!Focused() && CanFocus())
            SetFocus();
        controlState_.Exclude(csLButtonDown);
        TShiftState shift = mouse.Shift();
        if (message.Msg == WM_LBUTTONDBLCLK)
            shift.Include(ssDouble);
        editor_->MouseDown(mouse.Pos, shift);
        // The capture lets a drag continue outside the window. It is taken only if the press began
        // a selection, and mouseCaptured_ records that there is one to give back.
        if (editor_->Selecting()) {
            SetCapture(Handle());
            mouseCaptured_ = true;
        }
        return;
    }
    case WM_MOUSEMOVE:
        editor_->MouseMove(mouse.Pos);
        return;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        editor_->MouseUp();
        if (mouseCaptured_) {
            // The flag is cleared first because ReleaseCapture sends WM_CAPTURECHANGED, which
            // arrives here again. A capture that has meanwhile passed to another window is left
            // alone.
            mouseCaptured_ = false;
            if (message.Msg == WM_LBUTTONUP && GetCapture() == Handle())
                ReleaseCapture();
        }
        return;
    }
}

void TCustomEdit::ScrollMessage(TMessage& message, int bar)
{
    TTextEditor& e = *editor_;
    const bool vertical = bar == SB_VERT;
    // Vertical positions count rows and horizontal ones pixels, so a sideways step is one line
    // height and a page is the width of the formatting rectangle.
    const int line = vertical ? 1 : std::max(1, e.LineHeight());
    const int page = vertical ? std::max(1, e.VisibleRows()) : std::max(1, e.FormatRect().Width());
    const int now = vertical ? e.TopRow() : e.HorizontalOffset();
    const unsigned code = TScrollView(message).Code;
    // This code only marks the end of a scroll; the position was already set by the codes before
    // it.
    if (code == SB_ENDSCROLL)
        return;
    const int target =
        ScrollCodePosition(Handle(), bar, code, now, line, page, vertical ? e.RowCount() : e.ContentWidth());
    if (vertical)
        e.SetTopRow(target);
    else
        e.SetHorizontalOffset(std::min(target, std::max(0, e.ContentWidth() - page)));
}

void TCustomEdit::ClipboardMessage(TMessage& message)
{
    TTextEditor& e = *editor_;
    // With a password character set, neither copy nor cut does anything, so the hidden text does
    // not reach the clipboard this way.
    const bool canCopy = e.PasswordChar() == 0 && e.SelLength() > 0;
    switch (message.Msg) {
    case WM_COPY:
        if (canCopy)
            Clipboard()->SetAsText(e.SelText());
        return;
    case WM_CUT:
        if (canCopy && !e.ReadOnly()) {
            Clipboard()->SetAsText(e.SelText());
            e.ReplaceSelection("", true);
        }
        return;
    case WM_PASTE:
        if (!e.ReadOnly() && Clipboard()->HasFormat(CF_TEXT))
            e.ReplaceSelection(Clipboard()->AsText(), true);
        return;
    case WM_CLEAR:
        if (!e.ReadOnly() && e.SelLength() > 0)
            e.ReplaceSelection("", true);
        return;
    default: // WM_UNDO, EM_UNDO
        message.Result = e.Undo();
        return;
    }
}

// Lengths are in UTF-8 bytes, not characters. WM_GETTEXTLENGTH leaves out the terminating zero, so
// a buffer for WM_GETTEXT needs one byte more than it answers.
void TCustomEdit::TextMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETTEXT:
        editor_->SetText(TSetTextView(message).Text);
        message.Result = 1;
        return;
    case WM_GETTEXT:
        message.Result = CopyTextToBuffer(editor_->Text(), message.WParam, message.LParam);
        return;
    default: // WM_GETTEXTLENGTH
        message.Result = static_cast<LRESULT>(editor_->Text().size());
        return;
    }
}

// --- painting ----------------------------------------------------------------------------------------------

// The parent may give the background a brush of its own (WM_CTLCOLOREDIT, which it may leave to the edit's
// CN_CTLCOLOREDIT); nullptr paints it in the edit's colour.
HBRUSH TCustomEdit::BackgroundBrush(TCanvas& canvas)
{
    TWinControl* parent = Parent();
    // The question is a message between windows, so it needs a handle on both sides. WParam
    // carries the canvas object, not a device context.
    if (!parent || !parent->HandleAllocated() || !HandleAllocated())
        return nullptr;
    return reinterpret_cast<HBRUSH>(SendMessage(parent->Handle(), WM_CTLCOLOREDIT,
                                                reinterpret_cast<WPARAM>(&canvas),
                                                reinterpret_cast<LPARAM>(Handle())));
}

void TCustomEdit::Paint(HDC dc)
{
    // The canvas draws on this device context only while the binding is in scope.
    TCanvasBinding binding(*canvas_, dc);
    TCanvas& canvas = *canvas_;
    if (HBRUSH brush = BackgroundBrush(canvas)) {
        canvas.Brush()->Assign(brush);
    } else {
        canvas.Brush()->SetColor(Color());
        canvas.Brush()->SetStyle(bsSolid);
    }
    canvas.FillRect(ClientRect());
    canvas.SetFont(Font());
    const bool enabled = EffectiveEnabled();
    // The hint stands in for empty text only while the edit lacks the focus, and it replaces the
    // editor's own painting entirely.
    if (editor_->Length() == 0 && !textHint_.empty() && !Focused()) {
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, clGrayText);
        const TRect r = editor_->FormatRect();
        canvas.TextOut(r.Left, r.Top, textHint_);
        return;
    }
    // A disabled edit keeps its background but shows its text in grey.
    editor_->Paint(canvas, {Color(), enabled ? Font()->Color() : clGrayText, clHighlight, clHighlightText});
}
