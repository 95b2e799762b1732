/*
 * Holds the settings of an auto-complete list and the window classes that show it. TLookupSettings
 * owns its two string lists and its font, and copies them by content. TListBoxTab lets the base
 * list box answer a message first and then adds Tab to the keys it asks for. TListHintWindow turns
 * a hint window into a bordered pop-up that hands the focus to its list when activated, hides when
 * deactivated and offers a corner for sizing.
 */
#include "controls/edits/typed_edit/lookup_list.h"

#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

std::pair<std::string, std::string> ValueBrackets(TValueSeparator separator)
{
    switch (separator) {
    case vsBracket:
        return {"(", ")"};
    case vsSquareBracket:
        return {"[", "]"};
    case vsLargerSmaller:
        return {"<", ">"};
    default:
        return {"", ""};
    }
}

// --- settings ----------------------------------------------------------------------------------------------

TLookupSettings::TLookupSettings()
    : displayList_(std::make_unique<TStringList>()), valueList_(std::make_unique<TStringList>()),
      font_(std::make_unique<TFont>())
{
    font_->SetName("Arial");
    font_->SetSize(8);
}

TLookupSettings::~TLookupSettings() = default;

void TLookupSettings::SetNumChars(int value)
{
    // Zero and negative numbers leave the former setting in place.
    if (value > 0)
        numChars_ = value;
}

void TLookupSettings::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TLookupSettings*>(source);
    // A source of another type, or null, goes to TPersistent, and nothing here changes.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    enabled_ = other->enabled_;
    // The lists and the font are copied by content, so each settings object keeps owning its own.
    displayList_->Assign(other->displayList_.get());
    valueList_->Assign(other->valueList_.get());
    numChars_ = other->numChars_;
    displayCount_ = other->displayCount_;
    caseSensitive_ = other->caseSensitive_;
    searchValue_ = other->searchValue_;
    showValue_ = other->showValue_;
    valueSeparator_ = other->valueSeparator_;
    history_ = other->history_;
    multi_ = other->multi_;
    separator_ = other->separator_;
    acceptOnTab_ = other->acceptOnTab_;
    color_ = other->color_;
    font_->Assign(other->font_.get());
    spacing_ = other->spacing_;
}

// --- the list box ------------------------------------------------------------------------------------------

void TListBoxTab::Dispatch(TMessage& message)
{
    TListBox::Dispatch(message);
    // This comes after the base call so that the bit is added to the base's answer and not
    // overwritten by it.
    if (message.Msg == WM_GETDLGCODE && handleTab_)
        message.Result |= DLGC_WANTTAB;
}

// --- the pop-up --------------------------------------------------------------------------------------------

namespace {

// Points this close to both the right and the bottom edge are the sizing corner.
constexpr int SizingCorner = 10;

} // namespace

TListHintWindow::TListHintWindow(TComponent* owner) : THintWindow(owner)
{
    SetVisible(false);
    SetBounds(0, 0, 0, 0);
    SetBorderWidth(1);
}

void TListHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    // The style is replaced as a whole, while the extended style and the class style keep the
    // base's bits.
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle |= WS_EX_TOPMOST;
    params.WndParent = ownerWindow_;
    params.WindowClass.style |= CS_DROPSHADOW;
}

bool TListHintWindow::IsShown() const
{
    // The handle is tested first, so visibility is asked only of a window that exists.
    return HandleAllocated() && IsWindowVisible(const_cast<TListHintWindow*>(this)->Handle());
}

void TListHintWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        THintWindow::Dispatch(message);
        if (TActivateView(message).Active()) {
            // A list that is being destroyed must not get the focus.
            if (list_ && list_->CanFocus() && !list_->ComponentState().Contains(csDestroying))
                list_->SetFocus();
        } else {
            ShowWindow(Handle(), SW_HIDE);
        }
        return;
    case WM_NCHITTEST: {
        THintWindow::Dispatch(message);
        TRect window;
        GetWindowRect(Handle(), window);
        const TPoint p = THitTestView(message).ScreenPos;
        // Both sides are screen coordinates. In a window ending at 200, 150 the corner starts at x
        // 190 and y 140, and a point must pass both limits.
        if (p.X >= window.Right - SizingCorner && p.Y >= window.Bottom - SizingCorner)
            message.Result = HTBOTTOMRIGHT;
        return;
    }
    default:
        THintWindow::Dispatch(message);
    }
}
