// The smaller pieces of skinned items: separator lines, item images, the popup's gutter and the hint
// background.

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/entry_painting.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "platform/gui/graphics/theme.h"

#include <memory>

namespace {

// Moves one side of rect to just before the middle and lets DrawEdge paint only that side. An
// etched edge is two pixels thick, so for a rect from 0 to 10 Left becomes 4 and the groove takes
// columns 4 and 5, the two middle ones.
void PaintEtchedSeparator(TCanvas& canvas, const TRect& rect, bool lineIsVertical)
{
    TSavedCanvasState saved(canvas);
    TRect r = rect;
    if (lineIsVertical) {
        r.Left = (rect.Left + rect.Right) / 2 - 1;
        DrawEdge(canvas, r, EDGE_ETCHED, BF_LEFT);
    } else {
        r.Top = (rect.Top + rect.Bottom) / 2 - 1;
        DrawEdge(canvas, r, EDGE_ETCHED, BF_TOP);
    }
}

// Two adjoining one-pixel lines, Color1 first and Color2 right of or below it. A rect from 0 to 10
// puts them at 4 and 5, the same place as the etched separator. Vertical lines stop 3 pixels short
// at both ends, while horizontal ones run the full width.
void PaintSkinnedSeparator(const TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect,
                           bool lineIsVertical)
{
    const TQvSkinOptionEntry& body = skin.Options(skncSeparator).Body;
    if (lineIsVertical) {
        const int x = (rect.Left + rect.Right) / 2 - 1;
        DrawLineColor(canvas, x, rect.Top + 3, x, rect.Bottom - 3, body.Color1);
        DrawLineColor(canvas, x + 1, rect.Top + 3, x + 1, rect.Bottom - 3, body.Color2);
    } else {
        const int y = (rect.Top + rect.Bottom) / 2 - 1;
        DrawLineColor(canvas, rect.Left, y, rect.Right, y, body.Color1);
        DrawLineColor(canvas, rect.Left, y + 1, rect.Right, y + 1, body.Color2);
    }
}

bool IsImageInList(const TCustomImageList* imageList, int imageIndex)
{
    return imageList && imageIndex >= 0 && imageIndex < imageList->Count();
}

} // namespace

void PaintSeparator(TCanvas& canvas, const TRect& rect, bool inPopup, bool lineIsVertical)
{
    // The shared pointer keeps the skin alive until the painting ends, even if another skin
    // becomes current meanwhile.
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintEtchedSeparator(canvas, rect, lineIsVertical);
        break;
    case sknWindows:
        if (inPopup) {
            const TThemedElementDetails details = GetElementDetails(tmPopupSeparator);
            // A popup's separator keeps the theme's own height and is centred, as stretching it
            // over the whole row would thicken the line.
            const int height = skin->GetThemedElementSize(canvas, details).cy;
            skin->PaintThemedElementBackground(canvas, CenterRectVertically(rect, height), details);
        } else {
            // The first flag is named enabled in the called method, but for skncSeparator it only
            // chooses between ttbSeparatorNormal (true) and ttbSeparatorVertNormal (false), so the
            // line's direction is passed there. The other flags have no effect on a separator.
            skin->PaintThemedElementBackground(canvas, rect, skncSeparator, lineIsVertical, false, false,
                                               false, false, false, false);
        }
        break;
    case sknSkin:
        PaintSkinnedSeparator(*skin, canvas, rect, lineIsVertical);
        break;
    }
}

// A TBarCustomImageList draws its own states; for any other list the shadow and the shift are
// worked out here. A null list or an index outside it, such as -1, paints nothing.
void PaintItemImage(TCanvas& canvas, const TRect& rect, const TQvMenuItemInfo& itemInfo,
                    TCustomImageList* imageList, int imageIndex)
{
    if (!IsImageInList(imageList, imageIndex)) {
        return;
    }
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    TRect r = rect;
    if (auto* stateful = dynamic_cast<TBarCustomImageList*>(imageList)) {
        if (itemInfo.IsSunkenCaption) {
            OffsetRect(r, 1, 1);
        }
        TSavedCanvasState saved(canvas);
        stateful->DrawState(canvas, r.Left, r.Top, imageIndex, itemInfo.Enabled, itemInfo.HotTrack,
                            itemInfo.Checked);
        return;
    }
    // An enabled item in a skin with icon shadows never gets the sunken shift below; that is left
    // to disabled items and skins without shadows. With Left at 10, a hot item that is not pushed
    // has its shadow at 11 and its image at 9.
    if (itemInfo.Enabled && skin->IconShadow()) {
        if (itemInfo.HotTrack && !itemInfo.Pushed) {
            // The shadow a pixel down and right of the normal place, the image a pixel up and left of it.
            OffsetRect(r, 1, 1);
            DrawImageShadow(canvas, r, *imageList, imageIndex);
            OffsetRect(r, -2, -2);
        }
    } else if (itemInfo.IsSunkenCaption) {
        OffsetRect(r, 1, 1);
    }
    DrawImageListImage(canvas, r, imageList, imageIndex, itemInfo.Enabled, false);
}

// Without a skin type nothing is painted. In a skin the edge is drawn even when the gutter's body
// is empty, and it reaches one column past rect: for a gutter from 0 to 24, Color2 lands on column
// 24 and Color1 on 23.
void PaintMenuGutter(TCanvas& canvas, const TRect& rect)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        break;
    case sknWindows: {
        TThemedElementDetails details;
        if (skin->GetThemedElementDetails(skncGutter, sknsNormal, details)) {
            skin->PaintThemedElementBackground(canvas, rect, details);
        }
        break;
    }
    case sknSkin: {
        const TQvSkinOptionCategory& gutter = skin->Options(skncGutter);
        if (!gutter.Body.IsEmpty()) {
            PaintEntryBody(canvas, rect, gutter, false);
        }
        // The gutter's edge: the second colour on the column right of it, the first on its last column.
        DrawLineColor(canvas, rect.Right, rect.Top, rect.Right, rect.Bottom, gutter.Borders.Color2);
        DrawLineColor(canvas, rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom, gutter.Borders.Color1);
        break;
    }
    }
}

void PaintHintBackground(TCanvas& canvas, const TRect& rect)
{
    if (GetSkinManager().GetSkinType() == sknWindows) {
        if (HTHEME theme = OpenThemeData("tooltip")) {
            // The part's frame lies outside the hint: only its inside shows.
            TRect face = rect;
            InflateRect(face, 4, 4);
            // Passing rect as the clipping rectangle keeps the enlarged part from painting over
            // the hint's surroundings.
            const bool drawn = DrawThemeBackground(theme, canvas, TTP_STANDARD, TTSS_NORMAL, face, &rect);
            // Closed before the result is looked at, so the handle is released on success and on
            // failure; a failed drawing then falls through to the plain fill.
            CloseThemeData(theme);
            if (drawn) {
                return;
            }
        }
    }
    // Without the theme's tooltip part, the hint keeps the canvas's own background.
    canvas.FillRect(rect);
}
