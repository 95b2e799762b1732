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
