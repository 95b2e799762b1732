/*
 * Shows a text report in a read-only memo above a panel with a close button. The constructor
 * builds the actions first, since the button takes one of them, and ends with the captions.
 * ShowToolsReport makes the report anew at each call and passes it to ShowReport, which fills the
 * memo before showing the window.
 */
#include "app/text_windows/form_tools_info.h"

#include "app/kit/secondary_window_parts.h"
#include "controls/pack/panels/panel.h"
#include "engine/texts/app_strings.h"
#include "engine/tools/tools_report.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/windows/actions.h"
#include "support/system_colors.h"

TFormToolsInfo::TFormToolsInfo(TComponent* owner, const TWindowLooks& looks) : TForm(owner)
{
    SetUpSecondaryWindow(*this, 748, 304, 300, 200);
    SetColor(clBtnFace);
    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));
    actClose = AddWindowAction(*Actions, [this](TObject* s) { actCloseExecute(s); });
    actSelectAll = AddWindowAction(
        *Actions, [this](TObject* s) { actSelectAllExecute(s); }, ShortCut('A', {ssCtrl}));

    pnBottom = AddBottomPanel(*this, looks);
    AddPanelButtons(*pnBottom, {{&btnClose, actClose}}, looks);
    me = new TMemo(this);
    me->SetParent(this);
    // The window's one text, named by the window to a reader.
    me->SetAccessibleLabel(this);
    me->SetAlign(alClient);
    me->SetReadOnly(true);
    me->SetBorderStyle(bsNone);
    me->SetScrollBars(ssBoth);
    // Long lines scroll sideways instead of wrapping, which keeps the padded label column intact.
    me->SetWordWrap(false);
    // The selected text stays marked while another control has the keyboard.
    me->SetHideSelection(false);
    me->Lines()->Clear();
    SetMonospaceFont(*me, looks.MonospaceFont);
    PutLastInTabOrder(*pnBottom);
    // Comes last because it uses actClose and pnBottom, which must exist by then.
    SetLang();
}

void TFormToolsInfo::ShowToolsReport()
{
    ShowReport(GetToolsInfoStr(ReportLabelWidth));
}

void TFormToolsInfo::ShowReport(const std::string& report)
{
    me->Lines()->Clear();
    me->Lines()->SetText(report);
    Show();
}

void TFormToolsInfo::SetLang()
{
    SetCaption(AppStrings->ToolsInfo.Caption);
    actClose->SetCaption(AppStrings->ToolsInfo.actClose);
    actClose->SetHint(AppStrings->ToolsInfo.actClose);
    // The room taken for the previous language is given back before the new captions are measured,
    // so that widening does not add up over language switches.
    FTextRoom.GiveBack();
    MakeRoomForButtons(*this, *pnBottom, FTextRoom);
}

void TFormToolsInfo::actCloseExecute(TObject*)
{
    Close();
}

void TFormToolsInfo::actEscExecute(TObject*)
{
    Close();
}

void TFormToolsInfo::actSelectAllExecute(TObject*)
{
    me->SelectAll();
}
