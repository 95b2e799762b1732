#pragma once

#include "platform/gui/forms/maximized_restore.h"
#include "platform/gui/windows/parent_form.h"
#include "platform/gui/windows/win_control.h"
#include "support/window_services.h"

#include <functional>
#include <optional>
#include <vector>

// Top-level windows. A form is built in code: construct it, set its properties and children (between
// BeginLoading and EndLoading when setters must see csLoading), then Show or ShowModal it.
// Events come in this order: OnCreate (at EndLoading, or before the first show when the form was not
// loaded), OnShow, OnActivate; on closing OnCloseQuery, OnClose, then OnDeactivate and OnHide when the form
// hides; OnDestroy when it is freed.

class TBitmap;
struct TFrameExtents;

enum TFormBorderStyle
{
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};

enum TBorderIcon
{
    biSystemMenu,
    biMinimize,
    biMaximize,
    biHelp
};
using TBorderIcons = TSet<TBorderIcon>;

enum TPosition
{
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

enum TFormStyle
{
    fsNormal,
    fsMDIChild,
    fsMDIForm,
    fsStayOnTop
};

enum TWindowState
{
    wsNormal,
    wsMinimized,
    wsMaximized
};

enum TCloseAction
{
    caNone,
    caHide,
    caFree,
    caMinimize
};

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TShortCutEvent = std::function<void(TMessage& message, bool& handled)>;

class TCustomForm : public TWinControl, public IParentForm
{
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    // The bounds of the normal state: the form's own while it is in it, else those it goes back to, as the
    // user last gave them before maximizing or minimizing it.
    TRect NormalBounds() const;
    // A top-level form placed or moved within 10 pixels of its monitor's work-area edge lands on it.
    bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool value) { screenSnap_ = value; }
    void SetBounds(int left, int top, int width, int height) override;
    // Makes the form lie wholly, frame and title bar included, on the monitor that holds most of it: no
    // larger than that monitor's work area, and moved onto it. A minimum size larger than the work area is
    // lowered to the size the form takes there. Before the window manager has framed the form only its
    // client area is fitted; the frame is then fitted once the form has it, as the window manager places
    // the form or the form is activated. From then on the form is kept so: fitted each time it shows in the
    // normal state, with the frame its window manager tells it will put around it, until the window manager
    // has mapped it and placed it on the work area (form_fitting.cpp). Any shown framed form in the normal
    // state is fitted again when the monitors change. Where the user or another program moves it afterwards
    // is theirs to say.
    void MakeFullyVisible();
    // The window manager is still to frame or place the form as it shows: a change of the window's
    // properties may tell its frame (CM_WMPROPERTYCHANGED).
    bool AwaitsPlacement() const { return placementFitsLeft_ > 0 || maximizeWhenMapped_; }
    bool KeyPreview() const override { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    // A window to a reader, named by its caption.
    int AccessibleRole() const override { return ROLE_SYSTEM_WINDOW; }
    // The window's icon; nullptr for the application's.
    void SetIcon(const TBitmap* icon);
    // The form that owns this one's window (nullptr: none). An owned form is its owner's transient window:
    // it has no task-bar entry of its own and stays above its owner; fsStayOnTop then keeps it above its
    // owner only, not above other programs. Unlike a child window it keeps its own enabled state.
    TCustomForm* OwnerForm() const { return ownerForm_; }
    void SetOwnerForm(TCustomForm* owner);

    // The control that has (or gets, once the form is active) the focus.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // True while this form is the active window.
    bool Active() const { return active_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    bool Modal() const { return modalLevel_ > 0; }

    void Show();
    void Hide();
    // Shows the form and runs the messages until ModalResult is set (or the form closes); the other forms
    // take no input meanwhile. Answers ModalResult.
    TModalResult ShowModal();
    // Asks OnCloseQuery, then does what OnClose decides: hide (caHide), free later (caFree), minimize or
    // nothing. A modal form only sets ModalResult to mrCancel when none is set.
    void Close();
    // Frees the form once its current messages are handled.
    void Release();
    virtual bool CloseQuery();
    TWinControl& FormControl() override { return *this; }
    bool SetFocusedControl(TWinControl* control) override;
    void FocusControl(TWinControl* control) override;
    void DefocusControl(TWinControl* control, bool removing) override;
    // Tells the focused control to end its mouse modes because sender takes the mouse.
    void SendCancelMode(TControl* sender) override;
    // Form-wide shortcuts: OnShortCut, then the items of the menus the form owns, then the enabled actions of
    // the form's action lists.
    bool IsShortCut(const TMessage& message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TShortCutEvent OnShortCut;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

private:
    void PlaceForPosition();
    // The bounds made to lie on the work area with the frame; true when they changed.
    bool FitOnWorkArea(const TFrameExtents& frame);
    // MakeFullyVisible as the form shows, with the frame to come; again as the window manager frames and
    // places it, until the window system has moved it to a place on the work area (moved: it has just done
    // so; the frame becoming known or an activation fit the form but tell nothing of where the manager puts
    // it); and again for a shown form when the monitors change.
    void FitOnShow();
    void FitAsPlaced(bool moved);
    // A window the manager placed by its frame where the window itself was asked to be is put back there;
    // true when it was.
    bool PutBackWhereAsked(const TFrameExtents& frame);
    // Whether the form's place is the one the window system has for its window, not one it has moved on from.
    bool PlacedWhereTheServerHasIt() const;
    // The bounds of the shown form where the window system shows it: see PlaceShownElsewhere.
    TRect BoundsAsShown() const;
    // For a form kept on the work area: a size the window system reports past it is fitted back, once until
    // the window takes another size within it.
    void FitReportedOversize();
    // For a form kept on the work area, the bounds no larger than the work area they lie on most: the most
    // the form keeps of a size.
    TRect WithinWorkAreaSize(const TRect& bounds) const;
    // Mapped, the form lies where its window manager placed it, or soon will once the manager has told its
    // frame: fitted once more where that is off the work area, and from then on left where the user or the
    // user's tools move it.
    void FitAsMapped();
    void FitOnMonitors();
    // Takes the maximized state away from a maximized form the window manager placed where it does not cover
    // its work area, as a manager that restored the form without the toolkit hearing of it does.
    void FollowMaximizedState();
    // Whether the shown form, its frame included, covers the whole of the work area it lies on most.
    bool CoversWorkArea() const;
    // Keeps the latest bounds of a top-level form in the normal state.
    void NoteNormalBounds();
    // A form restored from the maximized state comes back at the bounds it had before it was maximized,
    // whatever bounds the window manager restores it to.
    void RestoreNormalBounds();
    void SetActive(bool active);
    // The form that has the keyboard as this one shows gets it back when this one hides with it, if still
    // shown (form_keyboard_return.cpp).
    void RememberKeyboardOwner();
    void ReturnKeyboard();
    // The menu key (SC_KEYMENU) goes to the application's hooks; F1's help to the application.
    void WMSysCommand(TMessage& message);
    void WMHelp(TMessage& message);
    void ApplyWindowFlags();
    void ApplySizeLimits(int width, int height);
    void LowerMinimumTo(int width, int height);
    // Links the window to its owner's as the desktop's transient window (or unlinks it).
    void LinkToOwnerWindow();
    void RelinkOwnedForms();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDefaultPosOnly;
    TFormStyle formStyle_ = fsNormal;
    TCustomForm* ownerForm_ = nullptr;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool screenSnap_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    bool active_ = false;
    bool created_ = false;
    bool placed_ = false;
    int placementFitsLeft_ = 0;            // fits left while the window manager places the form (FitAsPlaced)
    bool keptOnWorkArea_ = false;          // MakeFullyVisible was asked for: each show fits the form again
    bool maximizeWhenMapped_ = false;      // shown maximized: in the normal state until the manager maps it
    bool mappedWhilePlaced_ = false;       // mapped since the form was shown: see FitAsMapped
    std::optional<TPoint> askedPlace_;     // where the form asked to be as it showed: see PutBackWhereAsked
    bool maximizeAsked_ = false;           // maximized once mapped, the toolkit yet to hear the state
    bool coveredWhileMaximized_ = false;   // see FollowMaximizedState
    std::vector<TRect> normalBounds_;      // the latest bounds in the normal state, newest last
    std::vector<TRect> wholeNormalBounds_; // of those, the ones not told in part: see NoteNormalBounds
    TMaximizedRestore maximizedRestore_;   // see RestoreNormalBounds
    TCustomForm* keyboardOwner_ = nullptr; // see RememberKeyboardOwner
    TModalResult modalResult_ = mrNone;
    int modalLevel_ = 0;
    bool closing_ = false;
    // The bounds a size reported past the work area was fitted back to: see FitReportedOversize.
    std::optional<TRect> oversizeFittedTo_;
};

class TForm : public TCustomForm
{
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The bounds a window had before it was maximized, of the latest bounds it took in the normal state (oldest
// first, not empty). A window manager may take the steps of a maximize before it tells the window's new
// state: the window given the maximized width, height or both, at its old place or its new one, its border
// taken away first (the window shifted by a pixel or two at its size). Those steps are left out.
TRect BoundsBeforeMaximizing(const std::vector<TRect>& kept, int maximizedWidth, int maximizedHeight);

// The form (or other top-level window) holding control; nullptr when it has none.
TCustomForm* GetParentForm(const TControl* control, bool topForm = true);

// The form's window as the support library's message boxes and top-most switch take it (its window is made
// when it has none yet).
TWindowHandle WindowHandleOf(TCustomForm& form);
