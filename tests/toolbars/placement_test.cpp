/*
 * Checks where PlacePopup puts a popup, with plain rectangles and no windows. AtPoint and From
 * fill in requests for a popup at a point and for one belonging to a button or entry, and tests
 * adjust single fields before the call. The first test runs a table of requests against the
 * expected position, direction and side; the second checks how covered parts of a bar sway the
 * choice between below and above.
 */
#include "controls/toolbars/items/popup_placement.h"

#include <gtest/gtest.h>

namespace {

constexpr TRect Monitor{0, 0, 800, 600};

TPopupPlacementRequest AtPoint(TPoint p, TBarPopupAlignment alignment, int width = 100, int height = 50)
{
    TPopupPlacementRequest r;
    r.Width = width;
    r.Height = height;
    r.Monitor = Monitor;
    r.PopupPoint = p;
    // A point has no button, so the parent rectangle is empty and placing above or below it starts
    // from the same y.
    r.ParentRect = {p.X, p.Y, p.X, p.Y};
    r.Alignment = alignment;
    return r;
}

// A popup of width x height belonging to a button or entry at parent.
TPopupPlacementRequest From(TRect parent, bool submenu, int width = 100, int height = 50)
{
    TPopupPlacementRequest r;
    r.Width = width;
    r.Height = height;
    r.Monitor = Monitor;
    r.ParentRect = parent;
    r.HasParentView = true;
    r.PositionAsSubmenu = submenu;
    return r;
}

TEST(PopupPlacement, Cases)
{
    struct Case
    {
        const char* what;
        TPopupPlacementRequest request;
        TPoint pos;
        TBarAnimationDirection direction;
        // Not the same as lying to the left: the vertical bar's drop-down opens leftwards and
        // still expects false.
        bool opposite = false;
    };
    // The left side is expected although the right has room: 300 - 100 + 3 = 203.
    TPopupPlacementRequest opposite = From({300, 100, 400, 120}, true);
    opposite.OppositeRequested = true;
    // On the left it would start at 50 - 100 + 3 = -47, off the monitor, so it goes right, to 150
    // - 3 = 147.
    TPopupPlacementRequest oppositeAtTheEdge = From({50, 100, 150, 120}, true);
    oppositeAtTheEdge.OppositeRequested = true;
    // To the right of the bar the popup would end at 724 + 100 = 824, past 800; to its left it
    // starts at 700 - 100 = 600.
    TPopupPlacementRequest vertical = From({700, 200, 724, 222}, false);
    vertical.ParentVertical = true;
    // The right edges line up: 140 - 100 = 40.
    TPopupPlacementRequest dropRight = From({100, 20, 140, 42}, false);
    dropRight.MenuDropRight = true;
    // Where a popup does not fit, it flips: at 750 it would end at 850, so it starts at 650; at y
    // 580 it would end at 630, so it starts at 530. A height of 590 fits neither above nor below,
    // so the top is clamped to 600 - 590 = 10 and the popup moves to the button's right edge, 140.
    // The low submenu would end at 197 + 460 = 657, so its bottom goes to 580 + 3 and its top to
    // 483.
    const Case cases[] = {
        {"at a point, left-aligned", AtPoint({400, 100}, tbpaLeft), {400, 100}, {tbadDown, tbadRight}},
        {"near the right edge, left-aligned: left of the point",
         AtPoint({750, 100}, tbpaLeft),
         {650, 100},
         {tbadDown, tbadLeft}},
        {"near the left edge, right-aligned: right of the point",
         AtPoint({30, 100}, tbpaRight),
         {30, 100},
         {tbadDown, tbadRight}},
        {"centred on the point", AtPoint({400, 100}, tbpaCenter), {350, 100}, {tbadDown}},
        {"near the bottom: above the point", AtPoint({400, 580}, tbpaLeft), {400, 530}, {tbadUp, tbadRight}},
        {"a drop-down below its button", From({100, 20, 140, 42}, false), {100, 42}, {tbadDown}},
        {"dropping right-aligned", dropRight, {40, 42}, {tbadDown}},
        {"a drop-down too low for the monitor: above the button",
         From({100, 560, 140, 580}, false),
         {100, 510},
         {tbadUp}},
        {"too tall for either side: clamped, and moved off the button",
         From({100, 560, 140, 580}, false, 100, 590),
         {140, 10},
         {tbadRight}},
        {"a submenu beside its entry, 3 pixels in and up",
         From({200, 100, 300, 120}, true),
         {297, 97},
         {tbadRight}},
        {"a submenu at the right edge opens on the left",
         From({700, 100, 790, 120}, true),
         {603, 97},
         {tbadLeft},
         true},
        {"a submenu of a submenu on the left opens on the left", opposite, {203, 97}, {tbadLeft}, true},
        {"unless that crosses the monitor's left edge", oppositeAtTheEdge, {147, 97}, {tbadRight}},
        {"a submenu too low opens upwards from its entry",
         From({200, 560, 300, 580}, true, 100, 100),
         {297, 483},
         {tbadRight}},
        {"a drop-down from a vertical bar opens on its left", vertical, {600, 200}, {tbadLeft}},
    };
    for (const Case& c : cases) {
        const TPopupPlacement placed = PlacePopup(c.request);
        EXPECT_EQ(placed.Pos, c.pos) << c.what;
        EXPECT_EQ(placed.Direction, c.direction) << c.what;
        EXPECT_EQ(placed.Opposite, c.opposite) << c.what;
    }
}

TEST(PopupPlacement, ADropDownGoesAboveWhenBelowItWouldHideMoreOfTheBar)
{
    // A bar of two lines: below the first line's button the popup would cover the second line.
    TPopupPlacementRequest r = From({100, 300, 140, 322}, false, 100, 80);
    // Stands in for the bar: a popup whose top falls in the second line, 322 to 343, hides three
    // entries. Below the button it would start at 322 and hide them; above, at 300 - 80 = 220, it
    // hides none, so above wins although 322 + 80 = 402 fits the monitor.
    r.CoveredViewers = [](const TRect& popup) { return popup.Top >= 322 && popup.Top < 344 ? 3 : 0; };
    EXPECT_EQ(PlacePopup(r).Pos, (TPoint{100, 220}));
    // With nothing hidden either way, the usual place below the button is kept.
    r.CoveredViewers = [](const TRect&) { return 0; };
    EXPECT_EQ(PlacePopup(r).Pos, (TPoint{100, 322}));
}

} // namespace
