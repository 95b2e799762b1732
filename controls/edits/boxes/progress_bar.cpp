/*
 * Keeps a progress bar's position, range and sliding animation, and draws them through an
 * off-screen bitmap. Most property changes only invalidate the bar, while a new position inside
 * the range and each timer tick repaint it at once. SetPosition remembers the last block and
 * percentage so that it can skip paints, and RangeChanged must follow any change of the range to
 * keep the block size right.
 */
#include "controls/edits/boxes/progress_bar.h"

#include "controls/edits/base/component_version.h"
#include "platform/gui/graphics/bitmap.h"
#include "support/math_routines.h"

TVezProgressBar::TVezProgressBar(TComponent* owner)
    : TGraphicControl(owner), timer_(std::make_unique<TTimer>(nullptr))
{
    SetParentFont(false);
    Font()->SetName("Verdana");
    Font()->SetSize(10);
    timer_->SetEnabled(false);
    timer_->SetInterval(50);
    timer_->OnTimer = [this](TObject*) { Tick(); };
    SetBounds(Left(), Top(), 128, 18);
    UpdateOpacity();
}

TVezProgressBar::~TVezProgressBar()
{
    timer_.reset();
}

std::string TVezProgressBar::Version() const
{
    return VersionText(0x01030001);
}

int TVezProgressBar::Percentage() const
{
    if (max_ == min_)
        return 0;
    return static_cast<int>(
        RoundHalfEven(static_cast<double>(position_) / (static_cast<double>(max_) - min_) * 100));
}

void TVezProgressBar::SetPosition(int value)
{
    if (value < min_ || value > max_) {
        position_ = value < min_ ? min_ : max_;
        return;
    }
    if (value != position_) {
        position_ = value;
        NotifyAccessibleChange(EVENT_OBJECT_VALUECHANGE);
    }
    const int percent = Percentage();
    // With a range of 0 to 1000 a block is 10: going from 503 to 504 stays in block 50 at 50
    // percent and skips the paint, while 510, a multiple of the block, is painted. The zero test
    // comes first because it guards the division.
    const bool unchanged = blockSize_ != 0 && value % blockSize_ != 0 &&
                           value / blockSize_ == lastPaintedBlock_ && percent == lastPaintedPercent_;
    if (!unchanged)
        Repaint();
    lastPaintedPercent_ = percent;
    if (blockSize_ != 0)
        lastPaintedBlock_ = value / blockSize_;
}

void TVezProgressBar::SetRounded(bool value)
{
    Store(settings_.Rounded, value);
    UpdateOpacity();
}

// A square bar covers every pixel of its rectangle: the parent paints nothing behind it, so that a new
// position costs the bar's paint alone. A rounded one lets the parent show in its corners.
void TVezProgressBar::UpdateOpacity()
{
    TControlStyle style = ControlStyle();
    if (settings_.Rounded)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
}

void TVezProgressBar::RangeChanged()
{
    // Subtracts in 64 bits, as the span of two ints can overflow an int. Ranges shorter than 100
    // give 0, which makes SetPosition paint every value within the range.
    blockSize_ = static_cast<int>((static_cast<int64_t>(max_) - min_) / 100);
    Invalidate();
}

void TVezProgressBar::SetMin(int value)
{
    min_ = value;
    RangeChanged();
}

void TVezProgressBar::SetMax(int value)
{
    max_ = value;
    RangeChanged();
}

void TVezProgressBar::UpdateTimer()
{
    // The timer runs only while both flags are set, so Infinite and Animated can be set in either
    // order.
    timer_->SetEnabled(infinite_ && animated_);
    Invalidate();
}

void TVezProgressBar::SetInfinite(bool value)
{
    infinite_ = value;
    if (value)
        infinitePos_ = 0;
    UpdateTimer();
}

void TVezProgressBar::SetAnimated(bool value)
{
    animated_ = value;
    UpdateTimer();
}

void TVezProgressBar::SetInfiniteInterval(int value)
{
    // A negative value becomes 0 first; cast directly, -1 would turn into a huge unsigned
    // interval.
    timer_->SetInterval(static_cast<unsigned>(std::max(value, 0)));
}

void TVezProgressBar::Tick()
{
    // The position sweeps between 0 and 100 in steps of 4, so one way takes 25 ticks. Both ends
    // are clamped before the direction flips.
    if (infiniteForward_) {
        infinitePos_ += 4;
        if (infinitePos_ >= 100) {
            infinitePos_ = 100;
            infiniteForward_ = false;
        }
    } else {
        infinitePos_ -= 4;
        if (infinitePos_ <= 0) {
            infinitePos_ = 0;
            infiniteForward_ = true;
        }
    }
    Repaint();
}

void TVezProgressBar::Paint()
{
    if (!Parent())
        return;
    // The live values go into a copy, so settings_ holds nothing but the stored properties.
    TGaugeSettings settings = settings_;
    settings.Font = Font();
    settings.Position = Percentage();
    settings.Value = position_;
    settings.Max = max_;
    settings.Infinite = infinite_;
    settings.InfinitePos = infinitePos_;
    const TRect client = ClientRect();
    // One picture copied in one go, so that a bar repainted for every encoder line does not flicker.
    TBitmap buffer(client.Width(), client.Height(), pfDevice);
    DrawGauge(*buffer.Canvas(), client, settings);
    if (settings.Rounded) {
        buffer.SetTransparentMode(tmFixed);
        // Pixels of exactly this colour are left out of the copy, letting the parent show through;
        // a bar colour equal to it would vanish too.
        buffer.SetTransparentColor(0xFF00FF);
        buffer.SetTransparent(true);
    }
    Canvas()->Draw(0, 0, &buffer);
}

void TVezProgressBar::Dispatch(TMessage& message)
{
    // The message stops here, so no background is erased ahead of Paint, which would show as
    // flicker.
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 0;
        return;
    }
    TGraphicControl::Dispatch(message);
}
