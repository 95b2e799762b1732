#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rates the encoder's codecs take, as this encoder version lists them ("ffmpeg -h encoder=NAME"): the
// frame rates an MPEG stream is written at and the sampling rates of the audio encoders the program offers.
// The encoder fails on a sampling rate outside them, and quietly writes a frame rate outside them as the
// nearest one it takes.

// A frame rate as a fraction, as MPEG streams carry it.
struct TFrameRate
{
    int64_t Numerator;
    int64_t Denominator;

    double Value() const { return static_cast<double>(Numerator) / static_cast<double>(Denominator); }
    // "25", or "24000/1001" for a rate that is no whole number.
    std::string Text() const;
};

// The highest frame rate the program asks of an AVI file's video: MPEG-4 pictures count their time in 16 bits
// (the encoder takes no time base finer than 1/65535), and a rate above it would only multiply the pictures.
inline constexpr double AviHighestFrameRate = 65535;

// The rates the MPEG-1 or MPEG-2 encoder writes: MPEG-1 the eight of its standard, MPEG-2 those and the
// whole numbers and thousandths the standard's rates give multiplied by 1 ... 4 and divided by 1 ... 32
// (12 and 11.988, but not 12.5).
const std::vector<TFrameRate>& MpegFrameRates(bool mpeg2);

// The sampling rates an audio encoder takes: those it lists, or, for one that lists none, every rate up to
// Highest (any rate when that is 0).
struct TSamplingRates
{
    std::vector<int32_t> Listed;
    int32_t Highest = 0;

    bool Takes(int32_t hertz) const;
    // The rate the encoder writes sound of that rate at: the rate itself where it takes it, else the one it
    // takes nearest to it (the lower of two as near), as the encoder resamples the sound for it.
    int32_t Nearest(int32_t hertz) const;
    // "8000, 11025, ..., 48000 Hz", or "1 - 48000 Hz" for the rates up to Highest.
    std::string Text() const;
};

// By the encoder's name: "libmp3lame", "mp2", "ac3", "aac", "libfdk_aac", "wmav1", "wmav2", "pcm_s16le".
TSamplingRates SamplingRatesOf(std::string_view encoder);
