#pragma once

// The window a toolkit dialog (a file or folder dialog, a message box) is shown over, and where the keyboard
// goes when the dialog closes. For the layer's own sources.

#include <QPointer>
#include <QWidget>

// Made before the dialog is shown, it takes the active window and the control with the focus there; when it
// goes, after the dialog has closed, that window is active again and the control has the focus again. Left
// alone, the window manager chooses the window that gets the keyboard, and it passes over tool windows, as
// the program's secondary windows are, to the main window.
class TModalDialogOwner
{
public:
    TModalDialogOwner();
    ~TModalDialogOwner();
    TModalDialogOwner(const TModalDialogOwner&) = delete;
    TModalDialogOwner& operator=(const TModalDialogOwner&) = delete;

    // The dialog's parent: the window active when the owner was made; nullptr when none was.
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_; // the control of window_ that had the focus
};
