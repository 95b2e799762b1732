/*
 * Gives each layout size as a 96 DPI constant scaled anew on every call, so a changed scale shows
 * at once. Each size is rounded on its own: at 144 DPI gaps of 1 and 3 become 2 and 5, while their
 * sum 4 would become 6.
 */
#include "controls/toolbars/kit/item_metrics.h"

#include "controls/toolbars/kit/dpi_scaling.h"

int MenuItemVerticalPadding()
{
    return ScaleForDPI(4);
}

int MenuImageColumnGap()
{
    return ScaleForDPI(1);
}

int MenuTextLeftGap()
{
    return ScaleForDPI(2);
}

int MenuTextRightGap()
{
    return ScaleForDPI(3);
}

int MenuSeparatorInset()
{
    return ScaleForDPI(12);
}

int PopupScrollArrowHeight()
{
    return ScaleForDPI(19);
}

int DropdownArrowWidth()
{
    return ScaleForDPI(8);
}

int DropdownArrowMargin()
{
    return ScaleForDPI(3);
}

int ComboSplitWidth()
{
    return ScaleForDPI(11);
}

int ComboSplitInset()
{
    return ScaleForDPI(2);
}

int LineBreakSeparatorSize()
{
    return ScaleForDPI(6);
}

int SeparatorLineOffset()
{
    return ScaleForDPI(1);
}

int SeparatorEdgeInset()
{
    return ScaleForDPI(4);
}
