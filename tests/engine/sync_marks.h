#pragma once

// Marks that show whether sound keeps its step with the pictures, read by a player's clock: a white flash
// of a tenth of a second and a 1 kHz beep at the same instant, every 60 s from 30 s on (or as often as the
// clip's shape says, from half that on), each found in the decoded pictures and sound, as ffmpeg decodes them
// or as GStreamer does.

#include "real_media_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sync_marks {

// What a viewer notices of sound against its pictures, in seconds: sound early by more than 45 ms, or late by
// more than 125 ms.
inline constexpr double EarlyNoticed = 0.045;
inline constexpr double LateNoticed = 0.125;

// The shape of a marked clip: its length, picture rate, sound rate and channels, and the factor its sound's
// samples are stamped by (1.001 stamps 0.1 % later than the samples play, as a clock of the sound's own).
struct Shape
{
    double Seconds = 150;
    std::string Rate = "25";
    double Stamping = 1;
    int SampleRate = 48000;
    int Channels = 2;
    int Every = 60;           // seconds between two marks, the first at half of it
    double SoundSeconds = 0;  // as its stamps run; as long as the pictures where 0
    std::string Beneath = ""; // what sounds beneath the beeps, an expression of the time t ("0.1*sin(t)")
    bool Filmed = false;      // grain over the pictures, as a camera films them, and each one's number
};

// The clip of the shape in the file named, written with the encoder's arguments given (codecs, filters).
inline std::string Marks(const std::string& name, const Shape& shape, const std::string& encoding)
{
    const std::string factor = std::to_string(shape.Stamping);
    const std::string every = std::to_string(shape.Every);
    const std::string half = std::to_string(shape.Every / 2);
    const std::string beep = "if(lt(mod(t*" + factor + "+" + half + "\\," + every +
                             ")\\,0.12)\\,0.5*sin(2*PI*1000*t)\\,0)" +
                             (shape.Beneath.empty() ? "" : "+" + shape.Beneath);
    const double sound = shape.SoundSeconds > 0 ? shape.SoundSeconds : shape.Seconds;
    std::string channels = beep;
    for (int channel = 1; channel < shape.Channels; ++channel)
        channels += "|" + beep;
    return test_media::Generated(
        name,
        "-f lavfi -i \"color=black:s=160x120:r=" + shape.Rate + ":d=" + std::to_string(shape.Seconds) +
            ",drawbox=x=0:y=0:w=160:h=120:color=white:t=fill:enable='lt(mod(t+" + half + ".001\\," + every +
            ")\\,0.1)'" +
            (shape.Filmed ? ",noise=alls=12:allf=t,drawtext=text=%{n}:fontsize=24:fontcolor=gray:x=8:y=8"
                          : "") +
            "\" "
            "-f lavfi -i \"aevalsrc=exprs='" +
            channels + "':s=" + std::to_string(shape.SampleRate) +
            ":d=" + std::to_string(sound / shape.Stamping) + ",asetpts=N/SR/TB*" + factor +
            "\" -map 0:v -map 1:a " + encoding);
}

// Marks over the length in a transport stream of MPEG-2 pictures at 25 per second and MP2 sound, its samples
// stamped by the factor.
inline std::string Marked(const std::string& name, int seconds, double stamping)
{
    return Marks(name, {.Seconds = static_cast<double>(seconds), .Stamping = stamping},
                 "-c:v mpeg2video -q:v 5 -g 25 -c:a mp2 -b:a 192k");
}

// The time of the first decoded frame of the file's first stream of the kind ("a", "v") whose value of the
// key, as the filter ("astats", "signalstats") states it, passes the least: a loud sound, a white picture.
inline double FirstMark(const std::string& file, const std::string& kind, const std::string& filter,
                        const std::string& key, double least, double after)
{
    const std::string printing = (kind == "a" ? "ametadata" : "metadata") + std::string("=print:key=") + key;
    std::istringstream lines(test_media::Capture(
        test_media::Quote(test_media::FFmpegPath()) + " -v error -i " + test_media::Quote(file) + " -map 0:" +
        kind + ":0 -" + kind + "f " + test_media::Quote(filter + "," + printing + ":file=-") + " -f null -"));
    double time = -1;
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find("pts_time:"); at != std::string::npos)
            time = std::atof(line.c_str() + at + 9);
        else if (line.starts_with(key + "=") && std::atof(line.c_str() + key.size() + 1) > least &&
                 time >= after)
            return time;
    }
    return -1;
}

// How much later the first beep sounds than the first flash shows from that time on, decoded as a player
// decodes them; the sound's level looked at in its frames as decoded, or in runs of so many samples.
inline double BeepAfterFlash(const std::string& file, double after = 0, int samplesPerLevel = 0)
{
    const std::string runs =
        samplesPerLevel > 0 ? "asetnsamples=n=" + std::to_string(samplesPerLevel) + ":p=0," : "";
    return FirstMark(file, "a", runs + "astats=metadata=1:reset=1", "lavfi.astats.Overall.Peak_level", -12,
                     after) -
           FirstMark(file, "v", "signalstats", "lavfi.signalstats.YAVG", 128, after);
}

// The number after the name in one of GStreamer's messages ("luma-average=(double)0.92"), or the greatest of
// its list ("peak=(GValueArray)< -6.1, -6.2 >"); nothing where the message holds no such field.
inline std::optional<double> MessageField(const std::string& line, const std::string& name)
{
    size_t at = line.find(" " + name + "=(");
    if (at == std::string::npos)
        return std::nullopt;
    at = line.find(')', at) + 1;
    const bool list = line.compare(at, 1, "<") == 0;
    const size_t end = list ? line.find('>', at) : line.find_first_of(",;", at);
    std::istringstream values(line.substr(at + (list ? 1 : 0), end - at - (list ? 1 : 0)));
    std::optional<double> greatest;
    for (std::string value; std::getline(values, value, ',');)
        greatest = std::max(greatest.value_or(-1e300), std::atof(value.c_str()));
    return greatest;
}

// How much later the first beep sounds than the first flash shows from that time on, as GStreamer decodes and
// times them (the decoding GNOME's players play with): the running times of its decoded pictures and of its
// sound's levels, every 10 ms. Not a number where either is not found.
inline double GStreamerBeepAfterFlash(const std::string& file, double after = 0)
{
    std::istringstream lines(test_media::Capture(
        "timeout 300 gst-launch-1.0 -m filesrc location=" + test_media::Quote("\"" + file + "\"") +
        " ! decodebin name=d d. ! queue ! videoconvert ! videoanalyse ! fakesink d. ! queue ! audioconvert !"
        " level interval=10000000 ! fakesink 2>&1"));
    double flash = std::numeric_limits<double>::quiet_NaN();
    double beep = flash;
    for (std::string line; std::getline(lines, line);) {
        // A message of no time states the greatest number there is.
        const std::optional<double> time = MessageField(line, "running-time");
        if (!time || *time / 1e9 < after || *time > 1e18)
            continue;
        if (const auto luma = MessageField(line, "luma-average"); luma && *luma > 0.5 && std::isnan(flash))
            flash = *time / 1e9;
        if (const auto peak = MessageField(line, "peak"); peak && *peak > -12 && std::isnan(beep))
            beep = *time / 1e9;
    }
    return beep - flash;
}

// The times at which marks begin, in their order: a value passing the least where the one before did not.
class MarkStarts
{
public:
    void Read(double time, double value)
    {
        if (value > FLeast && !FOn)
            FTimes.push_back(time);
        FOn = value > FLeast;
    }
    explicit MarkStarts(double least) : FLeast(least) {}
    const std::vector<double>& Times() const { return FTimes; }

private:
    double FLeast;
    bool FOn = false;
    std::vector<double> FTimes;
};

// For each flash, how much later the nearest beep sounds; not a number where none sounds within a second.
inline std::vector<double> Paired(const std::vector<double>& flashes, const std::vector<double>& beeps)
{
    std::vector<double> after;
    for (const double flash : flashes) {
        double nearest = std::numeric_limits<double>::quiet_NaN();
        for (const double beep : beeps)
            if (std::abs(beep - flash) < 1 && !(std::abs(beep - flash) >= std::abs(nearest)))
                nearest = beep - flash;
        after.push_back(nearest);
    }
    return after;
}

// How much later each beep sounds than its flash shows, one to each flash in their order (not a number where
// a flash has no beep within a second): as ffmpeg decodes them, the sound's level looked at every 64 samples.
inline std::vector<double> BeepsAfterFlashes(const std::string& file)
{
    const auto starts = [&](const std::string& kind, const std::string& filter, const std::string& key,
                            double least) {
        const std::string printing =
            (kind == "a" ? "ametadata" : "metadata") + std::string("=print:key=") + key;
        std::istringstream lines(
            test_media::Capture(test_media::Quote(test_media::FFmpegPath()) + " -v error -i " +
                                test_media::Quote(file) + " -map 0:" + kind + ":0 -" + kind + "f " +
                                test_media::Quote(filter + "," + printing + ":file=-") + " -f null -"));
        MarkStarts marks(least);
        double time = -1;
        for (std::string line; std::getline(lines, line);) {
            if (const size_t at = line.find("pts_time:"); at != std::string::npos)
                time = std::atof(line.c_str() + at + 9);
            else if (line.starts_with(key + "="))
                marks.Read(time, std::atof(line.c_str() + key.size() + 1));
        }
        return marks.Times();
    };
    // A flash of few bits (a small picture at a low bitrate) may come half bright first.
    return Paired(starts("v", "signalstats", "lavfi.signalstats.YAVG", 80),
                  starts("a", "asetnsamples=n=64:p=0,astats=metadata=1:reset=1",
                         "lavfi.astats.Overall.Peak_level", -12));
}

// As BeepsAfterFlashes, as GStreamer decodes and times them, the sound's level looked at every 5 ms.
inline std::vector<double> GStreamerBeepsAfterFlashes(const std::string& file)
{
    std::istringstream lines(test_media::Capture(
        "timeout 300 gst-launch-1.0 -m filesrc location=" + test_media::Quote("\"" + file + "\"") +
        " ! decodebin name=d d. ! queue ! videoconvert ! videoanalyse ! fakesink d. ! queue ! audioconvert !"
        " level interval=5000000 ! fakesink 2>&1"));
    MarkStarts flashes(0.3);
    MarkStarts beeps(-12);
    for (std::string line; std::getline(lines, line);) {
        const std::optional<double> time = MessageField(line, "running-time");
        if (!time || *time > 1e18)
            continue;
        if (const auto luma = MessageField(line, "luma-average"))
            flashes.Read(*time / 1e9, *luma);
        if (const auto peak = MessageField(line, "peak"))
            beeps.Read(*time / 1e9, *peak);
    }
    return Paired(flashes.Times(), beeps.Times());
}

} // namespace sync_marks
