#pragma once

#include <ostream>
#include <string>
#include <vector>

// Healthy clips as the writers on the machine make them: 3.4 s of 160x120 pictures with a white flash and
// sound with a 1 kHz beep at the same instant at 1 s and 3 s, from one lossless source per picture rate and
// sound rate, written by ffmpeg with and without an edit list (the system's, and the 4.3 and 7.1 of
// scripts/setup-encoders), by GStreamer's muxers with their usual encoders, and remuxed by mkvmerge with its
// lacing and without. Made once per run into the folder QM_HEALTHY_SHAPES names, where a run's set-up made
// them all (HealthyShapeClips), else into the test program's own media folder as each is asked for.
namespace healthy_shapes {

// What a copy of the clip's sound into AVI comes to.
enum class Copy
{
    Done,      // copied, in step
    NotHeld,   // refused: an AVI file cannot hold the codec as it is
    OutOfStep, // refused: it would play out of step there
};

struct Shape
{
    std::string Name;   // the clip's file name, which says its writer, codecs and rate
    std::string Writer; // "ffmpeg", "ffmpeg 4.3", "ffmpeg 7.1", "gstreamer", "mkvmerge"
    std::string Rate;   // pictures a second
    int SampleRate = 48000;
    int Channels = 2;
    // ffmpeg: its options for the output; GStreamer: the muxer, the pictures' encoder and the sound's
    // encoder, separated by "|"; mkvmerge: its options, then "|" and the name of the shape it remuxes.
    std::string Arguments;
    std::string Streams; // "h264\naac,48000\n": each stream's codec, and the sound's rate
    Copy CopyIntoAvi = Copy::Done;
};

// Names the shape in a test's report.
inline void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.Name;
}

// Every shape, in the order they are made (a remux after the shape it remuxes).
const std::vector<Shape>& Shapes();
const Shape& ShapeNamed(const std::string& name);

// Why the shape's writer is not on the machine; empty where it is.
std::string Missing(const Shape& shape);

// The shape's clip, made where it is not there yet; empty where it could not be made (a failure is
// recorded in the test that asked).
std::string Clip(const Shape& shape);

// Makes every shape's clip whose writer is there, in that many lanes at once.
void MakeAll(int lanes);

} // namespace healthy_shapes
