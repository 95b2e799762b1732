#include "gui_driver.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/menus.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The editing keys of a text control reach it before the shortcuts of its window, whichever way a shortcut
// would take the key: the form's action lists, its menus or the application's hook of the main window.

namespace {

// The keys as the driver writes them, and the shortcuts they are.
const std::vector<std::pair<std::string, TShortCut>> EditingKeys = {
    {"C-a", ShortCut('A', {ssCtrl})},
    {"C-c", ShortCut('C', {ssCtrl})},
    {"C-x", ShortCut('X', {ssCtrl})},
    {"C-v", ShortCut('V', {ssCtrl})},
    {"C-z", ShortCut('Z', {ssCtrl})},
    {"S-Ins", ShortCut(VK_INSERT, {ssShift})},
    {"C-Ins", ShortCut(VK_INSERT, {ssCtrl})},
    {"S-Del", ShortCut(VK_DELETE, {ssShift})},
    {"Del", VK_DELETE},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"S-End", ShortCut(VK_END, {ssShift})},
};
// The keys of those that a read-only text control keeps: they change nothing.
const std::vector<std::string> ReadOnlyKeys = {"C-a", "C-c", "C-Ins", "Home", "End", "S-End"};
// A shortcut that is no editing key.
const std::pair<std::string, TShortCut> OtherKey = {"C-e", ShortCut('E', {ssCtrl})};

using TCommands = std::map<TShortCut, std::function<void()>>;

// One way a shortcut reaches the program, given a command for every key; it answers the application's hook
// it installed, or 0.
struct TRoute
{
    const char* Name;
    std::function<int(TForm* form, const TCommands& commands)> Install;
};

const TRoute Routes[] = {
    {"an action list",
     [](TForm* form, const TCommands& commands) {
         auto* list = new TActionList(form);
         for (const auto& [shortCut, command] : commands) {
             auto* action = new TAction(form);
             action->SetActionList(list);
             action->SetShortCut(shortCut);
             action->OnExecute = [run = command](TObject*) { run(); };
         }
         return 0;
     }},
    {"a menu",
     [](TForm* form, const TCommands& commands) {
         auto* menu = new TPopupMenu(form);
         for (const auto& [shortCut, command] : commands) {
             auto* item = new TMenuItem(form);
             item->SetCaption("Command");
             item->SetShortCut(shortCut);
             item->OnClick = [run = command](TObject*) { run(); };
             menu->Items()->Add(item);
         }
         return 0;
     }},
    {"the application's hook",
     [](TForm*, const TCommands& commands) {
         return Application->HookMainWindow([commands](TMessage& message) {
             if (message.Msg != CM_APPKEYDOWN)
                 return false;
             const TShortCut shortCut =
                 ShortCut(static_cast<uint16_t>(message.WParam), KeyDataToShiftState(message.LParam));
             const auto command = commands.find(shortCut);
             if (command == commands.end())
                 return false;
             command->second();
             return true;
         });
     }},
};

class EditingKeysFirst : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(400, 300);
        edit = Place<TEdit>(10);
        readOnlyEdit = Place<TEdit>(40);
        readOnlyEdit->SetReadOnly(true);
        memo = Place<TMemo>(70);
        button = Place<TButton>(160);
        Pump();
    }
    void TearDown() override
    {
        if (hook != 0)
            Application->UnhookMainWindow(hook);
        hook = 0;
        form->Free();
        Pump();
    }
    template <typename T> T* Place(int top)
    {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetBounds(10, top, 200, control->Height());
        return control;
    }
    // Installs the route with a command for every key; the keys whose command ran go into ran.
    void Install(const TRoute& route)
    {
        TCommands commands;
        for (const auto& [key, shortCut] : EditingKeys)
            commands[shortCut] = [this, name = key] { ran.push_back(name); };
        commands[OtherKey.second] = [this] { ran.push_back(OtherKey.first); };
        hook = route.Install(form, commands);
    }
    // The keys pressed in the control whose shortcut ran.
    std::vector<std::string> ShortcutsRunFrom(TWinControl* control)
    {
        control->SetFocus();
        Pump();
        ran.clear();
        for (const auto& key : EditingKeys)
            Press(control, key.first);
        Press(control, OtherKey.first);
        return ran;
    }

    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TEdit* readOnlyEdit = nullptr;
    TMemo* memo = nullptr;
    TButton* button = nullptr;
    int hook = 0;
    std::vector<std::string> ran;
};

std::vector<std::string> AllBut(const std::vector<std::string>& kept)
{
    std::vector<std::string> rest;
    for (const auto& key : EditingKeys)
        if (std::find(kept.begin(), kept.end(), key.first) == kept.end())
            rest.push_back(key.first);
    rest.push_back(OtherKey.first);
    return rest;
}

} // namespace

TEST_F(EditingKeysFirst, ATextControlKeepsItsEditingKeysFromEveryShortcutRoute)
{
    std::vector<std::string> everyKey;
    for (const auto& key : EditingKeys)
        everyKey.push_back(key.first);
    for (const TRoute& route : Routes) {
        SCOPED_TRACE(route.Name);
        TearDown();
        SetUp();
        Install(route);
        EXPECT_EQ(ShortcutsRunFrom(edit), AllBut(everyKey)) << "an edit";
        EXPECT_EQ(ShortcutsRunFrom(memo), AllBut(everyKey)) << "a memo";
        EXPECT_EQ(ShortcutsRunFrom(readOnlyEdit), AllBut(ReadOnlyKeys)) << "a read-only edit";
        EXPECT_EQ(ShortcutsRunFrom(button), AllBut({})) << "a button is no text control";
    }
}

// What the user saw: Ctrl+A in a field selects its text, so that what is typed next replaces it, and the
// window's Ctrl+A command does not run.
TEST_F(EditingKeysFirst, CtrlAInAnEditSelectsItsTextAndTypingReplacesIt)
{
    Install(Routes[0]);
    edit->SetText("Auto");
    edit->SetFocus();
    Pump();
    ran.clear();
    PressAll(edit, {"End", "C-a", "1", "5", "0", "0"});
    EXPECT_EQ(edit->Text(), "1500");
    EXPECT_EQ(ran, std::vector<std::string>{});

    // Ctrl+A on a button is still the window's command.
    button->SetFocus();
    Pump();
    Press(button, "C-a");
    EXPECT_EQ(ran, std::vector<std::string>{"C-a"});
}
