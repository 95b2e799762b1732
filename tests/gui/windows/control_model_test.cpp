/*
 * Checks how controls behave together: sizing and alignment, inherited settings, context menus,
 * showing, window shapes, opacity, key hooks, actions and window recreation. A test builds a small
 * tree of controls on a form, changes one property or sends synthetic input, and compares the
 * resulting bounds, log entries, pixels or window state. Small local classes override one virtual
 * method to observe or steer a step, while TTestMenu and the TShowingWatcher class record calls
 * for later comparison. Children are owned by their form or parent and go when it goes. Tests that
 * touch the global Application take their handlers and hooks off again before the locals they
 * capture disappear.
 */
#include "platform/gui/forms/application.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/region.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/window_functions.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

TEST(ControlModel, AlignWithMarginsAndPadding)
{
    // The form is never shown here; alignment works from the bounds alone.
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // Taken from the form rather than assumed to be 300 x 200, and without padding, so the
    // expected rectangles subtract the padding themselves.
    const TRect client = form.ClientRect();
    auto* top = new TRecorder(&form, nullptr, "top");
    auto* fill = new TRecorder(&form, nullptr, "fill");
    for (TControl* c : {static_cast<TControl*>(top), static_cast<TControl*>(fill)})
        c->SetParent(&form);
    top->SetHeight(20);
    top->SetAlign(alTop);
    fill->SetAlign(alClient);
    // Order is left, top, right, bottom. The top bar keeps its height of 20, so it runs from 2 to
    // 22 and the filling control starts at 22.
    form.Padding()->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(top->BoundsRect(), Rect(1, 2, client.Right - 3, 22));
    EXPECT_EQ(fill->BoundsRect(), Rect(1, 22, client.Right - 3, client.Bottom - 4));

    // Margins count only with AlignWithMargins; the next control starts after the bottom margin.
    top->Margins()->SetBounds(5, 6, 7, 8);
    // The margins are set but not yet switched on, so the bar still starts at the padding's 2.
    EXPECT_EQ(top->Top(), 2);
    top->SetAlignWithMargins(true);
    // Padding and margins add up: left 1 + 5 = 6, top 2 + 6 = 8, right 3 + 7 = 10, and the height
    // of 20 ends at 28.
    EXPECT_EQ(top->BoundsRect(), Rect(6, 8, client.Right - 10, 28));
    // The bar ends at 28 and its bottom margin is 8, so the next control starts at 36.
    EXPECT_EQ(fill->Top(), 36);
    // With margins switched on, changing one of them aligns again at once; only the padding of 2
    // is left above the bar.
    top->Margins()->SetTop(0);
    EXPECT_EQ(top->Top(), 2);
}

TEST(ControlModel, CanResizeMayRefuseOrChangeANewSize)
{
    // A bar that keeps its height, and a control whose handler rounds widths down to tens.
    struct TBar : TCustomControl
    {
        using TCustomControl::TCustomControl;
        // The height is tested first, so a refused height never gets to the inherited check.
        // Returning false refuses the size as a whole, width included.
        bool CanResize(int& w, int& h) override { return h == 20 && TCustomControl::CanResize(w, h); }
    };
    TForm form(nullptr);
    auto* bar = new TBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 80, 20);
    // The refusal concerns the size only: the control moves to (5, 6) and stays 80 x 20, which
    // gives the right edge 85 and the bottom edge 26.
    bar->SetBounds(5, 6, 100, 50);
    EXPECT_EQ(bar->BoundsRect(), Rect(5, 6, 85, 26));
    int asked = 0;
    // The handler changes the width through its reference and leaves the last argument alone, so
    // the changed size is accepted: 47 - 47 % 10 = 40.
    bar->OnCanResize = [&](TObject*, int& w, int&, bool&) {
        ++asked;
        w -= w % 10;
    };
    bar->SetWidth(47);
    EXPECT_EQ(bar->Width(), 40);
    // A move without a new size must not ask again, so the count stays at the one call from
    // SetWidth.
    bar->SetLeft(9);
    EXPECT_EQ(asked, 1);
}

TEST(ControlModel, AutoSizeAsksForTheSize)
{
    // A control that always wants 40 x 12, and a panel that fits its children.
    struct TFixed : TCustomControl
    {
        using TCustomControl::TCustomControl;
        // The proposed size is overwritten, and true tells the caller to use the new values.
        bool CanAutoSize(int& w, int& h) override
        {
            w = 40;
            h = 12;
            return true;
        }
    };
    TForm form(nullptr);
    auto* fixed = new TFixed(&form);
    fixed->SetParent(&form);
    fixed->SetBounds(0, 0, 100, 100);
    fixed->SetAutoSize(true);
    EXPECT_EQ(fixed->BoundsRect(), Rect(0, 0, 40, 12));
    // While AutoSize is on, a size set from outside is put through CanAutoSize again and ends at
    // 40. Once it is off, the same call takes effect.
    fixed->SetWidth(300);
    EXPECT_EQ(fixed->Width(), 40);
    fixed->SetAutoSize(false);
    fixed->SetWidth(300);
    EXPECT_EQ(fixed->Width(), 300);

    auto* panel = new TCustomControl(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 500, 500);
    auto* child = new TCustomControl(panel);
    child->SetParent(panel);
    child->SetBounds(10, 20, 30, 40);
    // The right and bottom padding count towards the fitted size: 10 + 30 + 5 = 45 wide and 20 +
    // 40 + 6 = 66 high.
    panel->Padding()->SetBounds(0, 0, 5, 6);
    panel->SetAutoSize(true);
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 45, 66));
    // A child's new size makes the panel fit itself again without a call on the panel: 10 + 50 + 5
    // = 65.
    child->SetWidth(50);
    EXPECT_EQ(panel->Width(), 65);
}

TEST(ControlModel, ReadingOrderFollowsTheParentAndMirrorsTextFlags)
{
    TForm form(nullptr);
    auto* child = new TCustomControl(&form);
    child->SetParent(&form);
    // The child has no mode of its own yet, so it takes the form's. Full right-to-left swaps left
    // and right, leaves centred text centred and adds the reading-order flag.
    form.SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(child->DrawTextBiDiModeFlags(DT_LEFT), DT_RIGHT | DT_RTLREADING);
    EXPECT_EQ(child->DrawTextBiDiModeFlags(DT_RIGHT), DT_LEFT | DT_RTLREADING);
    EXPECT_EQ(child->DrawTextBiDiModeFlags(DT_CENTER), DT_CENTER | DT_RTLREADING);
    // Setting a mode of its own ends the link to the parent, which is why the form's later change
    // does not arrive. This mode adds the reading-order flag but keeps the alignment.
    child->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(child->ParentBiDiMode());
    EXPECT_EQ(child->DrawTextBiDiModeFlags(DT_LEFT), DT_LEFT | DT_RTLREADING);
    form.SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeftReadingOnly);
}

// A popup menu as the menu classes will give it.
struct TTestMenu : TComponent, IPopupMenu
{
    using TComponent::TComponent;
    // The menu is both the component and the interface, so it hands out itself.
    TComponent* MenuComponent() override { return this; }
    bool AutoPopup() const override { return autoPopup; }
    // Opens nothing, which would hold up the test; it notes which control asked and the screen
    // position, in the order of the calls.
    void PopupFor(TComponent* component, int x, int y) override { opened.push_back({component, {x, y}}); }
    bool autoPopup = true;
    std::vector<std::pair<TComponent*, TPoint>> opened;
};

// Follows a context menu request from mouse or keyboard to the menu that answers it, first on the
// control itself and then on its parent.
TEST(ControlModel, RightClickAndMenuKeyOpenTheContextMenu)
{
    TForm* form = ShowTestForm();
    auto* box = new TRecorder(form, nullptr, "box");
    box->SetParent(form);
    box->SetBounds(10, 10, 100, 60);
    auto* label = new TGraphicControl(form);
    label->SetParent(form);
    label->SetBounds(150, 10, 50, 20);
    // Has no owner, so the form does not free it; it lives on the stack until after the form is
    // freed.
    TTestMenu menu(nullptr);
    box->SetPopupMenu(&menu);
    label->SetPopupMenu(&menu);

    SendMouse(box, QEvent::MouseButtonPress, {5, 6}, Qt::RightButton);
    SendMouse(box, QEvent::MouseButtonRelease, {5, 6}, Qt::RightButton);
    ASSERT_EQ(menu.opened.size(), 1u);
    EXPECT_EQ(menu.opened[0].first, box);
    EXPECT_EQ(menu.opened[0].second, box->ClientToScreen({5, 6}));

    // A windowless control gets the menu through its parent's window.
    SendMouse(form, QEvent::MouseButtonPress, {155, 15}, Qt::RightButton);
    SendMouse(form, QEvent::MouseButtonRelease, {155, 15}, Qt::RightButton);
    ASSERT_EQ(menu.opened.size(), 2u);
    EXPECT_EQ(menu.opened[1].first, label);

    // From the keyboard the menu opens at the control's top-left corner.
    box->SetFocus();
    SendKey(box, Qt::Key_Menu);
    ASSERT_EQ(menu.opened.size(), 3u);
    EXPECT_EQ(menu.opened[2].second, box->ClientToScreen({0, 0}));

    // OnContextPopup may take it; a menu that does not pop up by itself lets the parent have it.
    TPoint asked{};
    // The position arrives in the control's client coordinates, unlike the screen position given
    // to the menu. Setting handled keeps the menu closed, so the count stays at 3.
    box->OnContextPopup = [&](TObject*, TPoint pos, bool& handled) {
        asked = pos;
        handled = true;
    };
    SendMouse(box, QEvent::MouseButtonRelease, {7, 8}, Qt::RightButton);
    EXPECT_EQ(asked, (TPoint{7, 8}));
    EXPECT_EQ(menu.opened.size(), 3u);
    // Without this the handler would take the next request too, and it would never reach the
    // form's menu.
    box->OnContextPopup = nullptr;
    menu.autoPopup = false;
    TTestMenu formMenu(nullptr);
    form->SetPopupMenu(&formMenu);
    // The box still has its menu, but with autoPopup off the request goes up to the form, and the
    // form is named as the component.
    SendMouse(box, QEvent::MouseButtonRelease, {7, 8}, Qt::RightButton);
    EXPECT_EQ(menu.opened.size(), 3u);
    ASSERT_EQ(formMenu.opened.size(), 1u);
    EXPECT_EQ(formMenu.opened[0].first, form);
    form->Free();
}

TEST(ControlModel, AFreedPopupMenuIsForgotten)
{
    TForm form(nullptr);
    // Without an owner, only the explicit Free ends its life. The form must then drop its pointer,
    // or it would be left with a dangling one.
    auto* menu = new TTestMenu(nullptr);
    form.SetPopupMenu(menu);
    menu->Free();
    EXPECT_EQ(form.PopupMenu(), nullptr);
}

// Showing changes come as CM_SHOWINGCHANGED, which a control may handle itself.
class TShowingWatcher : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    // Dispatch writes through this without a null test, so it must be set before the first showing
    // or activation message arrives.
    Log* log = nullptr;
    // Makes Dispatch swallow the showing message after logging it.
    bool keepHidden = false;
    // Logs the messages of interest before the inherited handling. Returning early for
    // CM_SHOWINGCHANGED leaves out the inherited step that shows or hides the window, so Showing()
    // and the window's visibility can differ.
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == CM_SHOWINGCHANGED) {
            log->push_back(std::string(Name()) + (Showing() ? ":showing" : ":hidden"));
            if (keepHidden)
                return;
        }
        if (message.Msg == WM_ACTIVATEAPP)
            log->push_back(std::string(Name()) + (message.WParam ? ":app active" : ":app inactive"));
        TCustomControl::Dispatch(message);
    }
};

// Sets the name and the log before the parent, because placing the control on a form that is
// showing sends CM_SHOWINGCHANGED at once. A null parent gives a control without owner that the
// caller must free.
TShowingWatcher* Watcher(TWinControl* parent, const std::string& name, Log& log)
{
    auto* watcher = new TShowingWatcher(parent);
    watcher->SetName(name);
    watcher->log = &log;
    watcher->SetParent(parent);
    return watcher;
}

TEST(ControlModel, ShowingChangesPassThroughTheWindowProcedure)
{
    Log log;
    TForm* form = ShowTestForm();
    TShowingWatcher* panel = Watcher(form, "panel", log);
    EXPECT_EQ(log, (Log{"panel:showing"}));
    EXPECT_TRUE(IsWindowVisible(panel->Handle()));
    panel->Hide();
    EXPECT_FALSE(panel->Showing());
    EXPECT_FALSE(IsWindowVisible(panel->Handle()));
    // From here the control logs the change but does not pass it on: Showing() becomes true while
    // the window stays hidden.
    panel->keepHidden = true;
    panel->Show();
    EXPECT_EQ(log, (Log{"panel:showing", "panel:hidden", "panel:showing"}));
    EXPECT_TRUE(panel->Showing());
    EXPECT_FALSE(IsWindowVisible(panel->Handle()));
    form->Free();
}

TEST(ControlModel, AHiddenChildStaysHiddenWhenItsWindowShows)
{
    // The child's window is made before its form first shows, as a form's controls are.
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* button = new TButton(form);
    // Hidden before it gets a parent, so its window is hidden from the time it is made.
    button->SetVisible(false);
    button->SetParent(panel);
    form->HandleNeeded();
    // Qt shows child widgets along with their parent unless they were hidden explicitly. The
    // second round checks that this still holds after the form was hidden and shown again.
    for (int show = 0; show < 2; ++show) {
        form->Show();
        EXPECT_TRUE(IsWindowVisible(panel->Handle()));
        EXPECT_FALSE(IsWindowVisible(button->Handle())) << "the window shows what the control hides";
        form->Hide();
    }
    form->Free();
}

TEST(ControlModel, TopLevelWindowsHearWhenTheProgramIsActivated)
{
    Log log;
    TForm* form = ShowTestForm();
    Watcher(form, "child", log);
    TShowingWatcher* popup = Watcher(nullptr, "popup", log);
    // Makes the pop-up's window without showing it, so that it can receive the activation
    // messages.
    popup->HandleNeeded();
    // Drops the showing entry that the child logged when it was placed, leaving only what the
    // activation changes add.
    log.clear();
    Log events;
    Application->OnDeactivate = [&](TObject*) { events.push_back("deactivate"); };
    Application->OnActivate = [&](TObject*) { events.push_back("activate"); };
    Application->ActivationChanged(false);
    Application->ActivationChanged(true);
    // Only the top-level pop-up logs the change; the child on the form gets no message of its own.
    EXPECT_EQ(log, (Log{"popup:app inactive", "popup:app active"}));
    EXPECT_EQ(events, (Log{"deactivate", "activate"}));
    // Application outlives this test and the handlers refer to its local events list, so they must
    // be taken off here.
    Application->OnDeactivate = nullptr;
    Application->OnActivate = nullptr;
    popup->Free();
    form->Free();
}

TEST(ControlModel, WindowRegionsShapeHitTestingAndPainting)
{
    struct TRed : TCustomControl
    {
        using TCustomControl::TCustomControl;
        void Paint() override
        {
            Canvas()->Brush()->SetColor(clRed);
            Canvas()->FillRect(ClientRect());
        }
    };
    TForm* form = ShowTestForm();
    form->SetColor(clWhite);
    auto* disc = new TRed(form);
    disc->SetParent(form);
    disc->SetBounds(20, 20, 100, 100);
    // A circle of radius 50 around (50, 50). The point (3, 3) is about 66 away from that centre
    // and so lies outside it, though inside the control's bounds.
    TRegion ellipse = CreateEllipticRgn(0, 0, 100, 100);
    SetWindowRgn(disc->Handle(), &ellipse, true);
    Pump();
    const TPoint corner = disc->ClientToScreen({3, 3});
    const TPoint centre = disc->ClientToScreen({50, 50});
    EXPECT_EQ(WindowFromPoint(centre), disc->Handle());
    // Outside the shape the control does not exist for hit testing, so the point falls through to
    // the form behind.
    EXPECT_EQ(WindowFromPoint(corner), form->Handle());
    TRegion back;
    EXPECT_EQ(GetWindowRgn(disc->Handle(), back), COMPLEXREGION);

    // The picture is of the form's client area, hence the disc's offset of 20 in both directions.
    // The corner shows the form's white, so painting is clipped to the shape too.
    const QImage shot = form->Window().client->grab().toImage();
    EXPECT_EQ(shot.pixel(20 + 50, 20 + 50), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(20 + 3, 20 + 3), qRgb(255, 255, 255));

    // A null region removes the shape, and the whole rectangle counts again.
    SetWindowRgn(disc->Handle(), nullptr, true);
    EXPECT_EQ(WindowFromPoint(corner), disc->Handle());
    form->Free();
}

// A shaped pop-up where the desktop shows the whole of a window's surface (a Wayland compositor, as the
// offscreen platform): its surface has an alpha channel and only its shape is painted, the rest left
// transparent, whether it was shaped before it first showed or while it showed. Without its shape it shows
// whole again.
TEST(ControlModel, ShapedTopLevelWindowsPaintOnlyTheirShape)
{
    struct TRedPopup : TCustomControl
    {
        using TCustomControl::TCustomControl;
        // The style is replaced rather than added to, which drops the child style and makes this a
        // top-level window. The extended style keeps its inherited bits and only gains the one
        // against activation. Both need the inherited values filled in first.
        void CreateParams(TCreateParams& params) override
        {
            TCustomControl::CreateParams(params);
            params.Style = WS_POPUP;
            params.ExStyle |= WS_EX_NOACTIVATE;
        }
        void Paint() override
        {
            Canvas()->Brush()->SetColor(clRed);
            Canvas()->FillRect(ClientRect());
        }
    };
    // A triangle holding the points with x + y below 40: (5, 5) adds up to 10 and is inside, (35,
    // 35) adds up to 70 and is outside.
    const TRegion upperLeftHalf = CreatePolygonRgn({{0, 0}, {40, 0}, {0, 40}}, WINDING);
    const TPoint inside{5, 5}, outside{35, 35};
    for (const bool whileShown : {false, true}) {
        SCOPED_TRACE(whileShown ? "shaped while it showed" : "shaped before it showed");
        // Made anew in each round, so that no shape or surface is carried over from the round
        // before.
        TRedPopup popup(nullptr);
        popup.SetBounds(100, 100, 40, 40);
        const HWND window = popup.Handle();
        if (!whileShown)
            SetWindowRgn(window, &upperLeftHalf, false);
        // The zeros for position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; the
        // call only shows the window, without activating it.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Pump();
        if (whileShown)
            SetWindowRgn(window, &upperLeftHalf, false);
        Pump();
        QWidget& widget = *popup.Window().widget;
        ASSERT_TRUE(widget.isVisible());
        EXPECT_EQ(widget.geometry(), QRect(100, 100, 40, 40));
        // Must hold in both rounds, including the one where the window was already showing before
        // it got a shape.
        EXPECT_TRUE(widget.windowHandle()->requestedFormat().hasAlpha());
        QImage shot = widget.grab().toImage();
        EXPECT_EQ(shot.pixel(inside.X, inside.Y), qRgb(255, 0, 0));
        // Alpha zero, not just another colour: nothing may be painted outside the shape.
        EXPECT_EQ(qAlpha(shot.pixel(outside.X, outside.Y)), 0);

        SetWindowRgn(window, nullptr, false);
        Pump();
        shot = widget.grab().toImage();
        EXPECT_EQ(shot.pixel(outside.X, outside.Y), qRgb(255, 0, 0));
    }
}

TEST(ControlModel, WholeWindowOpacity)
{
    TForm* form = ShowTestForm();
    EXPECT_TRUE(SetLayeredWindowAlpha(form->Handle(), 128));
    // Alpha runs from 0 to 255 and Qt's opacity from 0 to 1, so 128 becomes about 0.502. The
    // tolerance leaves room for rounding.
    EXPECT_NEAR(form->Window().widget->windowOpacity(), 128 / 255.0, 0.01);
    SetLayeredWindowAlpha(form->Handle(), 255);
    EXPECT_DOUBLE_EQ(form->Window().widget->windowOpacity(), 1.0);

    // A layered window fades in with a constant alpha; it must be layered first, and stops being so.
    TBlendFunction blend;
    blend.SourceConstantAlpha = 40;
    const HWND window = form->Handle();
    // Refused because WS_EX_LAYERED is not set at this point.
    EXPECT_FALSE(
        UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    // The current bits are read and written back so that only the layered one changes.
    SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    const TPoint position{30, 40};
    const TSize size{120, 90};
    // No source picture is given, so the call changes just the place, size and constant alpha: 30
    // + 120 = 150 and 40 + 90 = 130 are the new right and bottom edges.
    ASSERT_TRUE(
        UpdateLayeredWindow(window, nullptr, &position, &size, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_NEAR(form->Window().widget->windowOpacity(), 40 / 255.0, 0.01);
    uint8_t alpha = 0;
    unsigned flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 40);
    EXPECT_EQ(flags, LWA_ALPHA);
    EXPECT_EQ(form->BoundsRect(), Rect(30, 40, 150, 130));
    // Asks for alpha per pixel, which is refused here although the window is still layered.
    blend.AlphaFormat = AC_SRC_ALPHA;
    EXPECT_FALSE(
        UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    // Taking the layered bit away also discards the alpha: the window is opaque again and has no
    // attributes left to report.
    SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    EXPECT_DOUBLE_EQ(form->Window().widget->windowOpacity(), 1.0);
    EXPECT_FALSE(GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr));

    form->Free();
    // Uses the copied handle, since the form is gone; a handle whose window was destroyed makes
    // the call return false.
    EXPECT_FALSE(SetLayeredWindowAlpha(window, 10));
}

TEST(ControlModel, MainWindowHooksSeeKeysFirstAndMayTakeThem)
{
    TForm* form = ShowTestForm();
    Log log;
    auto* box = new TRecorder(form, &log, "box");
    box->SetParent(form);
    box->SetFocus();
    Log hooked;
    // Returning true takes the message away from the focused control. Messages other than
    // CM_APPKEYDOWN are let through, and of the keys only F5 is taken.
    const int token = Application->HookMainWindow([&](TMessage& message) {
        if (message.Msg != CM_APPKEYDOWN)
            return false;
        hooked.push_back(std::to_string(message.WParam));
        return message.WParam == VK_F5;
    });
    SendKey(box, Qt::Key_F5);
    SendKey(box, Qt::Key_F6);
    EXPECT_EQ(hooked, (Log{std::to_string(VK_F5), std::to_string(VK_F6)}));
    const auto keyDowns = std::count(log.begin(), log.end(), "box:KEYDOWN");
    // The hook saw both keys, but the box got F6 alone.
    EXPECT_EQ(keyDowns, 1);

    // The hook refers to locals of this test, so it must come off before they go. F5 then reaches
    // the box, which makes its count 2, and the hook's stays at 2.
    Application->UnhookMainWindow(token);
    SendKey(box, Qt::Key_F5);
    EXPECT_EQ(hooked.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "box:KEYDOWN"), 2);
    form->Free();
}

TEST(ControlModel, ActionLinksDriveTheControl)
{
    TForm* form = ShowTestForm();
    auto* button = new TRecorder(form, nullptr, "button");
    button->SetParent(form);
    button->SetBounds(10, 10, 80, 24);
    // Owned by the form, so freeing the form frees the action as well.
    TAction& action = *new TAction(form);
    int executed = 0;
    action.OnExecute = [&](TObject*) { ++executed; };
    action.SetCaption("Run");
    action.SetHint("Run it|Runs the conversion");
    button->SetAction(&action);
    EXPECT_EQ(button->Caption(), "Run");
    EXPECT_EQ(button->Hint(), "Run it|Runs the conversion");

    action.SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    // Enabled and visible must both be restored before the click below, which is meant to reach
    // the action.
    action.SetEnabled(true);
    action.SetVisible(false);
    EXPECT_FALSE(button->Visible());
    action.SetVisible(true);
    action.SetCaption("Stop");
    EXPECT_EQ(button->Caption(), "Stop");

    SendMouse(button, QEvent::MouseButtonPress, {5, 5});
    SendMouse(button, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(executed, 1);
    // An OnClick of the control's own replaces the action.
    int clicked = 0;
    button->OnClick = [&](TObject*) { ++clicked; };
    button->Click();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(clicked, 1);
    // Unlinking leaves the last values in place; the caption stays "Stop" and later changes of the
    // action no longer arrive.
    button->SetAction(nullptr);
    action.SetCaption("Later");
    EXPECT_EQ(button->Caption(), "Stop");
    form->Free();
}

TEST(ControlModel, Ctl3DFollowsTheParentUntilSetOnItsOwn)
{
    TForm* form = ShowTestForm();
    auto* panel = new TRecorder(form, nullptr, "panel");
    panel->SetParent(form);
    auto* inner = new TRecorder(form, nullptr, "inner");
    inner->SetParent(panel);
    EXPECT_TRUE(inner->Ctl3D());

    form->SetCtl3D(false);
    EXPECT_FALSE(panel->Ctl3D());
    EXPECT_FALSE(inner->Ctl3D());
    EXPECT_TRUE(inner->ParentCtl3D());

    // Setting a value of its own clears ParentCtl3D, which cuts the control off from changes
    // further up.
    inner->SetCtl3D(true);
    EXPECT_FALSE(inner->ParentCtl3D());
    // The panel still follows the form here and turns true with it; its own false comes after
    // that, so inner differs from its parent.
    form->SetCtl3D(true);
    panel->SetCtl3D(false);
    EXPECT_TRUE(inner->Ctl3D()); // no longer follows

    // Following again takes the parent's present value at once, without waiting for the parent's
    // next change.
    inner->SetParentCtl3D(true);
    EXPECT_FALSE(inner->Ctl3D());
    // A control placed on a parent takes its look.
    auto* later = new TRecorder(form, nullptr, "later");
    later->SetParent(panel);
    EXPECT_FALSE(later->Ctl3D());
    form->Free();
}

TEST(ControlModel, DestroyingTheWindowGoesThroughDestroyWindowHandle)
{
    struct TWatched : TRecorder
    {
        using TRecorder::TRecorder;
        int destroyed = 0;
        // Counts the call and then lets the inherited method do the destroying, without which the
        // old window would remain.
        void DestroyWindowHandle() override
        {
            ++destroyed;
            TRecorder::DestroyWindowHandle();
        }
    };
    TForm* form = ShowTestForm();
    auto* control = new TWatched(form, nullptr, "watched");
    control->SetParent(form);
    // Asking for the handle makes sure there is a window to destroy; the copy is kept to show that
    // the old one is really gone.
    const HWND first = control->Handle();
    control->RecreateWnd();
    // Checked before the form is freed, so the count covers the recreation only.
    EXPECT_EQ(control->destroyed, 1);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(control->Handle()));
    form->Free();
}

} // namespace
