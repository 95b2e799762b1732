/*
 * Draws the same coloured squares in two forms: one bitmap strip handed to an image list, and
 * single icons painted on request. Both take their colours from one array and leave a 2-pixel
 * margin around a 12-pixel square.
 */
#pragma once

// The images of the menu and toolbar benchmarks: six coloured squares, as our image list and as the
// toolkit's icons.

#include "controls/toolbars/kit/bar_image_list.h"
#include "platform/gui/graphics/bitmap.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

inline const QColor imageColors[] = {Qt::darkGreen, Qt::darkYellow, Qt::red,
                                     Qt::blue,      Qt::darkCyan,   Qt::black};
// Must equal the number of entries in imageColors, as both functions index by it.
constexpr int ImageCount = 6;

inline TBarCustomImageList* ColourSquareImages(TComponent* owner)
{
    auto* images = new TBarCustomImageList(owner);
    TBitmap strip(16 * ImageCount, 16);
    for (int i = 0; i < ImageCount; ++i) {
        const QColor c = imageColors[i];
        // TColor keeps red in the lowest byte: dark yellow (128, 128, 0) becomes 0x008080.
        strip.Canvas()->Brush()->SetColor(static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16));
        // Cell 2 is filled from x = 34 to 46, inside its 32 to 48.
        strip.Canvas()->FillRect({i * 16 + 2, 2, i * 16 + 14, 14});
    }
    images->SetImagesBitmap(&strip);
    return images;
}

inline QIcon ColourSquareIcon(int i)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    // i must not be negative; past the end the colours repeat, so 7 gives colour 1. The temporary
    // painter ends with this statement, before the icon takes the pixmap.
    QPainter(&image).fillRect(2, 2, 12, 12, imageColors[i % ImageCount]);
    return QIcon(image);
}
