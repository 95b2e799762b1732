/*
 * Builds two sample menus, opens them under a scripted message loop and checks the colours of the
 * pixels they paint. Each test fills the menu that SetUp made and gives Picture its pointer steps
 * and a probe. Picture adds a step that renders, saves and probes the open popups and another that
 * closes them, and the script runs them all while the menu is up. The probe has to come before the
 * closing step, because it asks the live popups where their entries lie. The rendered bitmap stays
 * in the fixture, so a test can tell afterwards that the step was reached.
 */
#include "controls/toolbars/kit/bar_image_list.h"
#include "controls/toolbars/kit/system_queries.h"
#include "menu_test_support.h"
#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/colors.h"

// The menus of the main window as a user sees them, saved as pictures.

namespace {

class MenuPictures : public MenuFixture
{
protected:
    void SetUp() override
    {
        // The base makes the form, which the menu and the images take as their owner, so it goes
        // first.
        MenuFixture::SetUp();
        menu = new TBarPopupMenu(form);
        images = MakeTestImages(form);
        menu->SetImages(images);
    }

    // The file list's menu: commands with images and shortcuts, a disabled one, and the Columns submenu of
    // check marks.
    void BuildFileListMenu()
    {
        TBarCustomItem* root = menu->Items();
        AddCommand(root, "&Add files...\tIns")->SetImageIndex(3);
        AddCommand(root, "Add f&older...")->SetImageIndex(0);
        AddCommand(root, "&Remove\tDel")->SetImageIndex(2);
        AddSeparator(root);
        AddCommand(root, "&Play")->SetImageIndex(5);
        AddCommand(root, "Media &info...")->SetImageIndex(1);
        AddSeparator(root);
        columns = AddSubmenu(root, "&Columns");
        for (const char* name : {"&File name", "&Size", "&Duration", "&Video", "&Audio", "&Status"}) {
            TBarCustomItem* column = AddCommand(columns, name);
            // Audio alone stays unchecked, so one picture shows entries with a mark and one
            // without.
            column->SetChecked(std::string(name) != "&Audio");
        }
        AddSeparator(root);
        AddCommand(root, "Select &all\tCtrl+A");
        AddCommand(root, "&Clear list")->SetEnabled(false);
    }

    // A settings drop-down: radio choices, a default entry, a disabled check and an image beside a check.
    void BuildSettingsMenu()
    {
        TBarCustomItem* root = menu->Items();
        for (const char* name : {"&Same as source", "&Lower quality", "&Higher quality"}) {
            TBarCustomItem* item = AddCommand(root, name);
            item->SetRadioItem(true);
            item->SetGroupIndex(1);
        }
        // Separators take an index too: the radio entries are 0 to 2, the separator 3, Two passes
        // 4, Deinterlace 5 and Keep dates 6.
        root->Items(0)->SetChecked(true);
        root->Items(0)->SetOptions(tboDefault);
        AddSeparator(root);
        AddCommand(root, "&Two passes")->SetChecked(true);
        TBarCustomItem* deinterlace = AddCommand(root, "&Deinterlace");
        deinterlace->SetChecked(true);
        deinterlace->SetEnabled(false);
        AddCommand(root, "Keep &dates")->SetImageIndex(4);
        TBarCustomItem* film = AddCommand(root, "&Film look\tCtrl+F");
        film->SetImageIndex(5);
        film->SetChecked(true);
        AddSeparator(root);
        AddSubmenu(root, "More &presets");
        AddCommand(root, "Edit &profiles...\tF9");
    }

    // Opens the menu, takes the steps, saves what shows as name, probes the picture while the menus are
    // still open, and closes them.
    void Picture(const std::string& name, std::vector<TLoopStep> steps,
                 const std::function<void(TBitmap& picture)>& probe)
    {
        steps.push_back({[this, name, probe] {
            picture = RenderPopups();
            SaveScreenshot(*picture, name);
            SaveScreenshot(*picture, name + "_x2", 2);
            probe(*picture);
        }});
        steps.push_back({[this] {
            // The count is taken once, before the first key, since the list shrinks as popups
            // close: a menu with its submenu open gets two keys.
            for (size_t open = OpenPopups().size(); open > 0; --open)
                Key("Esc");
        }});
        // The script has to stand before Popup is called, because its steps run inside that call,
        // while the menu is open.
        TLoopScript script(std::move(steps));
        menu->Popup(MenuPoint.X, MenuPoint.Y);
    }

    TBarPopupMenu* menu = nullptr;
    TBarCustomImageList* images = nullptr;
    TSubmenuItem* columns = nullptr;
    // Null until the rendering step has run; kept here because the probe only borrows it.
    std::unique_ptr<TBitmap> picture;
};

// The square at the left of an entry, where its check mark or image goes, and the rest of the entry.
TRect CheckSquare(const TRect& entry)
{
    // The entry's height serves as the width: {10, 30, 150, 50} is 20 high, so its square is {10,
    // 30, 30, 50} and the rest {30, 30, 150, 50}.
    return {entry.Left, entry.Top, entry.Left + entry.Height(), entry.Bottom};
}
TRect BesideCheckSquare(const TRect& entry)
{
    return {entry.Left + entry.Height(), entry.Top, entry.Right, entry.Bottom};
}

TEST_F(MenuPictures, FileListMenuWithItsColumnsOpen)
{
    BuildFileListMenu();
    // The clock moves only by hand, so the submenu is due in the third step; the last step needs
    // it as popup 1 and points at Size, a checked entry.
    Picture("file_list_menu_columns",
            {{[&] { MoveTo(0, menu->Items()->Items(4)); }},
             {[&] { MoveTo(0, columns); }},
             {[&] { clock->Advance(QueryMenuShowDelay()); }},
             {[&] { MoveTo(1, columns->Items(1)); }}},
            [&](TBitmap& shown) {
                // Without the submenu Popup(1) would give null, which the lines below would use.
                // The assertion leaves this lambda only, so the closing step still runs.
                ASSERT_EQ(OpenPopups().size(), 2u);
                ExpectMostly(shown, EntryInPicture(Popup(0), columns), clHighlight,
                             "the open submenu's entry");
                // The first entry has image 3, the plus.
                const TRect add = EntryInPicture(Popup(0), menu->Items()->Items(0));
                EXPECT_GT(PixelCount(shown, CheckSquare(add), PlusColor), 0) << "an entry's image";
                for (int i = 0; i < columns->Count(); ++i) {
                    const TRect entry = EntryInPicture(Popup(1), columns->Items(i));
                    // Only the square is counted, because the caption beside it is painted as text
                    // too.
                    const int marks = PixelCount(shown, CheckSquare(entry), clMenuText);
                    if (columns->Items(i)->Checked())
                        EXPECT_GT(marks, 0) << columns->Items(i)->Caption() << " shows its check mark";
                    else
                        EXPECT_EQ(marks, 0) << columns->Items(i)->Caption() << " has none";
                }
                ExpectMostly(shown, BesideCheckSquare(EntryInPicture(Popup(1), columns->Items(1))),
                             clHighlight, "the entry under the pointer, its check mark's square aside");
            });
    // A null picture means the rendering step never ran, and the next line needs one.
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->Width(), 200);
}

TEST_F(MenuPictures, SettingsMenuInTheDefaultAndTheFlatLook)
{
    BuildSettingsMenu();
    TBarCustomItem* keepDates = menu->Items()->Items(6);
    // The frame's outer ring: a raised edge, lit at the top left; flat, one line of shadow all round. The
    // entry under the pointer in the look's highlight, its image's square aside.
    const auto probe = [&](TColor topLeft, TColor bottomRight, TColor highlight) {
        // The colours are copied, as the outer lambda's parameters are gone by the time the probe
        // runs; the entry is a local of the test and can be referred to.
        return [&, topLeft, bottomRight, highlight](TBitmap& shown) {
            // The 8 is RenderPopups' default margin and must change with it. A picture 216 wide
            // puts the frame at 8 to 208, its last column at 207.
            const TRect frame{8, 8, shown.Width() - 8, shown.Height() - 8};
            // The samples lie 10 pixels along each edge, clear of the corners where two edges
            // meet.
            EXPECT_EQ(shown.Canvas()->Pixels(frame.Left, frame.Top + 10), ColorToRGB(topLeft)) << "left";
            EXPECT_EQ(shown.Canvas()->Pixels(frame.Left + 10, frame.Top), ColorToRGB(topLeft)) << "top";
            EXPECT_EQ(shown.Canvas()->Pixels(frame.Right - 1, frame.Top + 10), ColorToRGB(bottomRight))
                << "right";
            EXPECT_EQ(shown.Canvas()->Pixels(frame.Left + 10, frame.Bottom - 1), ColorToRGB(bottomRight))
                << "bottom";
            const TRect entry = EntryInPicture(Popup(), keepDates);
            ExpectMostly(shown, BesideCheckSquare(entry), highlight, "the entry under the pointer");
            EXPECT_GT(PixelCount(shown, CheckSquare(entry), DiscColor), 0) << "its image";
        };
    };
    Picture("settings_menu_default", {{[&] { MoveTo(0, keepDates); }}},
            probe(cl3DLight, cl3DDkShadow, clHighlight));
    // This setting takes its value in the pointer argument itself, not in memory pointed to: 1 is
    // on, null is off.
    SystemParametersInfo(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(1), 0);
    // The pointer still rests where the first picture left it, on Keep dates, and a menu follows
    // only a pointer that moves. Passing over Deinterlace first makes the second step a real move.
    Picture("settings_menu_flat",
            {{[&] { MoveTo(0, menu->Items()->Items(5)); }}, {[&] { MoveTo(0, keepDates); }}},
            probe(clBtnShadow, clBtnShadow, clMenuHighlight));
    // TearDown does not touch this setting, so the flat look would otherwise carry over into later
    // tests.
    SystemParametersInfo(SPI_SETFLATMENU, 0, nullptr, 0);
}

} // namespace
