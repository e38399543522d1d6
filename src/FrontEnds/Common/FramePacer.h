#pragma once
// Holds a front-end to the game's frame rate: Wait() returns when the next frame
// is due. A frame that ran late moves the schedule instead of making the
// following frames hurry to catch up.
#include <chrono>
#include <thread>

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond)
        : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
          next_(Clock::now() + period_) {}

    void Wait() {
        const Clock::time_point now = Clock::now();
        if (now < next_) {
            std::this_thread::sleep_until(next_);
            next_ += period_;
        } else {
            next_ = now + period_;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point next_;
};
