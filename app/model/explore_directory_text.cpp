#include "app/model/explore_directory_text.h"

#include "engine/kit/prepare_lang_str.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view Placeholder = "%s";

// Quotation marks a language may put round the folder, in UTF-8.
constexpr std::array<std::string_view, 13> QuotationMarks = {"\"",           "'",
                                                             "\xE2\x80\x9C", "\xE2\x80\x9D",
                                                             "\xE2\x80\x9E", "\xE2\x80\x98",
                                                             "\xE2\x80\x99", "\xE2\x80\x9A",
                                                             "\xC2\xAB",     "\xC2\xBB",
                                                             "\xE2\x80\xB9", "\xE2\x80\xBA",
                                                             "\xE3\x80\x8C"};

// The length of the quotation mark that text ends with (atEnd) or begins with; 0 for none.
size_t QuotationMarkAt(std::string_view text, bool atEnd)
{
    for (std::string_view mark : QuotationMarks)
        if (atEnd ? text.ends_with(mark) : text.starts_with(mark))
            return mark.size();
    return 0;
}

std::string WithoutPlaceholder(const std::string& text)
{
    const size_t at = text.find(Placeholder);
    if (at == std::string::npos)
        return text;
    size_t start = at;
    size_t end = at + Placeholder.size();
    start -= QuotationMarkAt(std::string_view(text).substr(0, start), true);
    end += QuotationMarkAt(std::string_view(text).substr(end), false);
    // One blank goes with the placeholder: the one before it, or at the start of the text the one after.
    if (start > 0 && text[start - 1] == ' ')
        --start;
    else if (end < text.size() && text[end] == ' ')
        ++end;
    return text.substr(0, start) + text.substr(end);
}

} // namespace

std::string ExploreDirectoryText(const std::string& text, const std::string& folder)
{
    return folder.empty() ? PrepareLangStr(WithoutPlaceholder(text)) : PrepareLangStr(text, folder);
}
