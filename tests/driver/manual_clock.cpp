#include "manual_clock.h"

#include "platform/gui/windows/timers.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// The one timer source behind every manual clock. It is never destroyed, so a timer always reaches the
// source it was started on; each clock runs only the timers started while it was the source.
class TManualTimerSource : public TTimerSource
{
public:
    int Start(int milliseconds, std::function<void()> due) override
    {
        pending_.push_back({now_ + milliseconds, ++lastId_, generation_, std::move(due)});
        return lastId_;
    }
    void Cancel(int id) override
    {
        std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    }
    int64_t Now() override { return now_; }

    unsigned Install(int64_t start)
    {
        now_ = start;
        installed_ = true;
        SetTimerSource(this);
        return ++generation_;
    }
    void Uninstall(unsigned generation)
    {
        if (!installed_ || generation != generation_)
            return;
        installed_ = false;
        SetTimerSource(nullptr);
    }

    void Advance(unsigned generation, int64_t milliseconds)
    {
        const int64_t end = now_ + milliseconds;
        for (;;) {
            auto next = NextDue(generation);
            if (next == pending_.end() || next->at > end)
                break;
            now_ = next->at;
            const std::function<void()> due = std::move(next->due);
            pending_.erase(next);
            due();
        }
        now_ = end;
    }

    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        if (installed_)
            left.push_back("a manual clock that outlives the test, still the timer source");
        if (!pending_.empty()) {
            std::string text =
                std::to_string(pending_.size()) + " timer(s) still pending on a manual clock, due at";
            for (const Pending& p : pending_)
                text += " " + std::to_string(p.at) + " ms";
            left.push_back(text + " (a control that started one was not freed, or the test did not stop it)");
        }
        return left;
    }
    void ForgetLeftovers()
    {
        pending_.clear();
        if (installed_) {
            installed_ = false;
            SetTimerSource(nullptr);
            // The clock that outlived its test must not take the source away from a later one.
            ++generation_;
        }
    }

private:
    struct Pending
    {
        int64_t at;
        int id;
        unsigned generation; // of the clock that was the source when the timer started
        std::function<void()> due;
    };

    std::vector<Pending>::iterator NextDue(unsigned generation)
    {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->generation == generation &&
                (next == pending_.end() || std::tie(it->at, it->id) < std::tie(next->at, next->id)))
                next = it;
        return next;
    }

    std::vector<Pending> pending_;
    int64_t now_ = 0;
    int lastId_ = 0;
    unsigned generation_ = 0;
    bool installed_ = false;
};

TManualTimerSource& Source()
{
    // Left to the end of the process: timers that end with it may still stop themselves on it.
    static auto* source = new TManualTimerSource;
    return *source;
}

} // namespace

TManualClock::TManualClock(int64_t start) : generation_(Source().Install(start)) {}

TManualClock::~TManualClock()
{
    Source().Uninstall(generation_);
}

void TManualClock::Advance(int64_t milliseconds)
{
    Source().Advance(generation_, milliseconds);
}

std::vector<std::string> ManualClockLeftovers()
{
    return Source().Leftovers();
}

void ForgetManualClockLeftovers()
{
    Source().ForgetLeftovers();
}
