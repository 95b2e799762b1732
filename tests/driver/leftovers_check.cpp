/*
 * Looks for GUI state that outlived a test, puts it away and turns what it found into a failure of
 * that test. A gtest listener calls TakeLeftovers at each test's end, which runs a fresh
 * TLeftovers and takes its text. Collect works from popups and grabs through the capture and the
 * windows to the manual clocks. The layer's windows must be scanned before the toolkit's widgets,
 * because the first scan fills ours_, which the second reads to skip widgets already dealt with.
 */
#include "leftovers_check.h"

#include "gui_driver.h"
#include "manual_clock.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_enumeration.h"
#include "platform/gui/windows/window_functions.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The class, then the name and the quoted caption where they are set, as in: TButton Ok "Close".
std::string Describe(const TControl& control)
{
    std::string text = control.ClassName();
    if (!control.Name().empty())
        text += " " + control.Name();
    if (!control.Caption().empty())
        text += " \"" + control.Caption() + "\"";
    return text;
}

std::string Describe(const QWidget& widget)
{
    std::string text = widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        text += " " + widget.objectName().toStdString();
    if (!widget.windowTitle().isEmpty())
        text += " \"" + widget.windowTitle().toStdString() + "\"";
    return text;
}

// What the test left behind, one entry each, put away as it is found.
class TLeftovers
{
public:
    void Collect()
    {
        // What the last input of the test posted (a window's release, a menu's close) runs first.
        Pump();
        PutAwayToolkitPopupAndGrabs();
        PutAwayCapture();
        PutAwayShownWindows();
        PutAwayOtherToolkitWindows();
        for (std::string& clock : ManualClockLeftovers())
            items_.push_back(std::move(clock));
        ForgetManualClockLeftovers();
        // Hiding windows and giving up the capture can post messages of their own; they run here
        // rather than in the next test.
        Pump();
    }
    std::string Text() const
    {
        std::string text;
        // The break before each entry lets the list follow a heading; no entries give an empty
        // text, which the listener takes as nothing left.
        for (const std::string& item : items_)
            text += "\n  - " + item;
        return text;
    }

private:
    void PutAwayToolkitPopupAndGrabs()
    {
        // Popups can be stacked: closing one makes the one below it active, until none is left.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            items_.push_back("an open menu or popup of the toolkit: " + Describe(*popup));
            popup->close();
        }
        if (QWidget* grabber = QWidget::mouseGrabber()) {
            items_.push_back("the toolkit's mouse grab, held by " + Describe(*grabber));
            grabber->releaseMouse();
        }
        if (QWidget* grabber = QWidget::keyboardGrabber()) {
            items_.push_back("the toolkit's keyboard grab, held by " + Describe(*grabber));
            grabber->releaseKeyboard();
        }
    }
    void PutAwayCapture()
    {
        if (!GetCapture())
            return;
        // The capture may belong to a window with no control behind it; then there is no name to
        // give.
        const TControl* holder = GetCaptureControl();
        items_.push_back("the mouse capture, held by " +
                         (holder ? Describe(*holder) : std::string("a window")));
        ReleaseCapture();
    }
    void PutAwayShownWindows()
    {
        std::vector<HWND> shown;
        EnumWindows(
            [&](HWND window, LPARAM) {
                // Noted for hidden windows too: the scan of the toolkit's widgets leaves out every
                // widget in this set, so none is listed twice.
                if (const TWindowData* data = WindowDataOf(window))
                    ours_.insert(data->widget.data());
                if (IsWindowVisible(window))
                    shown.push_back(window);
                return true;
            },
            0);
        // Hiding waits until the enumeration is over, so that it does not disturb the windows
        // being walked. A window with no control is hidden without an entry.
        for (HWND window : shown) {
            if (const TWinControl* control = FindControl(window))
                items_.push_back("a shown window: " + Describe(*control));
            ShowWindow(window, SW_HIDE);
        }
    }
    void PutAwayOtherToolkitWindows()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || ours_.contains(widget))
                continue;
            items_.push_back("a shown window of the toolkit: " + Describe(*widget));
            widget->hide();
        }
    }

    std::vector<std::string> items_;
    // Filled by PutAwayShownWindows; the pointers are only compared, not followed.
    std::set<const QWidget*> ours_;
};

class TLeftoversCheck : public testing::EmptyTestEventListener
{
    // After the fixture's TearDown and destructor: what is left now stays for the next test.
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (const std::string leftovers = TakeLeftovers(); !leftovers.empty())
            ADD_FAILURE() << "The test left behind (now put away, so that the next tests start clean):"
                          << leftovers
                          << "\nFree the windows the test makes and end its menus, drags and timers in the "
                             "fixture's TearDown (it runs also after a failed ASSERT), pass or fail.";
    }
};

} // namespace

std::string TakeLeftovers()
{
    TLeftovers leftovers;
    leftovers.Collect();
    return leftovers.Text();
}

void CheckEachTestForLeftovers()
{
    // Appended after the result printer, so it hears of each test's end first and the printer counts the
    // failure it adds; once, however often the tests are repeated.
    static const bool appended = [] {
        // The listener list owns the object from here on and deletes it.
        testing::UnitTest::GetInstance()->listeners().Append(new TLeftoversCheck);
        return true;
    }();
    (void)appended;
}
