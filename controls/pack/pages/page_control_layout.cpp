// Where the page control's tabs area, strip, tabs and buttons lie, and the walk along the strip that places
// the visible tabs.

#include "controls/grid/paint/geometry.h"
#include "controls/pack/pages/page_control.h"
#include "platform/gui/graphics/gdi.h"

#include <cmath>

TSize TKVGxPageControl6::GetButtonSize() const
{
    const TPoint size = ScalePointToDpi(MakePoint(16, 16));
    return {size.X, size.Y};
}

bool TKVGxPageControl6::IsSideButtonVisible() const
{
    // A close button on the tabs takes no room beside the strip, hence the location test.
    return FVisibleButtons.Contains(pbTabsPopup) || FVisibleButtons.Contains(pbScrolling) ||
           (FVisibleButtons.Contains(pbClose) && FCloseButtonLocation == cbBeside);
}

TRect TKVGxPageControl6::GetTabsAreaRect() const
{
    const int tabHeight = FTabsHeight + FTabPadding->Top() + FTabPadding->Bottom();
    const int tabWidth = FTabsWidth + FTabPadding->Left() + FTabPadding->Right();
    // TabsPadding turns with the strip: Top and Bottom count across it and Left and Right along
    // it, whichever edge it is on. TabPadding does not turn. With TabsHeight 20, tab padding 3 + 3
    // and strip padding 2 + 2, a horizontal area is 30 high.
    const int across = FTabsPadding->Top() + FTabsPadding->Bottom();
    if (TabsOrientation() == orVertical) {
        const int width = tabWidth + across;
        return Bounds(FTabsLocation == tbRight ? ClientWidth() - width : 0, 0, width, ClientHeight());
    }
    const int height = tabHeight + across;
    return Bounds(0, FTabsLocation == tbBottom ? ClientHeight() - height : 0, ClientWidth(), height);
}

TRect TKVGxPageControl6::GetTabsAreaWithSeparatorRect() const
{
    // The separator is 2 pixels thick and lies on the side facing the page. AdjustClientRect adds
    // the same 2, so the two must change together.
    TRect r = GetTabsAreaRect();
    switch (FTabsLocation) {
    case tbTop:
        r.Bottom += 2;
        break;
    case tbLeft:
        r.Right += 2;
        break;
    case tbRight:
        r.Left -= 2;
        break;
    case tbBottom:
        r.Top -= 2;
        break;
    }
    return r;
}

void TKVGxPageControl6::AdjustClientRect(TRect& rect) const
{
    TKVGxCustomNotebook6::AdjustClientRect(rect);
    if (!FShowTabs)
        return;
    // An area 30 high at the top moves the page's top down by 32, the separator included.
    const TRect area = GetTabsAreaRect();
    switch (FTabsLocation) {
    case tbTop:
        rect.Top += area.Height() + 2;
        break;
    case tbLeft:
        rect.Left += area.Width() + 2;
        break;
    case tbRight:
        rect.Right -= area.Width() + 2;
        break;
    case tbBottom:
        rect.Bottom -= area.Height() + 2;
        break;
    }
}

TRect TKVGxPageControl6::GetTabsStripRect() const
{
    const TSize button = GetButtonSize();
    const bool vertical = TabsOrientation() == orVertical;
    // A client width of 300 with padding 5 + 5 and two buttons of 16 leaves 300 - 10 - 32 = 258
    // for the tabs.
    int length = (vertical ? ClientHeight() : ClientWidth()) - FTabsPadding->Left() - FTabsPadding->Right();
    if (FVisibleButtons.Contains(pbTabsPopup))
        length -= button.cx;
    if (FVisibleButtons.Contains(pbClose) && FCloseButtonLocation == cbBeside)
        length -= button.cx;
    const TRect area = GetTabsAreaRect();
    const TSize tab{FTabsWidth + FTabPadding->Left() + FTabPadding->Right(),
                    FTabsHeight + FTabPadding->Top() + FTabPadding->Bottom()};
    // The padding's Top is on the outer side and its Bottom on the side facing the page, so the
    // bottom and right strips start at the area's inner edge plus Bottom.
    switch (FTabsLocation) {
    case tbTop:
        return Bounds(FTabsPadding->Left(), area.Top + FTabsPadding->Top(), length, tab.cy);
    case tbBottom:
        return Bounds(FTabsPadding->Left(), area.Top + FTabsPadding->Bottom(), length, tab.cy);
    case tbLeft:
        return Bounds(FTabsPadding->Top(), area.Top + FTabsPadding->Left(), tab.cx, length);
    case tbRight:
        return Bounds(area.Left + FTabsPadding->Bottom(), area.Top + FTabsPadding->Left(), tab.cx, length);
    }
    return {};
}

TRect TKVGxPageControl6::GetTabsPopupButtonRect() const
{
    const TSize b = GetButtonSize();
    const TRect strip = GetTabsStripRect();
    if (TabsOrientation() == orVertical)
        return Bounds(strip.Left, strip.Bottom, b.cx, b.cy);
    // Centres the button on the strip. Halves round to the even number in the default rounding
    // mode: a strip 27 high and a button of 16 give 5.5, so 6, while a strip 25 high gives 4.5, so
    // 4.
    const int down = static_cast<int>(std::nearbyint(strip.Height() / 2.0 - b.cy / 2.0));
    return Bounds(strip.Right, strip.Top + down, b.cx, b.cy);
}

TRect TKVGxPageControl6::GetCloseButtonRect() const
{
    // The close button takes the popup button's place when that one is not shown, else the place
    // to its right. A rect comes back even when the close button is not visible, so MouseDown
    // tests VisibleButtons first.
    TRect r = GetTabsPopupButtonRect();
    if (FVisibleButtons.Contains(pbTabsPopup))
        OffsetRect(r, GetButtonSize().cx, 0);
    return r;
}

TSize TKVGxPageControl6::GetPageTabSize(int index) const
{
    const int height = FTabsHeight + FTabPadding->Top() + FTabPadding->Bottom();
    // Vertical tabs all have the set width; horizontal ones are measured by their content, and
    // TabsWidth plays no part.
    if (TabsOrientation() == orVertical)
        return {FTabsWidth + FTabPadding->Left() + FTabPadding->Right(), height};
    TCanvas& canvas = *Canvas();
    // The canvas keeps the tab font after the measuring, so code that draws afterwards must set
    // its own.
    canvas.SetFont(FTabFont.get());
    // The active caption is measured bold because it is wider that way; switching pages can
    // therefore shift the tabs that follow.
    if (FOptions.Contains(poBoldActiveCaption) && index == ActivePageIndex())
        canvas.Font()->SetStyle(canvas.Font()->Style() + TFontStyles{fsBold});
    TRect measured{0, 0, 0, 0};
    DrawText(canvas, GetPageCaption(index), measured, DT_CALCRECT | DT_SINGLELINE);
    const int captionWidth = measured.Width();
    int width = FTabPadding->Left() + FTabPadding->Right() + captionWidth;
    const TKVGxPageSheet6* page = GetPage(index);
    // With padding 6 + 6, a caption 40 wide, a picture of 16 and a close button of 16 on the tab,
    // the width is 12 + 40 + 20 + 20 = 92. The gap of 4 beside the picture is left out without a
    // caption, and an image index outside the list takes no room.
    if (FImages && FShowImages && page && page->ImageIndex() >= 0 && page->ImageIndex() < FImages->Count())
        width += FImages->Width() + (captionWidth > 0 ? 4 : 0);
    // The room is kept on every horizontal tab, not just the active and hot ones, so tabs do not
    // change width under the mouse.
    if (FCloseButtonLocation == cbTab)
        width += GetButtonSize().cx + 4;
    return {width, height};
}

std::vector<TKVGxPageControl6::TTabPlace> TKVGxPageControl6::TabWalk() const
{
    const TRect strip = GetTabsStripRect();
    int x = strip.Left;
    int y = strip.Top;
    int first = 0;
    // FScrollPosition has two meanings: pixels to shift the walk by, or the page index to start
    // from. With the strip at 5 and a pixel scroll of 30, the first tab starts at -25. Tabs
    // outside the strip stay in the walk.
    if (FPreciseScrolling)
        x -= FScrollPosition;
    else
        first = FScrollPosition;
    std::vector<TTabPlace> places;
    for (int i = std::max(first, 0); i < Count(); ++i) {
        TKVGxPageSheet6* page = GetPage(i);
        if (!page || !page->TabVisible())
            continue;
        const TSize size = GetPageTabSize(i);
        places.push_back({page, Bounds(x, y, size.cx, size.cy)});
        if (TabsOrientation() == orHorizontal)
            x += size.cx + FTabsSpacing;
        else
            y += size.cy + FTabsSpacing;
    }
    return places;
}

TRect TKVGxPageControl6::GetTabRect(const TKVGxPageSheet6* page) const
{
    // Walks and measures the strip anew on each call, so the rect follows scrolling, captions and
    // page order, at the cost of a full walk.
    const std::vector<TTabPlace> walk = TabWalk();
    for (const TTabPlace& place : walk)
        if (place.Page == page)
            return place.Rect;
    return walk.empty() ? TRect{0, 0, 0, 0} : walk.back().Rect;
}

TKVGxPageSheet6* TKVGxPageControl6::GetTabAtPos(TPoint point) const
{
    // Scrolled tabs can reach beyond the strip and under the side buttons; this test keeps them
    // from being hit there.
    if (!PtInRect(GetTabsStripRect(), point))
        return nullptr;
    TKVGxPageSheet6* found = nullptr;
    // The loop runs to the end, so where a negative TabsSpacing makes tabs overlap, the later one
    // wins.
    for (const TTabPlace& place : TabWalk())
        if (PtInRect(place.Rect, point))
            found = place.Page;
    return found;
}

TRect TKVGxPageControl6::GetTabCloseButtonRect(const TKVGxPageSheet6* page) const
{
    const TSize b = GetButtonSize();
    TRect r = GetTabRect(page);
    r = {r.Left + FTabPadding->Left(), r.Top + FTabPadding->Top(), r.Right - FTabPadding->Right(),
         r.Bottom - FTabPadding->Bottom()};
    r.Left = r.Right - b.cx;
    // Top has to be set before Bottom, as Height() still needs the old Bottom. An inner height of
    // 20 and a button of 16 give 10 - 8 = 2 pixels above the button.
    r.Top += r.Height() / 2 - b.cy / 2;
    r.Bottom = r.Top + b.cy;
    return r;
}

void TKVGxPageControl6::ScrollToTab(const TKVGxPageSheet6* page)
{
    if (FPreciseScrolling) {
        const TRect tab = GetTabRect(page);
        const TRect strip = GetTabsStripRect();
        // With the strip from 5 to 263, a tab starting at -25 lowers the scroll by 30 and lands at
        // 5, while a tab ending at 300 raises it by 37. A tab already whole leaves the position
        // alone.
        if (tab.Left < strip.Left)
            FScrollPosition -= strip.Left - tab.Left;
        else if (tab.Right > strip.Right)
            FScrollPosition += tab.Right - strip.Right;
    }
    // Overwrites the stored separator colour, so one set by hand lasts only until the next call
    // while the automatic colour is on. The second background colour is preferred unless it is
    // clNone.
    if (FAutoAdjustTabsSeparatorColor && page)
        FTabsSeparatorColor =
            page->TabActiveBgColorTo() != clNone ? page->TabActiveBgColorTo() : page->TabActiveBgColor();
    Invalidate();
}

void TKVGxPageControl6::RefreshPageTab(const TKVGxPageSheet6* page)
{
    // Null is allowed, since the hot and pressed setters pass their old and new tabs without
    // checking.
    if (page)
        InvalidateArea(GetTabRect(page));
}
