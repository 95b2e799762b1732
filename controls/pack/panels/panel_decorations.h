/*
 * Holds the settings of the panel's decorations and declares the painters that read them. A setter
 * for a plain value goes through Store, which writes the field and then notifies; a setter for a
 * pen, font or gradient copies into the object the item owns, whose own change event leads to the
 * same notification. The typed collections hold the items, and the painters take a whole
 * collection with the border widths. Positions are worked out anew at each painting, so the items
 * keep only what was set.
 */
#pragma once

#include "controls/pack/drawing/gradient_ex.h"
#include "platform/gui/core/collection.h"

#include <memory>
#include <string>

// The panel's decorations, painted between its background and its borders: horizontal bars, vertical
// lines, horizontal lines and captions, each placed from an edge or the centre of the client rectangle
// inside the visible borders. Item setters notify the item's OnChange (no equality test, no range check);
// the panel shows item changes at its next repaint.

enum TKvpVerticalLinePosition
{
    // PosX counts rightwards from the inner side of the left border.
    vlpFromLeft,
    // PosX is ignored.
    vlpCenter,
    // PosX counts leftwards from the inner side of the right border.
    vlpFromRight
};
// PosY counts down from the top border or up from the bottom border; hlpCenter ignores it.
enum TKvpHorizontalLinePosition
{
    hlpFromTop,
    hlpCenter,
    hlpFromBottom
};
// From an edge, PosX and MarginX are added together; thpCenter ignores both. With thpFromRight it
// is the right end of the text that is placed, so longer text grows to the left.
enum TKvpTextHorizontalPosition
{
    thpFromLeft,
    thpCenter,
    thpFromRight
};
// As for the horizontal position, with PosY, MarginY and the text's height; tvpFromBottom places
// the lower edge of the text.
enum TKvpTextVerticalPosition
{
    tvpFromTop,
    tvpCenter,
    tvpFromBottom
};
// Decides how PosY is read: as pixels, as a percentage, or not at all for hbpCenter.
enum TKvpHorizontalBarPosition
{
    hbpFromTop,
    hbpCenter,
    hbpFromBottom,
    // PosY is a percentage of the height between the borders: 10 with 200 pixels there puts the
    // bar's top 20 pixels below the top border.
    hbpPercentFromTop,
    // The same distance measured up from the bottom border to the bar's lower edge.
    hbpPercentFromBottom
};

// The base of the items: the change event and the setter that notifies it.
class TKvpDecorationItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    // Called with the item as sender; may stay empty.
    TNotifyEvent OnChange;

protected:
    // The field is written before the notification, so a handler already reads the new value. Both
    // arguments must have the same type T, or the call does not compile. Storing an equal value
    // notifies as well.
    template <typename T> void Store(T& field, T value)
    {
        field = value;
        Notify();
    }
    void Notify()
    {
        if (OnChange)
            OnChange(this);
    }
};

// A line from top to bottom, shortened by its two margins; the pen gives its colour, style and
// width.
class TKvpPanelVerticalLine : public TKvpDecorationItem
{
public:
    explicit TKvpPanelVerticalLine(TCollection* collection);
    TPen* Pen() const { return FPen.get(); }
    // Copies the attributes into the item's own pen, so the route set up in the constructor stays
    // in place and value remains the caller's.
    void SetPen(const TPen* value) { FPen->Assign(value); }
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int value) { Store(FTopMargin, value); }
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int value) { Store(FBottomMargin, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    int PosX() const { return FPosX; }
    void SetPosX(int value) { Store(FPosX, value); }
    TKvpVerticalLinePosition LinePosition() const { return FLinePosition; }
    void SetLinePosition(TKvpVerticalLinePosition value) { Store(FLinePosition, value); }
    // From another vertical line only; anything else raises the cannot-assign error.
    void Assign(const TPersistent* source) override;

private:
    // Created in the constructor and never replaced, only assigned to, as its change event is
    // bound to this item.
    std::unique_ptr<TPen> FPen;
    int FTopMargin = 0;
    int FBottomMargin = 0;
    bool FVisible = true;
    int FPosX = 10;
    TKvpVerticalLinePosition FLinePosition = vlpFromLeft;
};

// The counterpart of the vertical line, running from left to right with margins at its two ends.
class TKvpPanelHorizontalLine : public TKvpDecorationItem
{
public:
    explicit TKvpPanelHorizontalLine(TCollection* collection);
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* value) { FPen->Assign(value); }
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int value) { Store(FLeftMargin, value); }
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int value) { Store(FRightMargin, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    int PosY() const { return FPosY; }
    void SetPosY(int value) { Store(FPosY, value); }
    TKvpHorizontalLinePosition LinePosition() const { return FLinePosition; }
    void SetLinePosition(TKvpHorizontalLinePosition value) { Store(FLinePosition, value); }
    // Accepts another horizontal line only; other sources go to the inherited Assign.
    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TPen> FPen;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    bool FVisible = true;
    int FPosY = 10;
    TKvpHorizontalLinePosition FLinePosition = hlpFromTop;
};

// A piece of text with its own font, placed by an anchor for each direction.
class TKvpPanelCaption : public TKvpDecorationItem
{
public:
    explicit TKvpPanelCaption(TCollection* collection);
    const std::string& Text() const { return FText; }
    // Text of blanks alone is stored as given, but DrawCaptions skips it.
    void SetText(const std::string& value) { Store(FText, value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    int PosX() const { return FPosX; }
    void SetPosX(int value) { Store(FPosX, value); }
    int PosY() const { return FPosY; }
    void SetPosY(int value) { Store(FPosY, value); }
    // Widens the distance from the chosen edge: PosX 10 with MarginX 5 puts the text 15 pixels
    // from the border, on the left as on the right.
    int MarginX() const { return FMarginX; }
    void SetMarginX(int value) { Store(FMarginX, value); }
    int MarginY() const { return FMarginY; }
    void SetMarginY(int value) { Store(FMarginY, value); }
    TKvpTextVerticalPosition VerticalPosition() const { return FVerticalPosition; }
    void SetVerticalPosition(TKvpTextVerticalPosition value) { Store(FVerticalPosition, value); }
    TKvpTextHorizontalPosition HorizontalPosition() const { return FHorizontalPosition; }
    void SetHorizontalPosition(TKvpTextHorizontalPosition value) { Store(FHorizontalPosition, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    // Copies the font and the placement; the target keeps its Text and Visible, and is not notified.
    void Assign(const TPersistent* source) override;

private:
    std::string FText;
    std::unique_ptr<TFont> FFont;
    int FPosX = 10;
    int FPosY = 10;
    int FMarginX = 0;
    int FMarginY = 0;
    TKvpTextVerticalPosition FVerticalPosition = tvpFromTop;
    TKvpTextHorizontalPosition FHorizontalPosition = thpFromLeft;
    bool FVisible = true;
};

// A filled strip across the panel; its Border pen's width is the frame's thickness (0: no frame). Bars
// cannot be copied.
class TKvpPanelHorizontalBar : public TKvpDecorationItem
{
public:
    explicit TKvpPanelHorizontalBar(TCollection* collection);
    TPen* Border() const { return FBorder.get(); }
    void SetBorder(const TPen* value) { FBorder->Assign(value); }
    int Height() const { return FHeight; }
    // Zero and negative heights are stored too; DrawHorizontalBars then leaves the bar out.
    void SetHeight(int value) { Store(FHeight, value); }
    int PosY() const { return FPosY; }
    void SetPosY(int value) { Store(FPosY, value); }
    TKvpHorizontalBarPosition BarPosition() const { return FBarPosition; }
    void SetBarPosition(TKvpHorizontalBarPosition value) { Store(FBarPosition, value); }
    TColor BackgroundColor() const { return FBackgroundColor; }
    // Fills the bar even when DrawGradient is on; the gradient is then drawn over it.
    void SetBackgroundColor(TColor value) { Store(FBackgroundColor, value); }
    TKvpGradientEx* Gradient() const { return FGradient.get(); }
    void SetGradient(const TKvpGradientEx* value) { FGradient->Assign(value); }
    bool DrawGradient() const { return FDrawGradient; }
    void SetDrawGradient(bool value) { Store(FDrawGradient, value); }
    // Counted from the inner side of the left border, so 0 makes the bar start right beside it.
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int value) { Store(FLeftMargin, value); }
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int value) { Store(FRightMargin, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }

private:
    std::unique_ptr<TPen> FBorder;
    int FHeight = 20;
    int FPosY = 20;
    TKvpHorizontalBarPosition FBarPosition = hbpFromTop;
    TColor FBackgroundColor = clBtnFace;
    std::unique_ptr<TKvpGradientEx> FGradient;
    bool FDrawGradient = true;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    bool FVisible = true;
};

// A collection of one kind of decoration, owned by a panel.
template <typename TItem> class TKvpDecorationCollection : public TOwnedCollection
{
public:
    explicit TKvpDecorationCollection(TPersistent* owner) : TOwnedCollection(owner, ItemClass<TItem>()) {}
    // The cast relies on the item class handed to the base in the constructor, which makes the
    // collection create TItem objects.
    TItem* Items(int index) const { return static_cast<TItem*>(TCollection::Items(index)); }
    TItem* Add() { return static_cast<TItem*>(TCollection::Add()); }
};

using TKvpPanelVerticalLines = TKvpDecorationCollection<TKvpPanelVerticalLine>;
using TKvpPanelHorizontalLines = TKvpDecorationCollection<TKvpPanelHorizontalLine>;
using TKvpPanelCaptions = TKvpDecorationCollection<TKvpPanelCaption>;
using TKvpPanelHorizontalBars = TKvpDecorationCollection<TKvpPanelHorizontalBar>;

// The painters, on the client rectangle r with the panel's visible border widths.
struct TBorderWidths;
// The forward declaration is enough here because w is passed by reference; code that builds the
// widths needs the full type.
void DrawHorizontalBars(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                        const TKvpPanelHorizontalBars& bars);
// Lines with a cleared pen or a pen width below 1 are skipped, here and in DrawHorizontalLines.
void DrawVerticalLines(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                       const TKvpPanelVerticalLines& lines);
void DrawHorizontalLines(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                         const TKvpPanelHorizontalLines& lines);
// Uses each caption's own font, so captions of different sizes can share one collection.
void DrawCaptions(TCanvas& canvas, const TRect& r, const TBorderWidths& w, const TKvpPanelCaptions& captions);
