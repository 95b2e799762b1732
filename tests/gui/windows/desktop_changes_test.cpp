/*
 * Raises desktop changes, some through Qt and some through DesktopChanged, and checks what two
 * open forms and their controls hear of them. The fixture's windows write into one shared log,
 * which is cleared before a change and then compared whole, so a message too many or out of order
 * fails as surely as one that stays away. Other tests look at message parameters, at repaints and
 * at where a dialog ends up. The palette and font belong to the application, so tests that change
 * them put them back.
 */
#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/desktop_changes.h"
#include "platform/gui/windows/window_functions.h"
#include "system_message_recorder.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Log = std::vector<std::string>;

// Two forms: the first holds a panel holding a control, the second one control; the forms and the controls
// write the system messages they get into one log.
class DesktopChanges : public testing::Test
{
protected:
    void SetUp() override
    {
        first = ShowTestForm();
        Watch(first, "first");
        panel = new TSystemRecorder(first, &log, "panel");
        panel->SetBounds(10, 10, 120, 80);
        panel->SetParent(first);
        inner = new TSystemRecorder(first, &log, "inner");
        inner->SetBounds(10, 10, 40, 20);
        inner->SetParent(panel);
        second = ShowTestForm();
        Watch(second, "second");
        other = new TSystemRecorder(second, &log, "other");
        other->SetBounds(10, 10, 50, 20);
        other->SetParent(second);
        Pump();
        // Creating, parenting and showing the controls writes messages too; they are dropped here,
        // after Pump, so that a test starts from an empty log.
        log.clear();
    }
    void TearDown() override
    {
        first->Free();
        second->Free();
    }

    void Watch(TForm* form, const std::string& name)
    {
        // The old procedure is copied before it is replaced and is called by the new one; without
        // that call the form would stop handling its messages. The lambda outlives this call, so
        // it holds the name and the old procedure by value.
        TWndMethod original = form->WindowProc;
        form->WindowProc = [this, name, original](TMessage& message) {
            // Messages without a name are passed on unlogged. The entry is written before the
            // message is handed on, so a form stands in the log before the controls it tells.
            if (const std::string text = SystemMessageName(message.Msg); !text.empty())
                log.push_back(name + ":" + text);
            original(message);
        };
    }

    Log log;
    TForm* first = nullptr;
    TSystemRecorder* panel = nullptr;
    TSystemRecorder* inner = nullptr;
    TForm* second = nullptr;
    TSystemRecorder* other = nullptr;
};

// The log of a message that a form sends to itself and down through its controls.
Log DownEveryTree(const std::string& formMessage, const std::string& controlMessage)
{
    // With "SYSCOLORCHANGE" and "CM_SYSCOLORCHANGE" this gives seven entries:
    // first:SYSCOLORCHANGE, then the CM_ message for first, panel and inner, then the same pattern
    // for second and other. An empty formMessage leaves the five control entries.
    Log expected;
    if (!formMessage.empty())
        expected = {"first:" + formMessage};
    for (const char* name : {"first:", "panel:", "inner:"})
        expected.push_back(name + controlMessage);
    if (!formMessage.empty())
        expected.push_back("second:" + formMessage);
    for (const char* name : {"second:", "other:"})
        expected.push_back(name + controlMessage);
    return expected;
}

Log Concatenated(Log a, const Log& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DesktopChanges, TheToolkitsAndTheLayersNoticesReachEveryWindowInOrder)
{
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    const struct
    {
        const char* what;
        // Held as a function so that the change happens inside the loop, after the log is cleared,
        // and not while the table is built.
        std::function<void()> change;
        Log expected;
    } cases[] = {
        {"the application's palette",
         [] {
             QPalette changed = QApplication::palette();
             changed.setColor(QPalette::Button, QColor(10, 120, 30));
             QApplication::setPalette(changed);
         },
         DownEveryTree("SYSCOLORCHANGE", "CM_SYSCOLORCHANGE")},
        {"the application's font", [] { QApplication::setFont(QFont("DejaVu Sans", 12)); },
         Concatenated(DownEveryTree("SETTINGCHANGE", "CM_WININICHANGE"),
                      DownEveryTree("", "CM_SYSFONTCHANGED"))},
        {"the window system's theme of the first form",
         [this] {
             // The event goes to the first form's window alone, so the second form's tree must
             // stay silent; the layer's own theme change further down reaches both.
             QEvent themeChange(QEvent::ThemeChange);
             QApplication::sendEvent(first->Window().widget->windowHandle(), &themeChange);
         },
         {"first:THEMECHANGED", "panel:THEMECHANGED", "inner:THEMECHANGED"}},
        {"the layer's colours", [] { DesktopChanged(TDesktopChange::Colors); },
         DownEveryTree("SYSCOLORCHANGE", "CM_SYSCOLORCHANGE")},
        {"the layer's theme",
         [] { DesktopChanged(TDesktopChange::Theme); },
         {"first:THEMECHANGED", "panel:THEMECHANGED", "inner:THEMECHANGED", "second:THEMECHANGED",
          "other:THEMECHANGED"}},
        {"the layer's style", [] { DesktopChanged(TDesktopChange::Style); },
         DownEveryTree("", "CM_STYLECHANGED")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.change();
        // There is no Pump between the change and the comparison: the messages have to arrive
        // while change() runs.
        EXPECT_EQ(log, c.expected);
    }
    // A failed EXPECT does not leave the test, so the palette and font are restored after a
    // mismatch as well.
    QApplication::setPalette(palette);
    QApplication::setFont(font);
}

TEST_F(DesktopChanges, SettingsCarryTheirParametersAndEveryWindowPaintsAgain)
{
    WPARAM setting = 0;
    std::map<std::string, int> paints;
    for (auto [control, name] : {std::pair{panel, "panel"}, {inner, "inner"}, {other, "other"}})
        control->Answer = [&, name = std::string(name)](TMessage& message) {
            if (message.Msg == CM_WININICHANGE)
                setting = message.WParam;
            if (message.Msg == WM_PAINT)
                ++paints[name];
            return false;
        };
    const QFont font = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 11));
    QApplication::setFont(font);
    EXPECT_EQ(setting, SPI_SETNONCLIENTMETRICS);

    // The two font changes cause paints of their own. They are carried out and forgotten here, so
    // that the counts below belong to the style change alone.
    Pump();
    paints.clear();
    DesktopChanged(TDesktopChange::Style);
    Pump();
    // A control that did not paint would have no entry at all, and one that painted twice would
    // count 2; both fail the comparison.
    EXPECT_EQ(paints, (std::map<std::string, int>{{"inner", 1}, {"other", 1}, {"panel", 1}}));
}

TEST_F(DesktopChanges, AWindowHearsItsFontWhenMadeAndWhenTheFontChanges)
{
    std::vector<const TFont*> fonts;
    auto* control = new TSystemRecorder(first, &log, "control");
    control->Answer = [&fonts](TMessage& message) {
        if (message.Msg == WM_SETFONT)
            fonts.push_back(reinterpret_cast<const TFont*>(message.WParam));
        return false;
    };
    control->SetParent(first);
    EXPECT_EQ(log, Log{"control:SETFONT"});
    // The parent's font reaches a control that follows it; its own font the control alone.
    first->Font()->SetSize(14);
    // The control hears three times in all: when its window is made, when the form's size changes
    // and when its own style changes.
    control->Font()->SetStyle({fsBold});
    EXPECT_EQ(log, (Log{"control:SETFONT", "first:SETFONT", "panel:SETFONT", "inner:SETFONT",
                        "control:SETFONT", "control:SETFONT"}));
    // Each message carries the control's own font object, even when the change came from the
    // parent's font.
    EXPECT_EQ(fonts, (std::vector<const TFont*>(3, control->Font())));
    EXPECT_EQ(control->Font()->Size(), 14);
}

} // namespace

// A dialog of the toolkit's own (a file dialog, a message box), which is no form of ours, that a change of
// the monitors leaves partly off every work area comes wholly back onto the one it lies on most, at its size.
TEST_F(DesktopChanges, AToolkitDialogLeftOffTheWorkAreasComesBackOntoOne)
{
    QDialog dialog;
    dialog.setGeometry(100, 700, 200, 200); // past the first monitor's bottom, off the second
    dialog.show();
    Pump();
    // Without a frame, the check below could not tell a dialog placed by its frame from one placed
    // by its client area.
    ASSERT_NE(dialog.frameGeometry(), dialog.geometry()) << "the offscreen platform frames no window";
    dialog.setGeometry(100, 700, 200, 200);
    Pump();

    DesktopChanged(TDesktopChange::Monitors);
    Pump();

    const QRect outer = dialog.frameGeometry();
    bool onAnArea = false;
    // QRect takes a width and a height, hence the subtractions. The whole frame must fit into a
    // single area; lying across two does not count.
    for (const TRect& area : Screen->WorkAreas())
        onAnArea = onAnArea ||
                   QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top).contains(outer);
    EXPECT_TRUE(onAnArea) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    EXPECT_EQ(dialog.size(), QSize(200, 200));
}
