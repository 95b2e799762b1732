/*
 * Builds the caption items on a compound bar's embedded toolbar and keeps them in step with the
 * options. The title bar's options run CreateButtons once, in their constructor; after that the
 * setters here store a value and pass it on to the item or toolbar it concerns. Clicks and paint
 * events come back through the handlers tied in SetupButton and end in virtual methods, where the
 * title bar's options turn a click into a change of the form's state. Button icons are chosen in
 * one place, SetupButtonIcon, from the configured index and from whether the button would restore
 * the form at that moment.
 */
#include "controls/skins/compound/title_bar_options.h"

#include "controls/skins/bars/skin_toolbar.h"
#include "controls/skins/compound/compound_bar.h"
#include "controls/skins/compound/title_bar.h"
#include "controls/skins/items/items.h"
#include "controls/skins/items/label_items.h"
#include "controls/skins/items/system_menu_item.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/toolbars/items/item_classes.h"

namespace {

// The built-in caption glyphs of GlyphImageList.
constexpr int GlyphNone = -1;
constexpr int GlyphClose = 0;
constexpr int GlyphMaximize = 1;
constexpr int GlyphMinimize = 2;
constexpr int GlyphRestore = 3;

// The width of a caption button.
constexpr int ButtonWidth = 17;

} // namespace

// --- the caption items -------------------------------------------------------------------------------------

TQvButtonOptions::TQvButtonOptions(TQvCompoundItemsControl* parent)
{
    FParentControl = parent;
    FToolbar = parent->EmbeddedToolbar();
}

// The order of the Add calls is the order of the items in the root: spacer, group for user items,
// then minimize, maximize and close.
void TQvButtonOptions::CreateButtons()
{
    TBarCustomItem* root = FToolbar->Items();
    TComponent* owner = FToolbar->Owner();
    FRightAlignSpacer = new TQvRightAlignSpacerItem(owner);
    FRightAlignSpacer->FontSettings().SetStyle({fsBold});
    FRightAlignSpacer->SetWrapping(twEndEllipsis);
    FRightAlignSpacer->SetCaption(FCaption ? FCaptionLabel : std::string());
    root->Add(FRightAlignSpacer);
    FEditableItems = new TBarGroupItem(owner);
    root->Add(FEditableItems);
    // All three members are set before the loop, because SetupButton picks the icon by comparing
    // the item with them; a button not stored yet would get GlyphNone.
    FMinimizeButton = new TQvItem(owner);
    FMaximizeButton = new TQvItem(owner);
    FCloseButton = new TQvItem(owner);
    for (TQvItem* button : {FMinimizeButton, FMaximizeButton, FCloseButton})
        SetupButton(button);
    // SetupButton leaves its item hidden, so the flags decide here what shows at first.
    FMinimizeButton->SetVisible(FMinimize);
    FMaximizeButton->SetVisible(FMaximize);
    FCloseButton->SetVisible(FClose);
    SetTitleBarMaxSize(FTitleBarMaxSize);
}

// The handlers capture this and call virtual methods, so a derived class's overrides answer, and
// the options object has to be alive whenever an item fires one of them. An item that is not a
// TQvCustomItem goes without the fixed size and the paint events.
void TQvButtonOptions::SetupButton(TBarCustomItem* item)
{
    if (auto* skinned = dynamic_cast<TQvCustomItem*>(item)) {
        skinned->SetCustomWidth(ButtonWidth);
        skinned->SetCustomHeight(FTitleBarMaxSize);
        skinned->OnDrawImage = [this](TObject* sender, TCanvas& canvas, TQvSkinStatesType state,
                                      TQvPaintStage stage, TCustomImageList*& imageList, int& imageIndex,
                                      TRect& rect, bool& paintDefault) {
            DrawButtonImage(sender, canvas, state, stage, imageList, imageIndex, rect, paintDefault);
        };
        skinned->OnDrawItem = [this](TObject* sender, TCanvas& canvas, const TRect& rect,
                                     const TQvMenuItemInfo& itemInfo, TQvPaintStage stage,
                                     bool& paintDefault) {
            DrawButtonItem(sender, canvas, rect, itemInfo, stage, paintDefault);
        };
    }
    item->SetDisplayMode(nbdmImageAndText);
    item->OnClick = [this](TObject* sender) { ButtonClick(sender); };
    FToolbar->Items()->Add(item);
    item->SetVisible(false);
    SetupButtonIcon(item);
}

// The form's state is read at the time of the call, so the icon has to be set up again after the
// form is maximized or restored. With no images configured, the title bar's maximize button gets
// glyph 1 on a normal form and glyph 3 on a maximized one; with FRestoreImageIndex at 5, the
// maximized case takes image 5 of the toolbar's images instead. The restore test comes before the
// plain maximize and minimize tests, or it would never be reached.
void TQvButtonOptions::SetupButtonIcon(TBarCustomItem* item)
{
    if (!item)
        return;
    int configured = -1;
    int glyph = GlyphNone;
    const bool restores = (item == FMaximizeButton || item == FMinimizeButton) && IsRestoreButton(item);
    if (item == FRightAlignSpacer) {
        configured = FCaptionImageIndex;
    } else if (item == FCloseButton) {
        configured = FCloseImageIndex;
        glyph = GlyphClose;
    } else if (restores) {
        configured = FRestoreImageIndex;
        glyph = GlyphRestore;
    } else if (item == FMaximizeButton) {
        configured = FMaximizeImageIndex;
        glyph = GlyphMaximize;
    } else if (item == FMinimizeButton) {
        configured = FMinimizeImageIndex;
        glyph = GlyphMinimize;
    }
    // Without a configured image the built-in glyph shows; with one, the toolbar's images apply.
    item->SetImages(configured == -1 ? GlyphImageList() : nullptr);
    item->SetImageIndex(configured == -1 ? glyph : configured);
}

// The spacer goes only when the caption and all three buttons are off; the window-menu item and
// the user items do not count.
void TQvButtonOptions::UpdateSpacerVisibility()
{
    FRightAlignSpacer->SetVisible(FCaption || FClose || FMaximize || FMinimize);
}

void TQvButtonOptions::DrawButtonImage(TObject*, TCanvas&, TQvSkinStatesType, TQvPaintStage,
                                       TCustomImageList*&, int&, TRect&, bool&)
{}

// The flag is only ever cleared, never set, so an override can call this first and then rule out
// further cases.
void TQvButtonOptions::DrawButtonItem(TObject*, TCanvas&, const TRect&, const TQvMenuItemInfo&,
                                      TQvPaintStage stage, bool& paintDefault)
{
    if (stage == pstPrePaint && !FButtonBorders)
        paintDefault = false;
}

// --- properties --------------------------------------------------------------------------------------------

void TQvButtonOptions::SetCaption(bool value)
{
    // Switching the caption off empties the spacer's text but keeps FCaptionLabel, so switching it
    // on again brings the same text back.
    FCaption = value;
    FRightAlignSpacer->SetCaption(value ? FCaptionLabel : std::string());
    UpdateSpacerVisibility();
}

void TQvButtonOptions::SetCaptionLabel(const std::string& value)
{
    if (value == FCaptionLabel)
        return;
    FCaptionLabel = value;
    FRightAlignSpacer->SetCaption(value);
}

// flag is one of this object's own members and is written first, since UpdateSpacerVisibility
// reads the flags and not the items.
void TQvButtonOptions::SetButtonVisible(bool& flag, TQvItem* button, bool value)
{
    flag = value;
    button->SetVisible(value);
    UpdateSpacerVisibility();
}

void TQvButtonOptions::SetClose(bool value)
{
    SetButtonVisible(FClose, FCloseButton, value);
}

void TQvButtonOptions::SetMinimize(bool value)
{
    SetButtonVisible(FMinimize, FMinimizeButton, value);
}

void TQvButtonOptions::SetMaximize(bool value)
{
    SetButtonVisible(FMaximize, FMaximizeButton, value);
}

// Any negative value is stored as -1, the mark for "not configured": -7 becomes -1 and brings the
// built-in glyph back, while 0 is a real index.
void TQvButtonOptions::SetImageIndex(int& index, int value, std::initializer_list<TBarCustomItem*> items)
{
    index = value < 0 ? -1 : value;
    for (TBarCustomItem* item : items)
        SetupButtonIcon(item);
}

void TQvButtonOptions::SetCaptionImageIndex(int value)
{
    SetImageIndex(FCaptionImageIndex, value, {FRightAlignSpacer});
}

void TQvButtonOptions::SetCloseImageIndex(int value)
{
    SetImageIndex(FCloseImageIndex, value, {FCloseButton});
}

void TQvButtonOptions::SetMinimizeImageIndex(int value)
{
    SetImageIndex(FMinimizeImageIndex, value, {FMinimizeButton});
}

void TQvButtonOptions::SetMaximizeImageIndex(int value)
{
    SetImageIndex(FMaximizeImageIndex, value, {FMaximizeButton});
}

// Both buttons are refreshed because IsRestoreButton decides which of them restores; the one that
// does not simply gets its own image again.
void TQvButtonOptions::SetRestoreImageIndex(int value)
{
    SetImageIndex(FRestoreImageIndex, value, {FMinimizeButton, FMaximizeButton});
}

void TQvButtonOptions::SetTitleBarMaxSize(int value)
{
    FTitleBarMaxSize = value;
    FToolbar->SetMaxSize(value);
}

// --- the title bar's items ---------------------------------------------------------------------------------

TQvTitleBarButtonOptions::TQvTitleBarButtonOptions(TQvCustomTitleBar* titleBar)
    : TQvButtonOptions(titleBar), FTitleBar(titleBar)
{
    // FTitleBar is already set by the initializer list, which matters because creating the buttons
    // asks IsRestoreButton about the form.
    CreateButtons();
}

// The window-menu item is set up before the base call because SetupButton adds it to the root at
// once, which puts it ahead of the spacer.
void TQvTitleBarButtonOptions::CreateButtons()
{
    FSystemButton = new TQvSystemMenuItem(FToolbar->Owner());
    SetupButton(FSystemButton);
    FSystemButton->SetVisible(FSystemMenu);
    TQvButtonOptions::CreateButtons();
}

// The flag reaches further than the item: the title bar's Alt+Space handling and the toolbar's
// right click and double click check it too.
void TQvTitleBarButtonOptions::SetSystemMenu(bool value)
{
    FSystemMenu = value;
    FSystemButton->SetVisible(value);
}

// A skinned body is therefore left to the buttons only with ButtonBorders on and a skin other than
// the default.
void TQvTitleBarButtonOptions::DrawButtonItem(TObject* sender, TCanvas& canvas, const TRect& rect,
                                              const TQvMenuItemInfo& itemInfo, TQvPaintStage stage,
                                              bool& paintDefault)
{
    TQvButtonOptions::DrawButtonItem(sender, canvas, rect, itemInfo, stage, paintDefault);
    if (stage == pstPrePaint && ButtonBorders() && GetSkinManager().IsDefaultSkin())
        paintDefault = false;
}

// Clicks do nothing while the title bar is inactive. The maximize button returns the form to
// normal from any other state, so a minimized form is restored and not maximized.
void TQvTitleBarButtonOptions::ButtonClick(TObject* sender)
{
    TCustomForm* form = FTitleBar->ParentForm();
    if (!form || !FTitleBar->IsActive())
        return;
    if (sender == FSystemButton)
        FSystemButton->SetShowSize(!FTitleBar->FixedSize());
    else if (sender == MinimizeButton())
        FTitleBar->ChangeFormState(wsMinimized);
    else if (sender == CloseButton())
        form->Close();
    else if (sender == MaximizeButton())
        FTitleBar->ChangeFormState(form->WindowState() != wsNormal ? wsNormal : wsMaximized);
}

// Only the maximize button ever restores here; the minimize button keeps its own icon.
bool TQvTitleBarButtonOptions::IsRestoreButton(TBarCustomItem* item)
{
    return item && item == MaximizeButton() && FTitleBar && FTitleBar->FormIsMaximized();
}
