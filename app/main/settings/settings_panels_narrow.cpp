#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/panels/panel.h"
#include "platform/gui/windows/system_metrics.h"

#include <utility>

// Room in a window too narrow for the conversion settings side by side: a small screen, a language whose
// texts are longer. The advanced settings' lines wrap within their column, which scrolls up and down; the
// audio and the video settings keep their rows where they can, and wrap them only where the advanced
// settings need more room than their column has.

namespace {

constexpr int WrapMargin = 0; // the advanced settings' blocks reach to their column's right edge, as laid out

} // namespace

// The width of the advanced settings' column less a vertical scroll bar, which their wrapped lines may
// call for. The column takes what the left part leaves of their parent: measured so rather than from the
// column's bounds, which follow a change of the left part only once the parent has placed its panels again
// (a change made while it places them, as the column is sized, waits until it has ended).
int TSettingsPanels::AdvancedWidth() const
{
    const auto marginsWidth = [](const TControl& control) {
        return control.AlignWithMargins() ? control.Margins()->Left() + control.Margins()->Right() : 0;
    };
    const int column = pnLeft->Parent()->ClientWidth() - pnLeft->Left() - pnLeft->Width() -
                       marginsWidth(*pnLeft) - marginsWidth(*pnAdvancedSettings);
    // What the column's panel and its scroll box take of it: borders, and the scroll bar where it shows.
    const int frame = pnAdvancedSettings->Width() - sboxAdvanced->ClientWidth();
    const bool barShown = sboxAdvanced->VertScrollBar()->IsScrollBarVisible();
    return column - frame - (barShown ? 0 : GetSystemMetrics(SM_CXVSCROLL));
}

void TSettingsPanels::FitToColumns()
{
    if (FFitting)
        return;
    FFitting = true;
    FAdvancedWrap.GiveBack();
    FLeftWrap.GiveBack();
    // The advanced settings' column takes the width the left part leaves it.
    pnLeft->Parent()->Realign();
    const TLineWrap::TResult advanced = FAdvancedWrap.Wrap(*sboxAdvanced, AdvancedWidth(), WrapMargin);
    if (advanced.Lacking > 0) {
        FAdvancedWrap.GiveBack();
        GiveWidthToAdvanced(advanced.Lacking);
        pnLeft->Parent()->Realign();
        FAdvancedWrap.Wrap(*sboxAdvanced, AdvancedWidth(), WrapMargin);
    }
    FFitting = false;
}

int TSettingsPanels::NarrowingThatFits(const std::vector<TWinControl*>& pages, int width)
{
    const auto fits = [&pages](int narrowing) {
        for (TWinControl* page : pages) {
            TLineWrap trial;
            const TLineWrap::TResult result =
                trial.Wrap(*page, page->ClientWidth() - narrowing, SettingsPanelMargin);
            trial.GiveBack();
            if (result.Lacking > 0 || result.Bottom > page->ClientHeight())
                return false;
        }
        return true;
    };
    // Narrower, the lines wrap more and grow higher: the most that fits is found by halving.
    int low = 0;
    int high = width;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int TSettingsPanels::GiveWidthToAdvanced(int width)
{
    const std::pair<TKvpPanel*, std::vector<TWinControl*>> sides[] = {{pnAudio, {pnAudio}},
                                                                      {pnVideo, {tsAvi, tsMpg}}};
    int given = 0;
    for (const auto& [panel, pages] : sides) {
        const int narrowing = NarrowingThatFits(pages, width - given);
        if (narrowing == 0)
            continue;
        for (TWinControl* page : pages)
            FLeftWrap.Wrap(*page, page->ClientWidth() - narrowing, SettingsPanelMargin);
        FLeftWrap.Narrow(*panel, narrowing);
        given += narrowing;
    }
    if (given > 0)
        FLeftWrap.Narrow(*pnLeft, given);
    return given;
}
