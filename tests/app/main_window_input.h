#pragma once

// The ways a user reaches a command of the main window: its key, an entry of a menu or a popup menu, a tool
// bar button, a button of the settings panels.

#include "controls/pack/buttons/png_button.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/toolbars/items/item.h"
#include "controls/toolbars/items/item_viewer.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "toolbars/menu_test_support.h"

#include <cctype>
#include <functional>
#include <string>

// A shortcut's text as the test driver writes the key: "Shift+Ctrl+M" -> "CS-m", "F8" -> "F8".
inline std::string ShortCutAsDriverKey(const std::string& shortCut)
{
    std::string modifiers;
    std::string key = shortCut;
    for (const auto& [name, letter] : {std::pair{"Ctrl+", "C"}, {"Shift+", "S"}, {"Alt+", "A"}}) {
        if (const size_t at = key.find(name); at != std::string::npos) {
            modifiers += letter;
            key.erase(at, std::string(name).size());
        }
    }
    if (key.size() == 1)
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return modifiers.empty() ? key : modifiers + "-" + key;
}

// Opens a menu with open and clicks the entry of the action in it, as the mouse does; beforeChoosing runs
// first while the menu is open (the release of the mouse button that opened it). Fails the test when the
// menu did not open or has no such entry.
inline void ChooseMenuEntry(const TBarCustomItem* menu, const TBasicAction* action,
                            const std::function<void()>& open,
                            const std::function<void()>& beforeChoosing = {})
{
    std::vector<TLoopStep> steps;
    if (beforeChoosing)
        steps.push_back({beforeChoosing});
    steps.push_back({[&] {
        ASSERT_EQ(OpenPopups().size(), 1u) << "the menu is open";
        TBarPopupWindow* popup = OpenPopups().front();
        const TBarCustomItem* entry = MenuEntryOf(menu, action);
        ASSERT_NE(entry, nullptr) << "the menu has the command's entry";
        const TPoint centre = EntryCentre(popup, entry);
        MouseMove(popup, centre);
        Click(popup, centre);
    }});
    const int expected = static_cast<int>(steps.size());
    TLoopScript script(std::move(steps));
    open();
    Pump(); // the chosen entry runs once the menu has closed
    EXPECT_EQ(script.StepsTaken(), expected);
}

// A click in the middle of a button: on its own window, or on its parent's where it has none.
inline void ClickControl(TControl* control)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
        Click(windowed, {control->Width() / 2, control->Height() / 2});
    else
        Click(control->Parent(),
              {control->Left() + control->Width() / 2, control->Top() + control->Height() / 2});
}

// A click on the main window's tool bar button of the command, as the mouse does it. The button takes no
// focus.
inline void ClickToolBarButton(TFormMain& form, const TBasicAction* action)
{
    TBarCustomItem* button = MenuEntryOf(form.tbMain->Items(), action);
    ASSERT_NE(button, nullptr) << "the tool bar has the command's button";
    form.tbMain->View()->ValidatePositions();
    const TRect r = form.tbMain->View()->Find(button)->BoundsRect();
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    // The bar follows the pressed button in a loop of its own until the button is released.
    TLoopScript release({{[&] { MouseUp(form.tbMain, centre); }}});
    MouseDown(form.tbMain, centre);
    Pump();
    EXPECT_EQ(release.StepsTaken(), 1);
}

// The button of the window whose caption reads so; fails the test when there is none.
inline TKvpPngButton* ButtonReading(TComponent* window, const std::string& caption)
{
    for (int i = 0; i < window->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TKvpPngButton*>(window->Components(i));
        if (button && button->Caption() == caption)
            return button;
    }
    ADD_FAILURE() << "no button reads \"" << caption << "\"";
    return nullptr;
}
