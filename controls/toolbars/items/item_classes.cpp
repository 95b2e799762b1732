/*
 * Chooses the style flags that make an item a group, a separator or a hosted control, and measures
 * and paints separators. The constructors change only FItemStyle, which the viewers consult later
 * for selection and clicks. A separator names its own viewer class, and that viewer draws inside
 * the rectangle it is handed.
 */
#include "controls/toolbars/items/item_classes.h"

#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/control.h"

TBarGroupItem::TBarGroupItem(TComponent* owner) : TBarCustomItem(owner)
{
    FItemStyle += {tbisEmbeddedGroup, tbisSubitemsEditable};
}

TBarSeparatorItem::TBarSeparatorItem(TComponent* owner) : TBarCustomItem(owner)
{
    FItemStyle -= {tbisSelectable, tbisRedrawOnSelChange, tbisRedrawOnMouseOverChange};
    FItemStyle += {tbisSeparator, tbisClicksTransparent};
}

void TBarSeparatorItem::SetBlank(bool value)
{
    if (value == FBlank)
        return;
    FBlank = value;
    Change(false);
}

TBarItemViewerClass TBarSeparatorItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TBarSeparatorItemViewer>();
}

TBarControlItem::TBarControlItem(TComponent* owner) : TBarCustomItem(owner)
{
    FItemStyle -= tbisSelectable;
    FItemStyle += tbisClicksTransparent;
}

TBarControlItem::~TBarControlItem()
{
    // FControl is null here if the control was destroyed first, because Notification cleared it,
    // so it is not freed twice.
    if (FControl && !FDontFreeControl)
        FControl->Free();
}

void TBarControlItem::SetControl(TControl* value)
{
    if (value == FControl)
        return;
    FControl = value;
    // Asks the control to report its destruction, which Notification needs in order to drop the
    // pointer.
    if (value)
        value->FreeNotification(this);
    Change(true);
}

void TBarControlItem::Notification(TComponent* component, TOperation operation)
{
    TBarCustomItem::Notification(component, operation);
    if (operation == opRemove && component == FControl)
        FControl = nullptr;
}

void TBarSeparatorItemViewer::CalcSize(TCanvas&, int& width, int& height)
{
    // In a menu only the height is set, and width keeps the value the caller passed in.
    if (IsToolbarStyle()) {
        width = height = ScaleForDPI(6);
        return;
    }
    // A menu stretches the line across its column.
    height = ScaleForDPI(10);
}

void TBarSeparatorItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool)
{
    if (auto* separator = dynamic_cast<TBarSeparatorItem*>(Item()); separator && separator->Blank())
        return;
    const bool menu = !IsToolbarStyle();
    const bool lineBreak = State.Contains(tbvsIsLineSeparator);
    // A line break turns the line by a quarter: on a horizontal toolbar the first part is false,
    // so a breaking separator gives false != true and is drawn horizontally.
    const bool horizontal = (menu || View()->Orientation() == tbvoVertical) != lineBreak;
    const int s1 = ScaleForDPI(1);
    TRect r = clientAreaRect;
    if (horizontal) {
        // Centres the two-pixel etched line: with a bottom of 10 and s1 of 1 it starts at 4.
        r.Top = r.Bottom / 2 - s1;
        const int inset = menu                                    ? MenuSeparatorInset()
                          : !lineBreak                            ? 0
                          : View()->Orientation() == tbvoFloating ? SeparatorLineOffset()
                                                                  : SeparatorEdgeInset();
        InflateRect(r, -inset, 0);
        DrawEdge(canvas, r, EDGE_ETCHED, BF_TOP);
    } else {
        r.Left = r.Right / 2 - s1;
        if (lineBreak)
            InflateRect(r, 0, -SeparatorEdgeInset());
        DrawEdge(canvas, r, EDGE_ETCHED, BF_LEFT);
    }
}
