#pragma once

#include "controls/grid/editors/spin_buttons.h"

class TGxCustomEdit6;

// The spin buttons of the 6-series spin edit: the pressed and hover sets change only when they differ, so
// that a key's auto-repeat presses nothing again; the delay before repetition can be set; with the native
// theme each half is drawn a pixel wider, the lower one a pixel taller.
using TGxSpinButton = TSpinButtonSet;
using TGxSpinNotify = TSpinEvent;

class TGxSpinButtons6 : public TGxSpinButtons
{
public:
    TGxSpinButtons6(TComponent* owner, TGxCustomEdit6* edit);

    int DelayInterval() const { return delayInterval_; }
    void SetDelayInterval(int value);
    void SetHoverButtons(TSpinButtonSet value) override;
    void SetPressedButtons(TSpinButtonSet value) override;

protected:
    TRect ThemedHalf(const TRect& half, TSpinButton button) const override;

private:
    int delayInterval_ = 400; // from a press to the repetition
};
