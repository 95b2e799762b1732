// Which element of the platform theme stands for a skinned component.

#include "controls/skins/model/skin_manager.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/style_services.h"

namespace {

// Before the modern themes one element serves all states of a menu bar item. After that disabled
// wins over pushed, and pushed over hot.
TThemedElementDetails MenuBarItemElement(bool modern, bool enabled, bool pushed, bool hotTrack)
{
    if (!modern) {
        return GetElementDetails(tmMenuBarItem);
    }
    if (!enabled) {
        return GetElementDetails(tmMenuBarItemDisabled);
    }
    return GetElementDetails(pushed     ? tmMenuBarItemPushed
                             : hotTrack ? tmMenuBarItemHot
                                        : tmMenuBarItemNormal);
}

// A disabled entry under the mouse keeps a highlight of its own in the modern themes. In the older
// branch enabled is not read, so a disabled hot entry gets the same element as an enabled one.
TThemedElementDetails MenuItemElement(bool modern, bool enabled, bool hotTrack)
{
    if (!modern) {
        return GetElementDetails(hotTrack ? tmMenuItemSelected : tmMenuItemNormal);
    }
    if (!enabled) {
        return GetElementDetails(hotTrack ? tmPopupItemDisabledHot : tmPopupItemDisabled);
    }
    return GetElementDetails(hotTrack ? tmPopupItemHot : tmPopupItemNormal);
}

// Disabled and pressed hide the checked state; only the hot and the normal look have a checked
// variant.
TThemedElementDetails ToolbarItemElement(bool enabled, bool pushed, bool hotTrack, bool checked)
{
    if (!enabled) {
        return GetElementDetails(ttbButtonDisabled);
    }
    if (pushed) {
        return GetElementDetails(ttbButtonPressed);
    }
    if (hotTrack) {
        return GetElementDetails(checked ? ttbButtonCheckedHot : ttbButtonHot);
    }
    return GetElementDetails(checked ? ttbButtonChecked : ttbButtonNormal);
}

// A checked button looks pressed. The defaulted look, shared with focus, shows only when the
// button is enabled and neither pressed, checked nor hot.
TThemedElementDetails PushButtonElement(bool enabled, bool pushed, bool hotTrack, bool checked, bool focused,
                                        bool defaulted)
{
    if (!enabled) {
        return GetElementDetails(tbPushButtonDisabled);
    }
    if (pushed || checked) {
        return GetElementDetails(tbPushButtonPressed);
    }
    if (hotTrack) {
        return GetElementDetails(tbPushButtonHot);
    }
    return GetElementDetails(defaulted || focused ? tbPushButtonDefaulted : tbPushButtonNormal);
}

// Check boxes and radio buttons: a group of four (normal, hot, pressed, disabled) chosen by the caller.
TThemedElementDetails BoxElement(TThemedButton normal, bool enabled, bool pushed, bool hotTrack)
{
    // Adding the step relies on each group's four values following one another in TThemedButton in
    // this order. A disabled checked box gives tbCheckBoxCheckedNormal + 3; a box both pushed and
    // hot gets step 2, as pushed is tested first.
    const int step = !enabled ? 3 : pushed ? 2 : hotTrack ? 1 : 0;
    return GetElementDetails(static_cast<TThemedButton>(normal + step));
}

// The checked tab is the selected one, and a pushed tab already looks selected. Both come before
// hot, so the selected tab does not change under the mouse.
TThemedElementDetails TabElement(bool enabled, bool pushed, bool hotTrack, bool checked)
{
    if (!enabled) {
        return GetElementDetails(ttTabItemDisabled);
    }
    if (pushed || checked) {
        return GetElementDetails(ttTabItemSelected);
    }
    return GetElementDetails(hotTrack ? ttTabItemHot : ttTabItemNormal);
}

} // namespace

// Turns a component and its flags into one theme element. Many components ignore most flags, and
// some use enabled to choose between two variants. For a component without an element the result
// is false and details stays untouched, so callers must test the result before using it.
bool TQvSkinOptions::GetThemedElementDetails(TQvSkinComponentsType component, bool enabled, bool pushed,
                                             bool hotTrack, bool checked, bool focused, bool defaulted,
                                             bool grayed, TThemedElementDetails& details) const
{
    // Matters only to menu bar items and menu entries, whose elements differ between the older and
    // the modern themes.
    const bool modern = PlatformAnswers().VistaOrLater();
    switch (component) {
    case skncDock:
        details = GetElementDetails(trRebarDontCare);
        return true;
    case skncDockablePanel:
        details = GetElementDetails(tcpBackground);
        return true;
    case skncDockablePanelTitleBar:
        details = GetElementDetails(tcpThemedHeader);
        return true;
    case skncGutter:
        details = GetElementDetails(tmPopupGutter);
        return true;
    case skncPanel:
        details = GetElementDetails(enabled ? tbGroupBoxNormal : tbGroupBoxDisabled);
        return true;
    case skncPopup:
        details = GetElementDetails(tmPopupBackground);
        return true;
    // Here enabled selects the variant of the line: PaintSeparator passes its lineIsVertical in
    // this place.
    case skncSeparator:
        details = GetElementDetails(enabled ? ttbSeparatorNormal : ttbSeparatorVertNormal);
        return true;
    case skncStatusBar:
        details = GetElementDetails(tsStatusRoot);
        return true;
    case skncStatusBarGrip:
        details = GetElementDetails(tsGripper);
        return true;
    case skncToolbar:
        details = GetElementDetails(trBand);
        return true;
    // As with the separator, enabled picks one of two elements, and the other flags are ignored.
    case skncToolbarGrip:
        details = GetElementDetails(enabled ? trGripperVert : trGripper);
        return true;
    case skncWindowTitleBar:
        details = GetElementDetails(enabled ? twSmallCaptionActive : twSmallCaptionInactive);
        return true;
    case skncMenuBarItem:
        details = MenuBarItemElement(modern, enabled, pushed, hotTrack);
        return true;
    case skncMenuItem:
        details = MenuItemElement(modern, enabled, hotTrack);
        return true;
    case skncToolbarItem:
        details = ToolbarItemElement(enabled, pushed, hotTrack, checked);
        return true;
    case skncButton:
    case skncEditButton:
        details = PushButtonElement(enabled, pushed, hotTrack, checked, focused, defaulted);
        return true;
    // Grayed is tested before checked, so a box with both set shows the mixed mark. The group
    // chosen here is then narrowed by enabled, pushed and hotTrack.
    case skncCheckBox:
        details = BoxElement(grayed    ? tbCheckBoxMixedNormal
                             : checked ? tbCheckBoxCheckedNormal
                                       : tbCheckBoxUncheckedNormal,
                             enabled, pushed, hotTrack);
        return true;
    // A label shares the elements of an unchecked check box; only enabled makes a difference.
    case skncLabel:
        details = GetElementDetails(enabled ? tbCheckBoxUncheckedNormal : tbCheckBoxUncheckedDisabled);
        return true;
    case skncRadioButton:
        details = BoxElement(checked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal, enabled,
                             pushed, hotTrack);
        return true;
    case skncTab:
        details = TabElement(enabled, pushed, hotTrack, checked);
        return true;
    default:
        return false;
    }
}

// GetState splits the state into four flags, and the remaining three are passed as false. A check
// box asked for by state is therefore never mixed, and a push button never has the defaulted look.
bool TQvSkinOptions::GetThemedElementDetails(TQvSkinComponentsType component, TQvSkinStatesType state,
                                             TThemedElementDetails& details) const
{
    bool enabled = false;
    bool pushed = false;
    bool hotTrack = false;
    bool checked = false;
    GetState(state, enabled, pushed, hotTrack, checked);
    return GetThemedElementDetails(component, enabled, pushed, hotTrack, checked, false, false, false,
                                   details);
}

// Asks for the element's actual size, which the painting of marks and popup separators uses to
// centre the element instead of stretching it.
TSize TQvSkinOptions::GetThemedElementSize(TCanvas& canvas, const TThemedElementDetails& details) const
{
    TSize size;
    ActiveStyleServices().GetElementSize(&canvas, details, esActual, size);
    return size;
}

// The services write straight into the caller's color, and whether they had an answer is not
// reported.
void TQvSkinOptions::GetThemedElementTextColor(const TThemedElementDetails& details, TColor& color) const
{
    ActiveStyleServices().GetElementColor(details, ecTextColor, color);
}

// The active style is asked on each call and nothing is stored here, so the answer follows a
// change of style.
TColor TQvSkinOptions::GetThemedSystemColor(TColor color) const
{
    return ActiveStyleServices().GetSystemColor(color);
}
