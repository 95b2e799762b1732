/*
 * Builds a control around a private dock and one toolbar fixed on it, and keeps the three in step.
 * The base class creates the pair, forwards names and items to the toolbar and repaints when the
 * skin changes. The bar class adds two links through the dock's events: the dock's height becomes
 * the bar's height, and the dock's background is drawn through an overridable method. The toolbar
 * has to exist before most methods are called, since few of them test for it.
 */
#include "controls/skins/compound/compound_bar.h"

#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/items/item_classes.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/window_functions.h"

// --- the compound items control ----------------------------------------------------------------------------

TQvCompoundItemsControl::TQvCompoundItemsControl(TComponent* owner)
    : TQvCompoundItemsControl(owner, TQvCompoundToolbarClass::Of<TQvToolbar>())
{}

TQvCompoundItemsControl::TQvCompoundItemsControl(TComponent* owner, TQvCompoundToolbarClass toolbarClass)
    : TQvCustomControl(owner)
{
    FDock = new TQvDock(this);
    FDock->SetParent(this);
    // The handler is in place, and FToolbar assigned, before the toolbar is put on the dock below,
    // so a request raised at that point already finds the window it may accept.
    FDock->OnRequestDock = [this](TObject* sender, TBarCustomDockableWindow* bar, bool& accept) {
        RequestDock(sender, bar, accept);
    };
    FToolbar = toolbarClass.Create(this);
    FToolbar->SetCompoundToolbar(true);
    FToolbar->SetName(Name() + "Toolbar");
    FToolbar->SetCustomizable(false);
    FToolbar->SetBorderStyle(bsNone);
    FToolbar->SetDockMode(dmCannotFloatOrChangeDocks);
    FToolbar->SetDragHandleStyle(dhNone);
    FToolbar->SetStretch(true);
    FToolbar->SetShrinkMode(tbsmNone);
    FToolbar->SetShowCaption(false);
    FToolbar->SetParent(FDock);
    GetSkinManager().AddSkinNotification(this);
}

TQvCompoundItemsControl::~TQvCompoundItemsControl()
{
    // The destroying state is set first, so that InvalidateBackground does nothing during the
    // teardown. The toolbar goes before the dock it sits on, and FreeAndNil clears both pointers,
    // which RequestDock and RootItems rely on when they test FToolbar.
    Destroying();
    GetSkinManager().RemoveSkinNotification(this);
    FreeAndNil(FToolbar);
    FreeAndNil(FDock);
}

void TQvCompoundItemsControl::RequestDock(TObject*, TBarCustomDockableWindow* bar, bool& accept)
{
    // The test for a null FToolbar also refuses a null bar, which would otherwise compare equal
    // once the toolbar is gone.
    accept = FToolbar && bar == FToolbar;
}

TBarCustomItem* TQvCompoundItemsControl::Items() const
{
    return FToolbar->Items();
}

TQvToolbarView* TQvCompoundItemsControl::View() const
{
    return FToolbar->View();
}

TBarCustomItem* TQvCompoundItemsControl::RootItems()
{
    return FToolbar ? FToolbar->Items() : nullptr;
}

void TQvCompoundItemsControl::SetName(const std::string& name)
{
    TComponent::SetName(name);
    FToolbar->SetName(name + "Toolbar");
}

void TQvCompoundItemsControl::CreateParams(TCreateParams& params)
{
    TQvCustomControl::CreateParams(params);
    if (IsDesigning())
        return;
    // Clipping the children keeps this control from painting over the dock. Without the two redraw
    // class styles a change of size no longer invalidates the whole window, which reduces flicker.
    params.Style |= WS_CLIPCHILDREN;
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TQvCompoundItemsControl::Loaded()
{
    TQvCustomControl::Loaded();
    TBarCustomItem* root = FToolbar->Items();
    for (int i = 0; i < root->Count(); ++i) {
        auto* item = dynamic_cast<TBarControlItem*>(root->Items(i));
        if (item && item->Control() && item->Control()->Parent() != FToolbar)
            item->Control()->SetParent(FToolbar);
    }
}

void TQvCompoundItemsControl::InvalidateBackground(bool invalidateChildren)
{
    // RedrawWindow takes a null window for the desktop, so a control without a handle must not get
    // that far.
    if (IsDestroying() || !HandleAllocated())
        return;
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | (invalidateChildren ? RDW_ALLCHILDREN : 0u));
}

void TQvCompoundItemsControl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_SKINCHANGED) {
        InvalidateBackground(true);
        return;
    }
    TQvCustomControl::Dispatch(message);
}

// --- the compound bar --------------------------------------------------------------------------------------

TQvCompoundBar::TQvCompoundBar(TComponent* owner) : TQvCompoundItemsControl(owner)
{
    ConnectDockAndToolbar();
}

TQvCompoundBar::TQvCompoundBar(TComponent* owner, TQvCompoundToolbarClass toolbarClass)
    : TQvCompoundItemsControl(owner, toolbarClass)
{
    ConnectDockAndToolbar();
}

void TQvCompoundBar::ConnectDockAndToolbar()
{
    SetHeight(FDock->Height());
    FDock->OnDrawBackground = [this](TObject* sender, TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                     bool& paintDefault) {
        DockBackground(sender, canvas, rect, stage, paintDefault);
    };
    FDock->OnResize = [this](TObject* sender) { DockResized(sender); };
    // The toolbar paints no background of its own: the dock's shows through.
    FToolbar->OnDrawBackground = [](TObject*, TCanvas&, const TRect&, TQvPaintStage stage,
                                    bool& paintDefault) {
        if (stage == pstPrePaint)
            paintDefault = false;
    };
}

void TQvCompoundBar::StopFollowingDockHeight()
{
    // Both routes have to be cut: DockResized is reached from this event and, through the flag,
    // from AlignControls. With either left in place the bar would jump back to the dock's height.
    FDock->OnResize = nullptr;
    FFollowsDockHeight = false;
}

void TQvCompoundBar::AlignControls(TControl* control, TRect& rect)
{
    TQvCompoundItemsControl::AlignControls(control, rect);
    if (FFollowsDockHeight)
        DockResized(FDock);
    // Nor is the toolbar told of its new width before its window exists.
    FToolbar->UpdateRightAlignment();
}

TCustomImageList* TQvCompoundBar::Images() const
{
    return FToolbar->Images();
}

void TQvCompoundBar::SetImages(TCustomImageList* value)
{
    FToolbar->SetImages(value);
}

void TQvCompoundBar::DockResized(TObject*)
{
    // Setting the height can align the children again and lead back here; the comparison ends that
    // circle once both heights agree.
    if (Height() != FDock->Height())
        SetHeight(FDock->Height());
}

// Both stages of the bar's event run before the dock's own painting, which the first may turn off.
void TQvCompoundBar::DockBackground(TObject*, TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                    bool& paintDefault)
{
    // The dock's own later stage is ignored because both stages of the bar's event are raised from
    // this one.
    if (stage != pstPrePaint)
        return;
    canvas.Brush()->SetColor(clBtnFace);
    bool paintDock = true;
    DoDrawDockBackground(canvas, rect, pstPrePaint, paintDock);
    // Only the answer to the first stage reaches the dock. The second call gets a separate
    // variable, so a handler cannot change the decision there.
    paintDefault = paintDock;
    bool unused = true;
    DoDrawDockBackground(canvas, rect, pstPostPaint, unused);
}

void TQvCompoundBar::DoDrawDockBackground(TCanvas& canvas, const TRect& rect, TQvPaintStage stage,
                                          bool& paintDefault)
{
    if (OnDrawDockBackground)
        OnDrawDockBackground(this, canvas, rect, stage, paintDefault);
}
