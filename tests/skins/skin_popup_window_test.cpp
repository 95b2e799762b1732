/*
 * Drives menu popups by two routes and checks what their windows measure, report and paint. Some
 * tests create a window straight from an item's popup window class and free it without opening a
 * menu; the rest queue a script of steps, then call Popup, which works through them before it
 * returns. The script therefore has to exist before Popup is called, and its last step has to
 * close what is open. Handlers and captured locals carry the results back to the test.
 */
#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/theme.h"
#include "skin_menu_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The skinned popup window: the empty submenu that hides, the popup events of the item it shows, the image
// column it measures, and its frame and body in the classic look, the theme's and every built-in skin.

namespace {

class SkinnedPopupWindows : public SkinnedMenuFixture
{
protected:
    void SetUp() override
    {
        SkinnedMenuFixture::SetUp();
        m = MakeFileListMenu(form);
    }
    // Opens the file-list menu with its submenu open (the pointer on hover when given), runs check, and
    // closes both.
    void WithSubmenuOpen(const std::function<void()>& check, const TBarCustomItem* hover = nullptr)
    {
        MouseMove(form, {200, 150}); // a menu follows only a pointer that moves
        // The steps run from inside Popup below, so the lambdas can capture by reference. The
        // pointer first lands on the submenu's item, then the clock passes the show delay that
        // opens it.
        TLoopScript script({{[&] { MoveTo(0, m.Submenu); }},
                            {[&] { clock->Advance(QueryMenuShowDelay()); }},
                            {[&] {
                                if (hover)
                                    MoveTo(1, hover);
                            }},
                            {[&] {
                                check();
                                // One Esc for each open level, the submenu first and then the
                                // menu, which lets Popup return.
                                Key("Esc");
                                Key("Esc");
                            }}});
        m.Menu->Popup(MenuPoint.X, MenuPoint.Y);
    }

    TFileListMenu m;
};

TEST_F(SkinnedPopupWindows, AnEmptySubmenuThatHidesItsPopupGetsAWindowOfNoSize)
{
    const struct
    {
        const char* what;
        bool hideEmpty;
        bool childVisible;
        bool noSize;
    } cases[] = {
        {"hides, and has nothing to show", true, false, true},
        {"hides, but has an entry", true, true, false},
        {"shows even when empty", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.Submenu->SetHideEmptyPopup(c.hideEmpty);
        // Leaves at most the first entry visible, so childVisible alone decides whether the
        // submenu has something to show.
        for (TQvItem* entry : m.SubEntries)
            entry->SetVisible(entry == m.SubEntries[0] && c.childVisible);
        int inits = 0;
        m.Submenu->OnInitPopup = [&](TObject*, TBarView*) { ++inits; };
        // A failed ASSERT in the check returns from this lambda only; WithSubmenuOpen still sends
        // its Esc keys, so the menu loop ends.
        WithSubmenuOpen([&] {
            ASSERT_EQ(OpenPopups().size(), 2u) << "the submenu's window is open, sized or not";
            const TBarPopupWindow* sub = Popup(1);
            EXPECT_EQ(sub->Width() == 0 && sub->Height() == 0, c.noSize);
            EXPECT_EQ(inits, 1);
        });
    }
}

TEST_F(SkinnedPopupWindows, TheItemHearsOfItsPopupAlsoWhenItNeverShowed)
{
    std::vector<std::string> log;
    m.Submenu->OnInitPopup = [&](TObject* sender, TBarView* view) {
        EXPECT_EQ(sender, m.Submenu);
        EXPECT_EQ(view->ParentItem(), m.Submenu);
        log.push_back("init");
    };
    m.Submenu->OnClosePopup = [&](TObject* sender) {
        EXPECT_EQ(sender, m.Submenu);
        log.push_back("close");
    };
    // Created and freed without being opened, the window reports a close with no init before it,
    // so a close handler can't count on an init having run.
    TBarPopupWindowClass windowClass = m.Submenu->GetPopupWindowClass();
    windowClass.Create(nullptr, nullptr, m.Submenu, false)->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    log.clear();
    WithSubmenuOpen([] {});
    EXPECT_EQ(log, (std::vector<std::string>{"init", "close"}));
}

TEST_F(SkinnedPopupWindows, AToolbarStylePopupShowsItsEntriesAsButtons)
{
    for (const bool toolbarStyle : {false, true}) {
        m.Submenu->SetToolbarStylePopup(toolbarStyle);
        TBarPopupWindow* window = m.Submenu->GetPopupWindowClass().Create(nullptr, nullptr, m.Submenu, false);
        EXPECT_EQ(window->View()->IsToolbar(), toolbarStyle);
        window->Free();
    }
}

TEST_F(SkinnedPopupWindows, TheImageColumnIsAsLargeAsTheLargestShownImage)
{
    TImageList large(nullptr);
    large.SetWidth(24);
    large.SetHeight(20);
    TBitmap picture(24, 20);
    large.Add(&picture, nullptr);
    // Measures on a window that is never shown. The reference cast throws if the item's window is
    // of another class, and the size is copied out before Free destroys the window.
    const auto measure = [&](TBarCustomItem* item) {
        TBarPopupWindow* window = item->GetPopupWindowClass().Create(nullptr, nullptr, item, false);
        const TSize size = dynamic_cast<TQvPopupWindow&>(*window).MaximumImageSize();
        window->Free();
        return size;
    };
    // 16 by 16 is the result before one entry gets the larger list; afterwards that entry alone
    // raises it to 24 by 20.
    EXPECT_EQ(measure(m.Menu->Items()), (TSize{16, 16}));
    m.Entries[0]->SetImages(&large);
    EXPECT_EQ(measure(m.Menu->Items()), (TSize{24, 20}));
    EXPECT_EQ(measure(m.Submenu), (TSize{0, 0})) << "no entry of the submenu shows an image";
}

TEST_F(SkinnedPopupWindows, TheHintIsTheSelectedEntrysAsABitmap)
{
    THintInfo info;
    TRect entry;
    TLoopScript script({{[&] { MoveTo(0, m.Entries[1]); }}, {[&] {
                            // The bounds are copied while the menu is open, because the view is
                            // reached through the open window.
                            entry = Popup()->View()->Find(m.Entries[1])->BoundsRect();
                            // A leftover text shows whether the message really writes HintStr,
                            // also when the answer is an empty hint.
                            info.HintStr = "stale";
                            // Perform delivers the message directly, so the record is filled when
                            // it returns and a pointer to a local will do.
                            Popup()->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
                            Key("Esc");
                        }}});
    m.Menu->Popup(MenuPoint.X, MenuPoint.Y);
    EXPECT_EQ(info.HintStr, "Entry 2");
    EXPECT_EQ(info.CursorRect, entry);
    EXPECT_NE(info.HintData, nullptr) << "the bitmap the entry's hint is painted in";
    THintInfo none;
    none.HintStr = "stale";
    // This script moves no pointer, so the menu opens with no entry selected.
    TLoopScript noSelection({{[&] {
        Popup()->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&none));
        Key("Esc");
    }}});
    m.Menu->Popup(MenuPoint.X, MenuPoint.Y);
    EXPECT_EQ(none.HintStr, "") << "no hint without a selected entry";
}

// The menu with its submenu open in the default skin, themed and classic, and in every built-in skin. The
// body shows the look: a themed or skinned menu paints its gutter beside the entries' images.
TEST_F(SkinnedPopupWindows, AMenuWithItsSubmenuInEveryLook)
{
    struct TLook
    {
        std::string skin;
        bool themes;
        std::string picture;
    };
    std::vector<TLook> looks = {{"Default", true, "skin_menu_default_themed"},
                                {"Default", false, "skin_menu_default_classic"}};
    for (const std::string name : {"Aluminum", "Athen", "Dream", "Eos", "Amber", "Graphite", "Xito", "Flat",
                                   "Gradient", "Glossy Blue", "Glossy Black", "Glossy Silver"})
        looks.push_back({name, true, "skin_menu_" + PictureName(name)});
    for (const TLook& look : looks) {
        SCOPED_TRACE(look.picture);
        SetThemesEnabled(look.themes);
        Manager().SetSkin(look.skin);
        WithSubmenuOpen(
            [&] {
                const auto picture = RenderPopups();
                ASSERT_GT(picture->Width(), 0);
                SaveScreenshot(*picture, look.picture);
                // Left of the first entry, inside the frame: the classic body is the menu colour.
                TBarPopupWindow* menu = Popup(0);
                // In picture coordinates, 8 is the border round the popups and 4 more steps past
                // the menu's frame. A menu 100 high gives the point (12, 58).
                const TPoint inside{8 + 4, 8 + menu->Height() / 2};
                if (!look.themes) {
                    EXPECT_EQ(picture->Canvas()->Pixels(inside.X, inside.Y), ColorToRGB(clMenu));
                }
                // The submenu's entry under the pointer lights: right of its caption it differs from the
                // entry above it.
                const TRect first = Popup(0)->BoundsRect(), second = Popup(1)->BoundsRect();
                // The top left corner of both windows together, which lies 8 pixels in from the
                // picture's own corner.
                const TPoint area{std::min(first.Left, second.Left), std::min(first.Top, second.Top)};
                // Turns an entry's place in the submenu into picture coordinates: client to screen
                // by the origin, then relative to area plus the border. With origin.X 300, area.X
                // 100 and r.Right 120 it reads x = 300 - 100 + 8 + 120 - 6 = 322, at half the
                // entry's height.
                const auto rightOfCaption = [&](const TBarCustomItem* item) {
                    TBarPopupWindow* sub = Popup(1);
                    const TRect r = sub->View()->Find(item)->BoundsRect();
                    const TPoint origin = sub->ClientOrigin();
                    return picture->Canvas()->Pixels(origin.X - area.X + 8 + r.Right - 6,
                                                     origin.Y - area.Y + 8 + (r.Top + r.Bottom) / 2);
                };
                EXPECT_NE(rightOfCaption(m.SubEntries[1]), rightOfCaption(m.SubEntries[0]));
            },
            m.SubEntries[1]);
    }
}

} // namespace
