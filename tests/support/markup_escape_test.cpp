#include "support/markup_escape.h"

#include <gtest/gtest.h>

// Nothing in a name can open a tag, start an entity, break the line or mark an accelerator; the rest, letters
// of any script included, stands as written.
TEST(EscapeMarkup, SpellsTheMarkupCharactersAsEntitiesAndBlanksControlCharacters)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"cuts & takes.mkv", "cuts &amp; takes.mkv"},
        {"&amp;", "&amp;amp;"},
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
        {"a\nb\r\tc\x7F", "a b  c "},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeMarkup(c.text), c.escaped) << c.text;
        EXPECT_EQ(EscapeTagText(c.text), c.escaped) << c.text;
    }
}
