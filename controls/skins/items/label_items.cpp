/*
 * A label reuses the skinned item but drops selection, mouse-over redraws and clicks, and keeps
 * its linked control only as a focus target.
 */
#include "controls/skins/items/label_items.h"

#include "controls/skins/items/control_focus.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/win_control.h"

TQvCustomLabelItem::TQvCustomLabelItem(TComponent* owner) : TQvCustomItem(owner)
{
    FItemStyle -= {tbisSelectable, tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange};
    FItemStyle += tbisClicksTransparent;
    SetAlignment(taLeftJustify);
    SetStretch(false);
    SetDisplayMode(nbdmImageAndText);
}

bool TQvCustomLabelItem::DialogChar(uint32_t charCode)
{
    // The base class is asked first, and its answer stands whenever the label can't pass the focus
    // on.
    const bool taken = TQvCustomItem::DialogChar(charCode);
    auto* target = dynamic_cast<TWinControl*>(Control());
    if (!Enabled() || !Visible() || !target || !IsAccel(charCode, Caption()) || !CanFocusControl(target))
        return taken;
    target->SetFocus();
    return true;
}

void TQvCustomLabelItem::DoDrawItem(TCanvas& canvas, const TRect& rect, const TQvMenuItemInfo& itemInfo,
                                    TQvPaintStage stage, bool& paintDefault)
{
    // The flag is forced both ways: true so that handlers start from the usual value, false
    // afterwards so that nothing they set brings the default painting back.
    paintDefault = true;
    TQvCustomItem::DoDrawItem(canvas, rect, itemInfo, stage, paintDefault);
    paintDefault = false;
}
