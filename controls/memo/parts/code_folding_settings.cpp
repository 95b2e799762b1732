/*
 * Stores the folding settings and the region rules, and reports changes of the settings. The
 * setters of TCodeFolding go through NotifyChange, with message 2 for switching folding and 1 for
 * a changed look, while its Assign writes the fields directly and stays silent. The rules have no
 * notification; their text setters trim what they store.
 */
#include "controls/memo/parts/code_folding_settings.h"

#include "support/text_routines.h"

// --- TCodeFolding
// -------------------------------------------------------------------------------------------

TCodeFolding::TCodeFolding()
    : expandGlyph_(std::make_unique<TBitmap>()), collapsedGlyph_(std::make_unique<TBitmap>())
{}

TCodeFolding::~TCodeFolding() = default;

void TCodeFolding::NotifyChange(int changeMsg)
{
    // Calling an empty std::function throws, so settings without a listener need this test.
    if (FOnChange)
        FOnChange(this, changeMsg);
}

void TCodeFolding::SetEnabled(bool value)
{
    enabled_ = value;
    NotifyChange(2);
}

void TCodeFolding::SetExpandGlyph(const TBitmap* value)
{
    // The bitmap object itself stays, so a pointer got from ExpandGlyph() remains valid.
    expandGlyph_->Assign(value);
    NotifyChange(1);
}

void TCodeFolding::SetCollapsedGlyph(const TBitmap* value)
{
    collapsedGlyph_->Assign(value);
    NotifyChange(1);
}

void TCodeFolding::SetLineColor(TColor value)
{
    // Unlike the other setters, an unchanged colour sends no message.
    if (value == lineColor_)
        return;
    lineColor_ = value;
    NotifyChange(1);
}

void TCodeFolding::Assign(const TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TCodeFolding*>(source)) {
        enabled_ = other->enabled_;
        lineColor_ = other->lineColor_;
    }
}

// --- TRegionDefinition
// --------------------------------------------------------------------------------------

void TRegionDefinition::SetIdentifier(const std::string& value)
{
    identifier_ = Trim(value);
}

void TRegionDefinition::SetRegionStart(const std::string& value)
{
    regionStart_ = Trim(value);
}

void TRegionDefinition::SetRegionEnd(const std::string& value)
{
    regionEnd_ = Trim(value);
}

void TRegionDefinition::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TRegionDefinition*>(source);
    // A null source or one of another class is left to the base class to handle.
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The other rule's texts were trimmed when set, so they are taken as they are.
    regionType_ = other->regionType_;
    regionEnd_ = other->regionEnd_;
    identifier_ = other->identifier_;
    regionStart_ = other->regionStart_;
}

TRegionDefinition* TRegionDefinitions::Add(const std::string& identifier, const std::string& regionStart,
                                           const std::string& regionEnd, TRegionType regionType)
{
    TRegionDefinition* rule = Add();
    // Going through the setters trims the texts: " begin " is stored as "begin".
    rule->SetIdentifier(identifier);
    rule->SetRegionStart(regionStart);
    rule->SetRegionEnd(regionEnd);
    rule->SetRegionType(regionType);
    return rule;
}
