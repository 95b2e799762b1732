/*
 * Keeps one shared font for small captions and sets up three cursor shapes and a style hook
 * between start-up and shut-down. The font lives in a single slot that start-up fills, shut-down
 * empties and SmallCaptionFont reads. A pointer got from SmallCaptionFont is good only until the
 * slot is next filled by a start or emptied.
 */
#include "controls/skins/bars/unit_resources.h"

#include "controls/skins/bars/skin_floating_frame.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/graphics.h"
#include "platform/gui/windows/style_hook.h"
#include "platform/gui/windows/style_manager.h"

#include <memory>

namespace {

std::unique_ptr<TFont>& SmallCaptionFontSlot()
{
    static std::unique_ptr<TFont> font;
    return font;
}

std::unique_ptr<TFont> MakeSmallCaptionFont()
{
    // If the metrics can't be read, the new font keeps its default settings and is returned all
    // the same.
    auto font = std::make_unique<TFont>();
    if (TNonClientMetrics metrics; GetNonClientMetrics(metrics))
        SetFontFromLogFont(*font, metrics.lfSmCaptionFont);
    return font;
}

} // namespace

void StartSkinUnitResources()
{
    SmallCaptionFontSlot() = MakeSmallCaptionFont();
    RegisterCursorShape(crSkinHandPoint, CursorShape(crHandPoint));
    RegisterCursorShape(crSkinDragAccept, LoadCursor("CZMOVE"));
    RegisterCursorShape(crSkinDragCancel, LoadCursor("CZCANCEL"));
    // The floating frame paints itself in the skin: a custom style leaves it alone.
    TStyleManager::RegisterStyleHook<TQvFloatingWindowParent, TStyleHook>();
}

void EndSkinUnitResources()
{
    TStyleManager::UnRegisterStyleHook<TQvFloatingWindowParent, TStyleHook>();
    // Whoever asks while the font goes finds none rather than a freed one.
    std::unique_ptr<TFont> font = std::move(SmallCaptionFontSlot());
    font.reset();
}

TFont* SmallCaptionFont()
{
    std::unique_ptr<TFont>& font = SmallCaptionFontSlot();
    // An empty slot is refilled here and the font kept, so the result is never null.
    if (!font)
        font = MakeSmallCaptionFont();
    return font.get();
}
