/*
 * Gives PlaceDropDown a box, a list size, a work area and the row height, and compares the
 * rectangle it returns with the expected one. Both are turned into text by DescribeRect, so that a
 * failure shows the two places.
 */
#include "drop_down_checks.h"
#include "platform/gui/forms/drop_down_lists.h"

#include <gtest/gtest.h>

// Where a drop-down list opens beside its box on a work area. The lists are 2 pixels of border and rows of
// 13 pixels; the boxes are 120 x 23.

TEST(DropDownPlacement, BelowAboveOrOnTheRoomierSideShortenedByWholeRows)
{
    const TRect screen = Rect(0, 0, 1366, 768);
    const TSize list{120, 2 + 16 * 13};
    // At 782 pixels this is taller than the whole screen, so it has to be shortened on either
    // side.
    const TSize tall{120, 2 + 60 * 13};
    const struct
    {
        const char* Name;
        TRect Box;
        TSize Size;
        TRect Area;
        TRect Expected;
    } cases[] = {
        {"room below", Bounds(100, 300, 120, 23), list, screen, Bounds(100, 323, 120, 210)},
        {"near the top", Bounds(100, 0, 120, 23), list, screen, Bounds(100, 23, 120, 210)},
        {"near the bottom: above", Bounds(100, 600, 120, 23), list, screen, Bounds(100, 390, 120, 210)},
        {"on the bottom edge: above", Bounds(100, 745, 120, 23), list, screen, Bounds(100, 535, 120, 210)},
        {"too tall, more room below", Bounds(100, 300, 120, 23), tall, screen, Bounds(100, 323, 120, 444)},
        {"too tall, more room above", Bounds(100, 500, 120, 23), tall, screen, Bounds(100, 4, 120, 496)},
        {"near the right edge", Bounds(1300, 300, 60, 23), {200, 210}, screen, Bounds(1166, 323, 200, 210)},
        {"near the left edge", Bounds(-30, 300, 120, 23), list, screen, Bounds(0, 323, 120, 210)},
        {"wider than the area", Bounds(100, 300, 120, 23), {2000, 210}, screen, Bounds(0, 323, 1366, 210)},
        {"on a second area, near its bottom", Bounds(1400, 650, 120, 23), list, Rect(1366, 100, 2390, 700),
         Bounds(1400, 440, 120, 210)},
        {"the box partly below the area", Bounds(100, 760, 120, 23), list, screen,
         Bounds(100, 550, 120, 210)},
        {"the box partly above the area", Bounds(100, -20, 120, 23), list, screen, Bounds(100, 3, 120, 210)},
        {"a room smaller than a row", Bounds(100, 5, 120, 23), list, Rect(0, 0, 1366, 30),
         Bounds(100, 0, 120, 5)},
    };
    // Below a box ending at 323 there are 445 pixels: less the border, 34 whole rows fit, which
    // gives 34 * 13 + 2 = 444. Above a box at 500, 38 rows give 496, so the list starts at 4.
    // Where not even one row fits, the list takes the room as it is, 5 pixels in the last case.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeRect(PlaceDropDown(c.Box, c.Size, c.Area, 13)), DescribeRect(c.Expected)) << c.Name;

    // A list that lines up with the box's right edge, moved onto the area at its left edge.
    EXPECT_EQ(DescribeRect(PlaceDropDown(Bounds(300, 300, 150, 21), {200, 210}, screen, 13, taRightJustify)),
              DescribeRect(Bounds(250, 321, 200, 210)));
    // Lined up with the right edge at 130, the list would start at 130 - 200 = -70, so it is moved
    // to 0.
    EXPECT_EQ(DescribeRect(PlaceDropDown(Bounds(10, 300, 120, 21), {200, 210}, screen, 13, taRightJustify)),
              DescribeRect(Bounds(0, 321, 200, 210)));
}
