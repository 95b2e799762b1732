/*
 * Answers from fixed tables which frame rates and sampling rates an encoder takes. Frame rates
 * come as shared lists, built on the first request and handed out by reference. Sampling rates
 * come by encoder name as a small value of its own, whose methods test a rate, find a substitute
 * for it and print the choice. These methods look at the list first and turn to the upper limit
 * only when the list is empty.
 */
#include "engine/encoder/encoder_rates.h"

#include "support/number_conversion.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

namespace {

constexpr std::array<TFrameRate, 8> StandardMpegRates = {
    {{24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}}};

// The rates beyond the standard's that the MPEG-2 encoder writes: whole numbers, and thousandths (n/1001).
constexpr std::array<int64_t, 35> Mpeg2WholeRates = {1,  2,  3,  4,  5,  6,   8,   9,   10,  12,  15, 16,
                                                     18, 20, 24, 25, 30, 32,  36,  40,  45,  48,  50, 60,
                                                     72, 75, 80, 90, 96, 100, 120, 150, 180, 200, 240};
constexpr std::array<int64_t, 27> Mpeg2ThousandthRates = {
    750,  800,  960,  1000, 1200, 1250, 1500,  1600,  1875,  2000,  2400,  2500,  3000, 3750,
    4000, 4800, 5000, 6000, 7500, 8000, 10000, 12000, 15000, 20000, 24000, 30000, 60000};

// Whole rates come first, then the thousandths, so the result is not sorted by value.
std::vector<TFrameRate> Mpeg2Rates()
{
    std::vector<TFrameRate> rates;
    for (const int64_t whole : Mpeg2WholeRates)
        rates.push_back({whole, 1});
    for (const int64_t numerator : Mpeg2ThousandthRates)
        rates.push_back({numerator, 1001});
    return rates;
}

constexpr int32_t WmaHighestRate = 48000;

} // namespace

std::string TFrameRate::Text() const
{
    // Reducing by the common divisor makes 50/2 read "25" and 48000/2002 read "24000/1001". The
    // two numbers must not both be 0, or the divisor is 0.
    const int64_t divisor = std::gcd(Numerator, Denominator);
    const std::string numerator = std::to_string(Numerator / divisor);
    return Denominator == divisor ? numerator : numerator + "/" + std::to_string(Denominator / divisor);
}

const std::vector<TFrameRate>& MpegFrameRates(bool mpeg2)
{
    static const std::vector<TFrameRate> mpeg1(StandardMpegRates.begin(), StandardMpegRates.end());
    static const std::vector<TFrameRate> mpeg2Rates = Mpeg2Rates();
    return mpeg2 ? mpeg2Rates : mpeg1;
}

bool TSamplingRates::Takes(int32_t hertz) const
{
    if (!Listed.empty())
        return std::find(Listed.begin(), Listed.end(), hertz) != Listed.end();
    return Highest == 0 || hertz <= Highest;
}

int32_t TSamplingRates::Nearest(int32_t hertz) const
{
    // A rate of 0 or below comes back unchanged instead of becoming the lowest listed one.
    if (hertz <= 0 || Takes(hertz))
        return hertz;
    // With no list, a refused rate can only lie above the limit: 96000 becomes 48000 for "wmav2".
    if (Listed.empty())
        return Highest;
    // The first of two equally near rates wins, so the lists must stay in ascending order for the
    // lower to be chosen: for "ac3", 38050 lies 6050 from both 32000 and 44100 and gives 32000.
    return *std::min_element(Listed.begin(), Listed.end(), [hertz](int32_t a, int32_t b) {
        return std::abs(a - hertz) < std::abs(b - hertz);
    });
}

std::string TSamplingRates::Text() const
{
    if (Listed.empty())
        return "1 - " + IntToString(Highest) + " Hz";
    std::string text;
    for (const int32_t rate : Listed)
        text += (text.empty() ? "" : ", ") + IntToString(rate);
    return text + " Hz";
}

TSamplingRates SamplingRatesOf(std::string_view encoder)
{
    if (encoder == "libmp3lame")
        return {{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000}};
    if (encoder == "mp2")
        return {{16000, 22050, 24000, 32000, 44100, 48000}};
    if (encoder == "ac3")
        return {{32000, 44100, 48000}};
    if (encoder == "aac")
        return {{7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000}};
    if (encoder == "libfdk_aac")
        return {{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000}};
    // The WMA encoders list none, but refuse rates above 48 kHz when they start.
    if (encoder == "wmav1" || encoder == "wmav2")
        return {{}, WmaHighestRate};
    // Any other name, "pcm_s16le" included, gets no list and no limit, so every rate is taken.
    return {};
}
