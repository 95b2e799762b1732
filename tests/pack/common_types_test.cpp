/*
 * Checks how the persistent settings objects count updates, notify their owner and copy values.
 * TChangeCount hooks itself to an object's OnChange, and the tests compare its count after each
 * call. The counter of BeginUpdate and EndUpdate holds back only the notice of EndUpdate, while
 * setters notify on their own if they take a new value. A last test looks at the starting values
 * of a tag object.
 */
#include "controls/pack/base/common_types.h"
#include "controls/pack/drawing/gradient_ex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counts the notifications of a persistent object.
struct TChangeCount
{
    explicit TChangeCount(TKvpPersistent& object)
    {
        // The handler keeps the address of this counter, so the counter must not be copied or
        // moved, and the object must not notify once it is gone.
        object.OnChange = [this](TObject*) { ++count; };
    }
    int count = 0;
};

} // namespace

TEST(UpdateCounter, EndUpdateNotifiesOnceNoUpdateIsLeft)
{
    const struct
    {
        int begins;
        bool reset;
        int endsBeforeNotice; // EndUpdate calls that pass silently
    } cases[] = {
        {0, false, 0}, // without a BeginUpdate: stays 0 and notifies
        {2, false, 1}, // the second EndUpdate notifies
        {5, true, 0},  // resetting notifies at once
    };
    for (const auto& c : cases) {
        TKvpFocusRectParams object;
        TChangeCount changes(object);
        for (int i = 0; i < c.begins; ++i)
            object.BeginUpdate();
        for (int i = 0; i < c.endsBeforeNotice; ++i)
            object.EndUpdate(true, c.reset);
        EXPECT_EQ(changes.count, 0) << c.begins;
        object.EndUpdate(true, c.reset);
        EXPECT_EQ(changes.count, 1) << c.begins;
        EXPECT_EQ(object.UpdateCounter(), 0);
    }
}

TEST(UpdateCounter, SettersNotifyEvenInsideAnUpdate)
{
    TKvpGradientEx gradient;
    TChangeCount changes(gradient);
    gradient.BeginUpdate();
    gradient.SetBalance(20);
    EXPECT_EQ(changes.count, 1);
    // False as first argument ends the update without a notice, so the count stays at the one from
    // the setter.
    gradient.EndUpdate(false, false);
    EXPECT_EQ(changes.count, 1);
}

TEST(GradientEx, SettersIgnoreValuesOutOfRangeAndUnchanged)
{
    const struct
    {
        const char* what;
        std::function<void(TKvpGradientEx&)> set;
        bool notifies;
    } cases[] = {
        {"Balance 101", [](TKvpGradientEx& g) { g.SetBalance(101); }, false},
        {"Balance 100", [](TKvpGradientEx& g) { g.SetBalance(100); }, true},
        {"SpeedPercent 101", [](TKvpGradientEx& g) { g.SetSpeedPercent(101); }, false},
        {"SpeedPercent -1", [](TKvpGradientEx& g) { g.SetSpeedPercent(-1); }, false},
        {"SpeedPercent 0", [](TKvpGradientEx& g) { g.SetSpeedPercent(0); }, true},
        {"AngleDegree 360", [](TKvpGradientEx& g) { g.SetAngleDegree(360); }, false},
        {"AngleDegree 359", [](TKvpGradientEx& g) { g.SetAngleDegree(359); }, true},
        {"MaxDegrade 0", [](TKvpGradientEx& g) { g.SetMaxDegrade(0); }, false},
        {"MaxDegrade 1", [](TKvpGradientEx& g) { g.SetMaxDegrade(1); }, true},
        {"Balance as it is", [](TKvpGradientEx& g) { g.SetBalance(50); }, false},
        {"ColorTo as it is", [](TKvpGradientEx& g) { g.SetColorTo(clBtnFace); }, false},
        {"ColorTo", [](TKvpGradientEx& g) { g.SetColorTo(clRed); }, true},
    };
    for (const auto& c : cases) {
        TKvpGradientEx gradient;
        TChangeCount changes(gradient);
        c.set(gradient);
        EXPECT_EQ(changes.count, c.notifies ? 1 : 0) << c.what;
    }
    TKvpGradientEx gradient;
    gradient.SetBalance(101);
    // A value out of range is dropped and not clamped: the balance keeps its default 50 and does
    // not become 100.
    EXPECT_EQ(gradient.Balance(), 50);
}

TEST(GradientEx, AssignCopiesTheValuesWithOneNotification)
{
    TKvpGradientEx source, target;
    source.SetOrientation(dgdAngle);
    source.SetColorFrom(clNavy);
    source.SetAngleClipRect(true);
    TChangeCount changes(target);
    target.Assign(&source);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(target.ColorFrom(), clNavy);
    EXPECT_EQ(target.Orientation(), dgdAngle);
    EXPECT_NE(target.AngleViewCache(), nullptr); // the cache follows the copied orientation
    // AngleClipRect is left out of the copy: it was set to true in the source and is still false
    // here.
    EXPECT_FALSE(target.AngleClipRect());
    target.Assign(&source); // the same values notify again
    EXPECT_EQ(changes.count, 2);
    // Leaving the angle orientation gives up the cache that belongs to it.
    target.SetOrientation(dgdVertical);
    EXPECT_EQ(target.AngleViewCache(), nullptr);
}

TEST(TagExt, StartsAtItsCreationTime)
{
    const TKvpTagExt tag;
    // A day count above 40000 shows that the clock was read; a field left at 0 would fail.
    EXPECT_GT(tag.DateValue(), 40000.0);
    EXPECT_EQ(tag.IntValue(), 0);
    EXPECT_EQ(tag.PointerValue(), nullptr);
}
