#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The lines the encoder writes in its frame checksum format ("-f framecrc"), one at a time: a header line per
// stream and fact ("#tb 0: 1/90000", "#media_type 0: video"), then a line per packet: its stream, decoding
// time, showing time and duration in the stream's time base, its size and checksum
// ("0,      -6000,          0,     3000,     5210, 0x5b36b0ca"). A packet without a showing time (some
// pictures of an AVI file with B-pictures, a VCD's) is printed with the "no time" value
// -9223372036854775808; the encoder gives every packet it copies a decoding time.

struct TChecksumPacket
{
    long Stream = 0;
    long long Dts = 0;
    std::optional<long long> Pts; // nothing where the packet has no showing time
    long long Duration = 0;
    long long Size = 0; // in bytes
};

// The stream and the value of a header line that states the fact named ("tb", "media_type"); nothing for
// any other line.
std::optional<std::pair<long, std::string>> ReadChecksumHeader(std::string_view line, std::string_view fact);

// The time base of a header's value "1/90000", in seconds; nothing when it is no such fraction.
std::optional<double> ChecksumTimeBase(const std::string& value);

// The packet of a packet line; nothing for any other line.
std::optional<TChecksumPacket> ReadChecksumPacket(std::string_view line);
