#include "engine/media/avi_index.h"

#include "support/byte_order.h"

#include <fstream>
#include <string_view>
#include <utility>

namespace {

// A RIFF chunk: its four-letter name and the size of its data, which follows its header.
struct TChunk
{
    std::string Id;
    uint32_t Size = 0;
    std::streamoff Data = 0; // where its data begins

    // Where the next chunk begins: chunks start at even places.
    std::streamoff End() const { return Data + Size + Size % 2; }
};

uint32_t LittleEndian(const char* bytes)
{
    return static_cast<uint32_t>(ReadLittleEndian(reinterpret_cast<const uint8_t*>(bytes), 4));
}

std::optional<TChunk> ReadChunkHeader(std::istream& file, std::streamoff at)
{
    char header[8];
    file.clear();
    if (!file.seekg(at) || !file.read(header, sizeof header))
        return std::nullopt;
    return TChunk{std::string(header, 4), LittleEndian(header + 4), at + 8};
}

// The four letters at the place: the kind of a list or of a stream.
std::string FourLetters(std::istream& file, std::streamoff at)
{
    char letters[4];
    file.clear();
    if (!file.seekg(at) || !file.read(letters, sizeof letters))
        return "";
    return std::string(letters, sizeof letters);
}

// The first stream of the kind ("vids", "auds") among the header list's stream lists ("LIST strl"), each of
// which begins with its stream header ("strh"), whose data begins with the stream's kind: its number, and
// its stream list.
std::optional<std::pair<int, TChunk>> FirstStreamOf(std::istream& file, const TChunk& headers,
                                                    const std::string& kind)
{
    int stream = 0;
    for (std::streamoff at = headers.Data + 4; at + 8 <= headers.Data + headers.Size;) {
        const std::optional<TChunk> chunk = ReadChunkHeader(file, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->Id == "LIST" && FourLetters(file, chunk->Data) == "strl") {
            const std::optional<TChunk> header = ReadChunkHeader(file, chunk->Data + 4);
            if (header && header->Id == "strh" && FourLetters(file, header->Data) == kind)
                return std::pair(stream, *chunk);
            ++stream;
        }
        at = chunk->End();
    }
    return std::nullopt;
}

// The two letters that number the stream in its chunks' names ("01wb").
std::string StreamDigits(int stream)
{
    return {static_cast<char>('0' + stream / 10 % 10), static_cast<char>('0' + stream % 10)};
}

// Each entry of the old index ("idx1", 16 bytes each: the chunk's name, flags, place and size), in its order;
// false where the file ends before its last entry.
template <typename Entry> bool ReadIndexEntries(std::istream& file, const TChunk& index, Entry&& entry)
{
    char bytes[16];
    file.clear();
    file.seekg(index.Data);
    const uint32_t entries = index.Size / sizeof bytes;
    uint32_t read = 0;
    for (; read < entries && file.read(bytes, sizeof bytes); ++read)
        entry(std::string_view(bytes, 4), LittleEndian(bytes + 12));
    return read == entries;
}

// A chunk of a few bytes holds no picture of its own: a picture left uncoded, which repeats the one before
// (an MPEG-4 writer's "N-VOP", 7 or 8 bytes).
constexpr uint32_t UncodedPictureSize = 8;

// The entries of the old index that name a chunk of the stream's pictures ("00dc", or "00db" uncompressed)
// holding a picture.
uint32_t IndexedPicturesOf(std::istream& file, const TChunk& index, int stream)
{
    const std::string number = StreamDigits(stream);
    uint32_t count = 0;
    ReadIndexEntries(file, index, [&](std::string_view id, uint32_t size) {
        if (id.substr(0, 2) == number && (id.substr(2) == "dc" || id.substr(2) == "db") &&
            size > UncodedPictureSize)
            ++count;
    });
    return count;
}

// How the stream list's headers time its sound: the stream header's tick ("strh": its scale and rate at
// bytes 20 and 24) and bytes a tick (at 44), the sound's format ("strf": its sampling rate at byte 4, its
// block at byte 12). False where they are missing.
bool ReadSoundHeaders(std::istream& file, const TChunk& list, TIndexedAviSound& sound)
{
    char header[48];
    char format[14];
    const std::optional<TChunk> strh = ReadChunkHeader(file, list.Data + 4);
    if (!strh || strh->Size < sizeof header || !file.read(header, sizeof header))
        return false;
    const std::optional<TChunk> strf = ReadChunkHeader(file, strh->End());
    if (!strf || strf->Id != "strf" || strf->Size < sizeof format || !file.read(format, sizeof format))
        return false;
    sound.Scale = LittleEndian(header + 20);
    sound.Rate = LittleEndian(header + 24);
    sound.BytesATick = LittleEndian(header + 44);
    sound.SamplingRate = LittleEndian(format + 4);
    sound.BlockBytes =
        static_cast<uint16_t>(ReadLittleEndian(reinterpret_cast<const uint8_t*>(format + 12), 2));
    return true;
}

// The entries of the old index that name a chunk of the stream's sound ("01wb"); false where the file ends
// before the index does.
bool IndexedSoundOf(std::istream& file, const TChunk& index, int stream, TIndexedAviSound& sound)
{
    const std::string number = StreamDigits(stream);
    return ReadIndexEntries(file, index, [&](std::string_view id, uint32_t size) {
        if (id.substr(0, 2) != number || id.substr(2) != "wb" || size == 0)
            return;
        ++sound.Chunks;
        sound.Bytes += size;
        sound.LastChunkAt = sound.Ticks;
        sound.Ticks += sound.BlockBytes > 0 ? (size + sound.BlockBytes - 1) / sound.BlockBytes : 1;
    });
}

// The file's main chunk, its header list and its old index, where it is an AVI file of one part.
struct TAviChunks
{
    std::optional<TChunk> Headers;
    std::optional<TChunk> Index;
};

std::optional<TAviChunks> ReadAviChunks(std::istream& file)
{
    const std::optional<TChunk> riff = ReadChunkHeader(file, 0);
    if (!riff || riff->Id != "RIFF" || FourLetters(file, riff->Data) != "AVI ")
        return std::nullopt;
    TAviChunks chunks;
    for (std::streamoff at = riff->Data + 4; at + 8 <= riff->End();) {
        const std::optional<TChunk> chunk = ReadChunkHeader(file, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->Id == "LIST" && FourLetters(file, chunk->Data) == "hdrl")
            chunks.Headers = chunk;
        else if (chunk->Id == "idx1")
            chunks.Index = chunk;
        at = chunk->End();
    }
    // An OpenDML file goes on with parts of its own, which the first part's index does not list.
    if (const std::optional<TChunk> next = ReadChunkHeader(file, riff->End()); next && next->Id == "RIFF")
        return std::nullopt;
    return chunks;
}

// The old index and the first stream of the kind ("vids", "auds") of an AVI file of one part: the stream's
// number and its stream list; nothing where the file has no such index or stream.
struct TIndexedStream
{
    TChunk Index;
    int Number = 0;
    TChunk List;
};

std::optional<TIndexedStream> FirstIndexedStream(std::istream& file, const std::string& kind)
{
    const std::optional<TAviChunks> chunks = ReadAviChunks(file);
    if (!chunks || !chunks->Headers || !chunks->Index)
        return std::nullopt;
    const auto stream = FirstStreamOf(file, *chunks->Headers, kind);
    if (!stream)
        return std::nullopt;
    return TIndexedStream{*chunks->Index, stream->first, stream->second};
}

} // namespace

std::optional<uint32_t> IndexedAviPictures(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::optional<TIndexedStream> pictures = FirstIndexedStream(file, "vids");
    if (!pictures)
        return std::nullopt;
    return IndexedPicturesOf(file, pictures->Index, pictures->Number);
}

std::optional<TIndexedAviSound> IndexedAviSound(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::optional<TIndexedStream> sound = FirstIndexedStream(file, "auds");
    TIndexedAviSound indexed;
    if (!sound || !ReadSoundHeaders(file, sound->List, indexed) || indexed.Scale == 0 || indexed.Rate == 0 ||
        !IndexedSoundOf(file, sound->Index, sound->Number, indexed))
        return std::nullopt;
    return indexed;
}
