/*
 * Fills the colour table of one skin: shared entry lists are named first, then written for bars,
 * buttons and toolbar items, and further elements are copied from those and adjusted. An element
 * has to be written before it serves as a source, and adjustments have to follow the copying,
 * which would otherwise overwrite them.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/built_in/table_writing.h"

void TQvXitoSkin::FillOptions()
{
    SetSkinName("Xito");
    const TEntryValues barBody = {5, Hex(0xFFFFFF), Hex(0xF2F2F2), Hex(0xEAEAEA), Hex(0xEFEFEF)};
    const TEntryValues hotBody = {0, Hex(0xE0E0E0)};
    const TEntryValues hotBorders = {2, Hex(0xA0A0A0), Hex(0xA0A0A0)};
    const TEntryValues pushedBody = {0, Hex(0xC0C0C0)};
    const TEntryValues pushedBorders = {2, Hex(0x909090), Hex(0x909090)};
    const TEntryValues checkedBody = {0, Hex(0xD8D8D8)};
    const TEntryValues checkedBorders = {2, Hex(0xB8B8B8), Hex(0xF8F8F8)};
    PutPeriphery(*this, {Hex(0xE0E0E0), Hex(0xFFFFFF), Hex(0xB0B0B0), Hex(0xA0A0A0), Hex(0xFFFFFF), hotBody,
                         hotBorders, pushedBody, pushedBorders, checkedBody, checkedBorders});
    Put(*this, skncButton, {sknsNormal, sknsDisabled}, barBody, {2, Hex(0xB0B0B0), Hex(0x909090)});

    Put(*this, skncDock, {0, Hex(0xE0E0E0)});
    Put(*this, skncToolbar, barBody, {2, Hex(0xFFFFFF), Hex(0xB0B0B0)});
    Put(*this, skncPopup, {0, Hex(0xFFFFFF)}, {0, Hex(0xC0C0C0), Hex(0xC0C0C0)});
    Put(*this, skncToolbarItem, {sknsHotTrack}, hotBody, hotBorders);
    Put(*this, skncToolbarItem, {sknsPushed}, pushedBody, pushedBorders);
    Put(*this, skncToolbarItem, {sknsChecked}, checkedBody, checkedBorders);
    Put(*this, skncToolbarItem, {sknsCheckedAndHotTrack}, {0, Hex(0xD0D0D0)},
        {2, Hex(0x808080), Hex(0x808080)});

    // Menus take the toolbar's look, so these copies stand after the last toolbar entry.
    CopyOptions(skncToolbar, skncMenuBar);
    CopyOptions(skncToolbarItem, skncMenuBarItem);
    CopyOptions(skncToolbarItem, skncMenuItem);
    DeriveListItem(*this, skncButton, 20, 20);
    CopyOptions(skncButton, skncCheckBox);
    // The check box starts as a button, then has its body reset in the normal and disabled states
    // and made white when checked. The radio button is copied after these edits and so shares
    // them.
    Options(skncCheckBox, sknsNormal).Body.Reset();
    PutBody(*this, skncCheckBox, sknsChecked, {0, Hex(0xFFFFFF)});
    Options(skncCheckBox, sknsDisabled).Body.Reset();
    CopyOptions(skncCheckBox, skncRadioButton);
    CopyOptions(skncButton, skncEditButton);
    Options(skncEditButton, sknsNormal).Reset();
    // sknsNormal is left out because the line above has already reset that state as a whole; here
    // only the border type changes.
    for (const TQvSkinStatesType state :
         {sknsDisabled, sknsHotTrack, sknsPushed, sknsChecked, sknsCheckedAndHotTrack}) {
        Options(skncEditButton, state).Borders.SkinType = 0;
    }
    CopyOptions(skncToolbarItem, skncTab);
    PutBorders(*this, skncTab, sknsCheckedAndHotTrack, {2, Hex(0x808080), Hex(0x808080), Hex(0xD0D0D0)});
    CopyOptions(skncProgressBar, skncTrackBar);
}
