#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

// The showing times of the pictures of the only stream the encoder copies into its frame checksums, as the
// lines come, and what they tell of the rate the pictures come at. What is kept stays bounded however many
// pictures the stream holds (a ten-hour clip at 60 a second holds 2.16 million): the steps from one picture's
// time to the next, counted by their length in ticks, and the few times whose turn has not come yet (a
// picture is copied in the order it is decoded, up to a few pictures before those shown earlier).
class TPictureSteps
{
public:
    void ReadLine(std::string_view line);

    // Every picture read, with a time of its own or without.
    size_t Count() const { return FCount; }
    // A picture states how long it lasts.
    bool Timed() const { return FTimed; }
    // No picture had a time of its own.
    bool Untimed();

    // The times of pictures that follow one another at one rate lie the same number of ticks apart, or one
    // tick more where the rate is no whole number of ticks (1001/24000 s in a 1/90000 clock): that rate, in
    // pictures a second; nothing where a picture has no time or the steps differ.
    std::optional<double> SteadyRate();

    // The rate the pictures come at, where the last is shown until the stream's end, that long after the
    // first: one over their usual spacing, the mean of the steps from one to the next that lie within a
    // recorder's jitter of the middle one (a late picture, a browser's stamps), where no picture is shown
    // much shorter than that. Where one is (the brighter stretches of a phone's clip in low light, a
    // slideshow's quicker pictures, its last one), the lowest rate whose frames show each picture at least
    // once: one frame in the time of the one shown shortest, or of those shown within the jitter of it, on
    // average. 0 where no picture has a time of its own.
    // Nothing where every picture, the last too, comes within that jitter of the middle step: they come at
    // their average rate, which a mean of steps between stamps that jitter only misses (a phone's 30 a second
    // measured as 30.005).
    std::optional<double> Cadence(double lengthSeconds);

private:
    // Takes the times whose turn has come, in their order; all of them when asked.
    void Order(bool all);
    void Step(long long time);
    // The sum of the steps within the ticks' range, and their count.
    std::pair<long long, long long> StepsWithin(long long lowest, long long highest) const;
    // The step that half of the others are no longer than.
    long long MiddleStep() const;

    double FTickSeconds = 0;
    size_t FCount = 0;
    bool FTimed = false;
    // Times read, the earliest first, not yet ordered among those that may come before them.
    std::priority_queue<long long, std::vector<long long>, std::greater<>> FWaiting;
    std::optional<long long> FFirst, FLast; // the earliest and the latest time ordered
    size_t FTimes = 0;                      // times ordered
    std::map<long long, long long> FSteps;  // steps by their length in ticks
    long long FStepCount = 0;
};
