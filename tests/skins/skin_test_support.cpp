/*
 * Gives the skin tests a known start and end on the shared skin manager, a listener that counts
 * skin change messages, and a picture that shows whether painting code leaves the canvas as it
 * found it. AddTextSkin notes the skins it adds, and TearDown removes them.
 */
#include <gtest/gtest.h>

#include "skin_test_support.h"

#include "controls/skins/paint/drawing.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/messages.h"

void TSkinListener::Dispatch(TMessage& message)
{
    if (message.Msg == WM_SKINCHANGED) {
        ++Received;
        if (OnSkinChanged) {
            OnSkinChanged();
        }
        return;
    }
    TObject::Dispatch(message);
}

void SkinManagerFixture::SetUp()
{
    Manager().SetSkin("");
    Manager().OnSkinChange = [this](TObject* sender) {
        EXPECT_EQ(sender, &Manager());
        ++ManagerChanges;
    };
}

void SkinManagerFixture::TearDown()
{
    // Cleared before SetSkin, so that the reset no longer calls into this fixture.
    Manager().OnSkinChange = nullptr;
    Manager().SetSkin("");
    for (const std::string& name : FRegistered) {
        // Looked up by name, as each deletion can shift the indexes; a skin already gone is
        // skipped.
        const int index = Manager().SkinsList().IndexOf(name);
        if (index >= 0) {
            Manager().SkinsList().Delete(index);
        }
    }
}

int SkinManagerFixture::AddTextSkin(std::initializer_list<std::string> lines)
{
    const auto text = Lines(lines);
    const int index = Manager().SkinsList().AddSkin(*text);
    if (index >= 0) {
        Forget(Manager().SkinsList().Strings(index));
    }
    return index;
}

TPaintingPicture::TPaintingPicture(int size, TColor background)
    : bitmap(size, size, pf24bit), FSize(size), FBackground(background)
{
    Clear();
    canvas().Brush()->SetColor(clGreen);
    canvas().Pen()->SetColor(clMaroon);
}

void TPaintingPicture::Clear()
{
    // Puts the green brush back on leaving, which ExpectToolsKept relies on.
    TSavedCanvasState saved(canvas());
    canvas().Brush()->SetColor(FBackground);
    canvas().FillRect({0, 0, FSize, FSize});
}

void TPaintingPicture::ExpectToolsKept()
{
    EXPECT_EQ(canvas().Brush()->Color(), clGreen);
    EXPECT_EQ(canvas().Pen()->Color(), clMaroon);
    // A smaller clip region left behind would shrink this box.
    TRect box;
    GetClipBox(canvas(), box);
    EXPECT_EQ(box, (TRect{0, 0, FSize, FSize}));
}
