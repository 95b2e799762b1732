/*
 * Shows a link's state by copying one of its state fonts into the label's own font and setting the
 * matching cursor. The setters, the mouse messages and a click each choose the font anew from the
 * enabled and visited flags. Whether the mouse is over the link is not stored, so a setter shows
 * the resting font until the mouse enters again.
 */
#include "controls/pack/labels/link_label.h"

#include "platform/gui/services/link_opener.h"
#include "platform/gui/windows/actions.h"

namespace {

std::unique_ptr<TFont> NewFont(TColor color, TFontStyles style)
{
    auto font = std::make_unique<TFont>();
    font->SetColor(color);
    font->SetStyle(style);
    return font;
}

} // namespace

TKvpCustomLinkLabel::TKvpCustomLinkLabel(TComponent* owner) : TKvpPartsControl(owner)
{
    FFontNormal = NewFont(clBlue, {});
    FFontHot = NewFont(clBlue, {fsUnderline});
    FFontDisabled = NewFont(clBtnShadow, {fsUnderline});
    // The visited fonts take their styles from the unvisited ones just once, here; later changes
    // to those do not carry over.
    FFontVisitedNormal = NewFont(clPurple, FFontNormal->Style());
    FFontVisitedHot = NewFont(FFontVisitedNormal->Color(), FFontHot->Style());
    // The label's font is written from the state fonts, so it must not follow the parent's.
    SetParentFont(false);
    ShowFont(*FFontNormal);
    // Only the two resting fonts report changes. An edited hot or disabled font shows when its
    // state is next entered.
    FFontNormal->OnChange = [this](TObject*) { FontNormalChanged(); };
    FFontVisitedNormal->OnChange = [this](TObject*) { FontVisitedNormalChanged(); };
    SetCursor(crHandPoint);
}

TKvpCustomLinkLabel::~TKvpCustomLinkLabel() = default;

void TKvpCustomLinkLabel::CopyFont(TFont& font, const TFont* value)
{
    if (value)
        font.Assign(value);
}

void TKvpCustomLinkLabel::ShowFont(const TFont& font)
{
    Font()->Assign(&font);
}

void TKvpCustomLinkLabel::SetVisited(bool value)
{
    FVisited = value;
    // A disabled link keeps its disabled font; the stored flag picks the font once it is enabled
    // again.
    if (FEnabled)
        ShowFont(value ? *FFontVisitedNormal : *FFontNormal);
}

void TKvpCustomLinkLabel::SetEnabled(bool value)
{
    FEnabled = value;
    if (value) {
        ShowFont(FVisited ? *FFontVisitedNormal : *FFontNormal);
        SetCursor(FCursorHot);
    } else {
        ShowFont(*FFontDisabled);
        SetCursor(FCursorDisabled);
    }
}

void TKvpCustomLinkLabel::FontNormalChanged()
{
    if (FEnabled)
        ShowFont(FVisited ? *FFontVisitedNormal : *FFontNormal);
}

void TKvpCustomLinkLabel::FontVisitedNormalChanged()
{
    if (FEnabled && FVisited)
        ShowFont(*FFontVisitedNormal);
}

void TKvpCustomLinkLabel::MouseEnterLeave(bool enter)
{
    if (!FEnabled) {
        ShowFont(*FFontDisabled);
        SetCursor(FCursorDisabled);
        return;
    }
    if (enter)
        ShowFont(FVisited ? *FFontVisitedHot : *FFontHot);
    else
        ShowFont(FVisited ? *FFontVisitedNormal : *FFontNormal);
    SetCursor(FCursorHot);
}

void TKvpCustomLinkLabel::Click()
{
    // This runs before the enabled test, so an OnClick handler can still change the address or
    // action used below.
    TCustomLabel::Click();
    if (!FEnabled)
        return;
    if (FClickActionType == catGoToURL && !FURL.empty()) {
        FVisited = true;
        ShowFont(*FFontVisitedHot);
        // Web and mail addresses open; a file or folder the window named opens, a program is only shown.
        OpenLink(FURL, TLinkSource::Window);
    } else if (FClickActionType == catExecuteAction && FAction) {
        FVisited = true;
        ShowFont(*FFontVisitedHot);
        // The link is already marked visited here, so the action's code sees the new state.
        FAction->Execute();
    }
}

void TKvpCustomLinkLabel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TCustomLabel::Dispatch(message);
        MouseEnterLeave(message.Msg == CM_MOUSEENTER);
        return;
    default:
        TCustomLabel::Dispatch(message);
    }
}

void SetLinkLabelFonts(TKvpCustomLinkLabel& label, const std::string& fontName, int fontSize)
{
    for (TFont* font : {label.FontNormal(), label.FontHot(), label.FontDisabled(), label.FontVisitedNormal(),
                        label.FontVisitedHot()}) {
        // Colors and styles stay as they are, which keeps the states distinguishable.
        font->SetName(fontName);
        font->SetSize(fontSize);
    }
}
