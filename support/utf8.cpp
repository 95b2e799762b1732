/*
 * Decodes, encodes, measures, repairs, recases and compares UTF-8 text held in byte strings.
 * Multi-byte sequences are read by DecodeAt, which moves a byte position past one code point and
 * yields U+FFFD for bad input; CodePointToUtf8 is its counterpart for writing. Case mapping and
 * comparison handle ASCII on their own and send other code points to a locale object that is
 * created on first use and then shared. The natural comparison builds on the case-insensitive one,
 * adding digit runs compared by value and tie-breakers.
 */
#include "support/utf8.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

// Decodes one code point at text[pos]; advances pos. Invalid input consumes one byte.
char32_t DecodeAt(std::string_view text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The smallest value that needs this sequence length. It exposes overlong forms: C0 80 decodes
    // to 0, which is below 0x80 and therefore rejected.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return ReplacementChar;
    }
    // A sequence cut off by the end of the text gives up its lead byte alone; the bytes after it
    // are then decoded afresh.
    if (pos + length > text.size()) {
        ++pos;
        return ReplacementChar;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead byte keeps the text that follows: E2 41 42 gives U+FFFD, "A",
            // "B" instead of swallowing the two letters.
            ++pos;
            return ReplacementChar;
        }
        // Each continuation byte adds six bits. For E2 82 AC the value grows from 0x2 to 0x82 to
        // 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return ReplacementChar;
    }
    pos += length;
    return cp;
}

bool IsValidAt(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    const char32_t cp = DecodeAt(text, pos);
    // U+FFFD may also be written in the text itself. That one takes three bytes, EF BF BD, while a
    // decoding error advances by one, so the distance moved tells them apart.
    return cp != ReplacementChar || (pos - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD");
}

locale_t Utf8Locale()
{
    // Built once, on the first call, and kept for the life of the program. Where "C.UTF-8" cannot
    // be created, the "C" locale takes its place.
    static locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

bool IsAsciiText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Decodes, maps and re-encodes one code point at a time, so the result can differ in byte length
// from the input, and invalid bytes come out as U+FFFD.
template <typename Map> std::string MapCodePoints(std::string_view text, Map map)
{
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        result += CodePointToUtf8(map(DecodeAt(text, pos)));
    }
    return result;
}

} // namespace

std::string CodePointToUtf8(char32_t cp)
{
    std::string out;
    // Surrogates and values above 0x10FFFF have no UTF-8 form, so they are replaced before the
    // length is chosen and the output stays valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = ReplacementChar;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits: 0x20AC splits into 0x2, 0x02 and 0x2C, giving E2 82
        // AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view text)
{
    std::u32string result;
    // A code point takes at least one byte, so the byte count is an upper bound for the result's
    // length.
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        result += DecodeAt(text, pos);
    }
    return result;
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char32_t cp : text) {
        result += CodePointToUtf8(cp);
    }
    return result;
}

size_t Utf8Length(std::string_view text)
{
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Called for its effect on pos; an invalid byte counts as one code point, in line with
        // Utf8ToUtf32.
        DecodeAt(text, pos);
        ++count;
    }
    return count;
}

size_t Utf8ByteOffset(std::string_view text, size_t codePointIndex)
{
    size_t pos = 0;
    for (size_t i = 0; i < codePointIndex && pos < text.size(); ++i) {
        DecodeAt(text, pos);
    }
    return pos;
}

std::string Utf8PrefixWithin(std::string_view text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end;
        DecodeAt(text, next);
        // The end is taken over only after the whole code point is known to fit. With "a" followed
        // by a three-byte character and maxBytes 3, the second one would end at 4, so just "a" is
        // returned.
        if (next > maxBytes)
            break;
        end = next;
    }
    return std::string(text.substr(0, end));
}

std::string Utf8Substr(std::string_view text, size_t codePointIndex, size_t count)
{
    // An index past the end gives text.size(), for which substr returns an empty text instead of
    // throwing.
    const size_t start = Utf8ByteOffset(text, codePointIndex);
    if (count == std::string::npos) {
        return std::string(text.substr(start));
    }
    // The second offset is measured from start, hence the sum. In "a", a three-byte character,
    // "b", index 1 and count 1 give start 1 and end 1 + 3 = 4.
    const size_t end = start + Utf8ByteOffset(text.substr(start), count);
    return std::string(text.substr(start, end - start));
}

bool IsValidUtf8(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        if (!IsValidAt(text, pos)) {
            return false;
        }
    }
    return true;
}

size_t ValidUtf8SequenceLength(std::string_view text, size_t pos)
{
    const size_t start = pos;
    // The bounds test must come first, because IsValidAt reads text[pos]. It also advances the
    // local pos, which makes the difference to start the sequence length.
    return pos < text.size() && IsValidAt(text, pos) ? pos - start : 0;
}

std::string SanitizeUtf8(std::string_view text)
{
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    // The round trip through UTF-32 turns each rejected byte into the three bytes of U+FFFD, so
    // the text can grow.
    return Utf32ToUtf8(Utf8ToUtf32(text));
}

std::string Windows1252ToUtf8(std::string_view text)
{
    // 0x80..0x9F differ from Latin-1; 0 marks the five undefined bytes, kept as their C1 code points.
    static constexpr char16_t High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string result;
    result.reserve(text.size() * 2);
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        char32_t cp = b;
        // Outside 0x80..0x9F the byte value is already the code point. 0x80 becomes U+20AC, while
        // 0x81 has a 0 in the table and stays U+0081.
        if (b >= 0x80 && b < 0xA0 && High[b - 0x80] != 0) {
            cp = High[b - 0x80];
        }
        result += CodePointToUtf8(cp);
    }
    return result;
}

char32_t UnicodeUpper(char32_t cp)
{
    // The mapping is one code point to one code point, so a letter cannot expand into several.
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), Utf8Locale()));
}

char32_t UnicodeLower(char32_t cp)
{
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), Utf8Locale()));
}

// Most texts (INI keys, option names) are ASCII, whose letters map on their own, whatever the code page.
std::string Utf8UpperCase(std::string_view text)
{
    return IsAsciiText(text) ? AsciiUpperCase(text) : MapCodePoints(text, UnicodeUpper);
}

std::string Utf8LowerCase(std::string_view text)
{
    return IsAsciiText(text) ? AsciiLowerCase(text) : MapCodePoints(text, UnicodeLower);
}

std::string AsciiUpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

std::string AsciiLowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

namespace {

// The upper case of the code point at text[pos]; advances pos. ASCII, most of what is compared (component
// names, keys), is mapped here without a trip through the locale.
char32_t UpperAt(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead >= 0x80)
        return UnicodeUpper(DecodeAt(text, pos));
    ++pos;
    return static_cast<char32_t>(lead >= 'a' && lead <= 'z' ? lead - 'a' + 'A' : lead);
}

} // namespace

// Compares the upper-case code points in order; if one text is the start of the other, the shorter
// comes first. Because letters are raised to upper case, "_" (0x5F) sorts after them: "a_" follows
// "ab".
int CompareTextIgnoreCase(std::string_view a, std::string_view b)
{
    size_t pa = 0;
    size_t pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const char32_t ca = UpperAt(a, pa);
        const char32_t cb = UpperAt(b, pb);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (pa < a.size()) {
        return 1;
    }
    return pb < b.size() ? -1 : 0;
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b)
{
    return CompareTextIgnoreCase(a, b) == 0;
}

namespace {

bool IsAsciiDigitAt(std::string_view text, size_t pos)
{
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// The run of digits at text[pos] without its leading zeros; advances pos past the run.
std::string_view DigitRunValueAt(std::string_view text, size_t& pos)
{
    // Looking at the next position spares the last digit, so "007" yields "7" and "000" yields "0"
    // rather than an empty run.
    while (IsAsciiDigitAt(text, pos + 1) && text[pos] == '0')
        ++pos;
    const size_t start = pos;
    while (IsAsciiDigitAt(text, pos))
        ++pos;
    return text.substr(start, pos - start);
}

// Two numbers written without leading zeros: the longer is the larger, else the digits decide.
int CompareDigitRuns(std::string_view a, std::string_view b)
{
    // Comparing lengths and digits avoids converting to an integer, so runs of any length work
    // without overflow. "2" against "10" is decided by 1 < 2 digits.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

int CompareTextNaturally(std::string_view a, std::string_view b)
{
    size_t pa = 0;
    size_t pb = 0;
    while (pa < a.size() && pb < b.size()) {
        if (IsAsciiDigitAt(a, pa) && IsAsciiDigitAt(b, pb)) {
            // Both positions move past their runs even when the values are equal, so the loop
            // resumes behind the numbers. Each call changes its own position, so their evaluation
            // order does not matter.
            if (const int order = CompareDigitRuns(DigitRunValueAt(a, pa), DigitRunValueAt(b, pb)))
                return order;
            continue;
        }
        const char32_t ca = UpperAt(a, pa);
        const char32_t cb = UpperAt(b, pb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < a.size() || pb < b.size())
        return pa < a.size() ? 1 : -1;
    // Reached when the texts differ at most in case, leading zeros or undecodable bytes. "a_02"
    // and "A_2" are settled here by "0" < "2"; "A" and "a" tie again and fall through to the byte
    // comparison.
    if (const int order = CompareTextIgnoreCase(a, b))
        return order;
    return a < b ? -1 : (a > b ? 1 : 0);
}
