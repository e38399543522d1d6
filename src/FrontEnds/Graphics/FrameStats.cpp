#include "FrontEnds/Graphics/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace Platform {

double FrameStats::Percentile(double share) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    share = std::clamp(share, 0.0, 1.0);
    // Nearest rank: the smallest value with at least `share` of the samples at or below it.
    size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace Platform
