/*
 * Remembers the active window and its focused widget on construction, and gives both back on
 * destruction.
 */
#include "platform/gui/qt/modal_dialog_owner.h"

#include <QApplication>

TModalDialogOwner::TModalDialogOwner() : window_(QApplication::activeWindow())
{
    if (QWidget* focus = QApplication::focusWidget(); focus && window_ && focus->window() == window_)
        focus_ = focus;
}

TModalDialogOwner::~TModalDialogOwner()
{
    // A QPointer turns null once its widget is destroyed.
    if (!window_ || !window_->isVisible())
        return;
    window_->activateWindow();
    if (focus_ && focus_->isVisible())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
}
