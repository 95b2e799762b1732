// The file list's file-type icon and the check boxes of the list and of the settings, drawn as the screen
// shows them: the suites run at the screen's own scale, and CTest runs them again at 1.25, 1.5 and 2
// (QT_SCALE_FACTOR), where a pixel of the layout covers a fraction more than one device pixel.

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/image_column.h"
#include "file_list_fixture.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "settings_panels_fixture.h"

#include <cmath>
#include <deque>
#include <sstream>

namespace {

// The themed check box's frame while the pointer is elsewhere.
constexpr TColor CheckBoxFrame = 0xADADAD;

std::string ScaleName()
{
    std::ostringstream name;
    name << ScreenScale();
    return name.str();
}

// A rectangle of the layout in the device pixels of the screen's scale, rounded inwards.
TRect InDevicePixels(const TRect& r)
{
    const double scale = ScreenScale();
    return Rect(static_cast<int>(std::ceil(r.Left * scale)), static_cast<int>(std::ceil(r.Top * scale)),
                static_cast<int>(std::floor(r.Right * scale)),
                static_cast<int>(std::floor(r.Bottom * scale)));
}

// The smallest rectangle around the pixels of area whose colour is (or is not) colour; empty for none.
TRect BoundsOfPixels(TBitmap& picture, const TRect& area, TColor colour, bool matching)
{
    TRect found{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if ((picture.Canvas()->Pixels(x, y) == colour) == matching)
                found = Rect(std::min(found.Left, x), std::min(found.Top, y), std::max(found.Right, x + 1),
                             std::max(found.Bottom, y + 1));
    return found.Left < found.Right ? found : TRect{};
}

// Whether a frame of that colour closes the box around its middle: what lies inside it, filled from the
// middle without crossing the frame, stays inside the frame's bounds.
bool FrameIsClosed(TBitmap& picture, const TRect& frame, TColor colour)
{
    std::vector<bool> seen(static_cast<size_t>(picture.Width() * picture.Height()));
    std::deque<TPoint> open{{(frame.Left + frame.Right) / 2, (frame.Top + frame.Bottom) / 2}};
    while (!open.empty()) {
        const TPoint p = open.front();
        open.pop_front();
        if (p.X < 0 || p.Y < 0 || p.X >= picture.Width() || p.Y >= picture.Height())
            continue;
        const size_t index = static_cast<size_t>(p.Y * picture.Width() + p.X);
        if (seen[index] || picture.Canvas()->Pixels(p.X, p.Y) == colour)
            continue;
        if (p.X <= frame.Left || p.Y <= frame.Top || p.X >= frame.Right - 1 || p.Y >= frame.Bottom - 1)
            return false; // through the frame's own line
        seen[index] = true;
        open.insert(open.end(), {{p.X - 1, p.Y}, {p.X + 1, p.Y}, {p.X, p.Y - 1}, {p.X, p.Y + 1}});
    }
    return true;
}

// The check box frame found in a part of a picture is a closed square of about 13 layout pixels.
void ExpectClosedCheckBox(TBitmap& picture, const TRect& part, const std::string& what)
{
    const TRect frame = BoundsOfPixels(picture, part, CheckBoxFrame, true);
    const double side = 13 * ScreenScale();
    EXPECT_NEAR(frame.Width(), side, 2) << what;
    EXPECT_NEAR(frame.Height(), side, 2) << what;
    EXPECT_TRUE(FrameIsClosed(picture, frame, CheckBoxFrame)) << what << ": the frame has a gap";
}

class FileListAtScreenScale : public FileListFixture
{
};

TEST_F(FileListAtScreenScale, FileTypeIconAndCheckBoxAreDrawnWhole)
{
    ASSERT_TRUE(adding->AddToList(MakeFile("clip.avi", "x"), true));
    ASSERT_TRUE(adding->AddToList(MakeFile("take two.mkv", "x"), false));
    const std::unique_ptr<TBitmap> picture = RenderInDevicePixels(&Grid());
    SaveScreenshot(*picture, "file_list_at_scale_" + ScaleName());
    const TFileListColumns& columns = view->Columns();

    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Inside the cell's grid lines, by a device pixel.
        TRect cell = InDevicePixels(Grid().GetCellRect(columns.colIcon->Index(), row));
        cell = Rect(cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2);
        const TColor background = picture->Canvas()->Pixels(cell.Left, cell.Top);
        const TRect icon = BoundsOfPixels(*picture, cell, background, false);
        // A file icon fills most of its 16-pixel square, around the square's middle.
        const double square = 16 * ScreenScale();
        EXPECT_GE(icon.Width(), square * 0.6) << "icon " << icon.Width() << "x" << icon.Height();
        EXPECT_GE(icon.Height(), square * 0.6) << "icon " << icon.Width() << "x" << icon.Height();
        EXPECT_NEAR((icon.Left + icon.Right) / 2.0, (cell.Left + cell.Right) / 2.0, square / 4);

        const TRect box = InDevicePixels(Grid().GetCellRect(columns.colActive->Index(), row));
        ExpectClosedCheckBox(*picture, box, "the list's check box");
    }
}

class SettingsAtScreenScale : public SettingsPanelsFixture
{
};

TEST_F(SettingsAtScreenScale, CheckBoxFramesAreClosed)
{
    TSettingsPanels& p = Build();
    p.chAviVideo2Pass->SetChecked(true);
    // The whole window, so that each box lies where the screen puts it, a fraction of a device pixel off.
    const std::unique_ptr<TBitmap> picture = RenderInDevicePixels(form);
    SaveScreenshot(*picture, "settings_at_scale_" + ScaleName());
    for (TCheckBox* check : {p.chAviVideo2Pass, p.chAviVideoDontCopy, p.chAudioDontCopy, p.chKeepDates}) {
        const TPoint origin = form->ScreenToClient(check->ClientToScreen({0, 0}));
        // The box at the left end, before the caption.
        ExpectClosedCheckBox(*picture, InDevicePixels(Bounds(origin.X, origin.Y, 15, check->Height())),
                             check->Caption());
    }
}

} // namespace
