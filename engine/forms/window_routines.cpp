/*
 * Pushes texts and fonts into controls, reads a spin edit as an integer and warns about a missing
 * encoder. The two overloads for controls compare with the text already shown before they set and
 * repaint; the one for actions sets its texts without comparing. No routine keeps state between
 * calls.
 */
#include "engine/forms/window_routines.h"

#include "controls/edits/markup/markup_label.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/texts/app_strings.h"
#include "engine/progress/run_host.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/windows/actions.h"
#include "support/math_routines.h"

// A run sets its texts on every line of the encoder's output, mostly to what they already show: an unchanged
// text is not painted again.
void SetCtrlText(TControl& control, const std::string& text)
{
    if (control.Caption() == text)
        return;
    control.SetCaption(text);
    control.Repaint();
}

void SetCtrlText(TMarkupLabel& label, const std::string& text)
{
    // The label keeps its markup in its lines (its caption stays empty).
    const TStringList& shown = *label.HTMLText();
    // Only a text of one line can match here. One with a line break fills several lines, so it is
    // set and painted again on every call.
    if (shown.Count() == 1 && shown.Get(0) == text)
        return;
    label.SetCaption(text);
    label.HTMLText()->SetText(text);
    label.Repaint();
}

void SetCtrlText(TCustomAction& action, const std::string& text, bool alsoHint)
{
    action.SetCaption(text);
    if (alsoHint)
        action.SetHint(text);
}

void SetGridFont(TDataGrid& grid, const std::string& fontName, int fontSize)
{
    grid.Font()->SetName(fontName);
    grid.Font()->SetSize(fontSize);
    TGxColumns& columns = *grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        // Columns and their headers carry fonts of their own, so each is set besides the grid's.
        TGxCustomColumn& column = *columns.Items(i);
        column.Font()->SetName(fontName);
        column.Font()->SetSize(fontSize);
        column.Header()->Font()->SetName(fontName);
        column.Header()->Font()->SetSize(fontSize);
    }
}

int GetSpinEditInt(const TQvSpinEdit& spinEdit)
{
    // A value of 2.5 gives 2, while 3.5 gives 4.
    return static_cast<int>(RoundHalfEven(spinEdit.Value()));
}

void ShowToolMissingMsg(TWinControl* owner)
{
    // While AppStrings is null, a newly built TAppStrings supplies the text, so the warning does
    // not depend on the program's texts being there.
    const std::string& text =
        AppStrings ? AppStrings->Main.FFmpegNotExists : TAppStrings().Main.FFmpegNotExists;
    // With no owner, or an owner without a parent form, the box gets a null handle and belongs to
    // no window.
    TCustomForm* form = owner ? GetParentForm(owner) : nullptr;
    ShowMsgBox(FFmpegMissingText(text, AppParams), std::string(AppName),
               form ? WindowHandleOf(*form) : nullptr, MB_OK | MB_ICONWARNING | MB_TOPMOST);
}
