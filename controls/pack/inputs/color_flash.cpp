/*
 * Drives a blinking colour from a timer and applies it to a memo's backgrounds. Each tick picks
 * the flash or the original colour and hands it to OnFlashColorChanged; the repeat limit leads to
 * FinishFlash and OnFlashFinished. The memo's flash takes both handlers for itself, to paint the
 * memo and to restore it. What it restores is what RecordMemoColors last saw, so recording has to
 * come before the flash.
 */
#include "controls/pack/inputs/color_flash.h"

#include "controls/pack/base/deferred_release.h"
#include "controls/pack/inputs/memo_ex.h"

#include <algorithm>

TKvpFlashBase::TKvpFlashBase() : FTimer(std::make_unique<TKvpTimer>(nullptr))
{
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) { FlashTick(); };
    FTimer->OnRepeatCountLimitReached = [this](TObject*) { FinishFlash(); };
    FTimer->SetInterval(FFlashInterval);
}

TKvpFlashBase::~TKvpFlashBase()
{
    // The timer's handlers capture this, so ticking has to end before the members go.
    FTimer->Stop();
}

void TKvpFlashBase::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (FFlashing)
        FinishFlash();
}

void TKvpFlashBase::SetFlashColor(TColor value)
{
    FFlashColor = value;
}

void TKvpFlashBase::SetFlashCount(uint8_t value)
{
    // One blink takes two ticks, one for each colour: a count of 3 gives a limit of 6, which is
    // 900 ms at an interval of 150. Zero is raised to 1.
    FFlashCount = std::max<uint8_t>(value, 1);
    FTimer->SetRepeatCountLimit(2u * FFlashCount);
}

void TKvpFlashBase::SetFlashInterval(uint16_t value)
{
    // Values out of range are clamped, not refused: 5 becomes 20 and 5000 becomes 2000.
    FFlashInterval = std::clamp<uint16_t>(value, 20, 2000);
    FTimer->SetInterval(FFlashInterval);
}

void TKvpFlashBase::FlashTick()
{
    if (!FEnabled)
        return;
    // The counter includes the current tick, so ticks 1, 3 and 5 show the flash colour and ticks
    // 2, 4 and 6 the original.
    FCurrentColor = FTimer->Counter() % 2 == 1 ? FFlashColor : FOriginalColor;
    if (OnFlashColorChanged)
        OnFlashColorChanged(this, FCurrentColor);
}

void TKvpFlashBase::FinishFlash()
{
    FFlashing = false;
    if (FTimer->Enabled())
        FTimer->Stop();
    if (OnFlashFinished)
        OnFlashFinished(this);
    // The timer's tick is still running: the object goes once it has returned.
    if (FFreeOnFlashFinished && MayFreeItself())
        ReleaseLater(this);
}

// --- TKvpFlashMemoEx ---------------------------------------------------------------------------------------

TKvpFlashMemoEx::TKvpFlashMemoEx(TKvpCustomMemoEx* memo) : FMemo(memo)
{
    SetEnabled(true);
    SetFlashCount(3);
    SetFlashInterval(150);
    // These two handlers are the only link from the ticks to the memo; replacing either one cuts
    // it.
    OnFlashColorChanged = [this](TObject*, TColor color) { PaintMemo(color); };
    OnFlashFinished = [this](TObject*) { RestoreMemo(); };
    // The memo holds this object in a unique_ptr, so freeing itself would delete it twice.
    // MayFreeItself refuses as well.
    SetFreeOnFlashFinished(false);
    // Reads the memo's appearance, which must therefore exist before the flash is made.
    RecordMemoColors();
}

void TKvpFlashMemoEx::RecordMemoColors()
{
    if (!FMemo)
        return;
    const TKvpCustomMemoExAppearance& appearance = *FMemo->Appearance();
    FOriginalNormalBgColor = appearance.NormalBgColor();
    FOriginalHotBgColor = appearance.HotBgColor();
    FOriginalFocusedBgColor = appearance.FocusedBgColor();
}

void TKvpFlashMemoEx::Assign(const TPersistent* source)
{
    // Any flash will do as a source, not just a memo's. Its OriginalColor and FreeOnFlashFinished
    // are not copied.
    const auto* flash = dynamic_cast<const TKvpFlashBase*>(source);
    if (!flash) {
        TKvpFlashBase::Assign(source);
        return;
    }
    SetEnabled(flash->Enabled());
    SetFlashColor(flash->FlashColor());
    SetFlashCount(flash->FlashCount());
    SetFlashInterval(flash->FlashInterval());
}

void TKvpFlashMemoEx::PaintMemo(TColor color)
{
    if (!FMemo)
        return;
    TKvpCustomMemoExAppearance& appearance = *FMemo->Appearance();
    // Three states get the colour so that the blink shows whether the memo is normal, hot or
    // focused. The disabled background is left alone, so a disabled memo keeps its look.
    appearance.SetNormalBgColor(color);
    appearance.SetHotBgColor(color);
    appearance.SetFocusedBgColor(color);
    FMemo->ApplyAppearance();
}

void TKvpFlashMemoEx::RestoreMemo()
{
    if (!FMemo)
        return;
    TKvpCustomMemoExAppearance& appearance = *FMemo->Appearance();
    appearance.SetNormalBgColor(FOriginalNormalBgColor);
    appearance.SetHotBgColor(FOriginalHotBgColor);
    appearance.SetFocusedBgColor(FOriginalFocusedBgColor);
    FMemo->ApplyAppearance();
}
