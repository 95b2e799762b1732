#include "modal_test_support.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/menus.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/services/message_boxes.h"
#include "platform/gui/windows/modal_loops.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace {

// A signal reaches the handler from the message loop, not from inside the signal handler; without a
// handler the signals have their default action again.
TEST(TerminationSignals, ReachTheHandlerFromTheMessageLoop)
{
    std::vector<int> received;
    Application->WatchTerminationSignals([&](int signal) { received.push_back(signal); });
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_TRUE(received.empty()) << "handled inside the signal handler";
    for (int pump = 0; pump < 100 && received.empty(); ++pump)
        Application->ProcessMessages();
    EXPECT_EQ(received, std::vector<int>{SIGHUP});

    Application->WatchTerminationSignals(nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action = {};
        ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

// The window a loop shows on top: a menu, else the modal window.
QWidget* TopLoopWindow()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

// Raises SIGTERM once the window on top has the title (a menu: an empty one). Whatever a loop still shows at
// the deadline is closed, the topmost first, with a failure: a loop that the signal does not end fails the
// test instead of hanging it.
class TSignalWhenUp
{
public:
    explicit TSignalWhenUp(std::string title) : FTitle(std::move(title))
    {
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start(10);
    }

private:
    void Poll()
    {
        QWidget* top = TopLoopWindow();
        if (!FRaised && top && top->windowTitle().toStdString() == FTitle) {
            FRaised = true;
            ASSERT_EQ(::raise(SIGTERM), 0);
        }
        if (!top || std::chrono::steady_clock::now() < FDeadline)
            return;
        if (!FLate)
            ADD_FAILURE() << "\"" << top->windowTitle().toStdString() << "\" is still open at the deadline";
        FLate = true;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }

    const std::string FTitle;
    const std::chrono::steady_clock::time_point FDeadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool FRaised = false;
    bool FLate = false;
    QTimer FPoll;
};

class SignalInALoop : public testing::Test
{
protected:
    void SetUp() override { InstallDesktopWindowServices(); }
    void TearDown() override
    {
        Application->WatchTerminationSignals(nullptr);
        SetWindowServices(nullptr);
    }
};

// SIGTERM while a dialog, a message box, a menu or a modal form runs its loop: the loop is ended as if
// cancelled and returns its caller the answer of a cancel, and only then, with no loop open, does the
// program's handler hear of the signal (it closes windows the dialog stands on), once. A box over a dialog
// ends with it.
TEST_F(SignalInALoop, EndsTheLoopBeforeTheHandlerHearsOfIt)
{
    const auto folderBrowser = [] {
        TFolderBrowseRequest request;
        request.Title = "Browse";
        IFolderBrowseEvents events;
        return FileDialogs().BrowseForFolder(request, events).value_or("none");
    };
    const auto fileDialog = [](const std::string& title) {
        TOpenDialog dialog(nullptr);
        dialog.SetTitle(title);
        return dialog.Execute() ? "chosen " + dialog.FileName() : std::string("none");
    };
    const auto questionBox = [] {
        // Yes is the default answer: Enter would give it.
        return std::to_string(
            ShowMsgBox("Remove the files?", "Question", nullptr, MB_YESNO | MB_ICONQUESTION));
    };
    const struct
    {
        const char* Loop;
        std::string Title; // of the window the signal comes to
        std::function<std::string()> Run;
        std::string Cancelled;
    } cases[] = {
        {"a message box", "Question", questionBox, std::to_string(IDNO)},
        {"a file dialog", "Open files", [&] { return fileDialog("Open files"); }, "none"},
        {"a folder browser", "Browse", folderBrowser, "none"},
        {"a popup menu", "",
         [] {
             TPopupMenu menu(nullptr);
             std::string chosen = "none";
             auto* item = new TMenuItem(&menu);
             item->SetCaption("&Open");
             item->OnClick = [&](TObject*) { chosen = "Open"; };
             menu.Items()->Add(item);
             menu.Popup(10, 10);
             return chosen;
         },
         "none"},
        {"a modal form", "Modal",
         [] {
             TForm form(nullptr);
             form.SetCaption("Modal");
             return std::to_string(form.ShowModal());
         },
         std::to_string(mrCancel)},
        {"a box over a file dialog", "Question",
         [&] {
             std::string boxAnswer = "not asked";
             QTimer::singleShot(100, [&] { boxAnswer = questionBox(); });
             return fileDialog("Open files") + ", " + boxAnswer;
         },
         "none, " + std::to_string(IDNO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Loop);
        bool returned = false;
        std::vector<std::string> heard;
        Application->WatchTerminationSignals([&](int signal) {
            heard.push_back(std::to_string(signal) + (returned ? "" : " inside the loop") +
                            (ModalLoopsOpen() ? " with a loop open" : ""));
        });
        std::string answer;
        {
            const TSignalWhenUp signal(c.Title);
            answer = c.Run();
            returned = true;
        }
        for (int pump = 0; pump < 100 && heard.empty(); ++pump)
            Application->ProcessMessages();

        EXPECT_EQ(answer, c.Cancelled);
        EXPECT_EQ(heard, std::vector<std::string>{std::to_string(SIGTERM)});
        // A loop started now runs again.
        EXPECT_EQ(RunModal([] { return ShowMsgBox("Go on?", "Again", nullptr, MB_OKCANCEL); },
                           [](QWidget& box) { box.close(); }),
                  IDCANCEL);
    }
}

} // namespace
