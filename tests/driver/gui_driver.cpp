/*
 * Plays keyboard, mouse, wheel, menu and drag input into controls as Qt events, and turns what the
 * controls paint into bitmaps and PNG files. Input helpers build an event and pass it to
 * QApplication::sendEvent, so its handlers have run by the time the helper returns; work that
 * those handlers post still needs Pump or PumpUntil. Client-area input goes to a window's client
 * widget, while key and frame input goes to its whole widget. Helpers that find nothing to act on
 * record a test failure or do nothing, but an unknown key name throws.
 */
#include "gui_driver_qt.h"

#include "platform/gui/forms/application.h"
#include "platform/gui/qt/bitmap_impl.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/services/drop_targets.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

// What a key event needs besides modifiers: the Qt key code, the text it types (empty for keys
// such as arrows) and whether it sits on the numeric keypad.
struct NamedKey
{
    int qt;
    QString text;
    bool keypad = false;
};

// The table is built on the first call and shared from then on. Letters are listed in lower case
// alone, so "A" is an unknown key; a capital can be typed with "=A".
const std::map<std::string, NamedKey>& KeyNames()
{
    static const std::map<std::string, NamedKey> names = [] {
        std::map<std::string, NamedKey> keys = {
            {"Left", {Qt::Key_Left, {}}},      {"Right", {Qt::Key_Right, {}}},
            {"Up", {Qt::Key_Up, {}}},          {"Down", {Qt::Key_Down, {}}},
            {"Home", {Qt::Key_Home, {}}},      {"End", {Qt::Key_End, {}}},
            {"PgUp", {Qt::Key_PageUp, {}}},    {"PgDn", {Qt::Key_PageDown, {}}},
            {"Del", {Qt::Key_Delete, {}}},     {"Ins", {Qt::Key_Insert, {}}},
            {"BS", {Qt::Key_Backspace, "\b"}}, {"Enter", {Qt::Key_Return, "\r"}},
            {"Tab", {Qt::Key_Tab, "\t"}},      {"Esc", {Qt::Key_Escape, "\x1b"}},
            {"Space", {Qt::Key_Space, " "}},   {"Alt", {Qt::Key_Alt, {}}},
            {"Shift", {Qt::Key_Shift, {}}},    {"Ctrl", {Qt::Key_Control, {}}},
            {"-", {Qt::Key_Minus, "-"}},
        };
        // Qt numbers the function keys in sequence, so "F3" becomes Qt::Key_F1 + 3 - 1, which is
        // Qt::Key_F3.
        for (int f = 1; f <= 12; ++f)
            keys["F" + std::to_string(f)] = {Qt::Key_F1 + f - 1, {}};
        for (char c = 'a'; c <= 'z'; ++c)
            keys[std::string(1, c)] = {Qt::Key_A + (c - 'a'), QString(QChar(c))};
        for (char c = '0'; c <= '9'; ++c) {
            keys[std::string(1, c)] = {Qt::Key_0 + (c - '0'), QString(QChar(c))};
            // "Num5" has the same key code and text as "5"; the keypad flag alone tells them
            // apart, and ParseKey turns it into a modifier.
            keys["Num" + std::string(1, c)] = {Qt::Key_0 + (c - '0'), QString(QChar(c)), true};
        }
        for (const auto& [name, qtKey] :
             std::initializer_list<std::pair<const char*, int>>{{".", Qt::Key_Period},
                                                                {",", Qt::Key_Comma},
                                                                {"-", Qt::Key_Minus},
                                                                {";", Qt::Key_Semicolon},
                                                                {":", Qt::Key_Colon},
                                                                {"/", Qt::Key_Slash},
                                                                {"'", Qt::Key_Apostrophe},
                                                                {"$", Qt::Key_Dollar},
                                                                {"@", Qt::Key_At},
                                                                {"+", Qt::Key_Plus}})
            keys[name] = {qtKey, QString::fromLatin1(name)};
        // The decimal key comes in two forms, since the character it types depends on the keyboard
        // layout.
        keys["Num."] = {Qt::Key_Period, ".", true};
        keys["Num,"] = {Qt::Key_Comma, ",", true};
        return keys;
    }();
    return names;
}

// A key name taken apart: the table entry and the modifiers to send with it, the keypad modifier
// included.
struct ParsedKey
{
    NamedKey key;
    Qt::KeyboardModifiers modifiers;
};

// Splits at the first dash: "CS-Left" gives Ctrl and Shift with "Left". A name missing from the
// table throws std::invalid_argument, which stops a test with a mistyped key instead of letting it
// send nothing.
ParsedKey ParseKey(const std::string& key)
{
    Qt::KeyboardModifiers modifiers;
    std::string name = key;
    // A dash separates modifiers only with something on both sides of it. "-" alone has its dash
    // at 0 and stays the minus key; "A--" splits at 1, leaving "A" as the modifiers and "-" as the
    // key.
    if (const size_t dash = key.find('-'); dash != std::string::npos && dash > 0 && dash + 1 < key.size()) {
        // Letters other than C and S count as Alt, so a wrong modifier letter is not reported.
        for (char m : key.substr(0, dash))
            modifiers |= m == 'C' ? Qt::ControlModifier : m == 'S' ? Qt::ShiftModifier : Qt::AltModifier;
        name = key.substr(dash + 1);
    }
    const auto it = KeyNames().find(name);
    if (it == KeyNames().end())
        throw std::invalid_argument("unknown key " + key);
    // Qt tells keypad keys from the main block by this modifier, not by the key code.
    if (it->second.keypad)
        modifiers |= Qt::KeypadModifier;
    return {it->second, modifiers};
}

// Sends straight to the control's own widget, whether or not it has the focus.
void SendKeyEvent(TWinControl* control, QEvent::Type type, const ParsedKey& parsed, bool autoRepeat = false)
{
    // The press may have destroyed the control's window, as Enter or Esc can in a control that
    // closes itself; the release that follows then has nowhere to go. The control object itself
    // must still exist.
    if (!control->HandleAllocated())
        return;
    QKeyEvent event(type, parsed.key.qt, parsed.modifiers, parsed.key.text, autoRepeat);
    QApplication::sendEvent(control->Window().widget, &event);
}

// Takes the keys out of a shift state; ButtonsHeld takes the mouse buttons out of the same set.
Qt::KeyboardModifiers ModifiersOf(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::MouseButtons ButtonsHeld(TShiftState shift)
{
    Qt::MouseButtons buttons;
    if (shift.Contains(ssLeft))
        buttons |= Qt::LeftButton;
    if (shift.Contains(ssRight))
        buttons |= Qt::RightButton;
    if (shift.Contains(ssMiddle))
        buttons |= Qt::MiddleButton;
    return buttons;
}

// Values other than mbRight and mbMiddle become the left button.
Qt::MouseButton QtButton(TMouseButton button)
{
    return button == mbRight ? Qt::RightButton : button == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// The point is relative to the given widget. The screen position is derived from it, so handlers
// that read either one see the same place. button is the one that caused the event, buttons are
// those held once it has happened.
void SendMouseEvent(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Addresses the client widget, so (0, 0) is the client area's corner and not that of the frame.
void SendClientMouse(TWinControl* control, QEvent::Type type, TPoint p, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    SendMouseEvent(control->Window().client, type, QPoint(p.X, p.Y), button, buttons, modifiers);
}

} // namespace

// Several rounds, because handling one event may post others. It does not wait for anything still
// to come; PumpUntil is for that.
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The queued connection makes the work run in the application object's thread at a later turn of
// the loop, even when the caller is already on that thread. The application object must exist.
void PostToWindowsThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

TForm* ShowTestForm(int width, int height)
{
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, width, height);
    form->Show();
    // A real X server activates a window shortly after it shows; a menu opened before then would see the
    // activation as the user leaving it, and close.
    QWidget* widget = form->Window().widget;
    // The result is not looked at: if activation has not come within the five seconds, the form is
    // returned all the same.
    PumpUntil([widget] { return widget->isActiveWindow(); });
    Pump();
    return form;
}

// The condition is tested before any event is delivered, so one that already holds returns at once
// with the queue untouched. It is tested again after each round, and time is checked only while it
// is false.
bool PumpUntil(const std::function<bool()>& condition)
{
    // A steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QApplication::processEvents();
        // The short sleep keeps the wait from using a whole processor and gives other threads time
        // to produce what is awaited.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Press(TWinControl* control, const std::string& key)
{
    // Everything after the first "=" is committed as one piece of text with no key events: "=="
    // types an equals sign, and "=C-v" types those three characters.
    if (key.starts_with("=")) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(key.substr(1)));
        QApplication::sendEvent(control->Window().widget, &commit);
        return;
    }
    // Parsed once, before anything is sent, so an unknown name throws without leaving a key half
    // pressed.
    const ParsedKey parsed = ParseKey(key);
    SendKeyEvent(control, QEvent::KeyPress, parsed);
    SendKeyEvent(control, QEvent::KeyRelease, parsed);
}

void PressAll(TWinControl* control, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        Press(control, key);
}

void PressFocused(const std::string& key)
{
    // An open popup takes the keyboard ahead of the focused widget. The QPointer turns null if the
    // widget is destroyed, which the release below depends on.
    QPointer<QWidget> target = QApplication::activePopupWidget();
    // Typed text skips the popup and goes to the widget with the focus, as the text belongs to the
    // control whose list is open.
    if (!target || key.starts_with("="))
        target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no control has the focus for " << key;
        return;
    }
    if (key.starts_with("=")) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(key.substr(1)));
        QApplication::sendEvent(target, &commit);
        return;
    }
    const ParsedKey parsed = ParseKey(key);
    QKeyEvent press(QEvent::KeyPress, parsed.key.qt, parsed.modifiers, parsed.key.text);
    QApplication::sendEvent(target, &press);
    // The press may have deleted the target, for instance by choosing from a list that then goes
    // away; the release is sent only if it is still there.
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, parsed.key.qt, parsed.modifiers, parsed.key.text);
        QApplication::sendEvent(target, &release);
    }
}

void KeyDown(TWinControl* control, const std::string& key)
{
    SendKeyEvent(control, QEvent::KeyPress, ParseKey(key));
}

// Differs from KeyDown only in the event's auto-repeat flag. Call KeyDown first and KeyUp last to
// play a held key in full.
void KeyRepeat(TWinControl* control, const std::string& key)
{
    SendKeyEvent(control, QEvent::KeyPress, ParseKey(key), true);
}

void KeyUp(TWinControl* control, const std::string& key)
{
    SendKeyEvent(control, QEvent::KeyRelease, ParseKey(key));
}

// Qt counts the pressed button among those held during a press, so it is added to whatever shift
// names: left pressed with ssRight in shift reports both.
void MouseDown(TWinControl* control, TPoint clientPos, TMouseButton button, TShiftState shift)
{
    const Qt::MouseButton pressed = QtButton(button);
    SendClientMouse(control, QEvent::MouseButtonPress, clientPos, pressed, ButtonsHeld(shift) | pressed,
                    ModifiersOf(shift));
}

// On a release the button is already up, so it is taken out of the held set even if shift names
// it: left released with ssLeft and ssRight in shift reports only the right one.
void MouseUp(TWinControl* control, TPoint clientPos, TMouseButton button, TShiftState shift)
{
    const Qt::MouseButton released = QtButton(button);
    SendClientMouse(control, QEvent::MouseButtonRelease, clientPos, released, ButtonsHeld(shift) & ~released,
                    ModifiersOf(shift));
}

// A move has no button of its own. To play a drag, name the held button in shift, as Drag does.
void MouseMove(TWinControl* control, TPoint clientPos, TShiftState shift)
{
    SendClientMouse(control, QEvent::MouseMove, clientPos, Qt::NoButton, ButtonsHeld(shift),
                    ModifiersOf(shift));
}

void Click(TWinControl* control, TPoint clientPos, TMouseButton button, TShiftState shift)
{
    MouseDown(control, clientPos, button, shift);
    MouseUp(control, clientPos, button, shift);
}

// Moves the toolkit's widget directly, so the form learns of its new place only from the resulting
// events; Pump delivers them before the caller looks.
void MoveByWindowManager(TWinControl* form, int byX, int byY)
{
    QWidget* widget = form->Window().widget;
    widget->move(widget->pos() + QPoint(byX, byY));
    Pump();
}

// Two moves let the control see the pointer on its way before it arrives. The halfway point is in
// whole pixels: from (10, 10) to (25, 20) it is (17, 15).
void Drag(TWinControl* control, TPoint from, TPoint to)
{
    MouseDown(control, from);
    MouseMove(control, {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, {ssLeft});
    MouseMove(control, to, {ssLeft});
    MouseUp(control, to);
}

// Follows Qt's order: press, release, double click, release. The double-click event stands in
// place of a second press, so no second MouseButtonPress is sent.
void DoubleClick(TWinControl* control, TPoint clientPos, TMouseButton button)
{
    Click(control, clientPos, button);
    DoubleClickDown(control, clientPos, button);
    MouseUp(control, clientPos, button);
}

void DoubleClickDown(TWinControl* control, TPoint clientPos, TMouseButton button)
{
    const Qt::MouseButton qtButton = QtButton(button);
    SendClientMouse(control, QEvent::MouseButtonDblClick, clientPos, qtButton, qtButton, Qt::NoModifier);
}

// Addresses the whole widget rather than its client, so the point counts from the window's outer
// corner.
void FrameMouseDown(TWinControl* control, TPoint windowPos, TMouseButton button)
{
    const Qt::MouseButton pressed = QtButton(button);
    SendMouseEvent(control->Window().widget, QEvent::MouseButtonPress, QPoint(windowPos.X, windowPos.Y),
                   pressed, pressed, Qt::NoModifier);
}

void FrameMouseMove(TWinControl* control, TPoint windowPos, TShiftState shift)
{
    SendMouseEvent(control->Window().widget, QEvent::MouseMove, QPoint(windowPos.X, windowPos.Y),
                   Qt::NoButton, ButtonsHeld(shift), ModifiersOf(shift));
}

void FrameMouseUp(TWinControl* control, TPoint windowPos, TMouseButton button)
{
    SendMouseEvent(control->Window().widget, QEvent::MouseButtonRelease, QPoint(windowPos.X, windowPos.Y),
                   QtButton(button), Qt::NoButton, Qt::NoModifier);
}

void ClickWindow(TWinControl* control, TPoint windowPos, TMouseButton button)
{
    FrameMouseDown(control, windowPos, button);
    FrameMouseUp(control, windowPos, button);
}

// The turn travels as the event's angle delta, in which Qt counts eighths of a degree: 120 is one
// notch of 15 degrees. The pixel delta stays empty, as with an ordinary mouse wheel.
void Wheel(TWinControl* control, TPoint clientPos, int delta, TShiftState shift)
{
    QWidget* widget = control->Window().client;
    const QPointF local(clientPos.X, clientPos.Y);
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), ButtonsHeld(shift),
                      ModifiersOf(shift), Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void WheelAtScreenPoint(TWinControl* control, TPoint screenPos, int delta)
{
    // The event goes to the top-level QWindow and not to a widget, which leaves Qt to find the
    // widget under the point. The handle exists only once the native window has been created.
    QWindow* window = control->Window().widget->window()->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the control's window is not shown";
        return;
    }
    const QPointF global(screenPos.X, screenPos.Y);
    QWheelEvent event(window->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &event);
}

// The bitmap has the control's own width and height, whatever the screen's scale;
// RenderInDevicePixels follows the scale.
std::unique_ptr<TBitmap> Render(TWinControl* control)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(control->Width(), control->Height());
    control->PaintTo(*bitmap->Canvas(), 0, 0);
    return bitmap;
}

double ScreenScale()
{
    return qApp->devicePixelRatio();
}

std::unique_ptr<TBitmap> RenderInDevicePixels(TWinControl* control)
{
    // Makes sure there is a window to grab, so a control that was never shown can be rendered too.
    control->HandleNeeded();
    QImage image = control->Window().widget->grab().toImage();
    // The grabbed image carries the screen's ratio, and drawImage would shrink it by that: at
    // scale 2 an image 40 pixels wide would cover only 20. With the ratio at 1, each pixel is
    // copied to one pixel.
    image.setDevicePixelRatio(1);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(image.width(), image.height());
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when the bitmap is returned.
    QPainter(&bitmap->Internal().image).drawImage(0, 0, image);
    return bitmap;
}

// Call this just before the action that opens the menu. The zero timer fires at the next turn of
// an event loop, which should be the menu's own; if events are pumped earlier, it finds no menu
// and is spent. entries must live until then, and texts are appended to what it already holds.
void AnswerNextMenu(const std::string& choose, std::vector<std::string>* entries)
{
    QTimer::singleShot(0, [choose, entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            const std::string text = action->isSeparator() ? "-" : action->text().toStdString();
            if (entries)
                entries->push_back(text);
            // A disabled entry is listed but cannot be chosen. If several enabled entries have the
            // same text, the last one wins.
            if (text == choose && action->isEnabled())
                chosen = action;
        }
        if (!chosen) {
            // Closing lets the code that waits on the menu go on; otherwise it would stay open
            // with nobody to answer it.
            menu->close();
            return;
        }
        // Return acts on the active entry, so the entry must be made active before the key is
        // sent.
        menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(menu, &enter);
    });
}

// Right and Bottom are exclusive: a rect from (0, 0) to (3, 2) covers six pixels, and an empty one
// gives 0.
int CountPixels(TBitmap& bitmap, const TRect& rect, TColor color)
{
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            count += bitmap.Canvas()->Pixels(x, y) == color ? 1 : 0;
    return count;
}

// The loops run over the size of a, so b must have the same size; compare the sizes first if they
// may differ.
int PixelsThatDiffer(TBitmap& a, TBitmap& b)
{
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y) ? 1 : 0;
    return count;
}

std::string SaveScreenshot(const QImage& image, const std::string& name, int scale)
{
    const QDir folder(QStringLiteral(QM_SCREENSHOT_DIR));
    const QString path = folder.filePath(QString::fromStdString(name) + ".png");
    // Fast transformation repeats pixels instead of blending them, so edges stay sharp: a 20 by 10
    // picture at scale 4 is saved as 80 by 40.
    const QImage scaled = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Checked in order: a picture to save, a folder to hold it, then the write itself. mkpath also
    // succeeds when the folder already exists. The failure is recorded without ending the test, so
    // callers may get the empty path.
    if (image.isNull() || !folder.mkpath(".") || !scaled.save(path, "PNG")) {
        ADD_FAILURE() << "the picture " << path.toStdString() << " could not be saved";
        return {};
    }
    return path.toStdString();
}

std::string SaveScreenshot(const TBitmap& bitmap, const std::string& name, int scale)
{
    // The canvas is released before the image is read; keep that order.
    bitmap.Internal().ReleaseCanvas();
    return SaveScreenshot(bitmap.Internal().image, name, scale);
}

std::unique_ptr<TBitmap> RenderHtml(const std::string& html, int width)
{
    QTextDocument document;
    document.setHtml(QString::fromStdString(html));
    // The width must be set before the size is asked for, since the height depends on where lines
    // wrap.
    document.setTextWidth(width);
    auto bitmap = std::make_unique<TBitmap>();
    // The cast drops the fraction, so one row is added to keep the last line whole: a height of
    // 57.4 gives 58 rows.
    bitmap->SetSize(width, static_cast<int>(document.size().height()) + 1);
    QImage& image = bitmap->Internal().image;
    // The document paints its text without laying a page under it, so the white ground has to be
    // there first.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return bitmap;
}

// Grabs the part of the top-level window that the client covers, so the client's corner is first
// mapped into that window's coordinates. A repaint still pending is not in the picture; call Pump
// first if it should be.
QImage ScreenPixels(TWinControl* control)
{
    QWidget* client = control->Window().client;
    QWidget* top = client->window();
    const QRect area(client->mapTo(top, QPoint(0, 0)), client->size());
    // The offscreen platform answers a window's grab from its backing store, as last painted.
    return top->screen()->grabWindow(top->winId(), area.x(), area.y(), area.width(), area.height()).toImage();
}

std::unique_ptr<TBitmap> ScreenBitmap(TWinControl* control)
{
    const QImage screen = ScreenPixels(control);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(screen.width(), screen.height());
    QPainter(&bitmap->Internal().image).drawImage(0, 0, screen);
    return bitmap;
}

// Unlike Press, takes any Qt key code, modifiers and text, without the name table. The second
// handle check is for a press that destroys the window.
void SendKey(TWinControl* control, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(control->Window().widget, &press);
    if (!control->HandleAllocated())
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(control->Window().widget, &release);
}

// Presses and double clicks report the button as held; releases and moves report none. Moves also
// ignore the button argument, so they are plain hovering; use MouseMove with a held button for a
// drag.
void SendMouse(TWinControl* control, QEvent::Type type, TPoint clientPos, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::MouseButtons(Qt::NoButton)
                                         : Qt::MouseButtons(button);
    SendMouseEvent(control->Window().client, type, QPoint(clientPos.X, clientPos.Y),
                   type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
}

// Same button rules as SendMouse, with the point counted from the window's outer corner.
void SendWindowMouse(TWinControl* control, QEvent::Type type, TPoint windowPos, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::MouseButtons(Qt::NoButton)
                                         : Qt::MouseButtons(button);
    SendMouseEvent(control->Window().widget, type, QPoint(windowPos.X, windowPos.Y),
                   type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
}

// --- drags between windows ---------------------------------------------------------------------------------

namespace {

// Actions other than copy and move, a link among them, count as no effect.
uint32_t EffectOf(Qt::DropAction action)
{
    return action == Qt::CopyAction   ? DROPEFFECT_COPY
           : action == Qt::MoveAction ? DROPEFFECT_MOVE
                                      : DROPEFFECT_NONE;
}

// A drag event at a client point of target; the effect it is answered with (none when refused).
uint32_t SendDragEvent(TWinControl* target, QEvent::Type type, TPoint clientPos, const QMimeData* data,
                       Qt::DropActions allowed, Qt::KeyboardModifiers modifiers)
{
    // The event only points at the data, which therefore has to live until the call returns. Enter
    // and move report the left button as held; the drop reports none, as letting go of it is what
    // causes the drop.
    QWidget* client = target->Window().client;
    const QPoint pos(clientPos.X, clientPos.Y);
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(pos, allowed, data, Qt::LeftButton, modifiers);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(pos, allowed, data, Qt::LeftButton, modifiers);
    else
        event = std::make_unique<QDropEvent>(QPointF(pos), allowed, data, Qt::NoButton, modifiers);
    // Starts as refused, so a target that does not respond counts as a refusal and only an
    // explicit acceptance yields an effect.
    event->setAccepted(false);
    QApplication::sendEvent(client, event.get());
    return event->isAccepted() ? EffectOf(event->dropAction()) : DROPEFFECT_NONE;
}

// Bits other than copy and move are ignored; with neither set, the drag offers no action.
Qt::DropActions ActionsOf(uint32_t effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    return actions;
}

// Into the target, over it, and dropped: the effect of the drop, none when the target refused it.
uint32_t PlayDrag(TWinControl* target, TPoint clientPos, const QMimeData* data, uint32_t okEffects,
                  TShiftState shift, const std::function<void(uint32_t)>& feedback)
{
    const Qt::DropActions allowed = ActionsOf(okEffects);
    const Qt::KeyboardModifiers modifiers = ModifiersOf(shift);
    // The enter has to come first, because Qt passes the later moves and the drop to the widget
    // that accepted it. Its own answer is not used here: the answer to the move decides.
    SendDragEvent(target, QEvent::DragEnter, clientPos, data, allowed, modifiers);
    const uint32_t offered = SendDragEvent(target, QEvent::DragMove, clientPos, data, allowed, modifiers);
    // The drag's source hears the offered effect once, before the drop or the leave, so it can
    // react as it would during a real drag.
    feedback(offered);
    if (offered == DROPEFFECT_NONE) {
        // A refused drag ends with a leave instead of a drop, which lets the target clear any mark
        // it shows for the drag.
        QDragLeaveEvent leave;
        QApplication::sendEvent(target->Window().client, &leave);
        return DROPEFFECT_NONE;
    }
    // The result is the drop's own answer, which may differ from what the move offered.
    return SendDragEvent(target, QEvent::Drop, clientPos, data, allowed, modifiers);
}

} // namespace

// Installs a runner that takes the place of the desktop's drag loop. It holds this object's
// address and the target pointer, so the target must live as long as drags may be started.
TScriptedDrag::TScriptedDrag(TWinControl* target, TPoint clientPos, TShiftState shift)
{
    SetDesktopDragRunner([this, target, clientPos, shift](QMimeData& data, uint32_t okEffects,
                                                          const std::function<void(uint32_t)>& feedback) {
        // Counted and copied before the target is looked at, so a drag that nothing takes is
        // recorded too. Carried is cleared each time and holds only the latest drag, as bytes of
        // its own that outlast the drag's data.
        ++Drags;
        Carried.clear();
        for (const QString& type : data.formats())
            Carried[type.toStdString()] = data.data(type).toStdString();
        if (!target) {
            feedback(DROPEFFECT_NONE);
            return DROPEFFECT_NONE;
        }
        return PlayDrag(target, clientPos, &data, okEffects, shift, feedback);
    });
}

TScriptedDrag::~TScriptedDrag()
{
    // The runner refers to this object, so it must be gone before the object is.
    SetDesktopDragRunner(nullptr);
}

// Plays the drag directly, without the runner, so a living TScriptedDrag neither counts it nor
// records its data. Both copy and move are offered, and the feedback is empty because no source in
// the program is listening.
uint32_t DropData(TWinControl* target, TPoint clientPos, const std::map<std::string, std::string>& data,
                  TShiftState shift)
{
    QMimeData mime;
    for (const auto& [type, bytes] : data)
        mime.setData(QString::fromStdString(type), QByteArray::fromStdString(bytes));
    return PlayDrag(target, clientPos, &mime, DROPEFFECT_COPY | DROPEFFECT_MOVE, shift, [](uint32_t) {});
}
