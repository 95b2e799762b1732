#include "engine/media/avi_index.h"

#include "support/byte_order.h"

#include <fstream>
#include <string_view>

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

// The number of the first picture stream among the header list's stream lists ("LIST strl"), each of which
// begins with its stream header ("strh"), whose data begins with the stream's kind ("vids").
std::optional<int> PictureStreamNumber(std::istream& file, const TChunk& headers)
{
    int stream = 0;
    for (std::streamoff at = headers.Data + 4; at + 8 <= headers.Data + headers.Size;) {
        const std::optional<TChunk> chunk = ReadChunkHeader(file, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->Id == "LIST" && FourLetters(file, chunk->Data) == "strl") {
            const std::optional<TChunk> header = ReadChunkHeader(file, chunk->Data + 4);
            if (header && header->Id == "strh" && FourLetters(file, header->Data) == "vids")
                return stream;
            ++stream;
        }
        at = chunk->End();
    }
    return std::nullopt;
}

// A chunk of a few bytes holds no picture of its own: a picture left uncoded, which repeats the one before
// (an MPEG-4 writer's "N-VOP", 7 or 8 bytes).
constexpr uint32_t UncodedPictureSize = 8;

// The entries of the old index ("idx1", 16 bytes each: the chunk's name, flags, place and size) that name a
// chunk of the stream's pictures ("00dc", or "00db" uncompressed) holding a picture.
uint32_t IndexedPicturesOf(std::istream& file, const TChunk& index, int stream)
{
    const std::string number = {static_cast<char>('0' + stream / 10 % 10),
                                static_cast<char>('0' + stream % 10)};
    uint32_t count = 0;
    char entry[16];
    file.clear();
    file.seekg(index.Data);
    for (uint32_t i = 0; i < index.Size / sizeof entry && file.read(entry, sizeof entry); ++i) {
        const std::string_view id(entry, 4);
        if (id.substr(0, 2) == number && (id.substr(2) == "dc" || id.substr(2) == "db") &&
            LittleEndian(entry + 12) > UncodedPictureSize)
            ++count;
    }
    return count;
}

} // namespace

std::optional<uint32_t> IndexedAviPictures(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::optional<TChunk> riff = ReadChunkHeader(file, 0);
    if (!riff || riff->Id != "RIFF" || FourLetters(file, riff->Data) != "AVI ")
        return std::nullopt;
    std::optional<int> pictures;
    std::optional<uint32_t> indexed;
    for (std::streamoff at = riff->Data + 4; at + 8 <= riff->End();) {
        const std::optional<TChunk> chunk = ReadChunkHeader(file, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->Id == "LIST" && FourLetters(file, chunk->Data) == "hdrl")
            pictures = PictureStreamNumber(file, *chunk);
        else if (chunk->Id == "idx1" && pictures)
            indexed = IndexedPicturesOf(file, *chunk, *pictures);
        at = chunk->End();
    }
    // An OpenDML file goes on with parts of its own, which the first part's index does not list.
    if (const std::optional<TChunk> next = ReadChunkHeader(file, riff->End()); next && next->Id == "RIFF")
        return std::nullopt;
    return indexed;
}
