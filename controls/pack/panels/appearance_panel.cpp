/*
 * Joins a panel to its appearance: changes in the appearance or its gradients come back through
 * handlers and repaint the panel. Bounds changes and component notifications go to the base panel
 * first and then to the anchored controls.
 */
#include "controls/pack/panels/appearance_panel.h"

#include "controls/pack/panels/panel_painting.h"

TKvpAppearancePanel::TKvpAppearancePanel(TComponent* owner,
                                         std::unique_ptr<TKvpBasicPanelAppearance> appearance)
    : TKvpCustomBasePanel(owner), TKvpControlParts(this), FAppearance(std::move(appearance))
{
    SetParentBackground(false);
    FAppearance->OnChange = [this](TObject*) { Changed(); };
    // Gradient changes repaint also while loading.
    FAppearance->UpperGradient()->OnChange = [this](TObject*) { Invalidate(); };
    FAppearance->BottomGradient()->OnChange = [this](TObject*) { Invalidate(); };
}

TKvpAppearancePanel::~TKvpAppearancePanel() = default;

void TKvpAppearancePanel::Changed()
{
    if (!IsLoading(*this))
        Invalidate();
}

void TKvpAppearancePanel::AssignAppearance(const TKvpBasicPanelAppearance* value)
{
    // Invalidates directly instead of through Changed, so this repaints even while loading.
    FAppearance->Assign(value);
    Invalidate();
}

void TKvpAppearancePanel::SetBounds(int left, int top, int width, int height)
{
    TKvpCustomBasePanel::SetBounds(left, top, width, height);
    // After the base call, when the panel has its new bounds.
    AnchorsFollow();
}

void TKvpAppearancePanel::Notification(TComponent* component, TOperation operation)
{
    TKvpCustomBasePanel::Notification(component, operation);
    AnchorsNotification(component, operation);
}

void TKvpAppearancePanel::DrawBackground(const TRect& r)
{
    TCanvas& canvas = *Canvas();
    DrawAppearanceBackground(*this, canvas, r, *FAppearance);
    DrawDecorations(r);
    // Borders come last and cover whatever the decorations drew along the edges.
    DrawAppearanceBorders(canvas, r, *FAppearance);
}

TKvpCustomBasicPanel::TKvpCustomBasicPanel(TComponent* owner)
    : TKvpAppearancePanel(owner, std::make_unique<TKvpBasicPanelAppearance>(this))
{}
