#pragma once
// Where analytics reports go. Delivery problems stay inside the backend: the
// game never hears about them.
#include "Platform/Services/AnalyticsReport.h"

namespace Platform {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Send(const AnalyticsReport& report) = 0;
};

} // namespace Platform
