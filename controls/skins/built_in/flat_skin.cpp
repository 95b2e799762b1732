/*
 * Builds an option table that is derived from the system colours instead of fixed ones. Four tints
 * are mixed first, then every component is given its rows directly, without PutPeriphery, and
 * related components are copied from the toolbar, toolbar item, check box and progress bar.
 * Corrections to a copied component follow its copy, since they would be lost before it.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/built_in/table_writing.h"
#include "controls/skins/model/skin_colors.h"

using SkinColors::MixColors;

void TQvFlatSkin::FillOptions()
{
    SetSkinName("Flat");
    SetIconShadow(true);
    SetCompactMenu(true);
    SetStatusSeparators(true);
    // Mixed once, now; entries that hold a system colour itself follow the system at each paint.
    const TColor toolbar = MixColors(clWindow, clBtnFace, 165);
    // Like the other three mixes, this is a plain value: after a change of system colours it keeps
    // the old tint, beside entries such as clBtnFace that have moved on, until FillOptions runs
    // again.
    const TColor popup = MixColors(clBtnFace, clWindow, 143);
    const TColor hot = LightenColor(MixColors(clHighlight, clWindow, 30), -15);
    // The inner mix of face and window is made first, and the highlight is then mixed into that
    // result.
    const TColor checked = MixColors(clHighlight, MixColors(clBtnFace, clWindow, 50), 10);
    const TEntryValues highlightBorders = {0, clHighlight, clHighlight};
    const TEntryValues shadowBorders = {0, clBtnShadow, clBtnShadow};

    Put(*this, skncDock, {0, clBtnFace});
    Put(*this, skncToolbar, {0, toolbar}, {2, clBtnFace, clBtnFace});
    Put(*this, skncStatusBar, {0, clBtnFace});
    Put(*this, skncSplitter, {0, clBtnFace});
    Put(*this, skncPopup, {0, popup}, shadowBorders);
    Put(*this, skncOpenToolbarItem, {0, toolbar}, shadowBorders);
    Put(*this, skncGutter, {0, toolbar});
    // Separator and toolbar grip pass clNone as their second colour; only the status bar grip
    // below gets a light one.
    Put(*this, skncSeparator, {0, clBtnShadow, clNone});
    Put(*this, skncToolbarGrip, {0, clBtnShadow, clNone});
    Put(*this, skncStatusBarGrip, {0, clBtnShadow, clBtnHighlight});
    Put(*this, skncPanel, {0, clBtnFace}, shadowBorders);
    Put(*this, skncDockablePanel, {0, popup}, shadowBorders);
    Put(*this, skncDockablePanelTitleBar, {0, toolbar}, shadowBorders);
    Put(*this, skncWindow, {0, toolbar}, shadowBorders);
    Put(*this, skncWindowTitleBar, {0, clBtnShadow}, {}, clBtnHighlight);
    Put(*this, skncTabBackground, {0, toolbar}, shadowBorders);
    // Sharing one row means that a checked item under the mouse looks the same as an unchecked
    // one.
    Put(*this, skncToolbarItem, {sknsHotTrack, sknsCheckedAndHotTrack}, {0, hot}, highlightBorders);
    Put(*this, skncToolbarItem, {sknsPushed}, {0, clBtnFace}, shadowBorders);
    Put(*this, skncToolbarItem, {sknsChecked}, {0, checked}, highlightBorders);
    Put(*this, skncEditFrame, {sknsNormal, sknsDisabled}, {}, shadowBorders);
    Put(*this, skncEditFrame, {sknsHotTrack}, {}, highlightBorders);
    Put(*this, skncHeader, {sknsNormal, sknsDisabled}, {0, toolbar}, shadowBorders);
    Put(*this, skncHeader, {sknsHotTrack}, {0, hot}, highlightBorders);
    Put(*this, skncHeader, {sknsPushed}, {0, checked}, highlightBorders);
    Put(*this, skncTab, {sknsNormal, sknsDisabled}, {0, clBtnFace}, shadowBorders);
    Put(*this, skncTab, {sknsHotTrack, sknsCheckedAndHotTrack}, {0, hot}, highlightBorders);
    // Body and borders match those of the tab background above, so a selected tab blends with it.
    Put(*this, skncTab, {sknsPushed, sknsChecked}, {0, toolbar}, shadowBorders);
    Put(*this, skncProgressBar, {sknsNormal}, {0, toolbar}, shadowBorders);
    Put(*this, skncProgressBar, {sknsHotTrack}, {0, hot}, highlightBorders);
    Put(*this, skncTrackBarButton, {sknsNormal}, {0, checked}, highlightBorders);
    Put(*this, skncTrackBarButton, {sknsPushed}, {0, hot}, highlightBorders);

    CopyOptions(skncToolbar, skncMenuBar);
    CopyOptions(skncToolbarItem, skncMenuBarItem);
    CopyOptions(skncToolbarItem, skncMenuItem);
    CopyOptions(skncToolbarItem, skncButton);
    // The toolbar item has no Normal or Disabled row here, so the button at rest needs this one.
    Put(*this, skncButton, {sknsNormal, sknsDisabled}, {0, clBtnFace}, shadowBorders);
    DeriveListItem(*this, skncToolbarItem, 20, 20);
    CopyOptions(skncToolbarItem, skncCheckBox);
    // Only the borders are replaced in these two states; the body stays as copied, unlike the
    // button, which gets a body as well.
    PutBorders(*this, skncCheckBox, sknsNormal, shadowBorders);
    PutBorders(*this, skncCheckBox, sknsDisabled, shadowBorders);
    CopyOptions(skncCheckBox, skncRadioButton);
    CopyOptions(skncToolbarItem, skncEditButton);
    Put(*this, skncEditButton, {sknsNormal}, {0, clBtnFace}, shadowBorders);
    // The body is the full system highlight, not a mix, so the text takes the system colour that
    // is paired with it.
    Put(*this, skncEditButton, {sknsPushed}, {0, clHighlight}, highlightBorders, clHighlightText);
    CopyOptions(skncProgressBar, skncTrackBar);
}
