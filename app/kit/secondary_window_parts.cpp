/*
 * Gives secondary windows a common frame, their actions and a row of command buttons. The form is
 * set up first; actions get their pictures before AddPanelButtons binds buttons to them, and the
 * Tab order and the fitting to captions come last, when the controls exist. Nothing is kept here
 * between calls: what is built hangs on the form and its components.
 */
#include "app/kit/secondary_window_parts.h"

#include "controls/pack/buttons/png_button.h"
#include "controls/pack/images/png_image_list.h"
#include "controls/pack/panels/panel.h"
#include "engine/forms/text_room.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/windows/actions.h"

namespace {

constexpr int BottomPanelHeight = 41;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 27;
constexpr int ButtonGap = 6;
constexpr int ButtonMargin = 8;
// The windows' font at 11 pixels, and the buttons' at 8 points.
constexpr int WindowFontHeight = -11;
constexpr int ButtonFontSize = 8;
const char* const WindowFontName = "Segoe UI";

} // namespace

void SetUpSecondaryWindow(TForm& form, int clientWidth, int clientHeight, int minWidth, int minHeight)
{
    form.SetBorderIcons({biSystemMenu});
    form.SetFormStyle(fsStayOnTop);
    form.SetPosition(poOwnerFormCenter);
    TFont font;
    font.SetName(ResolveFontFamily(WindowFontName));
    font.SetHeight(WindowFontHeight);
    form.SetFont(&font);
    form.SetClientWidth(clientWidth);
    form.SetClientHeight(clientHeight);
    form.Constraints()->SetMinWidth(minWidth);
    form.Constraints()->SetMinHeight(minHeight);
}

TAction* AddWindowAction(TActionList& list, std::function<void(TObject*)> execute, TShortCut shortCut)
{
    // The action gets the same owner as its list and is freed with it, so callers keep the pointer
    // without deleting it.
    auto* action = new TAction(list.Owner());
    action->SetActionList(&list);
    action->OnExecute = std::move(execute);
    if (shortCut != 0)
        action->SetShortCut(shortCut);
    return action;
}

void SetActionPicture(TAction& action, const TWindowLooks& looks, const std::string& pictureName)
{
    if (!looks.ActionImages || !action.ActionList())
        return;
    const int index = looks.ActionImages->FindIndexByName(pictureName);
    if (index < 0)
        return;
    // The pictures are set for the whole action list, so the index holds only while the list draws
    // from these same images. An unknown name has returned above and changes nothing.
    action.ActionList()->SetImages(looks.ActionImages);
    action.SetImageIndex(index);
}

TKvpPanel* AddBottomPanel(TForm& form, const TWindowLooks& looks)
{
    auto* panel = new TKvpPanel(&form);
    panel->SetParent(&form);
    panel->SetAlign(alBottom);
    panel->SetHeight(BottomPanelHeight);
    ApplyPanelLooks(*panel, looks);
    return panel;
}

void PutLastInTabOrder(TKvpPanel& bottomPanel)
{
    // Tab positions count from zero: among five windowed children the panel goes to 4. The panel
    // must already have a parent.
    bottomPanel.SetTabOrder(bottomPanel.Parent()->WinControlCount() - 1);
}

void AddPanelButtons(TKvpPanel& panel, std::initializer_list<std::pair<TKvpPngButton**, TAction*>> buttons,
                     const TWindowLooks& looks)
{
    const int count = static_cast<int>(buttons.size());
    // Works back from the right edge: with a client width of 500 and two buttons, 500 - 8 - 240 -
    // 6 = 246. The second button starts at 372 and ends at 492, the margin short of the edge.
    int left = panel.ClientWidth() - ButtonMargin - count * ButtonWidth - (count - 1) * ButtonGap;
    for (const auto& [field, action] : buttons) {
        auto* button = new TKvpPngButton(panel.Owner());
        button->SetParent(&panel);
        button->SetBounds(left, (BottomPanelHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
        button->SetAnchors({akTop, akRight});
        button->SetAction(action);
        SetPngButtonFonts(*button, ResolveFontFamily(WindowFontName), ButtonFontSize);
        ApplyButtonLooks(*button, looks);
        *field = button;
        left += ButtonWidth + ButtonGap;
    }
}

void MakeRoomForButtons(TForm& form, TKvpPanel& bottomPanel, TTextRoom& room)
{
    // Buttons first, so that the form is fitted to their widened size.
    room.FitButtons(bottomPanel);
    FitFormToTexts(form, ButtonMargin);
}

void SetMonospaceFont(TControl& control, const TFontParams& font)
{
    TFont monospace;
    monospace.SetName(font.Name);
    monospace.SetSize(font.Size);
    control.SetFont(&monospace);
}
