/*
 * Words a count in English, with the singular for exactly 1, so 0 gives "0 lines" and "were".
 */
#include "app/model/counted_nouns.h"

std::string CountOf(int count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string WasOrWere(int count)
{
    return count == 1 ? "was" : "were";
}
