#include "leftovers_check.h"
#include "platform/gui/qt/input_state.h"
#include "platform/gui/qt/shared_standard_icons.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

// Painting, fonts and images need an application object, with the style the program gives it; the suites run
// on the offscreen platform.
namespace {

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_gui";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            app_ = new QApplication(argc, argv);
        ShareStandardIcons();
        QApplication::setFont(QFont("DejaVu Sans", 9));
        CheckEachTestForLeftovers();
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

// Each test starts with no key and no mouse button held: the keyboard state a test's key events leave (a key
// sent with Alt held is never let go of) is no state of the next one.
class ReleasedInput : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        NoteModifierState(false, false, false);
        NoteMouseButtonState(false, false, false);
        for (int key = 1; key < 256; ++key)
            NoteKeyState(key, false);
        ForgetAltPress();
    }
};

const auto* const registered = testing::AddGlobalTestEnvironment(new GuiEnvironment);
const bool released = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ReleasedInput);
    return true;
}();

} // namespace
