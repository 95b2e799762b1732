/*
 * Builds the option table of a grey skin with dark pressed and checked items, and paints two
 * accent lines on the tab background. PutPeriphery comes first, then the rows that need white text
 * or blue menu highlights. The button, not the toolbar item, is the source here for the list item
 * and check box, so its rows must be complete before the derivations.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/built_in/table_writing.h"

void TQvGraphiteSkin::FillOptions()
{
    SetSkinName("Graphite");
    const TColor white = Hex(0xFFFFFF);
    const TEntryValues hotBody = {1, Hex(0xFFFFFF), Hex(0xA8A8A8)};
    const TEntryValues hotBorders = {2, Hex(0x848484), Hex(0x848484)};
    const TEntryValues darkBody = {1, Hex(0x343434), Hex(0x696969)};
    const TEntryValues darkBorders = {2, Hex(0x272727), Hex(0x272727)};
    const TEntryValues menuHot = {0, Hex(0x3974D8)};
    const TEntryValues menuChecked = {5, Hex(0xD5E7FF), Hex(0xA2D0FF), Hex(0x82BAF5), Hex(0xDAFCFD)};
    const TEntryValues menuCheckedBorders = {2, Hex(0x799DDB), Hex(0x799DDB)};
    PutPeriphery(*this, {Hex(0xE8E8E8), Hex(0xFFFFFF), Hex(0x979799), Hex(0x848484), Hex(0xFFFFFF), hotBody,
                         hotBorders, darkBody, darkBorders, darkBody, darkBorders});
    // Repeats the dark look PutPeriphery has just written, in order to add white text, which its
    // rows leave at clNone.
    Put(*this, skncButton, {sknsPushed, sknsChecked, sknsCheckedAndHotTrack}, darkBody, darkBorders, white);

    Put(*this, skncDock, {1, Hex(0xCFCFCF), Hex(0x979799)});
    Put(*this, skncPopup, {0, Hex(0xFFFFFF)}, {0, Hex(0xC0C0C0), Hex(0xC0C0C0)});
    Put(*this, skncToolbarItem, {sknsDisabled}, {}, {}, Hex(0x6D7389));
    Put(*this, skncToolbarItem, {sknsHotTrack}, hotBody, hotBorders);
    Put(*this, skncToolbarItem, {sknsPushed, sknsChecked}, darkBody, darkBorders, white);
    // Differs from the pushed and checked look only in the last two border colours.
    Put(*this, skncToolbarItem, {sknsCheckedAndHotTrack}, darkBody,
        {2, Hex(0x272727), Hex(0x272727), Hex(0x343434), Hex(0x343434)}, white);
    Put(*this, skncMenuBarItem, HighlightStates, menuHot, {}, white);
    Put(*this, skncMenuItem, {sknsHotTrack}, menuHot, {}, white);
    Put(*this, skncMenuItem, {sknsChecked}, menuChecked, menuCheckedBorders);
    Put(*this, skncMenuItem, {sknsCheckedAndHotTrack}, menuChecked, menuCheckedBorders, white);

    DeriveListItem(*this, skncButton, 30, 20);
    // Replaces the check box from PutPeriphery, so it gains the button's light resting body and
    // the white text on dark.
    CopyOptions(skncButton, skncCheckBox);
    CopyOptions(skncCheckBox, skncRadioButton);
    CopyOptions(skncProgressBar, skncTrackBar);
}

void TQvGraphiteSkin::PaintBackgroundExtras(TCanvas& canvas, const TRect& rect,
                                            TQvSkinComponentsType component, TQvSkinStatesType /*state*/)
{
    if (component != skncTabBackground) {
        return;
    }
    // Two adjacent lines along the top edge: with rect.Top at 10 they lie at y 10 and 11. Other
    // components have already returned, and the state makes no difference.
    DrawLineColor(canvas, rect.Left, rect.Top, rect.Right, rect.Top, Hex(0x799DDB));
    DrawLineColor(canvas, rect.Left, rect.Top + 1, rect.Right, rect.Top + 1, Hex(0xAFEEFA));
}
