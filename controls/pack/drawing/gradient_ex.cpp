/*
 * Holds the settings of a two-colour gradient and paints it from them. Setters check ranges, then
 * store the value, mark the angled picture stale and notify. Draw takes the cheapest route that
 * fits: a solid fill, direct bands, the kept picture, or a fresh rendering into the cache. The
 * cache bitmap exists just while the orientation is dgdAngle.
 */
#include "controls/pack/drawing/gradient_ex.h"

TKvpGradientEx::TKvpGradientEx(TComponent*) {}

TKvpGradientEx::~TKvpGradientEx() = default;

// Callers cast to the field's own type, since T must come out the same for both arguments. The
// stale flag is set before NotifyChanged, so a listener that draws at once does not get the old
// picture.
template <typename T> void TKvpGradientEx::Store(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    FAngleViewModified = true;
    NotifyChanged(this);
}

void TKvpGradientEx::SetColorFrom(TColor value)
{
    Store(FColorFrom, value);
}

void TKvpGradientEx::SetColorTo(TColor value)
{
    Store(FColorTo, value);
}

void TKvpGradientEx::SetOrientation(TDgradOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    // Orientation bypasses Store because the cache has to be made or dropped before listeners hear
    // of the change.
    FollowOrientationWithCache();
    FAngleViewModified = true;
    NotifyChanged(this);
}

void TKvpGradientEx::FollowOrientationWithCache()
{
    if (FOrientation != dgdAngle)
        FAngleViewCache.reset();
    else if (!FAngleViewCache)
        FAngleViewCache = std::make_unique<TBitmap>();
}

void TKvpGradientEx::SetBalance(int value)
{
    // The check runs on the int, before narrowing: 65586 cast to uint16_t would pass as 50.
    if (value >= 0 && value <= 100)
        Store(FBalance, static_cast<uint16_t>(value));
}

void TKvpGradientEx::SetBalanceMode(TDgradBalanceMode value)
{
    Store(FBalanceMode, value);
}

void TKvpGradientEx::SetAngleDegree(int value)
{
    if (value >= 0 && value <= 359)
        Store(FAngleDegree, static_cast<uint16_t>(value));
}

void TKvpGradientEx::SetMaxDegrade(int value)
{
    if (value >= 1 && value <= 255)
        Store(FMaxDegrade, static_cast<uint8_t>(value));
}

void TKvpGradientEx::SetSpeedPercent(int value)
{
    if (value >= 0 && value <= 100)
        Store(FSpeedPercent, value);
}

void TKvpGradientEx::SetAngleClipRect(bool value)
{
    Store(FAngleClipRect, value);
}

void TKvpGradientEx::Assign(const TKvpGradientEx* source)
{
    BeginUpdate();
    try {
        FAngleDegree = source->FAngleDegree;
        FBalance = source->FBalance;
        FBalanceMode = source->FBalanceMode;
        FMaxDegrade = source->FMaxDegrade;
        FOrientation = source->FOrientation;
        FSpeedPercent = source->FSpeedPercent;
        FColorFrom = source->FColorFrom;
        FColorTo = source->FColorTo;
        // Needs the copied orientation; this object makes its own bitmap and does not share the
        // source's.
        FollowOrientationWithCache();
        FAngleViewModified = true;
    } catch (...) {
        EndUpdate(true, false);
        throw;
    }
    EndUpdate(true, false);
}

void TKvpGradientEx::Draw(TCanvas& canvas, const TRect& rect)
{
    if (FColorFrom == FColorTo) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FColorFrom);
        canvas.FillRect(rect);
        return;
    }
    if (FOrientation != dgdAngle) {
        FillGradient(canvas, rect, *this, true);
        return;
    }
    const int diagonal = RectDiagonal(rect);
    TBitmap* cache = FAngleViewCache.get();
    // The picture is a square, so its width alone tells whether it fits. Rectangles of 30 by 40
    // and 40 by 30 both have diagonal 50 and can use the same one.
    if (cache && !FAngleViewModified && cache->Width() == diagonal) {
        DrawCentredPicture(canvas, rect, *cache, FAngleClipRect);
        return;
    }
    GradientFillRect(canvas, rect, FColorFrom, FColorTo, FOrientation, FBalance, FAngleDegree, FBalanceMode,
                     FMaxDegrade, FSpeedPercent, FAngleClipRect, cache);
    FAngleViewModified = false;
}

void FillGradient(TCanvas& canvas, const TRect& rect, const TKvpGradientEx& gradient, bool clip)
{
    GradientFillRect(canvas, rect, gradient.ColorFrom(), gradient.ColorTo(), gradient.Orientation(),
                     gradient.Balance(), gradient.AngleDegree(), gradient.BalanceMode(),
                     gradient.MaxDegrade(), gradient.SpeedPercent(), clip, nullptr);
}
