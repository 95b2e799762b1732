/*
 * Hands the appearance of a template control on to another of its kind through Assign; without a
 * template the control keeps its own look.
 */
#include "engine/forms/window_looks.h"

#include "controls/pack/buttons/png_button.h"
#include "controls/pack/panels/panel.h"

void ApplyButtonLooks(TKvpPngButton& button, const TWindowLooks& looks)
{
    if (looks.ButtonTemplate)
        button.Appearance()->Assign(looks.ButtonTemplate->Appearance());
}

void ApplyPanelLooks(TKvpPanel& panel, const TWindowLooks& looks)
{
    if (looks.PanelTemplate)
        panel.Appearance()->Assign(looks.PanelTemplate->Appearance());
}
