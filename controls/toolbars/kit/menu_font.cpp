/*
 * Keeps one shared menu font, made on first use.
 */
#include "controls/toolbars/kit/menu_font.h"

#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/graphics.h"

#include <memory>

namespace {

std::unique_ptr<TFont>& MenuFont()
{
    static std::unique_ptr<TFont> font;
    return font;
}

} // namespace

void RecreateFrameworkMenuFont()
{
    auto font = std::make_unique<TFont>();
    TNonClientMetrics metrics;
    if (GetNonClientMetrics(metrics))
        SetFontFromLogFont(*font, metrics.lfMenuFont);
    // Replacing the font destroys the previous one, so a pointer from FrameworkMenuFont must be
    // fetched again afterwards. If the metrics query failed, the new font keeps its defaults.
    MenuFont() = std::move(font);
}

TFont* FrameworkMenuFont()
{
    if (!MenuFont())
        RecreateFrameworkMenuFont();
    return MenuFont().get();
}
