/*
 * Checks that message boxes and the topmost switch go to the installed provider with the right
 * arguments, and what happens when none is installed. The fixture installs a recording fake around
 * its tests; the last test relies on no provider being left behind, since it expects the text on
 * standard error and the default button as the answer.
 */
#include "support/window_services.h"

#include <gtest/gtest.h>

namespace {

// Records the calls and returns a preset answer, so no window is opened.
class FakeWindowServices : public IWindowServices
{
public:
    int ShowMsgBox(const std::string& text, const std::string& caption, TWindowHandle owner,
                   unsigned flags) override
    {
        shown.push_back({text, caption, owner, flags});
        return answer;
    }
    bool SetWindowTopmost(TWindowHandle window, bool topmost) override
    {
        topmostCalls.push_back({window, topmost});
        return true;
    }

    struct Box
    {
        std::string text, caption;
        TWindowHandle owner;
        unsigned flags;
    };
    std::vector<Box> shown;
    std::vector<std::pair<TWindowHandle, bool>> topmostCalls;
    int answer = IDNO;
};

class InstalledWindowServices : public testing::Test
{
protected:
    void SetUp() override { SetWindowServices(&fake); }
    // The provider is held by pointer, so it must be cleared before fake is destroyed.
    void TearDown() override { SetWindowServices(nullptr); }

    FakeWindowServices fake;
    // Just its address is used, as a window handle that can be recognised again.
    int owner = 0;
};

TEST_F(InstalledWindowServices, BoxesReachTheProviderWithTheirFlags)
{
    // IDNO is no button of an OK/Cancel box, so getting it back shows that the provider's answer
    // is passed on unchanged.
    EXPECT_EQ(ShowMsgBox("text", "caption", &owner, MB_OKCANCEL | MB_TOPMOST), IDNO);
    ShowWarningBox("The directory \"x\" does not exist.", "Warning", &owner);
    EXPECT_EQ(ShowQuestionBox("Overwrite?", "Question", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);

    // Stops the test here if a box is missing, since the lines below index the list.
    ASSERT_EQ(fake.shown.size(), 3u);
    EXPECT_EQ(fake.shown[0].flags, MB_OKCANCEL | MB_TOPMOST);
    EXPECT_EQ(fake.shown[0].owner, &owner);
    // The warning and question helpers add their own icon flag, while ShowMsgBox passes the flags
    // as given.
    EXPECT_EQ(fake.shown[1].flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(fake.shown[1].text, "The directory \"x\" does not exist.");
    EXPECT_EQ(fake.shown[1].caption, "Warning");
    EXPECT_EQ(fake.shown[2].flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
}

TEST_F(InstalledWindowServices, TopmostSwitchReachesTheProvider)
{
    EXPECT_TRUE(SetWindowTopmost(&owner, false));
    ASSERT_EQ(fake.topmostCalls.size(), 1u);
    EXPECT_EQ(fake.topmostCalls[0], (std::pair<TWindowHandle, bool>{&owner, false}));
}

TEST(WindowServicesAbsent, BoxesGoToStandardErrorAndAnswerWithTheDefaultButton)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowQuestionBox("Overwrite?", "Question", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Question: Overwrite?\n");
    EXPECT_FALSE(SetWindowTopmost(nullptr, true));

    // The default-button flag picks by position: the third button of Yes/No/Cancel is Cancel.
    // Without such a flag the first button counts, and icon flags do not matter.
    const std::pair<unsigned, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONERROR, IDOK},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_RETRYCANCEL | MB_DEFBUTTON4, IDRETRY}, // no fourth button: the first
    };
    for (const auto& [flags, answer] : cases)
        EXPECT_EQ(DefaultMsgBoxAnswer(flags), answer) << std::hex << flags;
}

} // namespace
