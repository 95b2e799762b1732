/*
 * Checks how the skin manager registers skins, switches between them and tells its listeners. The
 * fixture registers two text skins and one class skin on top of the default one, and the tests
 * then select them by name and compare the current skin, its table and the number of
 * notifications. A listener counts from its construction on, so the tests create it only after
 * choosing the starting skin. The later tests cover the lifetime of a replaced skin, changes to
 * the listener list during a broadcast, and the skin held in the program's resources.
 */
#include "controls/skins/model/skin_error.h"
#include "platform/gui/core/resources.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

namespace {

// A skin registered by class: its constructor leaves the table empty, FillOptions writes it.
class TBoxedSkin : public TQvSkinOptions
{
public:
    // Runs again whatever state the table is in, so it sets the name and the dock's red body
    // itself. Red sets this skin apart from Blue, whose dock body is blue.
    void FillOptions() override
    {
        SetSkinName("Boxed");
        Options(skncDock).Body.Fill(0, clRed);
    }
};

class SkinManager : public SkinManagerFixture
{
protected:
    // The base fixture goes first because the skins are added to the manager it prepares.
    // ASSERT_GE stops at a refused registration, which answers -1.
    void SetUp() override
    {
        SkinManagerFixture::SetUp();
        ASSERT_GE(AddTextSkin({"[Skin]", "Name = Blue", "[Dock]", "Normal.Body = 0, clBlue"}), 0);
        ASSERT_GE(AddTextSkin({"[Skin]", "Name = Capital"}), 0);
        ASSERT_GE(Manager().SkinsList().AddSkin("Boxed", TQvSkinOptionsClass::Of<TBoxedSkin>()), 0);
        // Does not remove the skin at once: the tests still select Boxed after this call.
        Forget("Boxed");
    }
};

} // namespace

TEST_F(SkinManager, SetSkinTellsEveryListenerAsOftenAsTheSkinKindAsks)
{
    // Entering a text skin tells each listener twice, entering a class skin or the default skin
    // once. Nothing is told when the name is unknown or already current, whatever its case: from
    // Blue, "blue" and "Nobody" both give 0, while Boxed gives 1. An empty name selects the
    // default skin.
    const struct
    {
        const char* from;
        const char* name;
        int told;
        const char* current;
    } cases[] = {
        {"", "DEFAULT", 0, "Default"},
        {"", "", 0, "Default"},
        {"", "Blue", 2, "Blue"},
        {"Blue", "blue", 0, "Blue"},
        {"Capital", "capital", 0, "Capital"},
        {"Blue", "Nobody", 0, "Blue"},
        {"Blue", "Boxed", 1, "Boxed"},
        {"Boxed", "Blue", 2, "Blue"},
        {"Blue", "", 1, "Default"},
        {"Boxed", "default", 1, "Default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.name);
        Manager().SetSkin(c.from);
        // Created after the switch to the starting skin, and the manager's counter is cleared
        // after it too, so both count the second switch alone.
        TSkinListener listener;
        ManagerChanges = 0;
        Manager().SetSkin(c.name);
        EXPECT_EQ(listener.Received, c.told);
        EXPECT_EQ(ManagerChanges, c.told);
        EXPECT_EQ(Manager().CurrentSkinName(), c.current);
        EXPECT_EQ(Manager().IsDefaultSkin(), std::string(c.current) == "Default");
    }
}

TEST_F(SkinManager, SelectedSkinsCarryTheirTables)
{
    Manager().SetSkin("Blue");
    EXPECT_EQ(GetCurrentSkin()->Options(skncDock).Body.Color1, clBlue);
    EXPECT_EQ(Manager().GetSkinType(), sknSkin);
    Manager().SetSkin("Boxed");
    EXPECT_EQ(GetCurrentSkin()->Options(skncDock).Body.Color1, clRed);
    // The table alone could have been copied into a plain TQvSkinOptions; the cast shows that the
    // manager created the registered class.
    EXPECT_TRUE(dynamic_cast<TBoxedSkin*>(GetCurrentSkin().get()));
}

TEST_F(SkinManager, AddSkinTakesTheNameLineAndRefusesEmptyOrKnownNames)
{
    // The first Name line with a value decides, in whatever section it stands or before them all,
    // and the key's case does not matter. In the fourth case "Name =" is passed over and Fallback
    // is taken; in the fifth First wins over Second. BLUE is refused because Blue is already
    // registered and names are compared without case.
    const struct
    {
        std::initializer_list<std::string> text;
        const char* registered; // nullptr: refused
    } cases[] = {
        {{"Name = Green", "[Skin]"}, "Green"},
        {{"[Skin]", "Name=Plain"}, "Plain"},
        {{"[Dock]", "name = InDock", "[Skin]", "Name = Later"}, "InDock"},
        {{"[Skin]", "Name =", "Name=Fallback"}, "Fallback"},
        {{"[Skin]", "Name = First", "Name=Second"}, "First"},
        {{"[Skin]", "Author = Nobody"}, nullptr},
        {{"[Skin]", "Name ="}, nullptr},
        {{"[Skin]", "Name = BLUE"}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered ? c.registered : "refused");
        const int before = Manager().SkinsList().Count();
        const int index = AddTextSkin(c.text);
        if (!c.registered) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(Manager().SkinsList().Count(), before);
            continue;
        }
        // A new skin goes to the end of the list, so its index equals the count before the call.
        ASSERT_EQ(index, before);
        EXPECT_EQ(Manager().SkinsList().Strings(index), c.registered);
        const TQvSkinsListEntry* entry = Manager().SkinsList().GetSkinOption(index);
        // A text skin's entry has no class; it keeps the lines as they were given, including those
        // the name search passed over.
        EXPECT_FALSE(entry->SkinClass);
        EXPECT_EQ(LinesOf(*entry->SkinStrings), std::vector<std::string>(c.text));
    }
    // Registration by class follows the same rules: an empty name is refused, and so is "boxed",
    // since the fixture registered Boxed.
    EXPECT_EQ(Manager().SkinsList().AddSkin("", TQvSkinOptionsClass::Of<TBoxedSkin>()), -1);
    EXPECT_EQ(Manager().SkinsList().AddSkin("boxed", TQvSkinOptionsClass::Of<TBoxedSkin>()), -1);
}

TEST_F(SkinManager, AMalformedTextSkinFallsBackToTheDefaultSkinAndSaysWhere)
{
    // The message names the registered name, then the section and key of the bad value. Bad3 takes
    // its name from the line before [Skin], so Inner does not appear, and a missing value is
    // quoted as an empty string.
    const struct
    {
        std::initializer_list<std::string> text;
        const char* message;
    } cases[] = {
        {{"[Skin]", "Name = Bad1", "ColorBtnFace = beige"},
         "Skin \"Bad1\", section [Skin], key ColorBtnFace: \"beige\" is not a colour"},
        {{"[Skin]", "Name = Bad2", "[MenuItem]", "Disabled.TextColor = #808080"},
         "Skin \"Bad2\", section [MenuItem], key Disabled.TextColor: \"#808080\" is not a colour"},
        {{"Name = Bad3", "[Skin]", "Name = Inner", "[Dock]", "Normal.TextColor ="},
         "Skin \"Bad3\", section [Dock], key Normal.TextColor: \"\" is not a colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Registration succeeds because the values are not checked there; the error comes when the
        // skin is selected.
        const int index = AddTextSkin(c.text);
        ASSERT_GE(index, 0);
        // Starting from Blue makes the fall back to the default skin a real change, which is told
        // once, not twice as for a text skin that loads.
        Manager().SetSkin("Blue");
        TSkinListener listener;
        ManagerChanges = 0;
        try {
            Manager().SetSkin(Manager().SkinsList().Strings(index));
            ADD_FAILURE() << "no error";
        } catch (const ESkinError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_TRUE(Manager().IsDefaultSkin());
        EXPECT_TRUE(GetCurrentSkin()->Options(skncDock).IsEmpty());
        EXPECT_EQ(listener.Received, 1);
        EXPECT_EQ(ManagerChanges, 1);
    }
}

TEST_F(SkinManager, AReplacedSkinLivesWhileARoutineStillPaintsWithIt)
{
    Manager().SetSkin("Blue");
    // A second owner beside the manager, as a paint routine would hold it; the weak pointer
    // watches the object without keeping it alive.
    std::shared_ptr<TQvSkinOptions> painting = GetCurrentSkin();
    const std::weak_ptr<TQvSkinOptions> watch = painting;
    TSkinListener listener;
    // The new skin must already be current when listeners hear of the change, or they would
    // repaint with the old one.
    listener.OnSkinChanged = [&] { EXPECT_NE(GetCurrentSkin(), painting); };

    Manager().SetSkin("Boxed");
    EXPECT_EQ(listener.Received, 1);
    EXPECT_EQ(painting->Options(skncDock).Body.Color1, clBlue);
    // Drops the last owner. Had the manager kept a reference to the replaced skin, the weak
    // pointer would not expire.
    painting.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(SkinManager, BroadcastSkipsListenersUnregisteredMeanwhile)
{
    auto first = std::make_unique<TSkinListener>();
    auto second = std::make_unique<TSkinListener>();
    auto third = std::make_unique<TSkinListener>();
    // Counted outside the listener, since the third object is gone by the time the count is read.
    int thirdCalls = 0;
    third->OnSkinChanged = [&] { ++thirdCalls; };
    // The first frees the second and third, as a control that frees its children when the skin changes.
    first->OnSkinChanged = [&] {
        second.reset();
        third.reset();
    };
    // The outcome depends on listeners being told in the order they registered: the first runs
    // before the others and frees them. Boxed is a class skin, so a single broadcast is expected.
    Manager().SetSkin("Boxed");
    EXPECT_EQ(first->Received, 1);
    EXPECT_EQ(thirdCalls, 0);
    EXPECT_EQ(ManagerChanges, 1);
}

TEST_F(SkinManager, AnObjectRegisteredTwiceIsToldOnce)
{
    TSkinListener listener;
    // The listener registered itself when constructed, so this is the second registration. The
    // single removal below must undo both, or the switch to the default skin would raise the count
    // to 2.
    Manager().AddSkinNotification(&listener);
    Manager().SetSkin("Boxed");
    EXPECT_EQ(listener.Received, 1);
    Manager().RemoveSkinNotification(&listener);
    Manager().SetSkin("");
    EXPECT_EQ(listener.Received, 1);
}

TEST_F(SkinManager, LoadingTheCurrentSkinTellsEveryone)
{
    Manager().SetSkin("Blue");
    TSkinListener listener;
    // Reloads the current object in place, without SetSkin: the dock turns from blue to lime and
    // listeners are told once.
    GetCurrentSkin()->LoadFromStrings(*Lines({"[Skin]", "Name = Blue", "[Dock]", "Normal.Body = 0, clLime"}));
    EXPECT_EQ(listener.Received, 1);
    EXPECT_EQ(GetCurrentSkin()->Options(skncDock).Body.Color1, clLime);

    // This object is not the manager's current skin, so loading it tells nobody and the count
    // stays at 1.
    TQvSkinOptions other;
    other.LoadFromStrings(*Lines({"[Skin]", "Name = Other"}));
    EXPECT_EQ(listener.Received, 1);
}

TEST_F(SkinManager, TheMainWindowSkinLoadsFromTheResources)
{
    TResourceStream stream("MAINSKIN", RT_RCDATA);
    TStringList text;
    text.LoadFromStream(stream);
    const int index = Manager().SkinsList().AddSkin(text);
    ASSERT_GE(index, 0);
    Forget("main");
    EXPECT_EQ(Manager().SkinsList().Strings(index), "main");

    TSkinListener listener;
    Manager().SetSkin("main");
    EXPECT_EQ(Manager().CurrentSkinName(), "main");
    EXPECT_EQ(Manager().GetSkinType(), sknSkin);
    EXPECT_EQ(listener.Received, 2);
    const auto skin = GetCurrentSkin();
    // Surfaces need a body in their normal state, whereas the items below are checked in the
    // hot-track state.
    for (const TQvSkinComponentsType shown : {skncDock, skncMenuBar, skncToolbar, skncPopup, skncGutter}) {
        EXPECT_FALSE(skin->Options(shown).Body.IsEmpty()) << SkinComponentTable[shown].Section;
    }
    for (const TQvSkinComponentsType item : {skncMenuBarItem, skncMenuItem, skncToolbarItem, skncButton}) {
        EXPECT_FALSE(skin->Options(item, sknsHotTrack).Body.IsEmpty()) << SkinComponentTable[item].Section;
    }
    EXPECT_TRUE(skin->CompactMenu());
    EXPECT_TRUE(skin->JoinedPopup());
}
