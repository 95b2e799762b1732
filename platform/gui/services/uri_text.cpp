/*
 * Undoes percent-encoding in one pass: "%2541" becomes "%41" and is not decoded again.
 */
#include "platform/gui/services/uri_text.h"

#include "support/number_conversion.h"

#include <cctype>

std::string PercentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character i + 1 equals the size, for which substr gives an empty view; the
        // size test below then rejects the escape.
        const std::string_view digits = text.substr(i + 1, 2);
        uint8_t byte = 0;
        const bool escape =
            text[i] == '%' && digits.size() == 2 && std::isxdigit(static_cast<unsigned char>(digits[0])) &&
            std::isxdigit(static_cast<unsigned char>(digits[1])) && TryHexToByte(digits, byte);
        if (!escape) {
            bytes += text[i];
            continue;
        }
        bytes += static_cast<char>(byte);
        i += 2;
    }
    return bytes;
}
