/*
 * Checks the UTF-8 routines: decoding and encoding, replacing invalid bytes, changing and ignoring
 * case, ordering names with numbers in them, and converting from Windows-1252. The samples are
 * written as byte escapes, so the tests do not depend on the encoding of the source text.
 */
#include "support/utf8.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

TEST(Utf8, DecodesAndCountsCodePoints)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC"; // a é € 🎬
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_EQ(Utf8ToUtf32(text), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F3AC}));
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(text)), text);
    // Indexes here count from 0 and in code points. The characters take 1, 2, 3 and 4 bytes, so
    // the one at index 3 starts at byte 1 + 2 + 3 = 6.
    EXPECT_EQ(Utf8Substr(text, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8ByteOffset(text, 3), 6u);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    // Three kinds of error: a lead byte followed by "(" instead of a continuation byte, a byte
    // that UTF-8 never uses, and an encoded surrogate (U+D800).
    const std::string bad = "a\xC3(\xFF\xED\xA0\x80";
    EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(bad)));
    EXPECT_EQ(Utf8ToUtf32("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})); // overlong "/"
    // The replacement character itself is valid text and must not be taken for an error.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
}

TEST(Utf8, CaseMappingCoversNonAscii)
{
    // ß stays as it is, since its capital form would be two letters. The literals are split after
    // \x9F because the following e would be read as another hexadecimal digit.
    EXPECT_EQ(Utf8UpperCase("stra\xC3\x9F"
                            "e \xC3\xA9t\xC3\xA9 \xD0\xB4"),
              "STRA\xC3\x9F"
              "E \xC3\x89T\xC3\x89 \xD0\x94");
    EXPECT_EQ(Utf8UpperCase("Key_1 [x]"), "KEY_1 [X]");
    EXPECT_EQ(Utf8LowerCase("MiXeD 9\xC3\x89"), "mixed 9\xC3\xA9");
    EXPECT_EQ(AsciiUpperCase("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9");
    EXPECT_TRUE(SameTextIgnoreCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));
    EXPECT_LT(CompareTextIgnoreCase("abc", "ABD"), 0);
    // When one text is the beginning of the other, the shorter sorts first.
    EXPECT_GT(CompareTextIgnoreCase("abcd", "ABC"), 0);
}

TEST(Utf8, NaturalOrderReadsDigitRunsAsNumbers)
{
    // Each name sorts before the next.
    const std::vector<std::string_view> ordered = {"",
                                                   "1",
                                                   "02",
                                                   "2",
                                                   "10",
                                                   "a",
                                                   "clip_1.mkv",
                                                   "clip_1a",
                                                   "Clip_1B",
                                                   "clip_02",
                                                   "CLIP_2",
                                                   "clip_2",
                                                   "clip_10",
                                                   "clip_0313",
                                                   "clip_1044",
                                                   "clip_99999999999999999999",
                                                   "clip_100000000000000000000",
                                                   "d\xC3\xA9j\xC3\xA0 3",
                                                   "D\xC3\x89J\xC3\x80 20"};
    // Digit runs compare by value at any length, even past 64 bits, and 0313 counts as 313. Equal
    // values still need a fixed order: more leading zeros come first, and case decides last,
    // capitals first. Thus clip_02, CLIP_2 and clip_2 follow one another.
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareTextNaturally(ordered[i], ordered[i + 1]), 0)
            << ordered[i] << " / " << ordered[i + 1];
        // The reversed comparison must agree, or sorting with this function would be undefined.
        EXPECT_GT(CompareTextNaturally(ordered[i + 1], ordered[i]), 0)
            << ordered[i + 1] << " / " << ordered[i];
    }
    EXPECT_EQ(CompareTextNaturally("clip_007", "clip_007"), 0);
}

TEST(Utf8, Windows1252MapsTheHighBlock)
{
    // Byte 0x80 is the euro sign in Windows-1252, not the control character of that number; 0xE9
    // keeps its number as U+00E9.
    EXPECT_EQ(Windows1252ToUtf8("\x80 \xE9"), "\xE2\x82\xAC \xC3\xA9");
}
