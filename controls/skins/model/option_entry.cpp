/*
 * Keeps one painting instruction, a style number and four colours, and turns it into a line of
 * text and back. Reading splits the line at its commas, takes the first item as the style and the
 * next four as colours, and starts from a reset entry so that whatever the text lacks stays unset.
 * clNone marks an unset colour throughout, and both IsEmpty and Lighten depend on it.
 */
#include "controls/skins/model/option_entry.h"

#include "platform/gui/graphics/color_names.h"
#include "support/errors.h"
#include "support/system_colors.h"
#include "support/text_routines.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// The items of a comma-separated list, trimmed; an item in double quotes may hold commas, and two double
// quotes inside it stand for one.
std::vector<std::string> SplitItems(std::string_view text)
{
    std::vector<std::string> items;
    size_t pos = 0;
    // The <= gives an empty text one empty item and keeps the empty item after a trailing comma:
    // "1," yields "1" and "".
    while (pos <= text.size()) {
        const size_t start = text.find_first_not_of(" \t", pos);
        std::string item;
        size_t end = start == std::string_view::npos ? text.size() : start;
        if (end < text.size() && text[end] == '"') {
            for (++end; end < text.size(); ++end) {
                if (text[end] == '"') {
                    if (end + 1 < text.size() && text[end + 1] == '"') {
                        item += '"';
                        ++end;
                        continue;
                    }
                    ++end;
                    break;
                }
                item += text[end];
            }
            // Whatever stands between the closing quote and the next comma is dropped: "a,b" x, c
            // yields a,b and c. A quote that is never closed takes in the rest of the text.
            end = std::min(text.find(',', end), text.size());
        } else {
            // For the last item find returns npos, which min turns into the end of the text.
            const size_t comma = std::min(text.find(',', end), text.size());
            item = Trim(text.substr(end, comma - end));
            end = comma;
        }
        items.push_back(std::move(item));
        pos = end + 1;
    }
    return items;
}

int StyleOf(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole item must be a number that fits an int: "12" gives 12, while "12x", "+3" and an
    // empty item give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

int Channel(int value)
{
    return std::clamp(value, 0, 255);
}

TColor Lightened(TColor color, int amount)
{
    // An unset colour has to stay clNone; changed into a real colour it would make an empty entry
    // start to paint.
    if (color == clNone) {
        return color;
    }
    const TColor rgb = ColorToRGB(color);
    const int red = static_cast<int>(rgb & 0xFF) + amount;
    const int green = static_cast<int>((rgb >> 8) & 0xFF) + amount;
    const int blue = static_cast<int>((rgb >> 16) & 0xFF) + amount;
    // Red sits in the lowest byte, blue in the third. Each part is clamped before it is shifted,
    // or a sum such as 240 + 32 = 272 would spill into the next part.
    return static_cast<TColor>(Channel(red) | Channel(green) << 8 | Channel(blue) << 16);
}

} // namespace

void TQvSkinOptionEntry::Reset()
{
    Fill(0, clNone);
}

void TQvSkinOptionEntry::Fill(int skinType, TColor color1, TColor color2, TColor color3, TColor color4)
{
    SkinType = skinType;
    Color1 = color1;
    Color2 = color2;
    Color3 = color3;
    Color4 = color4;
}

bool TQvSkinOptionEntry::IsEmpty() const
{
    // The style does not count: an entry with style 3 and no colours is empty, though IsEqual
    // tells it apart from a reset one.
    return Color1 == clNone && Color2 == clNone && Color3 == clNone && Color4 == clNone;
}

bool TQvSkinOptionEntry::IsEqual(const TQvSkinOptionEntry& entry) const
{
    return SkinType == entry.SkinType && Color1 == entry.Color1 && Color2 == entry.Color2 &&
           Color3 == entry.Color3 && Color4 == entry.Color4;
}

void TQvSkinOptionEntry::Lighten(int amount)
{
    for (TColor* color : {&Color1, &Color2, &Color3, &Color4}) {
        *color = Lightened(*color, amount);
    }
}

std::string TQvSkinOptionEntry::WriteToString() const
{
    // Unset colours are written as well, so that each colour keeps its position for
    // ReadFromString.
    return std::to_string(SkinType) + ", " + ColorToString(Color1) + ", " + ColorToString(Color2) + ", " +
           ColorToString(Color3) + ", " + ColorToString(Color4);
}

void TQvSkinOptionEntry::ReadFromString(std::string_view text)
{
    Reset();
    const std::vector<std::string> items = SplitItems(text);
    if (items.empty()) {
        return;
    }
    SkinType = StyleOf(items[0]);
    TColor* colors[] = {&Color1, &Color2, &Color3, &Color4};
    // Item 0 was the style, so item i belongs to colour i. A short list leaves the later colours
    // at clNone, and items after the fifth are ignored.
    for (size_t i = 1; i < items.size() && i <= 4; ++i) {
        try {
            *colors[i - 1] = StringToColor(items[i]);
        } catch (const EConvertError&) {
            // Colours read before the bad item are kept: if item 3 is no colour, Color1 and Color2
            // stay set.
            return;
        }
    }
}

void TQvSkinOptionEntry::Assign(const TPersistent* source)
{
    if (const auto* entry = dynamic_cast<const TQvSkinOptionEntry*>(source)) {
        Fill(entry->SkinType, entry->Color1, entry->Color2, entry->Color3, entry->Color4);
        return;
    }
    TPersistent::Assign(source);
}
