/*
 * Builds controls on a form, reads the window as a tree of accessible nodes and compares role,
 * name, value and states with what a reader should be told. A second test goes the other way: it
 * performs a reader's action on a node, then records the events that keyboard moves raise. Events
 * are pumped between changing and checking, because part of this work is queued and not done
 * inside the call.
 */
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/group_box.h"
#include "platform/gui/standard/list_box.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "screen_reader.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

// The standard controls as a screen reader reads them through the toolkit's accessibility: the kinds no
// window of the program shows, a list's items, and the changes a reader hears.

namespace {

class StandardControlsRead : public testing::Test
{
protected:
    void SetUp() override { form = ShowTestForm(400, 300); }
    void TearDown() override
    {
        form->Free();
        Pump();
    }
    // The form owns the control whatever its parent is, while top counts from the parent. The size
    // is a default that callers may change afterwards.
    template <typename T> T* Place(TWinControl* parent, int top)
    {
        auto* control = new T(form);
        control->SetParent(parent);
        control->SetBounds(10, top, 150, 22);
        return control;
    }

    TForm* form = nullptr;
};

TEST_F(StandardControlsRead, KindsAndTheirNames)
{
    auto* group = Place<TGroupBox>(form, 0);
    group->SetBounds(200, 0, 190, 150);
    group->SetCaption("&Keys");
    auto* label = Place<TLabel>(form, 0);
    label->SetCaption("&Password:");
    auto* password = Place<TEdit>(form, 30);
    password->SetPasswordChar(U'*');
    // Six characters but seven bytes in UTF-8, so the six stars expected below prove that
    // characters are counted.
    password->SetText("sécret");
    // This link gives the edit its name: it has no caption and is read as "Password:", the label's
    // text without the mark.
    label->SetFocusControl(password);
    auto* hinted = Place<TEdit>(form, 60);
    // The part before the bar is what the edit is named by.
    hinted->SetHint("Where the files go|The folder the outputs are written to");
    hinted->SetReadOnly(true);
    auto* placeholder = Place<TEdit>(form, 90);
    placeholder->SetTextHint("Search");
    auto* grayed = Place<TCheckBox>(group, 20);
    grayed->SetCaption("Mi&xed");
    grayed->SetAllowGrayed(true);
    grayed->SetState(cbGrayed);
    auto* list = Place<TListBox>(group, 50);
    list->SetHeight(60);
    list->Items()->Add("one");
    list->Items()->Add("two");
    list->SetItemIndex(1);
    list->SetHint("Numbers");
    // Disabling the list shows in its items too: both are expected as disabled, and "two" keeps
    // its selected state.
    list->SetEnabled(false);
    Pump();

    const struct
    {
        int role;
        const char* name;
        const char* value;
        const char* states;
    } parts[] = {
        {ROLE_SYSTEM_GROUPING, "Keys", "", ""},
        {ROLE_SYSTEM_STATICTEXT, "Password:", "", ""},
        {ROLE_SYSTEM_TEXT, "Password:", "******", ""}, // the stars that show it, one a character
        {ROLE_SYSTEM_TEXT, "Where the files go", "", "read-only"},
        {ROLE_SYSTEM_TEXT, "Search", "", ""},
        {ROLE_SYSTEM_CHECKBUTTON, "Mixed", "", "mixed"},
        {ROLE_SYSTEM_LIST, "Numbers", "", "disabled"},
        {ROLE_SYSTEM_LISTITEM, "one", "", "disabled"},
        {ROLE_SYSTEM_LISTITEM, "two", "", "disabled selected"},
    };
    const TReaderNode tree = ReadWindow(*form);
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        // The name alone is not enough, since the label and the edit are both called "Password:";
        // the role tells them apart.
        const TReaderNode* node = tree.Find(part.name, part.role);
        // Ends the test on a missing node, as the lines below read through the pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Value, part.value);
        EXPECT_EQ(node->States(), part.states);
    }
    EXPECT_TRUE(tree.Find("Password:", ROLE_SYSTEM_TEXT)->Actions.empty()) << "an edit takes no click";
    EXPECT_TRUE(tree.Find("two", ROLE_SYSTEM_LISTITEM)->Actions.empty()) << "a disabled list takes none";
}

// An item a reader presses is chosen as a click chooses it, and the keys' moves through a list and a
// combo box's dropped-down list are heard item by item (the box's choice follows them).
TEST_F(StandardControlsRead, ListItemsArePressedAndFollowed)
{
    auto* list = Place<TListBox>(form, 0);
    list->SetHeight(80);
    for (const char* item : {"red", "green", "blue"})
        list->Items()->Add(item);
    int clicks = 0;
    list->OnClick = [&clicks](TObject*) { ++clicks; };
    auto* combo = Place<TComboBox>(form, 100);
    combo->SetStyle(csDropDownList);
    for (const char* item : {"small", "large"})
        combo->Items()->Add(item);
    combo->SetItemIndex(0);
    Pump();

    EXPECT_TRUE(DoReaderAction(*ReadWindow(*form).Find("green", ROLE_SYSTEM_LISTITEM), "Press"));
    // The press is only queued so far; the pump below carries it out, with one click as from the
    // mouse.
    EXPECT_EQ(list->ItemIndex(), -1) << "done once the reader's call returned";
    Pump();
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);

    // Created after the press has been carried out, so the list starts with the key moves.
    TReaderEvents events;
    Press(list, "Down");
    combo->SetFocus();
    Press(combo, "A-Down");
    Press(combo, "Down");
    Pump();
    std::vector<std::string> heard;
    for (const TReaderEvents::TEvent& event : events.Events())
        heard.push_back(event.Kind + " " + event.Part.Name + " " + event.Part.States());
    // Entries are kind, name and states joined by spaces. The combo box has no name here, so its
    // focus entry is "focus" with two spaces, and its value entry has a gap where the name would
    // be.
    const std::vector<std::string> expected = {"focus blue selected", "focus  ", "focus large selected",
                                               "value  expanded"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(combo->DroppedDown());
    // Closes the dropped-down list before the form is freed.
    combo->SetDroppedDown(false);
}

} // namespace
