/*
 * Measures text by letting Qt lay it out on a single unbroken line and reading caret positions
 * from that line. CaretStops and Width share ReadOneLine, so both see the same shaping and
 * rounding; LineHeight needs only the font's metrics.
 */
#include "platform/gui/graphics/text_metrics.h"

#include "platform/gui/qt/qt_bridge.h"

#include <QChar>
#include <QFontMetrics>
#include <QTextLayout>

struct TTextMetrics::TMeasuredFont
{
    explicit TMeasuredFont(const QFont& qfont) : font(qfont), metrics(qfont) {}

    QFont font;
    QFontMetrics metrics;
};

TTextMetrics::TTextMetrics(const TFont& font) : font_(std::make_unique<TMeasuredFont>(ToQFont(font))) {}

// Defined here because the unique_ptr can delete TMeasuredFont only where that type is complete.
TTextMetrics::~TTextMetrics() = default;

namespace {

// Reads the text laid out left to right on one line, as the edits lay it out.
template <typename TRead> auto ReadOneLine(const QString& text, const QFont& font, TRead read)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than real text, so the width given to the line doesn't limit it.
    line.setLineWidth(1e7);
    layout.endLayout();
    return read(line);
}

QString ToQString(std::u32string_view text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::vector<int> TTextMetrics::CaretStops(std::u32string_view text) const
{
    std::vector<int> stops(text.size() + 1, 0);
    if (text.empty())
        return stops;
    ReadOneLine(ToQString(text), font_->font, [&](const QTextLine& line) {
        // The layout counts UTF-16 units; a code point beyond the basic plane takes two.
        int utf16 = 0;
        // For "a", U+1F600, "b" the positions asked for are 0, 1, 3 and 4: one stop per code
        // point, none inside the surrogate pair.
        for (size_t i = 0; i <= text.size(); ++i) {
            stops[i] = qRound(line.cursorToX(utf16));
            if (i < text.size())
                utf16 += text[i] > 0xFFFF ? 2 : 1;
        }
    });
    return stops;
}

int TTextMetrics::Width(std::u32string_view text) const
{
    if (text.empty())
        return 0;
    const QString s = ToQString(text);
    // The size is in UTF-16 units, as cursorToX expects, so this is the same position as the last
    // caret stop.
    return ReadOneLine(s, font_->font,
                       [&](const QTextLine& line) { return qRound(line.cursorToX(s.size())); });
}

int TTextMetrics::LineHeight() const
{
    return font_->metrics.height();
}

bool IsWordChar(char32_t ch)
{
    return ch == U'_' || QChar::isLetterOrNumber(ch) || QChar::isMark(ch);
}

bool IsWhiteSpace(char32_t ch)
{
    return QChar::isSpace(ch);
}
