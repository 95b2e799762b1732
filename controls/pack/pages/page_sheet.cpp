/*
 * Holds one page's tab settings and reports their changes through OnTabChange, which may be empty.
 */
#include "controls/pack/pages/page_sheet.h"

TKVGxPageSheet6::TKVGxPageSheet6(TComponent* owner)
    : TKVGxNotebookSheet6(owner), FTabInactiveBorders(std::make_unique<TKVGxTabBorders>()),
      FTabHotBorders(std::make_unique<TKVGxTabBorders>())
{
    // Only the starting colour: a later SetTabHotBgColor leaves these borders as they are.
    for (TKVGxTabBorder* side : FTabHotBorders->Sides())
        side->SetColor(FTabHotBgColor);
    // The sets' own changes repaint nothing by themselves.
    FTabInactiveBorders->SetOnChange([](TObject*) {});
    FTabHotBorders->SetOnChange([](TObject*) {});
}

TKVGxPageSheet6::~TKVGxPageSheet6() = default;

void TKVGxPageSheet6::SetTabInactiveBorders(const TKVGxTabBorders* value)
{
    // Assign reaches only the set's empty handler, so the page has to report the change itself.
    FTabInactiveBorders->Assign(value);
    DoTabChange();
}

void TKVGxPageSheet6::SetTabHotBorders(const TKVGxTabBorders* value)
{
    FTabHotBorders->Assign(value);
    DoTabChange();
}

void TKVGxPageSheet6::DoTabChange()
{
    if (OnTabChange)
        OnTabChange(this);
}

void TKVGxPageSheet6::Dispatch(TMessage& message)
{
    // The base handles the new text before OnTabChange is told about it.
    TKVGxNotebookSheet6::Dispatch(message);
    if (message.Msg == CM_TEXTCHANGED)
        DoTabChange();
}
