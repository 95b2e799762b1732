/*
 * Hands out the message tables as lists, joining the four groups of input damage into one in a
 * fixed order.
 */
#include "engine/tools/encoder_trouble_messages.h"

#include <span>

std::vector<std::string_view> EncoderWriteErrors()
{
    return {WriteErrors.begin(), WriteErrors.end()};
}

std::vector<std::string_view> InputDamageMessages()
{
    // The views point into constants that last as long as the program.
    std::vector<std::string_view> messages;
    for (const std::span<const std::string_view> group :
         {std::span<const std::string_view>(LostData), std::span<const std::string_view>(BrokenStructure),
          std::span<const std::string_view>(FrameDamage), std::span<const std::string_view>(DecodeFailures)})
        messages.insert(messages.end(), group.begin(), group.end());
    return messages;
}
