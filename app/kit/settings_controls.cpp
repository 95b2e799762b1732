/*
 * Builds the controls of settings panels and gives them their colours. Most builders let
 * PlaceSettingsControl create, parent and place the control, then set what is particular to its
 * kind; PlaceSettingsHeader combines a panel, a label and a speed button made by the other
 * builders. The owner passed in frees the controls, so the pointers answered are only for use. The
 * functions for looks write properties of an existing control and keep no state, so where two of
 * them set the same property the later call wins.
 */
#include "app/kit/settings_controls.h"

#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/button_appearance.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/buttons/speed_button_appearance.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/color_routines.h"

// Only the position is set, never a width or height, because the label takes its size from the
// caption.
TLabel* PlaceSettingsLabel(TComponent* owner, TWinControl* parent, const std::string& caption, int left,
                           int top, TWinControl* focus)
{
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    label->SetTransparent(true);
    if (focus)
        label->SetFocusControl(focus);
    return label;
}

TVezComboBox* PlaceSettingsCombo(TComponent* owner, TWinControl* parent, TComboBoxStyle style, TRect bounds)
{
    auto* combo = PlaceSettingsControl<TVezComboBox>(owner, parent, bounds);
    combo->SetStyle(style);
    // Up to 16 rows show at once; a longer list scrolls.
    combo->SetDropDownCount(16);
    return combo;
}

// The places hold references, so the caller's own label and combo pointers are filled in during
// the call. The caption is a reference too, and its string must live until the call returns.
void PlaceLabelledCombos(TComponent* owner, TWinControl* parent,
                         std::initializer_list<TLabelledComboPlace> places)
{
    for (const TLabelledComboPlace& place : places) {
        // The list is made before its label because the label needs it as its focus control. The
        // label sits 3 pixels lower, which brings its text level with the text in the list: a list
        // at top 30 gets its label at 33.
        place.Combo = PlaceSettingsCombo(owner, parent, place.Style, place.Bounds);
        place.Label = PlaceSettingsLabel(owner, parent, place.Caption, place.LabelLeft, place.Bounds.Top + 3,
                                         place.Combo);
    }
}

TCheckBox* PlaceSettingsCheck(TComponent* owner, TWinControl* parent, const std::string& caption,
                              TRect bounds)
{
    auto* check = PlaceSettingsControl<TCheckBox>(owner, parent, bounds);
    check->SetCaption(caption);
    return check;
}

TQvSpinEdit* PlaceSettingsSpin(TComponent* owner, TWinControl* parent, TRect bounds, int min, int max,
                               int step)
{
    auto* spin = PlaceSettingsControl<TQvSpinEdit>(owner, parent, bounds);
    TQvSpinEditOptions& options = *spin->SpinOptions();
    options.SetValueType(spnInteger);
    options.SetMinValue(min);
    options.SetMaxValue(max);
    options.SetIncrement(step);
    // The value is set after the limits, so the edit starts at its smallest allowed number instead
    // of a default that may lie outside them. Callers load the real setting afterwards.
    spin->SetValue(min);
    return spin;
}

TKvpPanel* PlaceSettingsPanel(TComponent* owner, TWinControl* parent, TAlign align, TRect bounds,
                              TColor background)
{
    auto* panel = PlaceSettingsControl<TKvpPanel>(owner, parent, bounds);
    // Once aligned, the panel takes part of its place from the parent: with alTop, for example,
    // only the height in bounds lasts, while the width follows the parent.
    panel->SetAlign(align);
    panel->Appearance()->SetDrawGradient(false);
    panel->Appearance()->SetDrawBorder(false);
    // The appearance and the control each have a colour of their own; both get the same one, so
    // that no other shade shows through.
    panel->Appearance()->SetBackgroundColor(background);
    panel->SetColor(background);
    return panel;
}

TKVGxTrackBar6* PlaceSettingsTrackBar(TComponent* owner, TWinControl* parent, TRect bounds, int min, int max,
                                      int position)
{
    auto* trackBar = PlaceSettingsControl<TKVGxTrackBar6>(owner, parent, bounds);
    // The range goes in before the position, so that the position is set against the caller's
    // limits and not those the control starts with.
    trackBar->SetMin(min);
    trackBar->SetMax(max);
    trackBar->SetPosition(position);
    return trackBar;
}

// Takes the steps of PlaceSettingsControl by itself, so a change to that template does not reach
// the speed buttons.
TKvpBasicSpeedButton* PlaceSettingsSpeedButton(TComponent* owner, TWinControl* parent,
                                               const std::string& caption, TRect bounds)
{
    auto* button = new TKvpBasicSpeedButton(owner);
    button->SetParent(parent);
    button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    button->SetCaption(caption);
    return button;
}

TKvpPngButton* PlaceSettingsButton(TComponent* owner, TWinControl* parent, const std::string& caption,
                                   TRect bounds)
{
    auto* button = PlaceSettingsControl<TKvpPngButton>(owner, parent, bounds);
    button->SetCaption(caption);
    return button;
}

// A header strip with its caption and the group's menu button.
TKvpPanel* PlaceSettingsHeader(TComponent* owner, TWinControl* parent, const std::string& caption,
                               TLabel*& label, TKvpBasicSpeedButton*& menuButton)
{
    auto* header = PlaceSettingsPanel(
        owner, parent, alTop, Bounds(0, 0, parent->Width(), SettingsHeaderHeight), SettingsPanelBackground);
    // This has to follow PlaceSettingsPanel, which turns the gradient and the border off; the
    // light looks turn both on again for the strip.
    SetLightPanelLooks(*header);
    label = PlaceSettingsLabel(owner, header, caption, 8, 4);
    label->Font()->SetStyle({fsBold});
    label->Font()->SetColor(RGBToColor(50, 60, 80));
    // The bounds give the button its width of 22; the right alignment below then decides where it
    // stands. In a client area 200 wide it is placed at 174, and once aligned with a margin of 2
    // it runs from 176 to 198.
    menuButton =
        PlaceSettingsSpeedButton(owner, header, "...", Bounds(header->ClientWidth() - 26, 2, 22, 18));
    SetAlignMargins(*menuButton, {2, 2, 2, 2});
    menuButton->SetAlign(alRight);
    return header;
}

// The rectangle serves as four separate distances, not as an area: {2, 2, 2, 2} means 2 pixels on
// each side. The margins count only while the flag set first is on.
void SetAlignMargins(TControl& control, TRect margins)
{
    control.SetAlignWithMargins(true);
    control.Margins()->SetLeft(margins.Left);
    control.Margins()->SetTop(margins.Top);
    control.Margins()->SetRight(margins.Right);
    control.Margins()->SetBottom(margins.Bottom);
}

void SetComboItems(TVezComboBox& combo, const std::vector<std::string>& items)
{
    TStrings& list = *combo.Items();
    // Between BeginUpdate and EndUpdate the list holds back its change notices, so a long list is
    // not redrawn for each item. The two calls must stay paired. An empty vector just leaves the
    // list empty.
    list.BeginUpdate();
    list.Clear();
    for (const std::string& item : items)
        list.Add(item);
    list.EndUpdate();
}

void SetLightPanelLooks(TKvpPanel& panel)
{
    TKvpPanelAppearance& looks = *panel.Appearance();
    looks.SetDrawGradient(true);
    // The upper gradient ends in the colour the bottom one starts with, (238, 240, 243), so that
    // no seam shows where they meet. Change both together.
    looks.UpperGradient()->SetColorFrom(RGBToColor(252, 252, 252));
    looks.UpperGradient()->SetColorTo(RGBToColor(238, 240, 243));
    looks.BottomGradient()->SetColorFrom(RGBToColor(238, 240, 243));
    looks.BottomGradient()->SetColorTo(RGBToColor(228, 231, 235));
    looks.SetDrawBorder(true);
    for (TKvpBasicPanelBorder* side : {looks.Borders()->Left(), looks.Borders()->Right(),
                                       looks.Borders()->Top(), looks.Borders()->Bottom()}) {
        side->Pen()->SetColor(RGBToColor(205, 209, 215));
        side->SetBorder3D(false);
    }
}

void SetDarkPanelLooks(TKvpPanel& panel)
{
    TKvpPanelAppearance& looks = *panel.Appearance();
    looks.SetDrawGradient(true);
    // As in the light looks, the two gradients share the colour where they meet, here (60, 63,
    // 70).
    looks.UpperGradient()->SetColorFrom(RGBToColor(74, 78, 86));
    looks.UpperGradient()->SetColorTo(RGBToColor(60, 63, 70));
    looks.BottomGradient()->SetColorFrom(RGBToColor(60, 63, 70));
    looks.BottomGradient()->SetColorTo(RGBToColor(48, 50, 56));
    looks.SetDrawBorder(true);
    // Only the top edge keeps a line, which parts the panel from what lies above it.
    // SetLightPanelLooks does not set the visibility of the sides, so applying it later would not
    // bring these three back.
    for (TKvpBasicPanelBorder* side :
         {looks.Borders()->Left(), looks.Borders()->Right(), looks.Borders()->Bottom()})
        side->SetVisible(false);
    looks.Borders()->Top()->Pen()->SetColor(RGBToColor(34, 36, 40));
    looks.Borders()->Top()->SetBorder3D(false);
}

namespace {

void SetFlatButtonState(TKvpItemStateParams& state, TColor face, TColor border, TColor text)
{
    // With the gradient off, the single face colour fills the button.
    state.SetGradientEnabled(false);
    state.SetColor(face);
    state.Border()->SetColor(border);
    state.Font()->SetColor(text);
}

} // namespace

void SetFlatButtonLooks(TKvpPngButton& button)
{
    TKvpButtonAppearance& looks = *button.Appearance();
    looks.SetDefaultDrawing(false);
    // The caption stays still under a press, so the darker face and border of the down state are
    // what show it.
    looks.SetMoveWhenDown(false);
    const TColor text = RGBToColor(40, 44, 52);
    SetFlatButtonState(*looks.Normal(), RGBToColor(246, 247, 249), RGBToColor(180, 186, 196), text);
    SetFlatButtonState(*looks.Hot(), RGBToColor(229, 239, 251), RGBToColor(110, 150, 210), text);
    SetFlatButtonState(*looks.Down(), RGBToColor(204, 222, 246), RGBToColor(80, 120, 190), text);
    // Focus keeps the normal face and borrows the border of the hot state, so a focused button
    // does not look as if the mouse were over it.
    SetFlatButtonState(*looks.Focused(), RGBToColor(246, 247, 249), RGBToColor(110, 150, 210), text);
    SetFlatButtonState(*looks.Disabled(), RGBToColor(240, 240, 240), RGBToColor(210, 210, 210),
                       RGBToColor(160, 160, 160));
    // The focused border alone is a faint mark: the dotted frame shows the focus as on the other controls.
    looks.FocusRect()->SetFocusType(frtSystem);
}

void SetFlatSpeedButtonLooks(TKvpBasicSpeedButton& button)
{
    TKvpBasicSpeedButtonAppearance& looks = *button.Appearance();
    looks.SetShowCaption(true);
    looks.SetMoveWhenDown(false);
    // Each row points at a state inside the button's own appearance, so the loop below writes
    // straight to the button. A further state needs only a further row.
    const struct
    {
        TKvpBasicSpeedButtonStateParams* state;
        TColor face, border, text;
    } states[] = {
        {looks.Normal(), RGBToColor(240, 242, 245), RGBToColor(190, 196, 204), RGBToColor(50, 54, 60)},
        {looks.Hot(), RGBToColor(229, 239, 251), RGBToColor(110, 150, 210), RGBToColor(30, 60, 120)},
        {looks.Down(), RGBToColor(204, 222, 246), RGBToColor(80, 120, 190), RGBToColor(30, 60, 120)},
        {looks.Disabled(), RGBToColor(240, 240, 240), RGBToColor(215, 215, 215), RGBToColor(160, 160, 160)},
    };
    for (const auto& s : states) {
        s.state->SetColor(s.face);
        s.state->SetBorderColor(s.border);
        s.state->SetBorderWidth(1);
        s.state->SetFontColor(s.text);
        // Both transparencies go off, since otherwise the face and border colours just set would
        // not show.
        s.state->SetTransparentBackground(false);
        s.state->SetTransparentBorder(false);
    }
}

void SetTrackBarLooks(TKVGxTrackBar6& trackBar)
{
    // A colour and its "To" partner are the two ends of a gradient. The thumb and the disabled
    // progress get a single colour here.
    trackBar.SetTrackColor(RGBToColor(226, 229, 233));
    trackBar.SetTrackColorTo(RGBToColor(240, 242, 245));
    trackBar.SetTrackBorderColor(RGBToColor(170, 176, 186));
    trackBar.SetTrackDisabledColor(RGBToColor(236, 236, 236));
    trackBar.SetTrackDisabledColorTo(RGBToColor(244, 244, 244));
    trackBar.SetTrackDisabledBorderColor(RGBToColor(205, 205, 205));
    trackBar.SetThumbColor(RGBToColor(250, 250, 250));
    trackBar.SetThumbBorderColor(RGBToColor(100, 110, 125));
    trackBar.SetThumbDisabledColor(RGBToColor(238, 238, 238));
    trackBar.SetThumbDisabledBorderColor(RGBToColor(190, 190, 190));
    trackBar.SetThumbHotColor(RGBToColor(229, 239, 251));
    trackBar.SetThumbHotBorderColor(RGBToColor(60, 110, 190));
    trackBar.SetProgressColor(RGBToColor(96, 150, 220));
    trackBar.SetProgressColorTo(RGBToColor(66, 120, 200));
    trackBar.SetProgressDisabledColor(RGBToColor(200, 200, 200));
    trackBar.SetProgressDisabledBorderColor(RGBToColor(180, 180, 180));
}

// Copies the same sixteen colours that SetTrackBarLooks sets, so a colour added there has to be
// added here as well. Range and position of the target stay as they are.
void CopyTrackBarColors(TKVGxTrackBar6& target, const TKVGxTrackBar6& source)
{
    target.SetTrackBorderColor(source.TrackBorderColor());
    target.SetThumbColor(source.ThumbColor());
    target.SetThumbBorderColor(source.ThumbBorderColor());
    target.SetThumbDisabledColor(source.ThumbDisabledColor());
    target.SetThumbDisabledBorderColor(source.ThumbDisabledBorderColor());
    target.SetThumbHotColor(source.ThumbHotColor());
    target.SetThumbHotBorderColor(source.ThumbHotBorderColor());
    target.SetTrackColor(source.TrackColor());
    target.SetTrackColorTo(source.TrackColorTo());
    target.SetTrackDisabledColor(source.TrackDisabledColor());
    target.SetTrackDisabledColorTo(source.TrackDisabledColorTo());
    target.SetTrackDisabledBorderColor(source.TrackDisabledBorderColor());
    target.SetProgressColor(source.ProgressColor());
    target.SetProgressColorTo(source.ProgressColorTo());
    target.SetProgressDisabledColor(source.ProgressDisabledColor());
    target.SetProgressDisabledBorderColor(source.ProgressDisabledBorderColor());
}
