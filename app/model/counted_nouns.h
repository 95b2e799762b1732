#pragma once

#include <string>

// "1 line", "3 lines".
std::string CountOf(int count, const std::string& noun);
// "was" for one, "were" for more.
std::string WasOrWere(int count);
