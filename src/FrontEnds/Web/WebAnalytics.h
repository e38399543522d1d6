#pragma once
// Analytics reports in the page: each report is written to the console and
// raised as a "stackpop-analytics" event on the window, whose detail is the
// report's JSON, so a site that hosts the game can forward it anywhere.
#include "Platform/Services/AnalyticsBackend.h"

namespace FrontEnds::Web {

class WebAnalytics final : public Platform::AnalyticsBackend {
public:
    void Send(const Platform::AnalyticsReport& report) override;
};

} // namespace FrontEnds::Web
