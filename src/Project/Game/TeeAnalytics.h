#pragma once
// Sends every analytics report to several backends (the file and the recorder
// that the headless state line reads).
#include "Platform/Services/AnalyticsBackend.h"

#include <memory>
#include <vector>

class TeeAnalytics final : public Platform::AnalyticsBackend {
public:
    explicit TeeAnalytics(std::vector<std::shared_ptr<Platform::AnalyticsBackend>> backends)
        : backends_(std::move(backends)) {}
    void Send(const Platform::AnalyticsReport& report) override {
        for (auto& b : backends_)
            if (b) b->Send(report);
    }

private:
    std::vector<std::shared_ptr<Platform::AnalyticsBackend>> backends_;
};
