#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The pictures an AVI file's index lists for its first picture stream: the entries that hold a picture (an
// empty one, or one of a few bytes, stands for a picture its writer skipped or left uncoded, which the one
// before stands in for). The index lists
// each chunk where the writer put it, whatever the chunks in the file have become since. Nothing where the
// file has no such index: it was cut before its index, or goes on past its first part (an OpenDML file,
// indexed part by part elsewhere), or is no AVI file.
std::optional<uint32_t> IndexedAviPictures(const std::string& fileName);

// What an AVI file's index lists of its first sound stream, and how its headers time it: a reader plays its
// chunks one after another from the start, each for a tick where its headers state no bytes a tick (a
// block of the stream's sound for each BlockBytes of a chunk: a chunk larger than a block for more than one
// tick), else for its bytes over the bytes a tick.
struct TIndexedAviSound
{
    uint32_t Scale = 0, Rate = 0; // a tick lasts Scale / Rate seconds
    uint32_t BytesATick = 0;      // 0: a chunk for each tick, or for each block
    uint32_t SamplingRate = 0;    // samples a second
    uint16_t BlockBytes = 0;
    uint64_t Chunks = 0; // those that hold any bytes
    uint64_t Bytes = 0;
    // Where the last chunk begins, and where it would end were it timed as those before it, in ticks: each
    // chunk's, where the headers state no bytes a tick.
    uint64_t LastChunkAt = 0;
    uint64_t Ticks = 0;
};

// Nothing where the file has no sound stream or no such index, as IndexedAviPictures.
std::optional<TIndexedAviSound> IndexedAviSound(const std::string& fileName);
