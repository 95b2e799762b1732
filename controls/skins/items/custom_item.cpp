/*
 * Gives a toolbar or menu item its looks, its drawing events and a link to a control that it shows
 * and hides. A click flips the control's visibility, and InitiateAction later copies that
 * visibility into the item's checked state. Setters ignore an equal value and otherwise call
 * Change, with true where the item's extent may differ and false where only a repaint is wanted.
 * The DoDraw methods pass their arguments by reference to a handler, and without one leave them as
 * they were.
 */
#include "controls/skins/items/custom_item.h"

#include "controls/toolbars/items/popup_window.h"
#include "platform/gui/windows/control.h"

#include <algorithm>

TQvCustomItem::TQvCustomItem(TComponent* owner)
    : TBarCustomItem(owner), FFontSettings(std::make_unique<TQvFontSettings>())
{
    // Another face or size changes the item's extent.
    FFontSettings->OnChange = [this](TObject*) { Change(true); };
}

// --- commands ----------------------------------------------------------------------------------------------

void TQvCustomItem::Click()
{
    // The framework's click ignores a disabled item; its linked control must stay as it is too.
    if (!Enabled())
        return;
    // The control is flipped before the inherited click, so whatever that click runs finds it in
    // its new state.
    if (FControl)
        ToggleControl();
    TBarCustomItem::Click();
}

void TQvCustomItem::InitiateAction()
{
    // The linked control has the last word: its visibility is copied after the inherited update
    // and replaces a checked state set there.
    TBarCustomItem::InitiateAction();
    UpdateFromControl();
}

std::string TQvCustomItem::GetShortCutText() const
{
    const std::string& caption = Caption();
    // Text after the first tab of the caption comes before the real shortcut: "Open\tCtrl+O" has
    // its tab at 4 and gives "Ctrl+O" from position 5. A caption ending in the tab has nothing
    // after it and falls back to ShortCut().
    if (const size_t tab = caption.find('\t'); tab != std::string::npos && tab + 1 < caption.size())
        return caption.substr(tab + 1);
    return ShortCut() != 0 ? ShortCutToText(ShortCut()) : std::string();
}

void TQvCustomItem::ToggleControl()
{
    // Checked is not touched here; UpdateFromControl brings it in line at the next InitiateAction.
    FControl->SetVisible(!FControl->Visible());
}

void TQvCustomItem::UpdateFromControl()
{
    // The product is the intersection of the two sets, so one of these states is enough to leave
    // Checked alone: the item or its control may be half built, half gone or being designed.
    if (FControl && (ComponentState() * TComponentState{csLoading, csDestroying, csDesigning}).Empty())
        SetChecked(FControl->Visible());
}

void TQvCustomItem::Notification(TComponent* component, TOperation operation)
{
    TBarCustomItem::Notification(component, operation);
    // The control is going: nothing of it is asked any more.
    if (operation == opRemove && component == FControl)
        FControl = nullptr;
}

// --- events ------------------------------------------------------------------------------------------------

bool TQvCustomItem::DialogChar(uint32_t)
{
    return false;
}

void TQvCustomItem::AdjustFont(TFont&, TQvSkinStatesType) {}

void TQvCustomItem::DoDrawHint(TBitmap* hintBitmap, std::string& hint, bool& paintDefault)
{
    if (OnDrawHint)
        OnDrawHint(this, hintBitmap, hint, paintDefault);
}

void TQvCustomItem::DoDrawItem(TCanvas& canvas, const TRect& rect, const TQvMenuItemInfo& itemInfo,
                               TQvPaintStage stage, bool& paintDefault)
{
    if (OnDrawItem)
        OnDrawItem(this, canvas, rect, itemInfo, stage, paintDefault);
}

void TQvCustomItem::DoDrawCaption(TCanvas& canvas, const TRect& clientAreaRect, TQvSkinStatesType state,
                                  std::string& caption, TRect& captionRect, uint32_t& captionFormat,
                                  bool isTextRotated, TQvPaintStage stage, bool& paintDefault)
{
    if (OnDrawCaption)
        OnDrawCaption(this, canvas, clientAreaRect, state, caption, captionRect, captionFormat, isTextRotated,
                      stage, paintDefault);
}

void TQvCustomItem::DoDrawImage(TCanvas& canvas, TQvSkinStatesType state, TQvPaintStage stage,
                                TCustomImageList*& imageList, int& imageIndex, TRect& rect,
                                bool& paintDefault)
{
    if (OnDrawImage)
        OnDrawImage(this, canvas, state, stage, imageList, imageIndex, rect, paintDefault);
}

void TQvCustomItem::DoPopupVisibilityChanged(TBarPopupWindow* popupWindow, bool isVisible)
{
    FirePopupVisibilityChanged(this, popupWindow, isVisible, OnInitPopup, OnClosePopup);
}

void FirePopupVisibilityChanged(TObject* sender, TBarPopupWindow* popupWindow, bool isVisible,
                                const TQvPopupEvent& onInit, const TNotifyEvent& onClose)
{
    // Without a window neither event fires, not even the closing one.
    if (!popupWindow)
        return;
    if (isVisible) {
        if (onInit)
            onInit(sender, popupWindow->View());
    } else if (onClose) {
        onClose(sender);
    }
}

void ApplyToolBoxPopupOption(TBarCustomItem& item, bool toolBox)
{
    // The whole set is read, changed in one option and written back, so the item's other options
    // survive.
    TBarItemOptions options = item.Options();
    if (toolBox)
        options.Include(tboToolbarStyle);
    else
        options.Exclude(tboToolbarStyle);
    item.SetOptions(options);
}

// --- looks -------------------------------------------------------------------------------------------------

void TQvCustomItem::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Change(false);
}

void TQvCustomItem::SetCaptionGlow(TQvGlowDirection value)
{
    if (value == FCaptionGlow)
        return;
    FCaptionGlow = value;
    Change(false);
}

void TQvCustomItem::SetCaptionGlowColor(TColor value)
{
    if (value == FCaptionGlowColor)
        return;
    FCaptionGlowColor = value;
    Change(false);
}

void TQvCustomItem::SetWrapping(TTextWrapping value)
{
    if (value == FWrapping)
        return;
    FWrapping = value;
    Change(false);
}

void TQvCustomItem::SetCustomWidth(int value)
{
    // Clamped before the comparison, so everything below -1 counts as -1: setting -5 on an item
    // that already holds -1 changes nothing and causes no update.
    value = std::max(value, -1);
    if (value == FCustomWidth)
        return;
    FCustomWidth = value;
    Change(true);
}

void TQvCustomItem::SetCustomHeight(int value)
{
    value = std::max(value, -1);
    if (value == FCustomHeight)
        return;
    FCustomHeight = value;
    Change(true);
}

void TQvCustomItem::SetMargins(int value)
{
    if (value == FMargins)
        return;
    FMargins = value;
    Change(true);
}

void TQvCustomItem::SetMinHeight(int value)
{
    if (value == FMinHeight)
        return;
    FMinHeight = value;
    Change(true);
}

void TQvCustomItem::SetMinWidth(int value)
{
    if (value == FMinWidth)
        return;
    FMinWidth = value;
    Change(true);
}

void TQvCustomItem::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    Change(true);
}

void TQvCustomItem::SetControl(TControl* value)
{
    if (value == FControl)
        return;
    // The old control is let go before the pointer changes. FreeNotification on the new one makes
    // its destruction reach Notification, which clears FControl.
    if (FControl)
        FControl->RemoveFreeNotification(this);
    FControl = value;
    if (value)
        value->FreeNotification(this);
    // Takes over the new control's visibility at once. With nullptr it does nothing, and the item
    // keeps its last checked state.
    UpdateFromControl();
}
