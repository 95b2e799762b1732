#pragma once

#include <string>
#include <string_view>

// The bytes an address's text stands for: each "%XX" is its byte, whatever the bytes make (a file name
// need not be UTF-8); a "%" without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text);
