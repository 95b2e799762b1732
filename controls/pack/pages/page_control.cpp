/*
 * Adds tabs to the notebook: their fonts, paddings, images, close action and popup list. Property
 * setters store a value and then either repaint or, where the room for the pages may change,
 * realign as well. Page changes arrive through the notebook's virtual steps, which scroll to the
 * new tab, repaint the affected tabs and inform a screen reader. Dispatch ties fonts, focus, keys,
 * size and departing children to this state; the hot and pressed pages are plain pointers that
 * must be cleared when their page leaves.
 */
#include "controls/pack/pages/page_control.h"

#include "controls/pack/pages/tabs_popup_menu.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/windows/message_views.h"

#include <algorithm>

TKVGxPageControl6::TKVGxPageControl6(TComponent* owner)
    : TKVGxCustomNotebook6(owner), FButtonCloseImage(std::make_unique<TPngImage>()),
      FButtonCloseHotImage(std::make_unique<TPngImage>()), FTabFont(std::make_unique<TFont>()),
      FTabPadding(std::make_unique<TPadding>()), FTabsPadding(std::make_unique<TPadding>())
{
    // Added to the styles the notebook has set, so that a press on the control keeps receiving the
    // mouse when it moves outside.
    controlStyle_.Include(csCaptureMouse);
    // The tabs are reached by Tab and switched by the arrows, as every tabbed page control of the desktop.
    SetTabStop(true);
    // The default paddings are set before the handlers are attached, so they start no realign
    // during construction.
    FTabPadding->SetBounds(4, 2, 4, 2);
    FTabsPadding->SetBounds(8, 4, 8, 0);
    FTabPadding->OnChange = [this](TObject*) { LayoutChanged(); };
    FTabsPadding->OnChange = [this](TObject*) { LayoutChanged(); };
    CopyFontToTabFont();
    FPainter = CreateStylePainter();
    FPopupMenu = NewTabsPopupMenu(this);
    SetBounds(Left(), Top(), 320, 240);
}

TKVGxPageControl6::~TKVGxPageControl6() = default;

std::unique_ptr<TKVGxPageControlStylePainter> TKVGxPageControl6::CreateStylePainter()
{
    return std::make_unique<TKVGxUserDefinedPageControlStylePainter>(*this);
}

TKVGxNotebookSheet6* TKVGxPageControl6::CreateSheet(TComponent* owner) const
{
    return new TKVGxPageSheet6(owner);
}

void TKVGxPageControl6::LayoutChanged()
{
    // The pages are aligned children, so they are placed again before the repaint.
    Realign();
    Invalidate();
}

// --- properties --------------------------------------------------------------------------------------------

void TKVGxPageControl6::SetTabsLocation(TGxTabsLocation value)
{
    if (!StoreIfChanged(FTabsLocation, value))
        return;
    // The strip may now run in the other direction, so the old scroll position no longer applies.
    FScrollPosition = 0;
    LayoutChanged();
}

TGxOrientation TKVGxPageControl6::TabsOrientation() const
{
    return FTabsLocation == tbLeft || FTabsLocation == tbRight ? orVertical : orHorizontal;
}

void TKVGxPageControl6::SetInactiveTabsHeightDelta(int value)
{
    // Only zero or negative values down to -20 are kept: 5 becomes 0 and -30 becomes -20.
    StoreRepaint(FInactiveTabsHeightDelta, std::clamp(value, -20, 0));
}

void TKVGxPageControl6::SetPreciseScrolling(bool value)
{
    if (!StoreIfChanged(FPreciseScrolling, value))
        return;
    FScrollPosition = 0;
    Invalidate();
}

void TKVGxPageControl6::SetImages(TCustomImageList* value)
{
    // The list is not owned. When it is freed, Notification calls this setter with nullptr, which
    // also repaints the tabs.
    if (SetWatchedReference(*this, FImages, value))
        Invalidate();
}

void TKVGxPageControl6::SetTabsBackgroundColor(TColor value)
{
    if (!StoreIfChanged(FTabsBackgroundColor, value))
        return;
    const TRect area = GetTabsAreaRect();
    InvalidateArea(area);
}

void TKVGxPageControl6::SetTabsBackgroundGradientDirection(TGradientDirection value)
{
    // The direction has no effect without a second gradient color, so it is then stored without a
    // repaint.
    if (StoreIfChanged(FTabsBackgroundGradientDirection, value) && FTabsBackgroundColorTo != clNone)
        Invalidate();
}

void TKVGxPageControl6::SetTabsSeparatorColor(TColor value)
{
    FTabsSeparatorColor = value;
    Invalidate();
}

void TKVGxPageControl6::SetButtonCloseImage(const TPngImage* value)
{
    // Starting from a new image makes nullptr clear the picture instead of leaving the old one.
    FButtonCloseImage = std::make_unique<TPngImage>();
    if (value)
        FButtonCloseImage->Assign(value);
    Invalidate();
}

void TKVGxPageControl6::SetButtonCloseHotImage(const TPngImage* value)
{
    FButtonCloseHotImage = std::make_unique<TPngImage>();
    if (value)
        FButtonCloseHotImage->Assign(value);
    Invalidate();
}

// --- fonts -------------------------------------------------------------------------------------------------

void TKVGxPageControl6::CopyFontToTabFont()
{
    // The handler is detached during the copy, so taking over the control's font does not set off
    // LayoutChanged.
    FTabFont->OnChange = nullptr;
    FTabFont->Assign(Font());
    FTabFont->OnChange = [this](TObject*) { LayoutChanged(); };
}

void TKVGxPageControl6::SetTabFont(const TFont* value)
{
    if (value)
        FTabFont->Assign(value);
    // Even a nullptr ends the link to the control's font. From here on CM_FONTCHANGED leaves the
    // tab font alone.
    FParentTabFont = false;
    Invalidate();
}

void TKVGxPageControl6::SetParentTabFont(bool value)
{
    FParentTabFont = value;
    if (value) {
        CopyFontToTabFont();
        Invalidate();
    }
}

// --- pages -------------------------------------------------------------------------------------------------

TKVGxPageSheet6* TKVGxPageControl6::GetPage(int index) const
{
    // Gives nullptr both for an index out of range and for a sheet of another class, so callers
    // have to test the result.
    return dynamic_cast<TKVGxPageSheet6*>(Sheets(index));
}

std::string TKVGxPageControl6::GetPageCaption(int index) const
{
    const TKVGxPageSheet6* page = GetPage(index);
    const std::string caption = page ? page->Caption() : "";
    return caption.empty() ? FDefaultCaption : caption;
}

void TKVGxPageControl6::DoPageCloseQuery(TKVGxPageSheet6* page, bool& canClose)
{
    if (OnPageCloseQuery)
        OnPageCloseQuery(this, page, canClose);
}

void TKVGxPageControl6::DoTabClick(TKVGxPageSheet6* page, TMouseButton button, TShiftState shift, int x,
                                   int y)
{
    if (OnTabClick)
        OnTabClick(this, page, button, shift, x, y);
}

// Throws for a null page or one of another parent, and returns false when the query refuses. After
// true the page may be destroyed, unless the close action is caHide, so the caller must not use it
// again.
bool TKVGxPageControl6::ClosePage(TKVGxPageSheet6* page)
{
    if (!page)
        throw EInvalidOperation("PageSheet can not be nil");
    if (page->Parent() != this)
        throw EInvalidOperation("PageSheet can not be found");
    bool canClose = true;
    DoPageCloseQuery(page, canClose);
    if (!canClose)
        return false;
    // A hidden page stays in the notebook's list and keeps its index; a freed one leaves the list.
    if (FCloseButtonAction == CloseButtonActions::caHide)
        page->SetTabVisible(false);
    else
        page->Free();
    Invalidate();
    return true;
}

void TKVGxPageControl6::ShowTabsPopup()
{
    // The menu is built anew at each opening, so no entries remain from the last one.
    FreeAndNil(FPopupMenu);
    FPopupMenu = NewTabsPopupMenu(this);
    std::vector<TTabsPopupEntry> entries;
    // Each entry carries its page index, which differs from its place in the menu once a tab is
    // hidden: with page 1 of 0 to 2 hidden, the second entry carries 2.
    for (int i = 0; i < Count(); ++i)
        if (const TKVGxPageSheet6* page = GetPage(i); page && page->TabVisible())
            entries.push_back({GetPageCaption(i), page->ImageIndex(), i});
    const TRect button = GetTabsPopupButtonRect();
    // Disabled tabs can be chosen here.
    PopupTabsList(FPopupMenu, FImages, entries, ClientToScreen({button.Left, button.Bottom}),
                  [this](int index) { SetActivePageIndex(index); });
}

// --- the notebook's steps ----------------------------------------------------------------------------------

void TKVGxPageControl6::DoActiveChange(TKVGxNotebookSheet6* sheet)
{
    TKVGxCustomNotebook6::DoActiveChange(sheet);
    // OnActiveChange has just run and may have switched pages again, so the active page is read
    // anew instead of using sheet.
    auto* page = dynamic_cast<TKVGxPageSheet6*>(ActivePage());
    if (!page)
        return;
    ScrollToTab(page);
    // A reader on the tabs hears the tab the keys moved to.
    const std::vector<TKVGxPageSheet6*> tabs = PagesWithTabs();
    // Accessible child numbers start at 1, since 0 means the control itself: the first tab is
    // reported as 1. Nothing is reported while the focus is elsewhere, such as inside a page.
    if (const auto tab = std::find(tabs.begin(), tabs.end(), page);
        tab != tabs.end() && HandleAllocated() && Focused())
        NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, Handle(), static_cast<int>(tab - tabs.begin()) + 1);
}

// The notebook calls this for the page that stops being active and for the one that starts, so
// without bold captions only those two tabs are repainted.
void TKVGxPageControl6::SheetActivationChanged(TKVGxNotebookSheet6* sheet)
{
    // A bold caption changes the tabs' widths.
    if (FOptions.Contains(poBoldActiveCaption))
        InvalidateArea(GetTabsStripRect());
    else
        RefreshPageTab(dynamic_cast<TKVGxPageSheet6*>(sheet));
}

void TKVGxPageControl6::SheetInserted(TKVGxNotebookSheet6* sheet)
{
    // Setting the handler replaces the previous one, so a page moved here from another page
    // control now repaints this one.
    if (auto* page = dynamic_cast<TKVGxPageSheet6*>(sheet))
        page->OnTabChange = [this](TKVGxPageSheet6*) { Invalidate(); };
}

void TKVGxPageControl6::Notification(TComponent* component, TOperation operation)
{
    TKVGxCustomNotebook6::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (FImages && component == static_cast<TComponent*>(FImages))
        SetImages(nullptr);
    // A menu destroyed from outside must be forgotten here, or ShowTabsPopup and later code would
    // free it a second time.
    if (component == static_cast<TComponent*>(FPopupMenu))
        FPopupMenu = nullptr;
}

// Runs after the notebook has dropped the page from its list. Without it a later mouse event could
// reach a destroyed page through these pointers.
void TKVGxPageControl6::ControlRemoved(const TControl* control)
{
    // A page that leaves is neither hot nor pressed any more (compared by address: it may be half gone).
    if (control == FHotPageTab)
        FHotPageTab = nullptr;
    if (control == FPressedPageTab)
        FPressedPageTab = nullptr;
}

void TKVGxPageControl6::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_FONTCHANGED:
        TKVGxCustomNotebook6::Dispatch(message);
        // Passing the flag's own value copies the font again only while the tabs follow the
        // control's font; otherwise nothing changes.
        SetParentTabFont(FParentTabFont);
        return;
    case CM_MOUSELEAVE:
        TKVGxCustomNotebook6::Dispatch(message);
        SetHotPageTab(nullptr);
        // The point lies outside the control, so no button stays highlighted after the mouse has
        // left.
        UpdateButtonHover({-1, -1});
        return;
    case WM_GETDLGCODE:
        TKVGxCustomNotebook6::Dispatch(message);
        // Without these flags a dialog would use the arrow keys to move the focus between
        // controls. They are added to the base's answer, not put in its place.
        message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TKVGxCustomNotebook6::Dispatch(message);
        // The active tab is repainted both when focus arrives and when it goes.
        RefreshPageTab(dynamic_cast<TKVGxPageSheet6*>(ActivePage()));
        return;
    case CM_CHILDKEY:
        if (PageKey(static_cast<uint16_t>(message.WParam))) {
            // A result of 1 marks the key as handled, and the base does not see it.
            message.Result = 1;
            return;
        }
        TKVGxCustomNotebook6::Dispatch(message);
        return;
    case WM_SIZE:
        // Unlike in the other cases the base comes second, so it handles the new size after
        // Resized has done its part.
        Resized();
        TKVGxCustomNotebook6::Dispatch(message);
        return;
    case CM_CONTROLCHANGE:
        TKVGxCustomNotebook6::Dispatch(message);
        // A zero LParam means that the child is being removed.
        if (message.LParam == 0)
            ControlRemoved(reinterpret_cast<const TControl*>(message.WParam));
        return;
    default:
        TKVGxCustomNotebook6::Dispatch(message);
    }
}
