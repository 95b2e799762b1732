#include "engine/media/picture_steps.h"

#include "engine/media/frame_checksum_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// How far a recorder's stamps stray from the rate its pictures come at: its clock's rounding, a picture
// stamped a little late, a browser's stamps that jitter by a few milliseconds.
constexpr double StampJitterSeconds = 0.015;

// The times kept waiting for their turn: a picture is copied at most this many pictures before those shown
// earlier (an H.264 stream reorders at most 16). A time that comes later still is ordered as it comes.
constexpr size_t MostReordered = 32;

// The step lengths counted apart: a step of another length once that many are counted is counted with the
// nearest of them.
constexpr size_t MostStepLengths = 4096;

} // namespace

void TPictureSteps::ReadLine(std::string_view line)
{
    if (const auto timeBase = ReadChecksumHeader(line, "tb")) {
        FTickSeconds = ChecksumTimeBase(timeBase->second).value_or(0);
    } else if (const std::optional<TChecksumPacket> packet = ReadChecksumPacket(line)) {
        ++FCount;
        FTimed = FTimed || packet->Duration > 0;
        if (packet->Pts) {
            FWaiting.push(*packet->Pts);
            Order(false);
        }
    }
}

bool TPictureSteps::Untimed()
{
    Order(true);
    return FTimes == 0;
}

void TPictureSteps::Order(bool all)
{
    while (!FWaiting.empty() && (all || FWaiting.size() > MostReordered)) {
        Step(FWaiting.top());
        FWaiting.pop();
    }
}

void TPictureSteps::Step(long long time)
{
    ++FTimes;
    if (FLast) {
        const long long step = std::max(time - *FLast, 0LL);
        auto counted = FSteps.find(step);
        if (counted == FSteps.end() && FSteps.size() >= MostStepLengths) {
            counted = FSteps.lower_bound(step);
            if (counted == FSteps.end() ||
                (counted != FSteps.begin() && step - std::prev(counted)->first < counted->first - step))
                counted = counted == FSteps.begin() ? counted : std::prev(counted);
        }
        if (counted == FSteps.end())
            counted = FSteps.emplace(step, 0).first;
        ++counted->second;
        ++FStepCount;
    }
    FFirst = std::min(FFirst.value_or(time), time);
    FLast = std::max(FLast.value_or(time), time);
}

std::pair<long long, long long> TPictureSteps::StepsWithin(long long lowest, long long highest) const
{
    long long sum = 0;
    long long count = 0;
    for (auto step = FSteps.lower_bound(lowest); step != FSteps.end() && step->first <= highest; ++step) {
        sum += step->first * step->second;
        count += step->second;
    }
    return {sum, count};
}

long long TPictureSteps::MiddleStep() const
{
    long long before = 0;
    for (const auto& [length, count] : FSteps) {
        before += count;
        if (before > (FStepCount - 1) / 2)
            return length;
    }
    return 0;
}

std::optional<double> TPictureSteps::SteadyRate()
{
    Order(true);
    if (FSteps.empty() || FTimes != FCount)
        return std::nullopt;
    const long long shortest = FSteps.begin()->first;
    const long long longest = FSteps.rbegin()->first;
    if (shortest <= 0 || longest - shortest > 1)
        return std::nullopt;
    return static_cast<double>(FStepCount) / (static_cast<double>(*FLast - *FFirst) * FTickSeconds);
}

std::optional<double> TPictureSteps::Cadence(double lengthSeconds)
{
    Order(true);
    if (FTimes == 0 || FTickSeconds <= 0)
        return 0;
    // The last picture is shown until the stream's end, where the stream lasts past it.
    const double last = lengthSeconds - static_cast<double>(*FLast - *FFirst) * FTickSeconds;
    if (FSteps.empty() && last <= 0)
        return 0;
    const double shortestStep =
        FSteps.empty() ? last : static_cast<double>(FSteps.begin()->first) * FTickSeconds;
    const double shortest = last > 0 ? std::min(shortestStep, last) : shortestStep;
    const double middle = FSteps.empty() ? shortest : static_cast<double>(MiddleStep()) * FTickSeconds;
    const auto ticks = [&](double seconds) {
        return static_cast<long long>(std::floor(seconds / FTickSeconds));
    };
    // One frame in the time of the picture shown shortest, in thousandths rounded up: the last, or the
    // steps within a recorder's jitter of the shortest one, on average (the quicker pictures come at a
    // rate of their own, their stamps jittering around it, or rounded to the clock's ticks).
    const auto oneFrameEach = [&] {
        double seconds = shortest;
        if (!FSteps.empty() && shortest >= shortestStep) {
            const auto [sum, count] = StepsWithin(
                FSteps.begin()->first, ticks(shortest + std::min(StampJitterSeconds, shortest / 2)));
            seconds = static_cast<double>(sum) * FTickSeconds / static_cast<double>(count);
        }
        return seconds > 0 ? std::ceil(1000 / seconds - 1e-3) / 1000 : 0;
    };
    if (shortest <= 0 || shortest < middle - StampJitterSeconds)
        return oneFrameEach();
    const double jitter = std::min(StampJitterSeconds, middle / 2);
    const auto [sum, count] = StepsWithin(-ticks(-(middle - jitter)), ticks(middle + jitter));
    if (count == 0)
        return oneFrameEach();
    if (count == FStepCount && last > 0 && std::abs(last - middle) <= jitter)
        return std::nullopt;
    return static_cast<double>(count) / (static_cast<double>(sum) * FTickSeconds);
}
