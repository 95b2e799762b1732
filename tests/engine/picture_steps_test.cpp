#include "engine/media/picture_steps.h"

#include "heap_in_use.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

// The rate measure over a ten-hour clip at a variable rate of 60 pictures a second, 2.16 million pictures on a
// 90 kHz clock, one in every 25 dropped, as the encoder copies them: a picture shown later copied before
// the B-picture shown before it. What the measure keeps stays within a few hundred kilobytes, however many
// pictures it reads, and it finds the rate of their usual spacing, 60 a second, and counts every picture.
TEST(PictureSteps, ATenHourClipIsMeasuredWithinBoundedMemory)
{
    constexpr long long Step = 1500; // 1/60 s
    constexpr long Pictures = 10L * 3600 * 60;
    // The time of the picture shown as the nth: a step more after every 24.
    const auto shown = [](long n) { return (n + n / 24) * Step; };
    ASSERT_EQ(Pictures, 2160000);
    ASSERT_GE(static_cast<double>(shown(Pictures - 1)) / 90000, 10 * 3600);
    TPictureSteps steps;
    const size_t growth = MostHeapGrowthDuring([&] {
        steps.ReadLine("#tb 0: 1/90000");
        char line[96];
        for (long n = 0; n < Pictures; ++n) {
            // Each pair copied the later first.
            const long picture = n % 2 == 0 ? n + 1 : n - 1;
            std::snprintf(line, sizeof line, "0, %lld, %lld, %lld, 2000, 0x00000000", n * Step, shown(picture),
                          Step);
            steps.ReadLine(line);
        }
    });
    EXPECT_LT(growth, 512u * 1024);
    EXPECT_EQ(steps.Count(), static_cast<size_t>(Pictures));
    const double length = static_cast<double>(shown(Pictures - 1) + Step) / 90000;
    EXPECT_EQ(steps.Cadence(length), std::optional(60.0));
    EXPECT_EQ(steps.SteadyRate(), std::nullopt);
}
