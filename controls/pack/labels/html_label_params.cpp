/*
 * Holds the parts of the label's style objects that do more than store one value: copying between
 * objects, wiring up owned fonts and pens, and choosing the bullet's text. Each Assign checks the
 * source with SameKind and then goes through the setters, so OnChange runs once for each property
 * that differs, not once for the whole copy.
 */
#include "controls/pack/labels/html_label_params.h"

namespace {

// The source as the same class, or nullptr after handing it to the base (which refuses it).
template <typename T> const T* SameKind(T& dest, const TPersistent* source)
{
    // The test is on the shared base, so a level 1 heading accepts a level 3 one. A null source
    // also yields nullptr and goes to the base.
    const auto* same = dynamic_cast<const T*>(source);
    // The qualified name bypasses virtual dispatch; a plain Assign call would come back to the
    // override and recurse without end.
    if (!same)
        dest.TPersistent::Assign(source);
    return same;
}

} // namespace

TVHStyleLinkProp::TVHStyleLinkProp(TVHKindStyleLinkProp kind)
    : FFontColor(kind == tslpNormal ? clBlue : clRed)
{}

void TVHStyleLinkProp::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetFontColor(other->FFontColor);
        SetBackColor(other->FBackColor);
        SetUnderline(other->FUnderline);
    }
}

void TVHTagHRParams::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetStyle(other->FStyle);
        SetLineHeight(other->FLineHeight);
    }
}

TVHTagHeaderParams::TVHTagHeaderParams(const std::string& fontName, int fontSize)
    : FFont(std::make_unique<TFont>())
{
    FFont->SetName(fontName);
    FFont->SetSize(fontSize);
    FFont->SetStyle({fsBold});
    // Connected after the initial setup, so only later edits, including those made directly
    // through Font(), are reported.
    FFont->OnChange = [this](TObject*) { Changed(); };
}

// Copies into the owned font instead of taking the pointer, so the OnChange connection stays with
// the same object. Null is ignored.
void TVHTagHeaderParams::SetFont(const TFont* value)
{
    if (value)
        FFont->Assign(value);
}

void TVHTagHeaderParams::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetFont(other->FFont.get());
        SetBackgroundColor(other->FBackgroundColor);
        SetAlignment(other->FAlignment);
        SetTransparent(other->FTransparent);
    }
}

void TVHInternalMargins::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetLeft(other->FLeft);
        SetRight(other->FRight);
        SetEnabled(other->FEnabled);
    }
}

void TVHTagLIParams::SetCustomString(const std::string& value)
{
    if (value == FCustomString)
        return;
    // Stored even while another bullet is shown; switching to btCustomString later sends its own
    // notice.
    FCustomString = value;
    if (FBulletType == btCustomString)
        Changed();
}

std::string TVHTagLIParams::Bullet() const
{
    switch (FBulletType) {
    case btLongDash:
        return "\u2013";
    case btDash:
        return "-";
    case btBullet:
        return "\u2022";
    case btCircle:
        return "\u2218";
    case btCustomString:
        return FCustomString;
    }
    // Reached only by a value outside the enumeration, which shows no bullet.
    return {};
}

void TVHTagLIParams::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetMargin(other->FMargin);
        SetBulletType(other->FBulletType);
        SetCustomString(other->FCustomString);
        SetSpacing(other->FSpacing);
    }
}

TVHBorder::TVHBorder() : FPen(std::make_unique<TPen>())
{
    // Edits made directly to the pen reach the border's OnChange through this handler.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

// As with a heading's font, the pen's contents are copied and null leaves it alone.
void TVHBorder::SetPen(const TPen* value)
{
    if (value)
        FPen->Assign(value);
}

void TVHBorder::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetPen(other->FPen.get());
        SetVisible(other->FVisible);
    }
}

void TVHTagScriptParams::Assign(const TPersistent* source)
{
    if (const auto* other = SameKind(*this, source)) {
        SetPosYDelta(other->FPosYDelta);
        SetFontSizeDelta(other->FFontSizeDelta);
    }
}
