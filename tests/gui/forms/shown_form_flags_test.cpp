#include "platform/gui/forms/application.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/windows/window_functions.h"
#include "window_test_support.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>

// A shown form whose stacking or frame changes keeps its desktop window, shown all along: the window manager
// would place a window hidden and made anew as a new one (a frame higher on some desktops), and some managers
// lose track of its input.

namespace {

// Counts the times the watched widget is hidden.
class THideCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++Hidden;
        return false;
    }
    int Hidden = 0;
};

} // namespace

TEST(ShownFormFlags, ChangesKeepTheShownWindow)
{
    const struct
    {
        const char* Change;
        std::function<void(TForm&)> Apply;
        Qt::WindowFlags Set;   // flags the window has afterwards
        Qt::WindowFlags Unset; // flags it no longer has
    } cases[] = {
        {"stay on top", [](TForm& f) { f.SetFormStyle(fsStayOnTop); }, Qt::WindowStaysOnTopHint, {}},
        {"normal again",
         [](TForm& f) {
             f.SetFormStyle(fsStayOnTop);
             f.SetFormStyle(fsNormal);
         },
         {},
         Qt::WindowStaysOnTopHint},
        {"no minimize box",
         [](TForm& f) { f.SetBorderIcons({biSystemMenu}); },
         {},
         Qt::WindowMinimizeButtonHint},
        {"topmost",
         [](TForm& f) { SetWindowPos(f.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         Qt::WindowStaysOnTopHint,
         {}},
        {"not topmost",
         [](TForm& f) {
             SetWindowPos(f.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
             SetWindowPos(f.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         },
         {},
         Qt::WindowStaysOnTopHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        auto* form = new TForm(Application);
        form->SetBounds(40, 50, 300, 200);
        form->Show();
        QWidget& widget = *form->Window().widget;
        const QWindow* window = widget.windowHandle();
        const WId id = widget.winId();
        THideCounter hides;
        widget.installEventFilter(&hides);
        c.Apply(*form);
        widget.removeEventFilter(&hides);
        EXPECT_EQ(hides.Hidden, 0);
        EXPECT_EQ(widget.windowHandle(), window);
        EXPECT_EQ(widget.winId(), id);
        EXPECT_TRUE(widget.isVisible());
        EXPECT_EQ(widget.windowHandle()->flags() & (c.Set | c.Unset), c.Set);
        EXPECT_EQ(widget.windowFlags() & (c.Set | c.Unset), c.Set);
        form->Free();
    }
}
