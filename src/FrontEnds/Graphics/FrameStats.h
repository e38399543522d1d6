#pragma once
// Frame times of a run, for the figures a benchmark reports: how long each
// frame's work took (stepping, drawing, showing), without the wait that paces
// frames to the target rate.
#include <cstddef>
#include <vector>

namespace Platform {

class FrameStats {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t Count() const { return samples_.size(); }
    // The value below which the given share of frames lie (0.5 is the median,
    // 0.99 the 99th percentile), by nearest rank; 0 without samples.
    double Percentile(double share) const;

private:
    std::vector<double> samples_;
};

} // namespace Platform
